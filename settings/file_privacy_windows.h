#pragma once

#ifdef _WIN32

#include <string>

namespace zestawak::settings {

// Whether the open file's access list lets nobody read its contents but its owner, SYSTEM and
// the Administrators group: the Windows form of a file that only its owner may read. False,
// too, when the list cannot be read or there is none (then everybody may read it).
bool onlyOwnerMayRead(int fileDescriptor);

// %APPDATA% (the user's roaming application data folder), with '/' between its parts; empty
// when Windows does not say.
std::string roamingApplicationData();

} // namespace zestawak::settings

#endif
