#include "settings_source.h"

namespace zestawak::cli {

QString settingsSourceLine(const settings::DatabaseConfiguration& configuration) {
    if (configuration.registryFile.isEmpty()) {
        return QStringLiteral("Źródło ustawień: rejestr Windows bieżącego użytkownika "
                              "(Software\\Literion)");
    }
    if (!configuration.registryFound) {
        return QStringLiteral("Źródło ustawień: wartości domyślne (nie ma pliku rejestru %1)")
            .arg(configuration.registryFile);
    }
    return QStringLiteral("Źródło ustawień: plik rejestru %1").arg(configuration.registryFile);
}

QString noRegistryFileNotice(const settings::DatabaseConfiguration& configuration) {
    return QStringLiteral(
               "uwaga: nie ma pliku rejestru %1, więc obowiązują ustawienia domyślne (alias "
               "SCRABBLE, za pauzę 0,5 dużego i 300 małych punktów). Jeśli program turniejowy "
               "działa w innym WINEPREFIX, proszę go ustawić albo podać --registry PLIK.")
        .arg(configuration.registryFile);
}

void reportAliasWarnings(QTextStream& err, const QString& command,
                         const std::vector<QString>& warnings) {
    for (const QString& warning : warnings) {
        err << "zestawak-cli " << command << ": uwaga: " << warning << '\n';
    }
}

} // namespace zestawak::cli
