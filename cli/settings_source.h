#pragma once

#include "settings/database_configuration.h"

#include <QString>
#include <QTextStream>
#include <vector>

namespace zestawak::cli {

// Where the settings came from, a line for `settings`: "Źródło ustawień: …".
QString settingsSourceLine(const settings::DatabaseConfiguration& configuration);

// Said on the command line when the registry file does not exist and every setting is its
// default, with what to do about it.
QString noRegistryFileNotice(const settings::DatabaseConfiguration& configuration);

// The alias file's warnings, a line each: "zestawak-cli COMMAND: uwaga: …".
void reportAliasWarnings(QTextStream& err, const QString& command,
                         const std::vector<QString>& warnings);

} // namespace zestawak::cli
