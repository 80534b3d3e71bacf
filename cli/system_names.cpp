#include "system_names.h"

#include <array>

namespace zestawak::cli {

namespace {

struct SystemNames {
    PairingSystem system;
    const char* polish;  // as the window's list shows it
    const char* plain;   // the same without the Polish letters
    const char* english; // the JSON's and the earlier command line's name
};

constexpr std::array<SystemNames, 4> kSystems = {{
    {PairingSystem::Swiss, "Szwajcar", "szwajcar", "swiss"},
    {PairingSystem::Halves, "Połówkowy", "polowkowy", "halves"},
    {PairingSystem::Dubov, "Dubov", "dubov", "dubov"},
    {PairingSystem::Danish, "Duńczyk", "dunczyk", "danish"},
}};

} // namespace

std::optional<PairingSystem> systemFromCommandLine(const QString& name) {
    for (const SystemNames& names : kSystems) {
        for (const char* accepted : {names.polish, names.plain, names.english}) {
            if (name.compare(QString::fromUtf8(accepted), Qt::CaseInsensitive) == 0) {
                return names.system;
            }
        }
    }
    return std::nullopt;
}

QString polishSystemName(PairingSystem system) {
    for (const SystemNames& names : kSystems) {
        if (names.system == system) {
            return QString::fromUtf8(names.polish);
        }
    }
    return {};
}

} // namespace zestawak::cli
