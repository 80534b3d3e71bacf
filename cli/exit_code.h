#pragma once

namespace zestawak::cli {

enum class ExitCode : int {
    Ok = 0,
    Failure = 1, // invalid input, or a database error
    Usage = 2,
    NoPairing = 3,  // the chosen system found no pairing
    Refused = 4,    // the round or tournament cannot be seeded as it stands
    Departures = 5, // the checked round has an error or departs from the rules
};

} // namespace zestawak::cli
