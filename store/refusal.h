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

// What the pairing was computed from changed between the loading and the writing (another
// program committed a change to the round's games, the players or their points meanwhile).
inline constexpr const char* kRoundChangedMessage =
    "Runda zmieniła się w czasie rozstawiania: w tej samej chwili inny program (zapewne program "
    "turniejowy) zapisał zmianę jej gier, graczy albo ich punktów. Nic nie zostało zapisane. "
    "Proszę spróbować rozstawić rundę ponownie.";

} // namespace zestawak::store
