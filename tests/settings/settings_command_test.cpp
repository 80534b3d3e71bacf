/*
 * Runs the zestawak-cli settings command as a separate process and checks its exit code, standard
 * output and standard error. Each test lays out the registry and alias files it needs in a
 * temporary folder and then calls run, which points XDG_CONFIG_HOME and WINEPREFIX there. The
 * settings are expected on standard output in a fixed order, their source and any complaints on
 * standard error. A password, whether from the alias file, the environment or the defaults, must
 * not show up in either.
 */
#include "alias_file.h"
#include "process_runner.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zestawak::settings {
namespace {

using testing_support::writeFile;

const QByteArray kUserReg = "WINE REGISTRY Version 2\n"
                            "[Software\\\\Literion\\\\Baza Danych] 1700000000\n"
                            "\"Alias\"=\"KLUB\"\n"
                            "[Software\\\\Literion\\\\Ustawienia] 1700000000\n"
                            "\"LiczbaDu\\x17cychPktZaBYE\"=hex:00,00,00,00,00,00,f0,3f\n"
                            "\"LiczbaMa\\x142ychPktZaBYE\"=dword:00000190\n";

struct CliRun {
    // Stays at -1 until a run fills it in, so an unfilled result does not look like success.
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs zestawak-cli settings in its own configuration and Wine folders.
class SettingsCommandTest : public testing::Test {
protected:
    void SetUp() override {
        QDir(dir_.path()).mkpath("config/zestawak");
        QDir(dir_.path()).mkpath("wine");
    }

    QString path(const QString& relative) const { return dir_.filePath(relative); }

    // Runs the command with args placed after the word settings. Entries of extraEnvironment have
    // the form NAME=value and are applied last, so they replace those set here.
    CliRun run(const QStringList& args, const QStringList& extraEnvironment = {}) {
        // ISC_USER and ISC_PASSWORD carry no value, so that a login set on the machine running the
        // tests does not change the expected output.
        test::ProcessRequest request{
            .program = ZESTAWAK_CLI,
            .arguments = {"settings"},
            .environment = {{"XDG_CONFIG_HOME", path("config").toStdString()},
                            {"WINEPREFIX", path("wine").toStdString()},
                            {"ISC_USER", std::nullopt},
                            {"ISC_PASSWORD", std::nullopt}},
            .bound = std::chrono::seconds(30)};
        for (const QString& arg : args) {
            request.arguments.push_back(arg.toStdString());
        }
        for (const QString& assignment : extraEnvironment) {
            // The name is the text before the first '='. The value is everything after it, so it
            // may contain '=' itself.
            request.environment[assignment.section('=', 0, 0).toStdString()] =
                assignment.section('=', 1).toStdString();
        }
        const test::ProcessResult result = test::runProcess(request);
        // EXPECT is used because ASSERT works only in functions that return void.
        EXPECT_TRUE(result.finished()) << result.summary;
        return CliRun{result.exitCode, QString::fromStdString(result.out),
                      QString::fromStdString(result.err)};
    }

    QTemporaryDir dir_;
};

TEST_F(SettingsCommandTest, PrintsTheFourSettingsAndNeverThePassword) {
    QDir(dir_.path()).mkpath("other");
    // Kept outside the Wine folder, so KLUB can only come through the --registry argument.
    writeFile(path("other/user.reg"), kUserReg);
    writeFile(path("config/zestawak/aliases.ini"),
              "[KLUB]\nDatabase=/srv/klub.fdb\nUser=SEDZIA\nPassword=tajne-haslo-77\n", 0600);
    const CliRun result = run({"--registry", path("other/user.reg")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "DatabaseAlias=KLUB\n"
                          "ByeBigPoints=1\n"
                          "ByeSmallPoints=400\n"
                          "DatabaseUserName=SEDZIA\n");
    // The whole stream is compared, so a warning about a damaged line would fail here too.
    EXPECT_EQ(result.err, "Źródło ustawień: plik rejestru " + path("other/user.reg") + "\n");
    EXPECT_FALSE(result.out.contains("tajne-haslo-77"));
    EXPECT_FALSE(result.err.contains("tajne-haslo-77"));
}

TEST_F(SettingsCommandTest, ReadsWinePrefixAndTheEnvironmentWithoutShowingThePassword) {
    writeFile(path("wine/user.reg"), kUserReg);
    // With no alias file, the login falls through to the environment.
    const CliRun result = run({}, {"ISC_USER=ADAM", "ISC_PASSWORD=haslo-z-otoczenia"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "DatabaseAlias=KLUB\n"
                          "ByeBigPoints=1\n"
                          "ByeSmallPoints=400\n"
                          "DatabaseUserName=ADAM\n");
    EXPECT_FALSE((result.out + result.err).contains("haslo-z-otoczenia"));
}

TEST_F(SettingsCommandTest, WithoutAnyRegistryShowsTheDefaults) {
    const CliRun result = run({});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, "DatabaseAlias=SCRABBLE\n"
                          "ByeBigPoints=0.5\n"
                          "ByeSmallPoints=300\n"
                          "DatabaseUserName=SYSDBA\n");
    // Said, not silently replaced by the defaults.
    EXPECT_EQ(result.err, "Źródło ustawień: wartości domyślne (nie ma pliku rejestru " +
                              path("wine/user.reg") + ")\n");
    EXPECT_FALSE((result.out + result.err).contains("plumtrove"));
}

TEST_F(SettingsCommandTest, RefusesAPasswordInAnAliasFileOthersCanRead) {
    writeFile(path("wine/user.reg"), kUserReg);
    const QString aliases = path("config/zestawak/aliases.ini");
    // Mode 0644 lets others read the file, while the first test uses 0600 and is accepted. The
    // command exits with 1 here although it would only print settings.
    writeFile(aliases, "[KLUB]\nDatabase=/srv/klub.fdb\nPassword=tajne-haslo-77\n", 0644);
    const CliRun result = run({});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("chmod 600 " + aliases)) << result.err.toStdString();
    EXPECT_FALSE((result.out + result.err).contains("tajne-haslo-77"));
}

TEST_F(SettingsCommandTest, ReportsDamagedLinesAndBadArguments) {
    writeFile(path("wine/user.reg"), QByteArray(kUserReg).append("\"Alias\"=\"bez konca\n"));
    const CliRun damaged = run({});
    EXPECT_EQ(damaged.exitCode, 0);
    EXPECT_TRUE(damaged.err.contains("wiersz 7: brak zamykającego '\"'"))
        << damaged.err.toStdString();

    // A missing file is an error only when --registry names it; at the default path it leads to
    // the default settings and exit code 0. Wrong usage gives 2.
    EXPECT_EQ(run({"--registry", path("nie-ma.reg")}).exitCode, 1);
    EXPECT_EQ(run({"--registry"}).exitCode, 2);
    EXPECT_EQ(run({"--verbose"}).exitCode, 2);
}

} // namespace
} // namespace zestawak::settings
