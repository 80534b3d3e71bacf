#pragma once

#include "registry.h"
#include "wine_registry_parser.h"

#include <QHash>
#include <QString>
#include <span>
#include <string>
#include <vector>

namespace zestawak::settings {

// The current user's hive as Wine keeps it in user.reg, for the manager program that runs
// under Wine. Read once; later changes of the file are not seen.
class WineRegistry : public Registry {
public:
    // No file gives a hive without keys, and so does a file that cannot be read or is not a
    // Wine registry; what was wrong with it is kept in problems().
    static WineRegistry fromFile(const QString& path);
    static WineRegistry fromBytes(std::span<const std::uint8_t> bytes);

    std::unique_ptr<RegistryKey> openKey(const std::u16string& path) const override;

    // Damaged lines and the like, for a diagnostic; "user.reg: wiersz 12: błędna sekwencja
    // ucieczki".
    const std::vector<std::string>& problems() const { return problems_; }

private:
    using Values = QHash<QString, RegistryValue>; // by upper-cased name
    QHash<QString, Values> keys_;                 // by upper-cased path
    std::vector<std::string> problems_;
};

// $WINEPREFIX/user.reg, by default ~/.wine/user.reg.
QString wineUserRegistryPath();

} // namespace zestawak::settings
