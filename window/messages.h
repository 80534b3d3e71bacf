#pragma once

// The window's own texts (README: Messages); the seeding's come from seeding/messages.h.

namespace zestawak::window {

// The main window's form, word for word as the referee knows it; its title is
// kApplicationTitle (message_display.h), which its boxes share.
inline constexpr const char* kVersionCaption = "Zestawak 1.0";
inline constexpr const char* kSubtitleCaption = "Rozstawianie rund";
inline constexpr const char* kHelpCaption = "Pomoc: Pomoc.html";
inline constexpr const char* kSeedCaption = "Zmień rozstawienie";
inline constexpr const char* kChangeTournamentCaption = "Zmień turniej";

// The second box after "Rozstawienie utworzone" when the journal could not keep the seeding:
// this text, then the journal's reason.
inline constexpr const char* kNotUndoableMessage = "Tego rozstawienia nie da się cofnąć: ";

} // namespace zestawak::window
