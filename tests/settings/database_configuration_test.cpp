/*
 * Checks how a registry file and an alias file together become a database configuration, and what
 * is said when they cannot. The registry names the alias, and the alias file's section of that
 * name gives the connection; with no alias file the alias itself serves as the database name.
 * loadDatabaseConfiguration throws on a failure, while startUp returns the configuration or an
 * error text, with the warnings beside either. The fixture redirects XDG_CONFIG_HOME before each
 * test, so the user's own alias file is never read.
 */
#include "alias_file.h"
#include "database/database_error.h"
#include "settings/database_configuration.h"
#include "settings/start_up.h"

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
        saved_ = qgetenv("XDG_CONFIG_HOME");
        // qgetenv gives an empty array both for an unset and for an empty variable, so this flag
        // keeps the two apart for TearDown. Both must be read before the variable is overwritten.
        hadConfigHome_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));
        // writeFile opens the file but creates no folders, so the alias file's folder has to exist
        // first.
        QDir(dir_.path()).mkpath("config/zestawak");
        writeFile(path("user.reg"), kUserReg);
    }
    // The environment belongs to the whole process: left as it is, later tests would look into a
    // folder that is already deleted.
    void TearDown() override {
        if (hadConfigHome_) {
            qputenv("XDG_CONFIG_HOME", saved_);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    }

    QString path(const QString& relative) const { return dir_.filePath(relative); }

    // Deleted with all its files when the fixture is destroyed, which happens after each test.
    QTemporaryDir dir_;
    QByteArray saved_;
    bool hadConfigHome_ = false;
};

TEST_F(DatabaseConfigurationTest, TheRegistryGivesTheAliasAndTheAliasFileTheConnection) {
    // The section is written in lower case while the registry says KLUB: the match ignores case.
    writeFile(path("config/zestawak/aliases.ini"),
              "[klub]\nDatabase=/turnieje/klub.fdb\nHost=10.0.0.5\nPort=3051\nUser=SEDZIA\n");
    std::vector<std::string> problems;
    const DatabaseConfiguration configuration = loadDatabaseConfiguration(
        path("user.reg"), [&problems](const std::string& problem) { problems.push_back(problem); });

    EXPECT_EQ(configuration.settings.databaseAlias, "KLUB");
    EXPECT_EQ(configuration.settings.byeCredit.bigPoints, 1.0);
    // A dword is written in hexadecimal: 190 is 256 + 144 = 400.
    EXPECT_EQ(configuration.settings.byeCredit.smallPoints, 400);
    EXPECT_EQ(configuration.alias.login.user, "SEDZIA");
    EXPECT_EQ(configuration.connection().databaseName(), "10.0.0.5/3051:/turnieje/klub.fdb");
    // The connection is only described, not opened, so the test needs no server at 10.0.0.5.
    EXPECT_FALSE(configuration.connection().isOpen());
    // The unclosed value is on the fourth line of kUserReg. It is reported and skipped, and the
    // values after it are still read, as the bye credit above shows.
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
    // The section exists but has no Database=. Unlike an absent file, this does not fall back to
    // the alias as the database name.
    writeFile(path("config/zestawak/aliases.ini"), "[KLUB]\nHost=server\n");
    EXPECT_THROW(loadDatabaseConfiguration(path("user.reg")), AliasFileError);
}

// The one start-up of every program: what it starts on or why it cannot, and the alias file's
// warnings in both cases (left out, a mistyped key stays silent in whichever program drops them).
TEST_F(DatabaseConfigurationTest, StartUpGivesTheConfigurationOrWhyNotAndTheWarningsEither) {
    struct Case {
        const char* name;
        const char* registryFile;
        const char* aliasFile; // nullptr: none
        const char* error;     // a part of it; nullptr: configured
        std::size_t warnings;
    };
    // Warnings and error are independent: the third case expects both, one warning for each of its
    // two mistyped keys. The last expects none despite its mistyped key, since without the
    // registry file there is no alias to look up.
    const Case cases[] = {
        {"no alias file", "user.reg", nullptr, nullptr, 0},
        {"mistyped key in a usable section", "user.reg", "[KLUB]\nDatabase=/k.fdb\nLockTimout=9\n",
         nullptr, 1},
        {"mistyped keys in a section without Database=", "user.reg",
         "[KLUB]\nHost=serwer\nLockTimout=9\nPrt=1\n", "nie podano Database=", 2},
        {"registry file not there", "nie-ma.reg", "[KLUB]\nLockTimout=9\n", "Nie ma pliku rejestru",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case wrote, so that a case without an alias file really has
        // none wherever it stands in the table. Removing a file that is not there does no harm.
        QFile::remove(path("config/zestawak/aliases.ini"));
        if (c.aliasFile != nullptr) {
            writeFile(path("config/zestawak/aliases.ini"), c.aliasFile);
        }
        const StartUp start = startUp(path(c.registryFile));
        // Exactly one of the two is expected: a configuration when the case names no error,
        // otherwise an error text.
        EXPECT_EQ(start.configuration.has_value(), c.error == nullptr);
        if (c.error == nullptr) {
            EXPECT_TRUE(start.error.isEmpty()) << start.error.toStdString();
        } else {
            EXPECT_TRUE(start.error.contains(c.error)) << start.error.toStdString();
        }
        ASSERT_EQ(start.warnings.size(), c.warnings);
        for (const QString& warning : start.warnings) {
            EXPECT_TRUE(warning.contains("pominięto nieznany klucz")) << warning.toStdString();
        }
    }
}

// Only a missing database file of an alias no section maps is said in the alias file's terms;
// every other failure keeps its own text, which names what went wrong.
TEST_F(DatabaseConfigurationTest, OnlyTheFirstStartsMissingDatabaseIsExplained) {
    const database::NoDatabaseFileError missing("I/O error during \"open\" operation");
    const database::DatabaseError refused("connection refused");
    const std::runtime_error other("other");
    struct Case {
        const char* name;
        // A reference keeps the exception's own type, which the explanation depends on; a copy
        // would be cut down to std::exception. The three exceptions are declared first so that
        // they outlive the cases.
        const std::exception& failure;
        bool sectionFound;
        bool explained;
    };
    // Both conditions are needed: the database file is missing and no section was found. Each of
    // the other rows breaks one of them.
    const Case cases[] = {
        {"missing database, no section", missing, false, true},
        {"missing database named by the section", missing, true, false},
        {"another database error", refused, false, false},
        {"not a database error", other, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The alias file is found in all the cases, so the outcome turns only on the section and
        // the kind of failure.
        const AliasLookup lookup{.alias = "KLUB",
                                 .aliasFile = path("config/zestawak/aliases.ini"),
                                 .fileFound = true,
                                 .sectionFound = c.sectionFound};
        const std::optional<QString> explained = firstStartExplanation(c.failure, lookup);
        ASSERT_EQ(explained.has_value(), c.explained);
        // Three of the four cases rightly have no explanation, and so no text to check.
        if (explained) {
            EXPECT_TRUE(explained->startsWith("Nie znaleziono bazy danych KLUB. Plik aliasów "))
                << explained->toStdString();
        }
    }
}

} // namespace
} // namespace zestawak::settings
