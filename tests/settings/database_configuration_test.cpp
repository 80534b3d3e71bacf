/*
 * Checks how loadDatabaseConfiguration joins two sources: the registry file supplies the alias
 * name and the bye values, and the alias file supplies the connection and login behind that name.
 * The fixture puts a sample user.reg into a temporary folder and redirects XDG_CONFIG_HOME there,
 * so a test that wants an alias file has to write it before loading. A registry path that does not
 * exist and an alias entry that cannot be used both end in an exception, while a damaged registry
 * line is only reported.
 */
#include "alias_file.h"
#include "settings/database_configuration.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace zestawak::settings {
namespace {

using testing_support::writeFile;

// A Wine user.reg naming the alias KLUB, with a bye of 1 and 400 and one damaged line.
const QByteArray kUserReg = "WINE REGISTRY Version 2\n"
                            "[Software\\\\Literion\\\\Baza Danych] 1700000000\n"
                            "\"Alias\"=\"KLUB\"\n"
                            "\"Broken\"=\"unclosed\n"
                            "[Software\\\\Literion\\\\Ustawienia] 1700000000\n"
                            "\"LiczbaDu\\x17cychPktZaBYE\"=hex:00,00,00,00,00,00,f0,3f\n"
                            "\"LiczbaMa\\x142ychPktZaBYE\"=dword:00000190\n";

// The alias file lives under $XDG_CONFIG_HOME: each test points it at a folder of its own.
class DatabaseConfigurationTest : public testing::Test {
protected:
    void SetUp() override {
        // The value and whether it was set are both taken before the override; TearDown needs the
        // flag to tell an unset variable from an empty one.
        saved_ = qgetenv("XDG_CONFIG_HOME");
        hadConfigHome_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));
        QDir(dir_.path()).mkpath("config/zestawak");
        writeFile(path("user.reg"), kUserReg);
    }
    void TearDown() override {
        if (hadConfigHome_) {
            qputenv("XDG_CONFIG_HOME", saved_);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }

    QString path(const QString& relative) const { return dir_.filePath(relative); }

    QTemporaryDir dir_;
    QByteArray saved_;
    bool hadConfigHome_ = false;
};

TEST_F(DatabaseConfigurationTest, TheRegistryGivesTheAliasAndTheAliasFileTheConnection) {
    // The section is [klub] while the registry says KLUB, so the lookup has to ignore case.
    writeFile(path("config/zestawak/aliases.ini"),
              "[klub]\nDatabase=/turnieje/klub.fdb\nHost=10.0.0.5\nPort=3051\nUser=SEDZIA\n");
    std::vector<std::string> problems;
    const DatabaseConfiguration configuration = loadDatabaseConfiguration(
        path("user.reg"), [&problems](const std::string& problem) { problems.push_back(problem); });

    EXPECT_EQ(configuration.settings.databaseAlias, "KLUB");
    EXPECT_EQ(configuration.settings.byeCredit.bigPoints, 1.0);
    EXPECT_EQ(configuration.settings.byeCredit.smallPoints, 400);
    EXPECT_EQ(configuration.alias.login.user, "SEDZIA");
    EXPECT_EQ(configuration.connection().databaseName(), "10.0.0.5/3051:/turnieje/klub.fdb");
    // Building the connection must not open it, so the test needs no database server.
    EXPECT_FALSE(configuration.connection().isOpen());
    // The unclosed value is the fourth line of kUserReg, counting the header as the first. ASSERT
    // guards the index into problems below.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("wiersz 4"), std::string::npos) << problems[0];
}

TEST_F(DatabaseConfigurationTest, WithoutAnAliasFileTheAliasIsTheDatabaseName) {
    const DatabaseConfiguration configuration = loadDatabaseConfiguration(path("user.reg"));
    EXPECT_EQ(configuration.connection().databaseName(), "KLUB");
}

TEST_F(DatabaseConfigurationTest, ARegistryFileThatIsNotThereIsNamed) {
    try {
        loadDatabaseConfiguration(path("nie-ma.reg"));
        ADD_FAILURE() << "a missing registry file was accepted";
    } catch (const NoRegistryFile& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Nie ma pliku rejestru " + path("nie-ma.reg").toStdString() +
                      ". Proszę podać istniejący plik user.reg albo pominąć --registry.");
    }
}

TEST_F(DatabaseConfigurationTest, AnAliasFileThatCannotBeUsedStopsTheWiring) {
    // The entry has a Host but no Database. That throws, unlike an absent alias file, where the
    // alias itself serves as the database name.
    writeFile(path("config/zestawak/aliases.ini"), "[KLUB]\nHost=server\n");
    EXPECT_THROW(loadDatabaseConfiguration(path("user.reg")), AliasFileError);
}

} // namespace
} // namespace zestawak::settings
