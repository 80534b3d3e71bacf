// zestawak-cli check on real embedded databases, run as the referee runs it: its exit codes,
// that it writes nothing, and what it says of the manager's pre-seeding, of a round edited by
// hand and of a seeding just written, with and without a bye the referee chose.
#include "process_runner.h"
#include "program_home.h"
#include "tournaments.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace zestawak::test {
namespace {

// Tournament 7: rounds 70 and 71 played, round 72 pre-seeded by the manager (1–7, 4–5, 2–3, the
// bye of 6), in which nr 1 starts for the third time in a row.
class CheckCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        addTournament(db);
        programHome.writeEmptyRegistry();
        programHome.writeAliasFile("[SCRABBLE]\nDatabase=" + db.path() + "\n");
    }

    ProcessResult run(std::vector<std::string> arguments) const {
        ProcessResult result = runProcess(
            requestIn(programHome, ZESTAWAK_CLI, std::move(arguments), std::chrono::seconds(60)));
        EXPECT_TRUE(result.finished()) << result.summary;
        return result;
    }

    // check --format json, with its exit code checked against its findings.
    QJsonObject checked() const {
        const ProcessResult result = run({"check", "--format", "json"});
        const QJsonObject json =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
        bool departs = false;
        for (const QJsonValue finding : json.value("findings").toArray()) {
            departs = departs || finding.toObject().value("severity").toString() != "info";
        }
        EXPECT_EQ(result.exitCode, departs ? 5 : 0) << result.out << result.err;
        return json;
    }

    TestDatabase db;
    TempDirectory home{"zestawak-home"};
    ProgramHome programHome = ProgramHome::under(home.path());
};

// The findings of one kind.
QJsonArray findingsOf(const QJsonObject& json, const QString& kind) {
    QJsonArray found;
    for (const QJsonValue finding : json.value("findings").toArray()) {
        if (finding.toObject().value("kind").toString() == kind) {
            found.append(finding);
        }
    }
    return found;
}

bool systemEquals(const QJsonObject& json, const QString& system) {
    for (const QJsonValue match : json.value("systems").toArray()) {
        if (match.toObject().value("system").toString() == system) {
            return match.toObject().value("equal").toBool();
        }
    }
    return false;
}

TEST_F(CheckCommandTest, ListsThePreSeedingsDepartureExitsFiveAndWritesNothing) {
    const std::string before = db.snapshot();
    for (const char* name : {"sprawdź", "sprawdz", "check"}) {
        const ProcessResult result = run({name});
        EXPECT_EQ(result.exitCode, 5) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
                  "Turniej „Turniej o Puchar Łodzi”, runda 3: 1 odstępstwo.");
        EXPECT_NE(result.out.find("Odstępstwo: Stół 1: nr 1 zaczyna 3. raz z rzędu.\n"),
                  std::string::npos)
            << result.out;
    }
    EXPECT_EQ(db.snapshot(), before);
}

TEST_F(CheckCommandTest, APairTypedByHandThatMetBeforeIsARematch) {
    db.execute(std::vector<std::string>{
        "UPDATE GAME SET LTOURPLAYERREF1=703, LTOURPLAYERREF2=704 WHERE LROUNDREF=72 AND "
        "NTABLENR=2",
        "UPDATE GAME SET LTOURPLAYERREF1=702, LTOURPLAYERREF2=705 WHERE LROUNDREF=72 AND "
        "NTABLENR=3"});
    const QJsonObject json = checked();
    const QJsonArray rematches = findingsOf(json, "rematch");
    ASSERT_EQ(rematches.size(), 1);
    EXPECT_EQ(rematches[0].toObject().value("tables").toArray(), QJsonArray{2});
    EXPECT_EQ(rematches[0].toObject().value("rounds").toArray(), QJsonArray{1});
}

TEST_F(CheckCommandTest, ARoundJustWrittenEqualsItsSystem) {
    for (const char* system : {"swiss", "halves", "dubov", "danish"}) {
        ASSERT_EQ(run({"seed", "--system", system}).exitCode, 0) << system;
        const QJsonObject json = checked();
        EXPECT_TRUE(systemEquals(json, system)) << system;
        EXPECT_TRUE(findingsOf(json, "bye_rule").isEmpty()) << system;
    }
}

TEST_F(CheckCommandTest, AByeTheRefereeChoseIsInformationOnlyWhenTheJournalSaysSo) {
    // The rule gives the bye to nr 6; nr 5 sits out instead.
    ASSERT_EQ(run({"seed", "--system", "danish", "--bye", "5"}).exitCode, 0);
    const QJsonArray chosen = findingsOf(checked(), "bye_rule");
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0].toObject().value("severity").toString(), "info");
    // The same round without its journal: the bye departs from the rule.
    std::filesystem::remove_all(home.path() / "state");
    const QJsonArray unjournalled = findingsOf(checked(), "bye_rule");
    ASSERT_EQ(unjournalled.size(), 1);
    EXPECT_EQ(unjournalled[0].toObject().value("severity").toString(), "departure");
}

TEST_F(CheckCommandTest, WritesTheRoundsRecordAsHtml) {
    const std::string path = (home.path() / "protokol.html").string();
    const ProcessResult result = run({"check", "--format", "html", "--output", path});
    EXPECT_EQ(result.exitCode, 5) << result.err;
    EXPECT_EQ(result.out, "");
    QFile saved(QString::fromStdString(path));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const std::string page = saved.readAll().toStdString();
    for (const char* part : {"<h1>Protokół rundy</h1>", "Turniej „Turniej o Puchar Łodzi”, runda 3",
                             "Reguła pauzy: nr 6", "zaczyna 3. raz z rzędu", "<h2>Dziennik</h2>"}) {
        EXPECT_NE(page.find(part), std::string::npos) << part;
    }
}

TEST_F(CheckCommandTest, NoRoundExitsFourAndCsvIsAUsageError) {
    add(db,
        {.tournament = {8, "Bez rund", "2030-01-01"}, .rounds = {}, .players = {}, .games = {}});
    const ProcessResult none = run({"check"});
    EXPECT_EQ(none.exitCode, 4) << none.out;
    EXPECT_NE(none.err.find("nie ma jeszcze żadnej rundy"), std::string::npos) << none.err;
    EXPECT_EQ(run({"check", "--format", "csv"}).exitCode, 2);
}

} // namespace
} // namespace zestawak::test
