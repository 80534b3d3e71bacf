/*
 * Runs the configuration load for a program's start and turns its two expected exceptions into a
 * StartUp with error text, and separately rewords a missing database file in terms of the alias
 * lookup.
 */
#include "start_up.h"

#include "database/database_error.h"

namespace zestawak::settings {

StartUp startUp(const QString& registryFile, const RegistryProblemReport& reportProblem) {
    StartUp start;
    try {
        start.configuration = loadDatabaseConfiguration(registryFile, reportProblem);
        start.warnings = start.configuration->alias.warnings;
    } catch (const NoRegistryFile& error) {
        start.error = QString::fromUtf8(error.what());
    } catch (const AliasFileError& error) {
        start.error = QString::fromUtf8(error.what());
        // The exception left the configuration unassigned, so the warnings gathered before the
        // failure can only come from the error itself.
        start.warnings = error.warnings();
    }
    return start;
}

std::optional<QString> firstStartExplanation(const std::exception& failure,
                                             const AliasLookup& lookup) {
    // The pointer form of the cast yields null for any other failure instead of throwing.
    if (dynamic_cast<const database::NoDatabaseFileError*>(&failure) == nullptr) {
        return std::nullopt;
    }
    QString explained = explainAliasWithoutDatabase(lookup);
    if (explained.isEmpty()) {
        return std::nullopt;
    }
    return explained;
}

} // namespace zestawak::settings
