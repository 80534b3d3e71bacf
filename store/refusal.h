#pragma once

#include <optional>
#include <string>

namespace zestawak::store {

// An operation that will not go ahead on its own account: nothing was changed, the transaction
// was rolled back, the connection is still open. The text is shown to the user as it stands.
struct Refusal {
    std::string message;
    friend bool operator==(const Refusal&, const Refusal&) = default;
};

// The round cannot be re-seeded as it stands: there is none, or it already has results.
inline constexpr const char* kRoundNotReadyMessage =
    "Proszę dodać i rozstawić wstępnie nową rundę.";

} // namespace zestawak::store
