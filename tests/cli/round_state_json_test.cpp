/*
 * Checks the JSON form of a round's state in both directions, and the text written for a pairing.
 * Small builders put objects together as raw text, player and game objects going inside a round,
 * so a test can change, add or drop a single field or plant broken JSON. Refused input runs
 * through one parameterised test that looks for a fragment of the error message, while accepted
 * input is read and compared with engine structs. Written states are compared as exact text or
 * read back again. The search for repeated keys is tested on its own as well as through the
 * reader's messages.
 */
#include "cli/json_duplicate_key.h"
#include "cli/round_state_json.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zestawak::cli {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// One JSON object from fields in order; an override with the value "-" leaves the field out.
std::string object(Fields fields, const Fields& overrides) {
    // A known key is changed in place, so the field order stays as the caller gave it; a new key
    // goes to the end. With the same key twice in the overrides, the later value wins.
    for (const auto& [key, value] : overrides) {
        bool replaced = false;
        for (auto& field : fields) {
            if (field.first == key) {
                field.second = value;
                replaced = true;
            }
        }
        if (!replaced) {
            fields.emplace_back(key, value);
        }
    }
    std::string out = "{";
    for (const auto& [key, value] : fields) {
        // The check is on the final value, not only on overrides, so round("-") drops "players"
        // just as an override of "-" would.
        if (value == "-") {
            continue;
        }
        // The size test asks whether anything follows the opening brace, so dropping the first
        // field leaves no stray comma: a as "-" and b as "1" give {"b": 1}. Key and value go in
        // unescaped, so a JSON string must bring its own quotes, and text such as NaN or a second
        // key can be slipped in.
        out += (out.size() > 1 ? ", \"" : "\"") + key + "\": " + value;
    }
    return out + "}";
}

// The reference is JSON text, not a number, which lets tests pass "1e3", "501.0" or a quoted
// "\"501\"". The defaults are valid, so a case that overrides one field has just that one fault.
std::string player(const std::string& ref, const Fields& overrides = {}) {
    return object({{"tourPlayerRef", ref},
                   {"startNr", "1"},
                   {"rank", "150.0"},
                   {"bigPoints", "3.0"},
                   {"smallPoints", "1500"},
                   {"gamesPlayed", "4"},
                   {"scalps", "640"}},
                  overrides);
}

// The default players are 501 and 502, the same as in kTwoPlayers.
std::string game(const Fields& overrides = {}) {
    return object(
        {{"roundRef", "7"}, {"tableNr", "1"}, {"player1Ref", "501"}, {"player2Ref", "502"}},
        overrides);
}

// Takes the two lists as finished JSON text, so a caller can also pass "{}" or "null" to get the
// wrong type. Overrides such as "avoid" or "roundNr" are not among the defaults and land after
// "earlierGames".
std::string round(const std::string& players, const std::string& games = "[]",
                  const Fields& overrides = {}) {
    return object({{"tournamentRef", "12"}, {"players", players}, {"earlierGames", games}},
                  overrides);
}

// Turns both outcomes into text, so that input accepted by mistake fails with "(accepted)" in the
// report. Only RoundStateError is caught; another exception escapes and fails the test by itself.
std::string errorOf(const std::string& json) {
    try {
        // The name given here is the "in.json" at the start of the expected messages.
        readRoundState(QByteArray::fromStdString(json), QStringLiteral("in.json"));
    } catch (const RoundStateError& error) {
        return error.what();
    }
    return "(accepted)";
}

// One refused document. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct BadInput {
    const char* name;
    std::string json;
    std::string message; // a fragment of the message
};

// GoogleTest finds this by argument-dependent lookup and prints the document itself when a case
// fails, instead of the bytes of the struct.
void PrintTo(const BadInput& input, std::ostream* out) {
    *out << input.json;
}

class RoundStateReaderRejects : public testing::TestWithParam<BadInput> {};

// A fragment is enough, so a case may leave out the parts of the message it does not care about,
// such as the position in "InvalidUtf8".
TEST_P(RoundStateReaderRejects, NamingThePlaceAndTheFault) {
    const std::string message = errorOf(GetParam().json);
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
}

// Both players have the default startNr 1, which the reader accepts; only a repeated tourPlayerRef
// is refused.
const std::string kTwoPlayers = "[" + player("501") + ", " + player("502") + "]";

// In "Truncated" the second line has 13 characters, so column 14 is just past the end.
// "IntegerBeyondDoublePrecision" uses 2^53 + 1, which a double cannot hold, so the message must
// quote the digits as written. "DuplicatePlayerRef" repeats 501 as 501.0, so references are
// compared as numbers. For repeated fields, insert(1, ...) puts a second key right after the
// opening brace, and "DuplicateTopLevelField" carries one inside the value text. "LongStringIsCut"
// gives 50 characters and expects 40 and three dots.
INSTANTIATE_TEST_SUITE_P(
    BadInputs, RoundStateReaderRejects,
    testing::Values(
        BadInput{"Empty", "",
                 "in.json: około wiersza 1, kolumny 1: błędny JSON (niedozwolona wartość)"},
        BadInput{"Truncated", "{\"tournamentRef\": 12,\n \"players\": [",
                 "in.json: około wiersza 2, kolumny 14: błędny JSON"},
        BadInput{"TrailingGarbage", round("[]") + "\n}",
                 "in.json: około wiersza 2, kolumny 1: błędny JSON"},
        BadInput{"InvalidUtf8", round("[]", "[]", {{"x", "\"\xff\""}}), "błędny JSON"},
        BadInput{"NotANumberLiteral", round("[" + player("501", {{"rank", "NaN"}}) + "]"),
                 "błędny JSON (błędna liczba)"},
        BadInput{"OverflowingReal", round("[" + player("501", {{"rank", "1e400"}}) + "]"),
                 "błędny JSON (błędna liczba)"},
        BadInput{"TopLevelArray", "[]", "in.json: oczekiwano obiektu na najwyższym poziomie"},
        BadInput{"MissingPlayers", round("-"), "in.json: brak pola \"players\""},
        BadInput{"MissingEarlierGames", round("[]", "-"), "in.json: brak pola \"earlierGames\""},
        BadInput{"MissingTournamentRef", round("[]", "[]", {{"tournamentRef", "-"}}),
                 "in.json: brak pola \"tournamentRef\""},
        BadInput{"AvoidListOfAnUnknownPlayer",
                 round(kTwoPlayers, "[]", {{"avoid", "[{\"players\": [501, 599]}]"}}),
                 "in.json: avoid[0].players[1]: nie ma gracza o odwołaniu 599"},
        BadInput{"AvoidListOfOnePlayer",
                 round(kTwoPlayers, "[]", {{"avoid", "[{\"players\": [501]}]"}}),
                 "in.json: avoid[0].players: lista unikania potrzebuje co najmniej dwóch"},
        BadInput{"AvoidListWithAnUnknownField",
                 round(kTwoPlayers, "[]", {{"avoid", "[{\"players\": [501, 502], \"x\": 1}]"}}),
                 "in.json: avoid[0]: nieznane pole \"x\""},
        BadInput{"FixedTableOfAnUnknownPlayer",
                 round(kTwoPlayers, "[]", {{"fixedTables", "[{\"player\": 503, \"tableNr\": 1}]"}}),
                 "in.json: fixedTables[0].player: nie ma gracza o odwołaniu 503"},
        BadInput{"FixedTableZero",
                 round(kTwoPlayers, "[]", {{"fixedTables", "[{\"player\": 501, \"tableNr\": 0}]"}}),
                 "in.json: fixedTables[0].tableNr: musi być co najmniej 1"},
        BadInput{"RoundNrZero", round(kTwoPlayers, "[]", {{"roundNr", "0"}}),
                 "in.json: roundNr: musi być co najmniej 1"},
        BadInput{"UnknownTopLevelField", round("[]", "[]", {{"round", "3"}}),
                 "in.json: nieznane pole \"round\""},
        BadInput{"UnknownFieldWithControlCharacter", round("[]", "[]", {{"a\\nb", "1"}}),
                 "in.json: nieznane pole \"a\\nb\""},
        BadInput{"LongStringIsCut",
                 round("[" + player("501", {{"rank", '"' + std::string(50, 'x') + '"'}}) + "]"),
                 "players[0].rank: oczekiwano skończonej liczby, jest tekst \"" +
                     std::string(40, 'x') + "...\""},
        BadInput{"PlayersNotAnArray", round("{}"),
                 "in.json: players: oczekiwano tablicy, jest obiekt"},
        BadInput{"GamesNull", round("[]", "null"),
                 "in.json: earlierGames: oczekiwano tablicy, jest null"},
        BadInput{"PlayerNotAnObject", round("[5]"),
                 "in.json: players[0]: oczekiwano obiektu, jest 5"},
        BadInput{"PlayerMissingField",
                 round("[" + player("501") + ", " + player("502", {{"rank", "-"}}) + "]"),
                 "in.json: players[1]: brak pola \"rank\""},
        BadInput{"PlayerUnknownField", round("[" + player("501", {{"rnk", "1"}}) + "]"),
                 "in.json: players[0]: nieznane pole \"rnk\""},
        BadInput{"RealAsString", round("[" + player("501", {{"rank", "\"150\""}}) + "]"),
                 "in.json: players[0].rank: oczekiwano skończonej liczby, jest tekst \"150\""},
        BadInput{"RealNull", round("[" + player("501", {{"bigPoints", "null"}}) + "]"),
                 "in.json: players[0].bigPoints: oczekiwano skończonej liczby, jest null"},
        BadInput{"IntegerWithFraction", round("[" + player("501", {{"smallPoints", "1.5"}}) + "]"),
                 "in.json: players[0].smallPoints: oczekiwano liczby całkowitej, jest 1.5"},
        BadInput{"IntegerHuge", round("[" + player("501", {{"smallPoints", "1e20"}}) + "]"),
                 "in.json: players[0].smallPoints: 1e+20 wykracza poza zakres 32-bitowej liczby ze "
                 "znakiem"},
        BadInput{"IntegerJustAboveInt32",
                 round("[" + player("501", {{"startNr", "2147483648"}}) + "]"),
                 "in.json: players[0].startNr: 2147483648 wykracza poza zakres 32-bitowej liczby "
                 "ze znakiem"},
        BadInput{"IntegerJustBelowInt32",
                 round("[" + player("501", {{"scalps", "-2147483649"}}) + "]"),
                 "in.json: players[0].scalps: -2147483649 wykracza poza zakres 32-bitowej liczby "
                 "ze znakiem"},
        BadInput{"IntegerBeyondDoublePrecision",
                 round("[" + player("501", {{"scalps", "9007199254740993"}}) + "]"),
                 "players[0].scalps: 9007199254740993 wykracza poza zakres 32-bitowej liczby ze "
                 "znakiem"},
        BadInput{"IntegerBoolean", round("[" + player("501", {{"gamesPlayed", "true"}}) + "]"),
                 "in.json: players[0].gamesPlayed: oczekiwano liczby całkowitej, jest true"},
        BadInput{"IntegerArray", round("[" + player("501", {{"gamesPlayed", "[4]"}}) + "]"),
                 "in.json: players[0].gamesPlayed: oczekiwano liczby całkowitej, jest tablica"},
        BadInput{"NegativeGamesPlayed", round("[" + player("501", {{"gamesPlayed", "-1"}}) + "]"),
                 "in.json: players[0].gamesPlayed: musi być co najmniej 0, jest -1"},
        BadInput{"ZeroPlayerRef", round("[" + player("0") + "]"),
                 "in.json: players[0].tourPlayerRef: musi być co najmniej 1, jest 0"},
        BadInput{"NegativePlayerRef", round("[" + player("-5") + "]"),
                 "in.json: players[0].tourPlayerRef: musi być co najmniej 1, jest -5"},
        BadInput{"PlayerRefAsString", round("[" + player("\"501\"") + "]"),
                 "in.json: players[0].tourPlayerRef: oczekiwano liczby całkowitej, jest tekst"},
        BadInput{"DuplicatePlayerRef",
                 round("[" + player("501") + ", " + player("502") + ", " + player("501.0") + "]"),
                 "in.json: players[2].tourPlayerRef: 501 to już odwołanie z players[0]"},
        BadInput{"TournamentRefFraction", round("[]", "[]", {{"tournamentRef", "12.5"}}),
                 "in.json: tournamentRef: oczekiwano liczby całkowitej, jest 12.5"},
        BadInput{"GameNotAnObject", round(kTwoPlayers, "[" + game() + ", []]"),
                 "in.json: earlierGames[1]: oczekiwano obiektu, jest tablica"},
        BadInput{"GameMissingTable", round(kTwoPlayers, "[" + game({{"tableNr", "-"}}) + "]"),
                 "in.json: earlierGames[0]: brak pola \"tableNr\""},
        BadInput{"GameNegativeOpponent",
                 round(kTwoPlayers, "[" + game({{"player2Ref", "-1"}}) + "]"),
                 "in.json: earlierGames[0].player2Ref: musi być co najmniej 0, jest -1"},
        BadInput{
            "GameRoundAsString", round(kTwoPlayers, "[" + game({{"roundRef", "\"7\""}}) + "]"),
            "in.json: earlierGames[0].roundRef: oczekiwano liczby całkowitej, jest tekst \"7\""},
        BadInput{"DuplicateFieldInPlayer",
                 round("[" + player("501") + ", " +
                       player("502", {{"rank", "1"}}).insert(1, "\"rank\": 2, ") + "]"),
                 "in.json: players[1]: pole \"rank\" podano więcej niż raz"},
        BadInput{"DuplicateFieldSpeltWithEscape",
                 round("[" + player("501").insert(1, "\"\\u0072ank\": 2, ") + "]"),
                 "in.json: players[0]: pole \"rank\" podano więcej niż raz"},
        BadInput{"DuplicateTopLevelField",
                 round("[]", "[]", {{"tournamentRef", "12, \"tournamentRef\": 13"}}),
                 "in.json: pole \"tournamentRef\" podano więcej niż raz"}),
    [](const testing::TestParamInfo<BadInput>& param) { return std::string(param.param.name); });

// Covers the optional fields from JSON to the struct, then through the writer and the reader once
// more.
TEST(RoundStateReader, AvoidListsFixedTablesAndRoundNumberReadBackAsWritten) {
    // The first list names 502 before 501 and holds escaped quotes and Polish letters, so sorting
    // the players or losing the escapes or the UTF-8 would show. The second has neither a name nor
    // "untilRound", which makes both optional.
    const std::string json =
        round(kTwoPlayers, "[]",
              {{"avoid", "[{\"name\": \"Klub \\\"Łódź\\\"\", \"players\": [502, 501], "
                         "\"untilRound\": 2}, {\"players\": [501, 502]}]"},
               {"fixedTables", "[{\"player\": 502, \"tableNr\": 1}]"},
               {"roundNr", "4"}});
    const engine::RoundState state = readRoundState(QByteArray::fromStdString(json), "in.json");
    // Asserted because the next checks index both lists.
    ASSERT_EQ(state.avoidLists.size(), 2U);
    EXPECT_EQ(
        state.avoidLists[0],
        (engine::AvoidList{.name = "Klub \"Łódź\"", .playerRefs = {502, 501}, .untilRound = 2}));
    // A missing "untilRound" is kept as no value, not as round 0.
    EXPECT_EQ(state.avoidLists[1].untilRound, std::nullopt);
    EXPECT_EQ(state.fixedTables, (std::vector<engine::FixedTable>{{502, 1}}));
    EXPECT_EQ(state.roundNr, 4);
    // Compares the structs after a second reading, not the text, so the writer is free in its
    // layout here. The escaped name has to survive both steps.
    const engine::RoundState again = readRoundState(writeRoundState(state), "out.json");
    EXPECT_EQ(again.avoidLists, state.avoidLists);
    EXPECT_EQ(again.fixedTables, state.fixedTables);
    EXPECT_EQ(again.roundNr, state.roundNr);
}

// Looks for the bare key names in the written text, so a round with no avoid lists and no round
// number must leave those fields out, not write them as empty or null.
TEST(RoundStateReader, ARoundWithoutWishesIsWrittenAsBefore) {
    const engine::RoundState state =
        readRoundState(QByteArray::fromStdString(round(kTwoPlayers)), "in.json");
    EXPECT_EQ(writeRoundState(state).indexOf("avoid"), -1);
    EXPECT_EQ(writeRoundState(state).indexOf("roundNr"), -1);
}

// The file lists 502 with startNr 2 before 501 with startNr 1, and round 8 before round 7. A
// reader that sorted either list would fail.
TEST(RoundStateReader, ReadsEveryValueInTheFileOrder) {
    const std::string json = round(
        "[" + player("502", {{"startNr", "2"}, {"rank", "-12.25"}, {"bigPoints", "0"}}) + ", " +
            player("501", {{"smallPoints", "-30"}, {"gamesPlayed", "0"}, {"scalps", "-7"}}) + "]",
        "[" + game({{"roundRef", "8"}}) + ", " +
            game({{"player1Ref", "777"}, {"player2Ref", "0"}, {"tableNr", "3"}}) + "]");
    // Fields the overrides do not name come from the builders' defaults, such as smallPoints 1500
    // for player 502. The games have no "tournamentRef" in the JSON, so the 12 expected in each
    // comes from the round itself. An earlier game may have 0 as player2Ref, though a player in
    // the list needs a reference of at least 1.
    const engine::RoundState state = readRoundState(QByteArray::fromStdString(json), "in.json");

    EXPECT_EQ(state.tournamentRef, 12);
    ASSERT_EQ(state.standings.size(), 2u);
    EXPECT_EQ(state.standings[0], (engine::TourPlayer{.tourPlayerRef = 502,
                                                      .startNr = 2,
                                                      .rank = -12.25,
                                                      .bigPoints = 0.0,
                                                      .smallPoints = 1500,
                                                      .gamesPlayed = 4,
                                                      .scalps = 640}));
    EXPECT_EQ(state.standings[1], (engine::TourPlayer{.tourPlayerRef = 501,
                                                      .startNr = 1,
                                                      .rank = 150.0,
                                                      .bigPoints = 3.0,
                                                      .smallPoints = -30,
                                                      .gamesPlayed = 0,
                                                      .scalps = -7}));
    // A player no longer in the list (777) may still appear in an earlier game.
    EXPECT_EQ(state.earlierGames, (std::vector<engine::Game>{{.tournamentRef = 12,
                                                              .roundRef = 8,
                                                              .tableNr = 1,
                                                              .player1Ref = 501,
                                                              .player2Ref = 502},
                                                             {.tournamentRef = 12,
                                                              .roundRef = 7,
                                                              .tableNr = 3,
                                                              .player1Ref = 777,
                                                              .player2Ref = 0}}));
}

// The accepted side of the limits that "IntegerJustAboveInt32" and "IntegerJustBelowInt32" refuse.
// What counts is the value, not the spelling: 1e3 reads as 1000, 4.0 as 4 and -0 as 0.
TEST(RoundStateReader, AcceptsWholeNumbersInAnyNotationAndTheInt32Limits) {
    const std::string json = round("[" +
                                   player("1e3", {{"startNr", "-0"},
                                                  {"smallPoints", "2147483647"},
                                                  {"scalps", "-2147483648"},
                                                  {"gamesPlayed", "4.0"}}) +
                                   "]");
    const engine::RoundState state = readRoundState(QByteArray::fromStdString(json), "in.json");
    ASSERT_EQ(state.standings.size(), 1u);
    EXPECT_EQ(state.standings[0].tourPlayerRef, 1000);
    EXPECT_EQ(state.standings[0].startNr, 0);
    EXPECT_EQ(state.standings[0].smallPoints, 2147483647);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the literal with a
    // minus sign would have a wider type.
    EXPECT_EQ(state.standings[0].scalps, -2147483647 - 1);
    EXPECT_EQ(state.standings[0].gamesPlayed, 4);
}

// The second case repeats the same keys across two players and two games, which is allowed, as a
// key must be unique only within its own object. The two games are identical, and the reader does
// not refuse that either.
TEST(RoundStateReader, AcceptsEmptyListsAndTheSameFieldInDifferentObjects) {
    EXPECT_EQ(errorOf(round("[]")), "(accepted)");
    EXPECT_EQ(errorOf(round(kTwoPlayers, "[" + game() + ", " + game() + "]")), "(accepted)");
}

TEST(RoundStateReader, MessagesStartWithTheSourceName) {
    try {
        // An array at the top level is refused, so the next line runs only if the reader accepts
        // it. FAIL then returns from the test without throwing, so the handler below does not see
        // it.
        readRoundState("[]", QStringLiteral("<stdin>"));
        FAIL() << "accepted";
    } catch (const RoundStateError& error) {
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // test for the prefix.
        EXPECT_EQ(std::string(error.what()).rfind("<stdin>: ", 0), 0u) << error.what();
    }
}

// An empty "found" means that no object repeats a key. In a path, an empty string is the top-level
// object, names are joined by dots and array positions stand in brackets, counted from 0.
struct DuplicateCase {
    const char* name;
    const char* json;
    std::optional<std::pair<const char*, const char*>> found; // object path, key
};

// Prints the scanned JSON when a case fails.
void PrintTo(const DuplicateCase& input, std::ostream* out) {
    *out << input.json;
}

class DuplicateKeyScan : public testing::TestWithParam<DuplicateCase> {};

// The scan is called on its own here, without the reader's checks of fields and types, so the
// documents need not look like a round.
TEST_P(DuplicateKeyScan, FindsTheFirstRepeatedKeyOfOneObject) {
    const auto found = findDuplicateKey(GetParam().json);
    // Asserted, since the checks below read the expected pair, which exists only if both sides
    // agree that there is a repeat.
    ASSERT_EQ(found.has_value(), GetParam().found.has_value());
    if (found) {
        // The left side is a std::string, so the comparison with the const char* is by content and
        // not by address.
        EXPECT_EQ(found->objectPath.toStdString(), GetParam().found->first);
        EXPECT_EQ(found->key.toStdString(), GetParam().found->second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, DuplicateKeyScan,
    testing::Values(
        DuplicateCase{"SameKeyInSiblings", R"({"a": [{"k": 1}, {"k": 2}], "b": {"k": 3}})",
                      std::nullopt},
        DuplicateCase{"KeyRepeatedAsValue", R"({"k": "k", "v": ["k", "k"]})", std::nullopt},
        DuplicateCase{"BracesAndQuotesInsideStrings",
                      R"({"k": "{\"k\": 1, \"k\": 2}", "j": "]},"})", std::nullopt},
        DuplicateCase{"TopLevel", R"({"k": 1, "j": 2, "k": 3})", std::pair{"", "k"}},
        DuplicateCase{"AfterNestedObject", R"({"k": {"k": {"x": 1}}, "k": 0})", std::pair{"", "k"}},
        DuplicateCase{"InArrayElement", R"({"a": [{"k": 1}, {"x": [1, 2], "x": 3}]})",
                      std::pair{"a[1]", "x"}},
        DuplicateCase{"DeeplyNested", R"({"a": {"b": [[], [{"c": 1, "c": 1}]]}})",
                      std::pair{"a.b[1][0]", "c"}},
        DuplicateCase{"EscapedSpelling", R"({"k\u00e9": 1, "ké": 2})", std::pair{"", "ké"}}),
    [](const testing::TestParamInfo<DuplicateCase>& param) {
        // Names each test after its case, so a failure can be found and run by name instead of by
        // index.
        return std::string(param.param.name);
    });

// The values are chosen to be easy to lose: 0.1 and 1e-300 need enough digits to come back as the
// same double, and the second player holds the largest and the smallest 32-bit integers.
TEST(RoundStateWriter, WritesWhatTheReaderReadsBack) {
    engine::RoundState state;
    state.tournamentRef = 12;
    state.standings = {{.tourPlayerRef = 501,
                        .startNr = 1,
                        .rank = 0.1,
                        .bigPoints = 3.5,
                        .smallPoints = -1,
                        .gamesPlayed = 4,
                        .scalps = 640},
                       {.tourPlayerRef = 2147483647,
                        .startNr = -2147483647 - 1,
                        .rank = 1e-300,
                        .bigPoints = -0.0,
                        .smallPoints = 0,
                        .gamesPlayed = 0,
                        .scalps = 1}};
    // Each game must have the round's tournamentRef 12, as the writer does not put it in the game
    // objects and the reader fills it in from the round. Player 9 is not in the standings, which
    // is allowed for an earlier game.
    state.earlierGames = {
        {.tournamentRef = 12, .roundRef = 7, .tableNr = 1, .player1Ref = 501, .player2Ref = 9},
        {.tournamentRef = 12,
         .roundRef = 7,
         .tableNr = 2,
         .player1Ref = 2147483647,
         .player2Ref = 0}};

    EXPECT_EQ(readRoundState(writeRoundState(state), "written").standings, state.standings);
    EXPECT_EQ(readRoundState(writeRoundState(state), "written").earlierGames, state.earlierGames);
    engine::RoundState empty;
    // Set to 3 because a default state has -1, so the check cannot pass on an untouched default.
    empty.tournamentRef = 3;
    EXPECT_EQ(readRoundState(writeRoundState(empty), "written").tournamentRef, 3);
}

// Compares the whole text, so a change in field order, spacing or line breaks fails here even when
// the reader would still accept the result.
TEST(RoundStateWriter, WritesFieldsInTheDocumentedOrder) {
    engine::RoundState state;
    state.tournamentRef = 12;
    state.standings = {{.tourPlayerRef = 501,
                        .startNr = 1,
                        .rank = 150.0,
                        .bigPoints = 3.5,
                        .smallPoints = 1500,
                        .gamesPlayed = 4,
                        .scalps = 640}};
    // tournamentRef is left out of the game on purpose for the comparison: it does not appear in
    // the expected text. The whole number 150.0 is written as 150, while 3.5 keeps its fraction.
    state.earlierGames = {{.roundRef = 7, .tableNr = 1, .player1Ref = 501, .player2Ref = 0}};
    EXPECT_EQ(writeRoundState(state).toStdString(),
              "{\"tournamentRef\": 12,\n"
              " \"players\": [\n"
              "  {\"tourPlayerRef\": 501, \"startNr\": 1, \"rank\": 150, \"bigPoints\": 3.5, "
              "\"smallPoints\": 1500, \"gamesPlayed\": 4, \"scalps\": 640}\n"
              " ],\n"
              " \"earlierGames\": [\n"
              "  {\"roundRef\": 7, \"tableNr\": 1, \"player1Ref\": 501, \"player2Ref\": 0}\n"
              " ]}\n");
    // Empty lists stay on one line as [], without the line breaks used around entries. The unset
    // tournamentRef is written as -1, not left out.
    EXPECT_EQ(writeRoundState(engine::RoundState{}).toStdString(),
              "{\"tournamentRef\": -1,\n \"players\": [],\n \"earlierGames\": []}\n");
}

// The third game has no second player, and its 0 is written as a number, not as null or a missing
// field.
TEST(PairingWriter, WritesOneGameALineAndNullForNoPairing) {
    const engine::Pairing pairing = {{.tableNr = 1, .player1Ref = 501, .player2Ref = 504},
                                     {.tableNr = 2, .player1Ref = 503, .player2Ref = 502},
                                     {.tableNr = 3, .player1Ref = 505, .player2Ref = 0}};
    EXPECT_EQ(writePairing(engine::PairingSystem::Dubov, pairing).toStdString(),
              "{\"system\": \"dubov\", \"pairing\": [\n"
              "  {\"tableNr\": 1, \"player1Ref\": 501, \"player2Ref\": 504},\n"
              "  {\"tableNr\": 2, \"player1Ref\": 503, \"player2Ref\": 502},\n"
              "  {\"tableNr\": 3, \"player1Ref\": 505, \"player2Ref\": 0}\n"
              "]}\n");
    // An empty pairing gives null in place of an empty array, and the system's name is still
    // written.
    EXPECT_EQ(writePairing(engine::PairingSystem::Swiss, {}).toStdString(),
              "{\"system\": \"swiss\", \"pairing\": null}\n");
}

} // namespace
} // namespace zestawak::cli
