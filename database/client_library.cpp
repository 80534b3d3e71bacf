/*
 * Fetches the master interface once and keeps it; the library's path comes from asking dladdr
 * which file holds that function's address, and is empty when it cannot tell.
 */
#include "client_library.h"

#include "client_version.h"

#include <dlfcn.h>
#include <firebird/Interface.h>

namespace zestawak::database {

Firebird::IMaster* master() {
    static Firebird::IMaster* const instance = Firebird::fb_get_master_interface();
    return instance;
}

void limitLibrarySearch() {}

std::string clientLibraryPath() {
    master();
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Firebird::fb_get_master_interface), &info) == 0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    return info.dli_fname;
}

} // namespace zestawak::database
