#pragma once

#include "database/connection.h"
#include "database_alias.h"
#include "settings.h"

#include <QString>
#include <functional>
#include <stdexcept>
#include <string>

namespace zestawak::settings {

// The settings shared with the manager program and the database their alias names.
struct DatabaseConfiguration {
    Settings settings;
    ResolvedAlias alias;
    // Where the settings were read: the Wine user.reg's path, or empty for the Windows
    // registry. registryFound is false when that file does not exist, so that every value is
    // its default; the command line says so, the window keeps quiet.
    QString registryFile;
    bool registryFound = true;

    // A connection through the alias, not yet open: its first operation logs in. A refused
    // attach is said in the alias file's terms (refusalWords).
    database::Connection connection() const;
};

// The words of a refused attach for a target resolved from this alias: which alias file and
// section gave the login or lack the Host=, with what to change.
std::string refusalWords(const database::RefusalFacts& facts, const ResolvedAlias& alias);

// A registry file named by the user that does not exist.
class NoRegistryFile : public std::runtime_error {
public:
    explicit NoRegistryFile(const QString& path);
};

// Told each problem met in a Wine user.reg ("user.reg: wiersz 12: błędna sekwencja ucieczki"), as
// it is read.
using RegistryProblemReport = std::function<void(const std::string& problem)>;

// The settings alone, as loadDatabaseConfiguration reads them, with where they came from.
struct SharedSettings {
    Settings settings;
    QString registryFile; // as in DatabaseConfiguration
    bool registryFound = true;
};
SharedSettings readSharedSettings(const QString& registryFile = {},
                                  const RegistryProblemReport& reportProblem = {});

// Reads the settings from registryFile, a Wine user.reg, when one is given, else from the
// current user's registry; then resolves their alias through the alias file. Throws
// NoRegistryFile when registryFile names no file, AliasFileError when the alias file cannot be
// used.
DatabaseConfiguration loadDatabaseConfiguration(const QString& registryFile = {},
                                                const RegistryProblemReport& reportProblem = {});

} // namespace zestawak::settings
