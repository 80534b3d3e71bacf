#pragma once

#ifdef _WIN32

#include <string>

namespace zestawak::settings {

struct FilePrivacy {
    // The access list lets nobody read the contents but the owner, SYSTEM and the Administrators
    // group: the Windows form of a file that only its owner may read. False, too, when the list
    // cannot be read or there is none (then everybody may read it).
    bool onlyOwnerMayRead = false;
    // The owner is the account this program runs as (not, say, the Administrators group that an
    // elevated prompt makes the owner of what it creates).
    bool ownedByUser = false;
};

FilePrivacy filePrivacy(int fileDescriptor);

// %APPDATA% (the user's roaming application data folder), with '/' between its parts; empty
// when Windows does not say.
std::string roamingApplicationData();

} // namespace zestawak::settings

#endif
