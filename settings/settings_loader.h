#pragma once

#include "registry.h"
#include "settings.h"

namespace zestawak::settings {

// The values that the manager program keeps in the current user's registry:
//   "Software\Literion\Baza Danych"  "Alias"                 string     -> databaseAlias
//   "Software\Literion\Ustawienia"   "LiczbaDużychPktZaBYE"  8 bytes    -> byeCredit.bigPoints
//   "Software\Literion\Ustawienia"   "LiczbaMałychPktZaBYE"  32-bit     -> byeCredit.smallPoints
// read in that order. A missing key or value keeps its default; a value of the wrong type or
// size ends the reading there, keeping what was read before. Never fails.
Settings LoadSettings(const Registry& registry);

#ifdef _WIN32
// The same over the current user's registry. Elsewhere the settings come from Wine's user.reg,
// which loadDatabaseConfiguration reads itself, reporting what it finds wrong.
Settings LoadSettings();
#endif

} // namespace zestawak::settings
