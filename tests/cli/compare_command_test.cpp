// seed --compare on a database, through the built zestawak-cli, against a count of its own.
#include "independent_figures.h"
#include "process_runner.h"
#include "program_home.h"
#include "test_database.h"
#include "tournaments.h"

#include <QJsonDocument>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zestawak::test {
namespace {

// Runs the built program against a fresh database and a program home of its own for each test.
// SetUp must write the registry and the alias file before the first run, because the alias
// SCRABBLE is what points at the database. Tests then add players and games through db and look
// only at exit codes, output and snapshots.
class CompareCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        programHome.writeEmptyRegistry();
        programHome.writeAliasFile("[SCRABBLE]\nDatabase=" + db.path() +
                                   "\nCharacterSet=WIN1250\n");
    }

    ProcessResult run(std::vector<std::string> arguments) const {
        return runProcess(requestIn(programHome, ZESTAWAK_CLI, std::move(arguments)));
    }
    // The exit code is dropped here: output that is not JSON gives an empty object, so a failed
    // command shows up only as missing values in the checks that follow.
    QJsonObject json(std::vector<std::string> arguments) const {
        return QJsonDocument::fromJson(QByteArray::fromStdString(run(std::move(arguments)).out))
            .object();
    }

    TestDatabase db;
    // Must stay above programHome, since members are initialised in declaration order and
    // programHome is built from home.path().
    TempDirectory home{"zestawak-home"};
    ProgramHome programHome = ProgramHome::under(home.path());
};

// An unknown name gives an empty object, in which "pairs" reads as false. The test for the systems
// that do not pair therefore also needs a non-empty "whyNot" to tell a refusal from a missing
// entry.
QJsonObject systemIn(const QJsonObject& compared, const char* name) {
    for (const auto& entry : compared.value(QLatin1String("systems")).toArray()) {
        if (entry.toObject().value(QLatin1String("system")).toString() == QLatin1String(name)) {
            return entry.toObject();
        }
    }
    return {};
}

// Four players who have all met: only the Danish system pairs, with two repeats.
TEST_F(CompareCommandTest, ADanishRoundWithRepeatsAgainstAnIndependentCount) {
    addRoundRobinPlayedOut(db);
    // Taken after the games are added and compared after the export and the dry-run seeding too,
    // so the final equality covers those commands as well.
    const std::string before = db.snapshot();
    const ProcessResult compared = run({"rozstaw", "--compare", "--json"});
    ASSERT_EQ(compared.exitCode, 0) << compared.err;
    const QJsonObject all =
        QJsonDocument::fromJson(QByteArray::fromStdString(compared.out)).object();
    const QJsonObject danish = systemIn(all, "danish");
    const CountedFigures counted = countIndependently(
        json({"export"}),
        json({"seed", "--system", "danish", "--dry-run", "--json"})["pairing"].toArray());
    // This size and the one of the JSON array are asserted, not expected, because the loop below
    // indexes both lists by the same position. The repeats must also come in the same order.
    ASSERT_EQ(counted.repeats.size(), 2u);
    EXPECT_TRUE(danish["pairs"].toBool());
    const QJsonArray repeats = danish["repeats"].toArray();
    ASSERT_EQ(repeats.size(), 2);
    for (qsizetype i = 0; i < repeats.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(repeats[i]["tableNr"].toInt(), counted.repeats[at].tableNr);
        EXPECT_EQ(repeats[i]["rounds"].toArray().size(),
                  static_cast<qsizetype>(counted.repeats[at].rounds.size()));
        EXPECT_EQ(repeats[i]["rounds"][0].toInt(), counted.repeats[at].rounds[0]);
    }
    EXPECT_EQ(danish["runs"].toArray().size(), static_cast<qsizetype>(counted.runs.size()));
    EXPECT_EQ(danish["largestStartImbalance"].toInt(), counted.largestStartImbalance);
    EXPECT_DOUBLE_EQ(danish["bigPointsDifferenceSum"].toDouble(), counted.bigPointsSum);
    EXPECT_DOUBLE_EQ(danish["largestBigPointsDifference"].toDouble(), counted.largestBigPoints);
    // The only one that pairs is the best of every row; the others say why not, in one line.
    EXPECT_EQ(danish["best"].toArray().size(), 5);
    for (const char* other : {"swiss", "halves", "dubov"}) {
        const QJsonObject entry = systemIn(all, other);
        EXPECT_FALSE(entry["pairs"].toBool()) << other;
        EXPECT_FALSE(entry["whyNot"].toString().isEmpty()) << other;
        EXPECT_FALSE(entry["whyNot"].toString().contains('\n')) << other;
    }
    EXPECT_EQ(db.snapshot(), before); // --compare is a dry run

    const ProcessResult text = run({"rozstaw", "--compare"});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Duńczyk: 2 powtórki: stół 1 (runda "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Szwajcar: nie rozstawia: "), std::string::npos) << text.out;
}

TEST_F(CompareCommandTest, ARefusedRoundExits4AndAnOptionItCannotUseIsAUsageError) {
    addFivePlayerRound(db);
    db.execute("UPDATE GAME SET NSCOREPLAYER2=250 WHERE LGAMEREF=4");
    const ProcessResult refused = run({"seed", "--compare"});
    EXPECT_EQ(refused.exitCode, 4) << refused.err;
    EXPECT_EQ(refused.out, "");
    // The refused round is still in the database, so exit code 2 instead of 4 shows that the
    // options are judged before the round. The first list spells out its type because the bare
    // braces after it give the compiler nothing to deduce from.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"seed", "--compare", "--system", "swiss"},
          {"seed", "--compare", "--format", "csv"},
          {"seed", "--compare", "--why"}}) {
        EXPECT_EQ(run(arguments).exitCode, 2) << testing::PrintToString(arguments);
    }
}

} // namespace
} // namespace zestawak::test
