/*
 * Checks what becomes of misspelt keys in an alias section, and that the key table from
 * aliasKeys() agrees with the README and the manual page. The fixture's tests write an aliases.ini
 * into a temporary directory, resolve an alias from it and look at the warnings beside the
 * resolved values. The documentation tests read their texts from the source tree and compare them
 * with the table entry by entry, in the table's order. The last test runs the command-line program
 * as a child process whose configuration directory lies in the temporary one.
 */
#include "alias_file.h"
#include "settings/database_alias.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zestawak::settings {
namespace {

using testing_support::writeFile;

class AliasKeysTest : public testing::Test {
protected:
    // Calls within one test share a single path, so a later call replaces the text behind a path
    // returned earlier.
    QString aliasFile(const QByteArray& text) {
        const QString path = dir_.filePath("aliases.ini");
        writeFile(path, text);
        return path;
    }

    QTemporaryDir dir_;
};

// A slip in a key's name must not pass unseen: the setting it meant would silently keep its
// default.
TEST_F(AliasKeysTest, UnknownKeyIsLeftUnusedAndNamedWithTheClosestKey) {
    struct Case {
        const char* line;
        const char* key;
        const char* closest;
    };
    // The typed key is expected back in its own letter case, the suggestion in the table's:
    // connecttimout leads to ConnectTimeout. A suggestion is a matter of spelling, not meaning, so
    // Haslo leads to Host.
    for (const Case& c :
         {Case{"LockTimout=9", "LockTimout", "LockTimeout"},
          Case{"connecttimout=2", "connecttimout", "ConnectTimeout"},
          Case{"Hots=serwer", "Hots", "Host"},
          Case{"PlayerNames=SIMIE", "PlayerNames", "PlayerName"},
          Case{"Drivers=Paradox", "Drivers", "Driver"}, Case{"Haslo=tajne", "Haslo", "Host"}}) {
        SCOPED_TRACE(c.line);
        // The section is written [Klub] but asked for as KLUB: the lookup ignores case, and the
        // warning quotes the name as the file has it.
        const QString file = aliasFile(QByteArray("[Klub]\nDatabase=/a.fdb\n") + c.line + "\n");
        const ResolvedAlias resolved = resolveDatabaseAlias("KLUB", file);
        ASSERT_EQ(resolved.warnings.size(), 1U);
        // Comparing the whole text also proves that the value is left out: for Haslo=tajne the
        // warning names the key but not what follows the equals sign.
        EXPECT_EQ(resolved.warnings[0].toStdString(),
                  "plik aliasów " + file.toStdString() +
                      ", sekcja [Klub]: pominięto nieznany klucz " + c.key + " (czy chodziło o " +
                      c.closest + "?)");
        // Had a misspelt line been applied after all, one of these would differ: LockTimout=9 must
        // leave 5 seconds, connecttimout=2 must leave 15, and Hots=serwer must leave the host
        // empty.
        EXPECT_EQ(resolved.options.lockTimeout, std::chrono::seconds(5));
        EXPECT_EQ(resolved.options.connectTimeout, std::chrono::seconds(15));
        EXPECT_EQ(resolved.target.host, "");
        EXPECT_EQ(resolved.login.password, "");
        EXPECT_FALSE(resolved.playerNames);
        EXPECT_EQ(resolved.target.database, "/a.fdb");
    }
}

TEST_F(AliasKeysTest, OnlyTheAliasSectionIsCheckedAndEachUnknownKeyOnce) {
    // ZupelnieObcy stands in another section and draws no warning. LockTimout and locktimout
    // differ only in case, so they count as one unknown key, named by its first spelling. The
    // correct LOCKTIMEOUT=7 keeps its value although the misspelt lines after it say 1 and 2.
    const ResolvedAlias resolved = resolveDatabaseAlias(
        "S", aliasFile("[Inna]\nZupelnieObcy=1\n"
                       "[S]\ndatabase=/a.fdb\nLOCKTIMEOUT=7\nHost=\nLockTimout=1\nlocktimout=2\n"
                       "Driver=firebird\n"));
    ASSERT_EQ(resolved.warnings.size(), 1U);
    EXPECT_TRUE(resolved.warnings[0].contains("LockTimout (czy chodziło o LockTimeout?)"));
    EXPECT_EQ(resolved.options.lockTimeout, std::chrono::seconds(7));
}

// The section fails for another reason, perhaps the very key that was misspelt.
TEST_F(AliasKeysTest, AnUnusableSectionKeepsItsWarnings) {
    try {
        resolveDatabaseAlias("S", aliasFile("[S]\nDatabse=/a.fdb\n"));
        ADD_FAILURE() << "accepted";
    } catch (const AliasFileError& error) {
        EXPECT_NE(std::string(error.what()).find("nie podano Database="), std::string::npos);
        // No resolved alias is returned here, so the exception has to carry the warnings; without
        // them the user would read that Database= is missing while seeing it, misspelt, in the
        // file.
        ASSERT_EQ(error.warnings().size(), 1U);
        EXPECT_TRUE(error.warnings()[0].contains("Databse (czy chodziło o Database?)"));
    }
}

// What the table says a missing key means is what the connection gets without any section.
TEST_F(AliasKeysTest, DefaultsAreTheConnectionsOwn) {
    const ResolvedAlias unset = resolveDatabaseAlias("S", aliasFile("[S]\nDatabase=/a.fdb\n"));
    // brak.ini is never created, so this alias resolves with no section at all.
    const ResolvedAlias noSection = resolveDatabaseAlias("S", dir_.filePath("brak.ini"));
    EXPECT_EQ(unset.options.lockTimeout, noSection.options.lockTimeout);
    EXPECT_EQ(unset.options.connectTimeout, noSection.options.connectTimeout);
    EXPECT_EQ(unset.target.characterSet, noSection.target.characterSet);
    EXPECT_EQ(unset.target.host, noSection.target.host);
    EXPECT_EQ(unset.target.port, noSection.target.port);
    EXPECT_TRUE(unset.warnings.empty());
}

// A file that can't be opened fails the expectation but still yields an empty string; the callers'
// ASSERT on their marker then ends the test.
QString readSource(const char* relative) {
    QFile file(QStringLiteral(ZESTAWAK_SOURCE_DIR "/") + QLatin1String(relative));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative;
    return QString::fromUtf8(file.readAll());
}

// What the README and the manual page must say of a key: its range, and its default in the
// document's own words ("`%1`", "default %1").
QStringList factsOf(const AliasKey& key, const QString& defaultForm) {
    QStringList facts;
    // Only ports and seconds have a range to document; limits of 1 and 60, say, would give "1 to
    // 60".
    if (key.kind == AliasKeyKind::Port || key.kind == AliasKeyKind::Seconds) {
        facts << QStringLiteral("%1 to %2").arg(key.minimum).arg(key.maximum);
    }
    // An empty default means there is none to document. The pointer is read unchecked, so a table
    // entry must not leave it null.
    if (*key.byDefault != '\0') {
        facts << defaultForm.arg(QString::fromUtf8(key.byDefault));
    }
    return facts;
}

TEST(AliasKeysDocumented, TheReadmeListsEveryKeyWithItsRangeAndDefault) {
    const QString readme = readSource("README.md");
    const qsizetype start = readme.indexOf(QStringLiteral("<!-- alias keys -->\n"));
    ASSERT_GE(start, 0) << "the README's list of alias keys has lost its marker";
    std::vector<std::pair<QString, QString>> rows; // key, the rest of its row
    static const QRegularExpression row(QStringLiteral("^\\| `([A-Za-z]+)` \\|(.*)$"));
    // The first three lines are the marker, the table's heading and the rule under it. Rows must
    // follow at once, because the first line that doesn't match ends the list.
    for (const QString& line : readme.mid(start).split('\n').mid(3)) {
        const QRegularExpressionMatch match = row.match(line);
        if (!match.hasMatch()) {
            break;
        }
        rows.emplace_back(match.captured(1), match.captured(2));
    }
    const std::span<const AliasKey> keys = aliasKeys();
    // This has to stop the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(rows.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(rows[i].first, QString::fromUtf8(keys[i].name));
        for (const QString& fact : factsOf(keys[i], QStringLiteral("`%1`"))) {
            EXPECT_TRUE(rows[i].second.contains(fact))
                << keys[i].name << " says nothing of " << fact.toStdString();
        }
    }
}

TEST(AliasKeysDocumented, TheManualPageDescribesEveryKeyWithItsRangeAndDefault) {
    const QString page = readSource("packaging/linux/zestawak-cli.1");
    const qsizetype start =
        page.indexOf(QStringLiteral("\n.I $XDG_CONFIG_HOME/zestawak/aliases.ini\n"));
    ASSERT_GE(start, 0) << "the manual page no longer describes the alias file";
    // The search for .RE starts at the heading, so entries later in the page are not taken for
    // alias keys.
    const QString description =
        page.mid(start, page.indexOf(QStringLiteral("\n.RE\n"), start) - start);
    // Each key a ".TP" entry of the alias file's description: ".B Key", then its text.
    std::vector<std::pair<QString, QString>> entries;
    // The separator takes the line breaks on both sides of .TP, so an entry begins directly with
    // ".B Key". The piece before the first .TP begins with a line break and doesn't match.
    for (const QString& entry : description.split(QStringLiteral("\n.TP\n"))) {
        static const QRegularExpression head(QStringLiteral("^\\.B ([A-Za-z]+)\n"));
        const QRegularExpressionMatch match = head.match(entry);
        if (match.hasMatch()) {
            entries.emplace_back(match.captured(1), entry.mid(match.capturedLength()));
        }
    }
    const std::span<const AliasKey> keys = aliasKeys();
    ASSERT_EQ(entries.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(entries[i].first, QString::fromUtf8(keys[i].name));
        QString text = entries[i].second;
        // Lines in the page may wrap inside a fact: "default" at the end of one line and its value
        // on the next must still be found.
        text.replace('\n', ' ');
        for (const QString& fact : factsOf(keys[i], QStringLiteral("default %1"))) {
            EXPECT_TRUE(text.contains(fact))
                << keys[i].name << " says nothing of " << fact.toStdString();
        }
    }
}

// On the command line the warning comes before the command's own work, which goes on.
TEST_F(AliasKeysTest, TheCommandLineWarnsAndGoesOn) {
    QDir(dir_.path()).mkpath("config/zestawak");
    const QString aliases = dir_.filePath("config/zestawak/aliases.ini");
    writeFile(aliases, "[SCRABBLE]\nDatabase=/srv/brak.fdb\nLockTimout=9\n");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the child's environment is changed. Both directories are redirected so that the
    // settings of whoever runs the test don't reach the program.
    environment.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
    environment.insert("WINEPREFIX", dir_.filePath("wine"));
    process.setProcessEnvironment(environment);
    process.start(ZESTAWAK_CLI, {"settings"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(err.contains("zestawak-cli settings: uwaga: plik aliasów " + aliases +
                             ", sekcja [SCRABBLE]: pominięto nieznany klucz LockTimout (czy "
                             "chodziło o LockTimeout?)\n"))
        << err.toStdString();
    // The warning goes to standard error alone, so standard output still begins with the first
    // setting.
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput()).startsWith("DatabaseAlias="));
}

} // namespace
} // namespace zestawak::settings
