#pragma once

// The window's own texts (README: Messages); the seeding's come from seeding/messages.h.

namespace zestawak::window {

// The second box after "Rozstawienie utworzone" when the journal could not keep the seeding:
// this text, then the journal's reason.
inline constexpr const char* kNotUndoableMessage = "Tego rozstawienia nie da się cofnąć: ";

} // namespace zestawak::window
