/*
 * Joins the shared settings, the alias they name and the database connection built from both.
 * Loading goes from the registry (a Wine file or the Windows one) to Settings, and then through
 * the alias file to a ResolvedAlias. The connection made from that result carries its own copy of
 * the alias, which is used to word a refused attach in terms of the file and section to change.
 */
#include "database_configuration.h"

#include "database/messages.h"
#include "database_login.h"
#include "echo/echoed.h"
#include "messages.h"
#include "settings_loader.h"
#include "wine_registry.h"

#include <QFileInfo>

namespace zestawak::settings {

namespace {

// Problems in the file do not stop the load: they are reported first, then the settings are read
// from what was parsed. The callback is tested because calling an empty std::function throws.
Settings loadFromWineFile(const QString& path, const RegistryProblemReport& reportProblem) {
    const WineRegistry registry = WineRegistry::fromFile(path);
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
    // A path the caller names must exist, whereas the default one is returned untested;
    // readSharedSettings notes its absence in registryFound.
    if (!registryFile.isEmpty()) {
        if (!QFileInfo(registryFile).isFile()) {
            throw NoRegistryFile(registryFile);
        }
        return registryFile;
    }
#ifdef _WIN32
    return {};
#else
    return wineUserRegistryPath();
#endif
}

} // namespace

std::string refusalWords(const database::RefusalFacts& facts, const ResolvedAlias& alias) {
    const AliasPlace place{
        .file = alias.lookup.aliasFile,
        .section = "[" + QString::fromStdString(echo::echoed(alias.lookup.alias)) + "]",
        .fileFound = alias.lookup.fileFound,
        .sectionFound = alias.lookup.sectionFound,
        .loginInSection = !alias.login.user.empty() || !alias.login.password.empty()};
    const QString refused = QString::fromStdString(database::refusalMessage(facts));
    // Three refusals have an answer in the alias file and get its place in their words; the rest
    // fall back to the database layer's general text.
    switch (facts.refusal) {
    case database::AttachRefusal::WrongLogin:
        return wrongLoginMessage(refused, place).toStdString();
    case database::AttachRefusal::NoLocalServer:
        return noLocalServerMessage(refused, place).toStdString();
    case database::AttachRefusal::OtherOnDiskStructure:
        return otherOnDiskStructureMessage(refused, place).toStdString();
    default:
        return database::defaultRefusalWords(facts);
    }
}

database::Connection DatabaseConfiguration::connection() const {
    database::Connection connection(alias.target, loginHandler(alias.login), alias.options);
    // The alias is captured by value because the returned connection may outlive this
    // configuration.
    connection.setRefusalWords([resolved = alias](const database::RefusalFacts& facts) {
        return refusalWords(facts, resolved);
    });
    return connection;
}

NoRegistryFile::NoRegistryFile(const QString& path)
    : std::runtime_error(noRegistryFileMessage(path).toStdString()) {}

SharedSettings readSharedSettings(const QString& registryFile,
                                  const RegistryProblemReport& reportProblem) {
    SharedSettings shared;
    shared.registryFile = registryFileToRead(registryFile);
    if (shared.registryFile.isEmpty()) {
#ifdef _WIN32
        shared.settings = LoadSettings();
#endif
    } else {
        shared.registryFound = QFileInfo(shared.registryFile).isFile();
        shared.settings = loadFromWineFile(shared.registryFile, reportProblem);
    }
    return shared;
}

DatabaseConfiguration loadDatabaseConfiguration(const QString& registryFile,
                                                const RegistryProblemReport& reportProblem) {
    DatabaseConfiguration configuration;
    SharedSettings shared = readSharedSettings(registryFile, reportProblem);
    configuration.settings = std::move(shared.settings);
    configuration.registryFile = std::move(shared.registryFile);
    configuration.registryFound = shared.registryFound;
    // The alias name must be read from configuration.settings, as shared.settings was moved from
    // above.
    configuration.alias =
        resolveDatabaseAlias(configuration.settings.databaseAlias, aliasFilePath());
    return configuration;
}

} // namespace zestawak::settings
