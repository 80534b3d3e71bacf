#pragma once

#include "messages.h"

#include <optional>
#include <string>

namespace zestawak::store {

// An operation that will not go ahead on its own account: nothing was changed, the transaction
// was rolled back, the connection is still open. The text is shown to the user as it stands.
struct Refusal {
    std::string message;
    friend bool operator==(const Refusal&, const Refusal&) = default;
};

} // namespace zestawak::store
