/*
 * Splits the client's version number into major and minor, 256 to the major: 768 gives "3.0".
 */
#include "client_version.h"

#include "client_library.h"

#include <firebird/Interface.h>

namespace zestawak::database {

std::string clientLibraryVersion() {
    const unsigned version = master()->getUtilInterface()->getClientVersion();
    return std::to_string(version / 256) + "." + std::to_string(version % 256);
}

} // namespace zestawak::database
