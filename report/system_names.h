#pragma once

#include "engine/pairing_system.h"

#include <QString>

namespace zestawak::report {

// The window's name of the system ("Szwajcar", "Połówkowy", "Dubov", "Duńczyk").
QString polishSystemName(engine::PairingSystem system);

// The English name ("halves"), as JSON and a command to repeat write it.
QString englishSystemName(engine::PairingSystem system);

// How the referee spelt a system on the command line, for the names a suggestion repeats.
enum class SystemSpelling {
    Polish,           // "połówkowy"
    PolishUnaccented, // "polowkowy"
    English,          // "halves"
};

// The spelling of a name as typed; Polish when it is none of the systems' names.
SystemSpelling spellingOf(const QString& typed);

// The system's name in that spelling, in lower case: "duńczyk", "dunczyk", "danish".
QString systemNameIn(engine::PairingSystem system, SystemSpelling spelling);

} // namespace zestawak::report
