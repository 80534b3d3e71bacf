#include "system_names.h"

#include <array>

namespace zestawak::cli {

namespace {

struct SystemNames {
    engine::PairingSystem system;
    const char* polish;  // as the window's list shows it
    const char* plain;   // the same without the Polish letters
    const char* english; // the JSON's and the earlier command line's name
};

constexpr std::array<SystemNames, 4> kSystems = {{
    {engine::PairingSystem::Swiss, "Szwajcar", "szwajcar", "swiss"},
    {engine::PairingSystem::Halves, "Połówkowy", "polowkowy", "halves"},
    {engine::PairingSystem::Dubov, "Dubov", "dubov", "dubov"},
    {engine::PairingSystem::Danish, "Duńczyk", "dunczyk", "danish"},
}};

} // namespace

std::optional<engine::PairingSystem> systemFromCommandLine(const QString& name) {
    for (const SystemNames& names : kSystems) {
        for (const char* accepted : {names.polish, names.plain, names.english}) {
            if (name.compare(QString::fromUtf8(accepted), Qt::CaseInsensitive) == 0) {
                return names.system;
            }
        }
    }
    return std::nullopt;
}

QStringList systemSpellings() {
    QStringList spellings;
    for (const SystemNames& names : kSystems) {
        for (const char* accepted : {names.polish, names.plain, names.english}) {
            spellings << QString::fromUtf8(accepted).toLower();
        }
    }
    spellings.removeDuplicates();
    return spellings;
}

QString polishSystemName(engine::PairingSystem system) {
    for (const SystemNames& names : kSystems) {
        if (names.system == system) {
            return QString::fromUtf8(names.polish);
        }
    }
    return {};
}

} // namespace zestawak::cli
