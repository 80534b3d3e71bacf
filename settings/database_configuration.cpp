#include "database_configuration.h"

#include "database_login.h"
#include "settings_loader.h"
#include "wine_registry.h"

#include <QFileInfo>

namespace zestawak::app {

namespace {

Settings loadFromWineFile(const QString& path, const RegistryProblemReport& reportProblem) {
    const WineRegistry registry = WineRegistry::fromFile(path);
    if (reportProblem) {
        for (const std::string& problem : registry.problems()) {
            reportProblem(problem);
        }
    }
    return LoadSettings(registry);
}

Settings loadSettings(const QString& registryFile, const RegistryProblemReport& reportProblem) {
    if (!registryFile.isEmpty()) {
        if (!QFileInfo(registryFile).isFile()) {
            throw NoRegistryFile(registryFile);
        }
        return loadFromWineFile(registryFile, reportProblem);
    }
#ifdef _WIN32
    return LoadSettings();
#else
    return loadFromWineFile(wineUserRegistryPath(), reportProblem);
#endif
}

} // namespace

store::Connection DatabaseConfiguration::connection() const {
    return store::Connection(alias.target, loginHandler(alias.login), alias.options);
}

NoRegistryFile::NoRegistryFile(const QString& path)
    : std::runtime_error("no registry file " + path.toStdString()) {}

DatabaseConfiguration loadDatabaseConfiguration(const QString& registryFile,
                                                const RegistryProblemReport& reportProblem) {
    Settings settings = loadSettings(registryFile, reportProblem);
    ResolvedAlias alias = resolveDatabaseAlias(settings.databaseAlias, aliasFilePath());
    return DatabaseConfiguration{std::move(settings), std::move(alias)};
}

} // namespace zestawak::app
