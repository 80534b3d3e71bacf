#pragma once

#include "database_alias.h"
#include "database_configuration.h"

#include <QString>
#include <exception>
#include <optional>
#include <vector>

namespace zestawak::settings {

// Where each of the programs starts: the settings shared with the manager program and the
// database their alias names, with its login (asked when the connection first attaches), or
// why they cannot be used; and the alias file's warnings either way, each program showing them
// its own way.
struct StartUp {
    std::optional<DatabaseConfiguration> configuration; // none: `error` says why
    QString error;
    std::vector<QString> warnings; // a key of the alias's section that no setting has
};

// Reads what loadDatabaseConfiguration reads; its NoRegistryFile and AliasFileError become
// `error`. Anything else is thrown.
StartUp startUp(const QString& registryFile = {}, const RegistryProblemReport& reportProblem = {});

// A failure to connect said in the alias file's terms, when they say more than its own text: a
// missing database file for an alias that no section maps (the first start, as a rule;
// explainAliasWithoutDatabase). None: the failure's own text says it.
std::optional<QString> firstStartExplanation(const std::exception& failure,
                                             const AliasLookup& lookup);

} // namespace zestawak::settings
