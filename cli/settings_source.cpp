/*
 * Turns what start-up learned about the settings into text: where they came from, a missing
 * registry file, and the alias warnings, written to the caller's stream.
 */
#include "settings_source.h"

#include "messages.h"

namespace zestawak::cli {

QString settingsSourceLine(const settings::DatabaseConfiguration& configuration) {
    // An empty file name stands for the Windows registry, so it is tested first; registryFound
    // matters only once a file is named.
    if (configuration.registryFile.isEmpty()) {
        return QString::fromUtf8(kWindowsRegistrySourceMessage);
    }
    if (!configuration.registryFound) {
        return defaultsSourceMessage(configuration.registryFile);
    }
    return registryFileSourceMessage(configuration.registryFile);
}

QString noRegistryFileNotice(const settings::DatabaseConfiguration& configuration) {
    return noRegistryFileNoticeMessage(configuration.registryFile);
}

void reportAliasWarnings(QTextStream& err, const QString& command,
                         const std::vector<QString>& warnings) {
    for (const QString& warning : warnings) {
        err << "zestawak-cli " << command << ": uwaga: " << warning << '\n';
    }
}

} // namespace zestawak::cli
