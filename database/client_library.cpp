/*
 * Fetches the master interface on the first call and returns the same pointer afterwards.
 */
#include "client_library.h"

#include <firebird/Interface.h>

namespace zestawak::database {

Firebird::IMaster* master() {
    static Firebird::IMaster* const instance = Firebird::fb_get_master_interface();
    return instance;
}

void limitLibrarySearch() {}

} // namespace zestawak::database
