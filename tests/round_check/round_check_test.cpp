// The check of a round as stored, on planted rounds: each plants one fault (or none) and must
// give exactly its findings, the exit code's question (an error or a departure) answered alike.
#include "engine/bye_and_starts.h"
#include "engine/pairing.h"
#include "round_check/check_report.h"
#include "round_check/round_check.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace zestawak::round_check {
namespace {

// Kept apart from the round's number, which planted works out as 1, 2 or 3 here; a check that
// mixed up the two would give 9 where the number belongs.
constexpr std::int32_t kRound = 9; // the round checked; earlier rounds are 1, 2, …
constexpr store::ByeCredit kBye{0.5, 300};

// Player n (start number n) is reference 100 + n.
constexpr std::int32_t p(std::int32_t startNr) {
    // The offset keeps a start number from passing for a reference in the expected findings. A bye
    // is written as plain 0, never p(0), which would be the reference 100.
    return 100 + startNr;
}

struct Row {
    std::int32_t table, first, second; // second 0: the bye
    // Both scores at 0 stand for a game with no result yet; ResultsTyped sets them at table 1 and
    // expects that table alone to be found.
    std::int32_t score1 = 0, score2 = 0;
};
struct Earlier {
    std::int32_t round, table, first, second;
};

// A tournament of `active` players 1…n, equal on points, so that the standings follow the start
// numbers; `inactive` more (start numbers after them) who are not active. The bye rows' players
// hold the bye credit, as the manager leaves them.
RoundUnderCheck planted(std::int32_t active, const std::vector<Row>& rows,
                        const std::vector<Earlier>& earlier = {}, std::int32_t inactive = 0) {
    // Fills the same round in two forms, the pairing in games and the stored rows with scores, and
    // the players' totals to match. A case that plants a fault by hand afterwards has to decide
    // which of these forms it changes.
    RoundUnderCheck check;
    check.byeCredit = kBye;
    check.round.roundRef = kRound;
    // Takes the round of the last earlier game, so the list must be given in round order. With
    // kOneRound the checked round is number 2, with kTwoRounds number 3, and without history
    // number 1.
    check.round.roundNumber =
        static_cast<std::int32_t>(earlier.empty() ? 1 : earlier.back().round + 1);
    check.round.tournamentName = "Puchar";
    for (std::int32_t n = 1; n <= active + inactive; ++n) {
        check.round.players.push_back({.tourPlayerRef = p(n), .startNr = n});
        // Numbers after the active ones are known players outside the active list: planted(4, …,
        // {}, 1) makes nr 5 such a player, which is what InactivePlayerSeated seats.
        if (n <= active) {
            check.round.activePlayerRefs.push_back(p(n));
        }
    }
    for (const Row& row : rows) {
        check.round.games.push_back({.tournamentRef = 1,
                                     .roundRef = kRound,
                                     .tableNr = row.table,
                                     .player1Ref = row.first,
                                     .player2Ref = row.second});
        check.round.rows.push_back({.gameRef = 1000 + row.table,
                                    .tableNr = row.table,
                                    .player1Ref = row.first,
                                    .player2Ref = row.second,
                                    .score1 = row.second == 0 ? kBye.smallPoints : row.score1,
                                    .score2 = row.score2});
        // The bye's 0.5 and 300 go into the totals as well as the row. A row of 0 and 0, as in
        // EmptySeat, matches no player here, so nobody is credited. Byes of earlier rounds add
        // nothing, which keeps the field level on points.
        if (row.second == 0) {
            for (engine::TourPlayer& player : check.round.players) {
                if (player.tourPlayerRef == row.first) {
                    player.bigPoints += kBye.bigPoints;
                    player.smallPoints += kBye.smallPoints;
                }
            }
        }
    }
    for (const Earlier& game : earlier) {
        check.round.earlierGames.push_back({.tournamentRef = 1,
                                            .roundRef = game.round,
                                            .tableNr = game.table,
                                            .player1Ref = game.first,
                                            .player2Ref = game.second});
    }
    // Made last, because it is worked out from the finished rows and totals. The standings have to
    // be those before the round: if the 0.5 of this round's bye still counted in Clean, nr 4 would
    // lead the table and the rule's bye would fall on nr 3.
    check.players = report::rosterOf(store::playersBeforeRound(check.round, kBye));
    return check;
}

struct Expected {
    FindingKind kind;
    Severity severity;
    // Where a table number is wrong, the number due comes first and the one found second: {3, 4}
    // in GapInTheTables means 4 stands where 3 was due.
    std::vector<std::int32_t> tables;
    // For the bye rule the order carries meaning: first the player who has the bye, then the one
    // the rule names.
    std::vector<std::int32_t> players;
    // Empty by default, so that cases whose finding points to no earlier round can leave it out.
    std::vector<std::int32_t> rounds = {};
};

struct PlantedRound {
    const char* name;
    RoundUnderCheck round;
    std::vector<Expected> findings; // besides the systems' finding, in the report's order
    bool departs;                   // exit code 5
};

// Round 1 of five: 1–2, 3–4, the bye of 5. Round 2: 1–3, 2–5, the bye of 4.
const std::vector<Earlier> kTwoRounds = {{1, 1, p(1), p(2)}, {1, 2, p(3), p(4)}, {1, 3, p(5), 0},
                                         {2, 1, p(1), p(3)}, {2, 2, p(2), p(5)}, {2, 3, p(4), 0}};
// Nr 5 has had the bye, so the rule passes over them and gives the next one to nr 4, the lowest of
// those with none.
const std::vector<Earlier> kOneRound = {{1, 1, p(1), p(2)}, {1, 2, p(3), p(4)}, {1, 3, p(5), 0}};

// Takes the round by value and returns it changed, so it can wrap planted inside the table of
// cases. The same round thus appears with nobody chosen, with the right player chosen and with
// another one chosen.
RoundUnderCheck withChosenBye(RoundUnderCheck round, std::int32_t ref) {
    round.lastSeeding = LastSeeding{"swiss", "2025-03-14 18:05:00", ref};
    return round;
}

// The referee's wishes by start number, as the file keeps them.
RoundUnderCheck withWishes(RoundUnderCheck round, std::vector<seeding::AvoidWish> avoid,
                           std::vector<seeding::TableWish> tables) {
    // Wishes name start numbers, not references, so the cases write 5 here and p(5) in the
    // findings. The tournament and the round number are set to those of the planted round, so the
    // wishes belong to it.
    seeding::RoundWishes wishes;
    wishes.wishes.tournamentRef = 1;
    wishes.wishes.avoid = std::move(avoid);
    wishes.wishes.tables = std::move(tables);
    wishes.roundNr = round.round.roundNumber;
    round.wishes = std::move(wishes);
    return round;
}

// Each case lists all its findings, including those that follow from the planted fault. Seating nr
// 5 against nr 1 in NoByeInAnOddField, for instance, both seats nr 1 twice and leaves an odd field
// with no bye. Errors and departures make the last field true; a round with nothing but Info
// findings keeps it false.
std::vector<PlantedRound> plantedRounds() {
    using K = FindingKind;
    using S = Severity;
    // FixedPlayerElsewhere wishes table 1 for nr 5 and nr 4: nr 5 plays at table 2 and is reported
    // there, while nr 4 has the bye and is not. TableNumberTwice gives two findings, 1 used twice
    // and 2 never used. ByeAtTheWrongTable has no gap, but the bye must take the last table, so
    // tables 2 and 3 are named. A choice by the referee turns the bye finding into Info only if
    // the chosen player is the one who has the bye.
    return {
        // After round 1 the rule gives the bye to 4 (fewest byes, lowest); 1–3 and 2–5 are new.
        {"Clean",
         planted(5, {{1, p(1), p(3)}, {2, p(2), p(5)}, {3, p(4), 0}}, kOneRound),
         {},
         false},
        {"PairFromAnAvoidList",
         withWishes(planted(5, {{1, p(1), p(3)}, {2, p(2), p(5)}, {3, p(4), 0}}, kOneRound),
                    {{.name = "Klub", .startNrs = {2, 5}, .untilRound = std::nullopt}}, {}),
         {{K::AvoidedPair, S::Departure, {2}, {p(2), p(5)}}},
         true},
        // Round 2 is paired; a list that binds up to round 1 no longer does.
        {"AvoidListPastItsRound",
         withWishes(planted(5, {{1, p(1), p(3)}, {2, p(2), p(5)}, {3, p(4), 0}}, kOneRound),
                    {{.name = "Klub", .startNrs = {2, 5}, .untilRound = 1}}, {}),
         {},
         false},
        {"FixedPlayerElsewhere",
         withWishes(planted(5, {{1, p(1), p(3)}, {2, p(2), p(5)}, {3, p(4), 0}}, kOneRound), {},
                    {{.startNr = 5, .tableNr = 1}, {.startNr = 4, .tableNr = 1}}),
         {{K::FixedTable, S::Departure, {2}, {p(5)}}},
         true},
        {"RematchTypedByHand",
         planted(5, {{1, p(1), p(2)}, {2, p(3), p(5)}, {3, p(4), 0}}, kOneRound),
         {{K::Rematch, S::Departure, {1}, {p(1), p(2)}, {1}}},
         true},
        {"TwoPlayersMissing",
         planted(7, {{1, p(1), p(2)}, {2, p(3), p(4)}, {3, p(7), 0}}),
         {{K::MissingPlayer, S::Error, {}, {p(5)}}, {K::MissingPlayer, S::Error, {}, {p(6)}}},
         true},
        {"SeatedTwice",
         planted(4, {{1, p(1), p(2)}, {2, p(3), p(4)}, {3, p(1), p(3)}}),
         {{K::SeatedTwice, S::Error, {1, 3}, {p(1)}}, {K::SeatedTwice, S::Error, {2, 3}, {p(3)}}},
         true},
        // Seats are two a pair and one a bye: an inactive player in them leaves the field's
        // parity wrong for its byes as well.
        {"InactivePlayerSeated",
         planted(4, {{1, p(1), p(2)}, {2, p(3), p(4)}, {3, p(5), 0}}, {}, 1),
         {{K::UnknownPlayer, S::Error, {3}, {p(5)}}, {K::ByeCount, S::Error, {3}, {p(5)}}},
         true},
        {"PlayerOutsideTheList",
         planted(4, {{1, p(1), p(2)}, {2, p(3), 999}}),
         {{K::MissingPlayer, S::Error, {}, {p(4)}}, {K::UnknownPlayer, S::Error, {2}, {999}}},
         true},
        {"GapInTheTables",
         planted(6, {{1, p(1), p(2)}, {2, p(3), p(4)}, {4, p(5), p(6)}}),
         {{K::TableNumbers, S::Error, {3, 4}, {}}},
         true},
        {"TableNumberTwice",
         planted(4, {{1, p(1), p(2)}, {1, p(3), p(4)}}),
         {{K::TableNumbers, S::Error, {1}, {}}, {K::TableNumbers, S::Error, {2}, {}}},
         true},
        {"TwoByes",
         planted(6, {{1, p(1), p(2)}, {2, p(3), p(4)}, {3, p(5), 0}, {4, p(6), 0}}),
         {{K::ByeCount, S::Error, {3, 4}, {p(5), p(6)}}},
         true},
        {"NoByeInAnOddField",
         planted(5, {{1, p(1), p(2)}, {2, p(3), p(4)}, {3, p(5), p(1)}}),
         {{K::SeatedTwice, S::Error, {1, 3}, {p(1)}}, {K::ByeCount, S::Error, {}, {}}},
         true},
        {"ByeAtTheWrongTable",
         planted(5, {{1, p(1), p(2)}, {2, p(5), 0}, {3, p(3), p(4)}}),
         {{K::TableNumbers, S::Error, {2, 3}, {}}},
         true},
        {"ByeToAnotherPlayerThanTheRules",
         planted(5, {{1, p(1), p(2)}, {2, p(3), p(5)}, {3, p(4), 0}}),
         {{K::ByeRule, S::Departure, {3}, {p(4), p(5)}}},
         true},
        {"ByeChosenByTheReferee",
         withChosenBye(planted(5, {{1, p(1), p(2)}, {2, p(3), p(5)}, {3, p(4), 0}}), p(4)),
         {{K::ByeRule, S::Info, {3}, {p(4), p(5)}}},
         false},
        {"ChosenByeOfAnotherPlayerStillDeparts",
         withChosenBye(planted(5, {{1, p(1), p(2)}, {2, p(3), p(5)}, {3, p(4), 0}}), p(1)),
         {{K::ByeRule, S::Departure, {3}, {p(4), p(5)}}},
         true},
        // 1 started rounds 1 and 2 and starts again; 2, 4 and 5 stay under three in a row.
        {"RunOfThreeStarts",
         planted(5, {{1, p(1), p(5)}, {2, p(2), p(4)}, {3, p(3), 0}}, kTwoRounds),
         {{K::StartStreak, S::Departure, {1}, {p(1)}, {1, 2}}},
         true},
        {"RunOfThreeSecondMoves",
         planted(5, {{1, p(5), p(1)}, {2, p(4), p(2)}, {3, p(3), 0}},
                 {{1, 1, p(2), p(1)},
                  {1, 2, p(4), p(3)},
                  {1, 3, p(5), 0},
                  {2, 1, p(3), p(1)},
                  {2, 2, p(5), p(2)},
                  {2, 3, p(4), 0}}),
         {{K::StartStreak, S::Departure, {1}, {p(1)}, {1, 2}}},
         true},
        {"ResultsTyped",
         planted(4, {{1, p(1), p(2), 380, 290}, {2, p(3), p(4)}}),
         {{K::ResultsTyped, S::Info, {1}, {}}},
         false},
        {"EmptySeat",
         planted(2, {{1, p(1), p(2)}, {2, 0, 0}}),
         {{K::UnknownPlayer, S::Error, {2}, {}}},
         true},
    };
}

class PlantedRoundTest : public ::testing::TestWithParam<PlantedRound> {};

// Findings are compared in order and in every field but the text, which just has to be there; the
// wording has a test of its own.
TEST_P(PlantedRoundTest, GivesExactlyItsFindings) {
    const PlantedRound& planted = GetParam();
    const RoundCheck check = checkRound(planted.round);
    std::vector<Expected> found;
    for (const Finding& finding : check.findings) {
        EXPECT_FALSE(finding.text.isEmpty());
        // The finding about the systems depends on how each of them would pair the field, so it is
        // left out of the comparison and checked by its place at the end.
        if (finding.kind != FindingKind::Systems) {
            found.push_back(
                {finding.kind, finding.severity, finding.tables, finding.players, finding.rounds});
        }
    }
    // Stops the test on a different count, since the loop below reads both lists by the same
    // index.
    ASSERT_EQ(found.size(), planted.findings.size()) << checkText(check, "Runda:").toStdString();
    for (std::size_t i = 0; i < found.size(); ++i) {
        // The index fits both lists because the one finding left out stands last.
        SCOPED_TRACE(check.findings[i].text.toStdString());
        EXPECT_EQ(found[i].kind, planted.findings[i].kind);
        EXPECT_EQ(found[i].severity, planted.findings[i].severity);
        EXPECT_EQ(found[i].tables, planted.findings[i].tables);
        EXPECT_EQ(found[i].players, planted.findings[i].players);
        EXPECT_EQ(found[i].rounds, planted.findings[i].rounds);
    }
    // Asked of the full check, as the exit code depends on this answer and not on the list of
    // findings.
    EXPECT_EQ(check.departsFromRules(), planted.departs);
    EXPECT_EQ(check.findings.back().kind, FindingKind::Systems);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(OneFaultEach, PlantedRoundTest, ::testing::ValuesIn(plantedRounds()),
                         [](const auto& param) { return std::string(param.param.name); });

// Both rounds have the same rows and differ in history. After kOneRound the pair 1–2 is a repeat
// and the bye of nr 4 follows the rule; with no history there is no repeat, and the rule points to
// nr 5. The planted players have no names, so the sentences give numbers.
TEST(RoundCheckTextTest, NamesPlayersTablesAndRoundsAsTheMarksDo) {
    const RoundCheck check =
        checkRound(planted(5, {{1, p(1), p(2)}, {2, p(3), p(5)}, {3, p(4), 0}}, kOneRound));
    EXPECT_EQ(check.findings.front().text.toStdString(),
              "Stół 1: powtórka (runda 1): nr 1 i nr 2 mają już za sobą wzajemną partię.");
    const RoundCheck bye = checkRound(planted(5, {{1, p(1), p(2)}, {2, p(3), p(5)}, {3, p(4), 0}}));
    EXPECT_EQ(bye.findings.front().text.toStdString(),
              "Pauzuje nr 4 (stół 3), a reguła pauzy daje pauzę graczowi nr 5 (najmniej pauz "
              "(0), najniżej w tabeli).");
}

TEST(RoundCheckJsonTest, CarriesEveryFindingAndEverySystem) {
    const RoundUnderCheck round =
        planted(5, {{1, p(1), p(2)}, {2, p(3), p(5)}, {3, p(4), 0}}, kOneRound);
    const RoundCheck check = checkRound(round);
    const QJsonObject json = QJsonDocument::fromJson(checkJson(round, check, 1)).object();
    const QJsonArray findings = json.value("findings").toArray();
    // Asserted before the first element is read. Output that could not be parsed gives an empty
    // object and no findings, and stops here as well.
    ASSERT_EQ(findings.size(), static_cast<qsizetype>(check.findings.size()));
    const QJsonObject rematch = findings.first().toObject();
    EXPECT_EQ(rematch.value("kind").toString(), "rematch");
    EXPECT_EQ(rematch.value("severity").toString(), "departure");
    EXPECT_EQ(rematch.value("tables").toArray(), QJsonArray{1});
    EXPECT_EQ(rematch.value("rounds").toArray(), QJsonArray{1});
    EXPECT_EQ(rematch.value("players").toArray().first().toObject().value("startNr").toInt(), 1);
    EXPECT_TRUE(rematch.value("text").isString());
    // One entry for each system the engine knows, whether or not it would pair the round this way.
    EXPECT_EQ(json.value("systems").toArray().size(),
              static_cast<qsizetype>(engine::kPairingSystems.size()));
    // The reference 9, not the round's number, which is 2 with this history.
    EXPECT_EQ(json.value("roundRef").toInt(), kRound);
}

// A round as a system wrote it: that system pairs it exactly so. Nine players, two rounds.
RoundUnderCheck writtenBy(engine::PairingSystem system) {
    std::vector<Earlier> earlier;
    for (std::int32_t round = 1; round <= 2; ++round) {
        for (std::int32_t table = 1; table <= 4; ++table) {
            // Both formulas stay within 1 to 8, which leaves nr 9 out of the pairs. In round 1
            // table 1 gives a = (1 + 3) % 8 + 1 = 5 and b = (5 + 4 - 1) % 8 + 1 = 1.
            const std::int32_t a = (table + round * 3) % 8 + 1;
            const std::int32_t b = (a + 4 * round - 1) % 8 + 1;
            // In round 2 the step of 8 leads back to a itself, so the next number is taken
            // instead: a = 8 gives b = 8 % 8 + 1 = 1.
            earlier.push_back({round, table, p(a), p(b == a ? a % 8 + 1 : b)});
        }
        // The bye goes to nr 9 in round 1 and to nr 8 in round 2, at table 5 after the four pairs.
        earlier.push_back({round, 5, p(9 - round + 1), 0});
    }
    // Planted without rows first, just to get the players and the history in the form the engine
    // needs. No bye credit is added at this stage.
    RoundUnderCheck round = planted(9, {}, earlier);
    engine::RoundState state;
    for (const engine::TourPlayer& player : round.round.players) {
        state.standings.push_back(player);
    }
    state.earlierGames = round.round.earlierGames;
    // Runs once the players and earlier games are both in the state, and before the pairing is
    // made. The starts are assigned last, since they need a finished pairing to work on.
    engine::UpdateStartStats(state);
    engine::Pairing pairing = engine::pairRound(state, system);
    engine::AssignStarts(state, pairing);
    std::vector<Row> rows;
    for (const engine::Game& game : pairing) {
        rows.push_back({game.tableNr, game.player1Ref, game.player2Ref});
    }
    // Planted a second time, now with the system's own rows, so the bye's credit and the score of
    // 300 are in place as in a stored round.
    return planted(9, rows, earlier);
}

class SystemRoundTripTest : public ::testing::TestWithParam<engine::PairingSystemDescriptor> {};

// Sends each system's own round back through the check, which has to recognise it. A check that
// paired from other standings, another history or other starts than the system had would show
// differing tables here.
TEST_P(SystemRoundTripTest, TheSystemThatWroteTheRoundEqualsIt) {
    const RoundCheck check = checkRound(writtenBy(GetParam().system));
    const auto written =
        std::find_if(check.systems.begin(), check.systems.end(),
                     [](const SystemMatch& match) { return match.system == GetParam().system; });
    // Stops before the iterator is read, in case the check has no entry for this system.
    ASSERT_NE(written, check.systems.end());
    EXPECT_TRUE(written->equal()) << checkText(check, "Runda:").toStdString();
    // The last finding is the one about the systems, and it must name the matching one by its
    // Polish caption.
    EXPECT_NE(check.findings.back().text.indexOf(QString::fromUtf8(GetParam().caption.data())), -1);
}

INSTANTIATE_TEST_SUITE_P(EverySystem, SystemRoundTripTest,
                         ::testing::ValuesIn(engine::kPairingSystems),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SystemRoundTripTest, NamesTheTablesWhereASystemDiffers) {
    RoundUnderCheck round = writtenBy(engine::PairingSystem::Swiss);
    // Changes the stored rows and leaves games as it was. The same two players still meet at table
    // 1, so this also settles that a swapped start counts as a difference.
    std::swap(round.round.rows[0].player1Ref, round.round.rows[0].player2Ref);
    const RoundCheck check = checkRound(round);
    EXPECT_FALSE(check.systems.front().equal());
    // Just table 1 is named, so the untouched tables must still count as equal. Reading front()
    // relies on Swiss being the first of the systems.
    EXPECT_EQ(check.systems.front().differingTables, std::vector<std::int32_t>{1});
}

// One round is chosen to bring out all the parts at once: the repeat of 1–2 gives the marked row
// and its note, the history makes it round 2, and the recorded choice of nr 4 appears in the
// journal beside the rule, which names nr 4 too. The parts are looked for one by one, so their
// order on the page is not fixed.
TEST(ProtocolTest, HoldsTheHeadTablesByeFindingsSystemsAndJournal) {
    const RoundUnderCheck round = withChosenBye(
        planted(5, {{1, p(1), p(2)}, {2, p(3), p(5)}, {3, p(4), 0}}, kOneRound), p(4));
    const QString html = protocolHtml(round, checkRound(round), "2025-03-14 18:05");
    for (const char* part :
         {"<h1>Protokół rundy</h1>", "Turniej „Puchar”, runda 2; wydrukowano 2025-03-14 18:05",
          "<tr class=\"marked\">", "Reguła pauzy: nr 4 (najmniej pauz (0), najniżej w tabeli).",
          "powtórka (runda 1)", "pauza wybrana przez sędziego: nr 4", "system Szwajcar"}) {
        EXPECT_NE(html.indexOf(QString::fromUtf8(part)), -1) << part;
    }
}

} // namespace
} // namespace zestawak::round_check
