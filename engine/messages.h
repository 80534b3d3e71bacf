#pragma once

// The engine says nothing to the referee itself; this is the one text every front end says of
// its outcome, kept here because both the seeding and the report say it and neither can use the
// other: a system that found no pairing (the window's box, the command line's first line of the
// explanation, a column of the systems' comparison).

namespace zestawak::engine {

inline constexpr const char* kNoPairingMessage =
    "Nie udało się znaleźć rozstawienia wskazanym systemem";

} // namespace zestawak::engine
