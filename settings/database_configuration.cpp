/*
 * Finds the source of the settings, loads them, and resolves the alias they hold against the alias
 * file. The order is fixed: the alias name comes out of the settings, so the lookup has to follow
 * the load. The result keeps the target, login and options, from which connection() builds a
 * connection on demand.
 */
#include "database_configuration.h"

#include "database_login.h"
#include "messages.h"
#include "settings_loader.h"
#include "wine_registry.h"

#include <QFileInfo>

namespace zestawak::settings {

namespace {

Settings loadFromWineFile(const QString& path, const RegistryProblemReport& reportProblem) {
    const WineRegistry registry = WineRegistry::fromFile(path);
    // Passed on before LoadSettings runs, so the problems are told even if loading then throws.
    if (reportProblem) {
        for (const std::string& problem : registry.problems()) {
            reportProblem(problem);
        }
    }
    return LoadSettings(registry);
}

// The Wine user.reg to read: the one named, else the current user's; empty on Windows, where
// the registry itself is read.
QString registryFileToRead(const QString& registryFile) {
    if (!registryFile.isEmpty()) {
        if (!QFileInfo(registryFile).isFile()) {
            throw NoRegistryFile(registryFile);
        }
        return registryFile;
    }
#ifdef _WIN32
    return {};
#else
    // Unlike a named file, this path is not checked here; the caller notes a missing file in
    // registryFound.
    return wineUserRegistryPath();
#endif
}

} // namespace

database::Connection DatabaseConfiguration::connection() const {
    // The handler gets its own copy of the login.
    return database::Connection(alias.target, loginHandler(alias.login), alias.options);
}

NoRegistryFile::NoRegistryFile(const QString& path)
    : std::runtime_error(noRegistryFileMessage(path).toStdString()) {}

DatabaseConfiguration loadDatabaseConfiguration(const QString& registryFile,
                                                const RegistryProblemReport& reportProblem) {
    DatabaseConfiguration configuration;
    configuration.registryFile = registryFileToRead(registryFile);
    if (configuration.registryFile.isEmpty()) {
#ifdef _WIN32
        configuration.settings = LoadSettings();
#endif
    } else {
        configuration.registryFound = QFileInfo(configuration.registryFile).isFile();
        configuration.settings = loadFromWineFile(configuration.registryFile, reportProblem);
    }
    configuration.alias =
        resolveDatabaseAlias(configuration.settings.databaseAlias, aliasFilePath());
    return configuration;
}

} // namespace zestawak::settings
