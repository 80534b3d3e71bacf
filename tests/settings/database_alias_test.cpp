/*
 * Checks how an alias name and an aliases.ini file turn into a connection target, login details
 * and a record of the lookup, and what the user is told when that fails. The tests write a file
 * into a temporary directory, resolve an alias against it and compare the result, or catch
 * AliasFileError and look for parts of its message. When an alias has no section, its lookup
 * record is handed on to explainAliasWithoutDatabase, which words the explanation. The last test
 * covers the default path of the file and changes the process's environment while it runs.
 */
#include "alias_file.h"
#include "echo/echoed.h"
#include "settings/database_alias.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zestawak::settings {
namespace {

using testing_support::writeFile;

class DatabaseAliasTest : public testing::Test {
protected:
    // The default mode is readable by the owner alone, so a test that says nothing of permissions
    // gets a private file.
    QString aliasFile(const QByteArray& text, mode_t mode = 0600) {
        const QString path = dir_.filePath("aliases.ini");
        writeFile(path, text, mode);
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(DatabaseAliasTest, SectionWithoutHostIsAnEmbeddedFile) {
    // Host= and Port= with nothing after them count as not given, which makes this a local file.
    // The first line, starting with a semicolon, is a comment.
    const ResolvedAlias resolved =
        resolveDatabaseAlias("SCRABBLE", aliasFile("; turnieje\n"
                                                   "[SCRABBLE]\n"
                                                   "Database=/home/referee/turnieje/scrabble.fdb\n"
                                                   "Host=\n"
                                                   "Port=\n"
                                                   "CharacterSet=WIN1250\n"
                                                   "User=SYSDBA\n"
                                                   "Password=\n"));
    EXPECT_EQ(resolved.target.database, "/home/referee/turnieje/scrabble.fdb");
    EXPECT_EQ(resolved.target.host, "");
    EXPECT_EQ(resolved.target.port, "");
    EXPECT_EQ(resolved.target.characterSet, "WIN1250");
    EXPECT_EQ(resolved.login.user, "SYSDBA");
    EXPECT_EQ(resolved.login.password, "");
    EXPECT_TRUE(resolved.login.fileIsPrivate);
}

TEST_F(DatabaseAliasTest, SectionWithHostAndPortGoesToTheServer) {
    // The input mixes what hand-edited files contain: a section and keys in another letter case,
    // Windows line ends, and blanks around a name and its value. Those blanks are dropped, but the
    // ones inside the quotes belong to the password. The path is C:\turnieje\klub.fdb and not
    // /a.fdb, so the section before this one adds nothing.
    const ResolvedAlias resolved =
        resolveDatabaseAlias("klub", aliasFile("[SCRABBLE]\nDatabase=/a.fdb\n"
                                               "[Klub]\r\n"
                                               "  database = C:\\turnieje\\klub.fdb  \r\n"
                                               "host=192.168.1.20\r\n"
                                               "PORT=3051\r\n"
                                               "characterset=UTF8\r\n"
                                               "password=\"  sekret;#  \"\r\n"));
    // Backslashes and ';' inside values are kept as written.
    EXPECT_EQ(resolved.target.database, "C:\\turnieje\\klub.fdb");
    EXPECT_EQ(resolved.target.host, "192.168.1.20");
    EXPECT_EQ(resolved.target.port, "3051");
    EXPECT_EQ(resolved.target.characterSet, "UTF8");
    EXPECT_EQ(resolved.login.user, "");
    EXPECT_EQ(resolved.login.password, "  sekret;#  ");
}

TEST_F(DatabaseAliasTest, AliasWithoutSectionIsHandedToFirebird) {
    // The alias itself becomes the database name. Nothing is borrowed from the section that does
    // exist: its User=ADAM must not appear in the login.
    const ResolvedAlias resolved =
        resolveDatabaseAlias("employee", aliasFile("[SCRABBLE]\nDatabase=/a.fdb\nUser=ADAM\n"));
    EXPECT_EQ(resolved.target.database, "employee");
    EXPECT_EQ(resolved.target.host, "");
    EXPECT_EQ(resolved.target.characterSet, "WIN1250");
    EXPECT_EQ(resolved.login.user, "");
}

TEST_F(DatabaseAliasTest, NoAliasFileHandsTheAliasToFirebird) {
    const ResolvedAlias resolved = resolveDatabaseAlias("SCRABBLE", dir_.filePath("none.ini"));
    EXPECT_EQ(resolved.target.database, "SCRABBLE");
    // With no file there is no stored password to expose, so a missing file counts as private.
    EXPECT_TRUE(resolved.login.fileIsPrivate);
}

// A first start that finds no database names the alias file and the missing section; an alias
// that had a section leaves the words to the client library, whose text names the file.
TEST_F(DatabaseAliasTest, AliasWithoutSectionIsExplainedWhenItsDatabaseIsMissing) {
    const QString path = dir_.filePath("aliases.ini");
    // The message shows the path with the platform's own separators, so the expected text has to
    // be built the same way.
    const QString shown = QDir::toNativeSeparators(path);
    struct Case {
        const char* text; // null: no alias file
        bool sectionFound;
        QStringList said; // empty: nothing to add
    };
    const Case cases[] = {
        {nullptr,
         false,
         {"Nie znaleziono bazy danych SCRABBLE.",
          "Plik aliasów " + shown + " nie istnieje, więc nie ma w nim sekcji [SCRABBLE].",
          "pliku bazy danych o nazwie „SCRABBLE” też nie ma.",
          "Proszę utworzyć ten plik z sekcją [SCRABBLE]", "Pomoc.html",
          "rozdział „Pierwsze uruchomienie: plik aliasów”."}},
        {"[KLUB]\nDatabase=/a.fdb\n",
         false,
         {"Plik aliasów " + shown + " nie ma sekcji [SCRABBLE].",
          "pliku bazy danych o nazwie „SCRABBLE” też nie ma.",
          "Proszę dopisać do niego sekcję [SCRABBLE]", "Pomoc.html"}},
        {"[scrabble]\nDatabase=/a.fdb\n", true, {}},
    };
    for (const Case& c : cases) {
        // The file of the previous case would otherwise remain, and a case with null text needs it
        // to be absent.
        QFile::remove(path);
        if (c.text) {
            aliasFile(c.text);
        }
        const ResolvedAlias resolved = resolveDatabaseAlias("SCRABBLE", path);
        EXPECT_EQ(resolved.lookup.aliasFile, path);
        EXPECT_EQ(resolved.lookup.fileFound, c.text != nullptr);
        // [scrabble] answers to SCRABBLE, so the third case counts as found and must give an empty
        // explanation, even though no database was opened here.
        EXPECT_EQ(resolved.lookup.sectionFound, c.sectionFound);
        const QString explained = explainAliasWithoutDatabase(resolved.lookup);
        EXPECT_EQ(explained.isEmpty(), c.said.isEmpty()) << explained.toStdString();
        for (const QString& part : c.said) {
            EXPECT_TRUE(explained.contains(part))
                << explained.toStdString() << "\nlacks " << part.toStdString();
        }
    }
}

// Each quoted outside value is cut to a readable length: a 10 MB one came back whole.
TEST_F(DatabaseAliasTest, LongValuesAreQuotedCutWithAnEllipsis) {
    std::string huge;
    huge.resize(10'000'000, 'A');
    // The expected cut is exactly kEchoedCharacters letters followed by a single ellipsis
    // character.
    const std::string cut = std::string(echo::kEchoedCharacters, 'A') + "…";
    QFile::remove(dir_.filePath("aliases.ini"));
    // With no alias file, the alias is the outside value that gets quoted, as the name of the
    // section to be written.
    const QString explained = explainAliasWithoutDatabase(
        resolveDatabaseAlias(huge, dir_.filePath("aliases.ini")).lookup);
    EXPECT_TRUE(explained.contains(QString::fromStdString("[" + cut + "]")));
    // The explanation quotes the alias more than once, so its whole length is bounded too; one
    // uncut copy would exceed this limit many times over.
    EXPECT_LT(explained.size(), 2000);

    // The closing x keeps the run of nines from being a number, and none of the four keys accepts
    // the value. Each error must quote the key in full and only the start of its value.
    for (const std::string key : {"Port=", "Driver=", "PlayerName=", "ConnectTimeout="}) {
        SCOPED_TRACE(key);
        const QString path = aliasFile(QByteArray::fromStdString(
            "[S]\nDatabase=/a.fdb\n" + key + std::string(5'000'000, '9') + "x\n"));
        try {
            resolveDatabaseAlias("S", path);
            ADD_FAILURE() << "accepted";
        } catch (const AliasFileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(key + std::string(echo::kEchoedCharacters, '9') + "…"),
                      std::string::npos);
            // This size is in bytes, so the Polish letters and the ellipsis count for more than
            // one each; the limit leaves room for that.
            EXPECT_LT(message.size(), 2000u);
        }
    }
}

TEST_F(DatabaseAliasTest, EmptyCharacterSetKeepsWin1250) {
    // An empty value means the default, not an empty character set name.
    EXPECT_EQ(resolveDatabaseAlias("S", aliasFile("[S]\nDatabase=/a.fdb\nCharacterSet=\n"))
                  .target.characterSet,
              "WIN1250");
}

TEST_F(DatabaseAliasTest, ReportsWhatIsWrongWithAFileOrSection) {
    struct Case {
        QByteArray text;
        const char* expected;
    };
    const Case cases[] = {
        {"[S]\nHost=server\n",
         "sekcja [S]: nie podano Database= (ścieżki pliku bazy danych). Proszę dopisać"},
        {"[S]\nDatabase=/a.fdb\nPort=30x1\n", "Port=30x1 nie jest numerem portu"},
        {"[S]\nDatabase=/a.fdb\nPort=70000\n", "Port=70000 nie jest numerem portu"},
        {"Database=/a.fdb\n[S]\n", "wiersz 1: ustawienie przed pierwszą [SEKCJĄ]. Proszę"},
        {"[S\nDatabase=/a.fdb\n", "wiersz 1: nazwa sekcji bez zamykającego nawiasu ']'"},
        {"[S]\nDatabase /a.fdb\n", "wiersz 2: oczekiwano [SEKCJI] albo wiersza Nazwa=wartość"},
        {"[S]\nDatabase=/a.fdb\nPlayerName=SNAZWISKO; DROP TABLE GAME\n",
         "PlayerName=SNAZWISKO; DROP TABLE GAME nie wskazuje kolumny"},
        {"[S]\nDatabase=/a.fdb\nPlayerName=PLAYER.SNAZWISKO\n",
         "PlayerName=PLAYER.SNAZWISKO nie wskazuje kolumny"},
    };
    for (const Case& c : cases) {
        const QString path = aliasFile(c.text);
        try {
            resolveDatabaseAlias("S", path);
            ADD_FAILURE() << "accepted: " << c.text.constData();
        } catch (const AliasFileError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the message opens with the file's path.
            EXPECT_EQ(message.rfind("Plik aliasów " + path.toStdString() + ", ", 0), 0u) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST_F(DatabaseAliasTest, ErrorsNeverQuoteTheLineThatHoldsThePassword) {
    try {
        // Without an equals sign the password line is a syntax error, and a message that quoted
        // the offending line would put the password on screen or in a log.
        resolveDatabaseAlias("S", aliasFile("[S]\nDatabase=/a.fdb\nPassword tajne123\n"));
        ADD_FAILURE();
    } catch (const AliasFileError& error) {
        EXPECT_EQ(std::string(error.what()).find("tajne123"), std::string::npos);
    }
}

TEST_F(DatabaseAliasTest, FileIsPrivateOnlyWithoutGroupOrOtherAccess) {
    const QByteArray text = "[S]\nDatabase=/a.fdb\nPassword=x\n";
    EXPECT_TRUE(resolveDatabaseAlias("S", aliasFile(text, 0600)).login.fileIsPrivate);
    EXPECT_TRUE(resolveDatabaseAlias("S", aliasFile(text, 0400)).login.fileIsPrivate);
    // These modes each add one permission to 0600: 0640 lets the group read, 0604 lets others read
    // and 0620 lets the group write. Any one of them is enough to end privacy, write access
    // included.
    EXPECT_FALSE(resolveDatabaseAlias("S", aliasFile(text, 0640)).login.fileIsPrivate);
    EXPECT_FALSE(resolveDatabaseAlias("S", aliasFile(text, 0604)).login.fileIsPrivate);
    EXPECT_FALSE(resolveDatabaseAlias("S", aliasFile(text, 0620)).login.fileIsPrivate);
}

TEST(AliasFilePath, FollowsXdgConfigHomeElseDotConfig) {
    // The environment belongs to the whole process, so it is saved here and put back at the end.
    // The checks between are EXPECTs, which go on after a failure and so still reach the restoring
    // lines.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("XDG_CONFIG_HOME", "/srv/konfiguracja");
    EXPECT_EQ(aliasFilePath(), "/srv/konfiguracja/zestawak/aliases.ini");
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", "/home/sedzia");
    EXPECT_EQ(aliasFilePath(), "/home/sedzia/.config/zestawak/aliases.ini");
    qputenv("HOME", savedHome);
    // qgetenv gives a null array for a variable that wasn't set, as distinct from an empty one. In
    // that case XDG_CONFIG_HOME stays unset, as it was before; setting it to an empty value would
    // not be the same state.
    if (!savedConfig.isNull()) {
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }
}

} // namespace
} // namespace zestawak::settings
