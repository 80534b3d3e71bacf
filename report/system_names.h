#pragma once

#include "engine/pairing_system.h"

#include <QString>

namespace zestawak::report {

// The window's name of the system ("Szwajcar", "Połówkowy", "Dubov", "Duńczyk").
QString polishSystemName(engine::PairingSystem system);

// The English name ("halves"), as JSON and a command to repeat write it.
QString englishSystemName(engine::PairingSystem system);

} // namespace zestawak::report
