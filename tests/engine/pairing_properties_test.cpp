/*
 * Runs each system over 400 generated rounds and checks properties that hold for a correct
 * pairing, without knowing the exact pairing expected. The bye player is worked out here
 * separately from the engine's choice. Results are compared with the round as it was before
 * pairing, since pairRound may reorder its own copy. An empty pairing is accepted except from
 * Danish.
 */
#include "engine/lookups.h"
#include "engine/meetings.h"
#include "engine/pairing.h"
#include "round_generator.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

namespace zestawak::engine {
namespace {

using testing::generateRound;
using testing::TournamentShape;

// The player who should sit out: fewest byes, lowest placed among equals.
std::optional<std::int32_t> expectedByePlayer(const RoundState& state) {
    if (state.playerCount() % 2 == 0) {
        return std::nullopt;
    }
    std::optional<std::int32_t> chosen;
    std::int32_t fewest = 0;
    for (const TourPlayer& p : state.standings) {
        const std::int32_t byes = CountByes(state, p);
        // Standings are walked from the top, so accepting an equal count lets the lower placed
        // player win a tie. Byes of 0, 1, 0 select the third player.
        if (!chosen || byes <= fewest) {
            chosen = p.tourPlayerRef;
            fewest = byes;
        }
    }
    return chosen;
}

// Everything a finished pairing must satisfy, whatever the system.
void expectWellFormed(const RoundState& before, const Pairing& pairing, PairingSystem system,
                      const std::string& where) {
    const std::int32_t count = before.playerCount();
    const auto bye = expectedByePlayer(before);
    const std::size_t pairs = static_cast<std::size_t>(count / 2);
    // Seven players need three pairs and a bye game, four in all. The check is fatal because the
    // loop below indexes the pairing up to the number of pairs.
    ASSERT_EQ(pairing.size(), pairs + (bye ? 1 : 0)) << where;
    std::map<std::int32_t, int> seen;
    for (std::size_t t = 0; t < pairs; ++t) {
        const Game& game = pairing[t];
        EXPECT_EQ(game.tableNr, static_cast<std::int32_t>(t + 1)) << where;
        EXPECT_NE(game.player2Ref, 0) << where;
        EXPECT_EQ(game.tournamentRef, before.tournamentRef) << where;
        ++seen[game.player1Ref];
        ++seen[game.player2Ref];
        if (system != PairingSystem::Danish) {
            const auto a = FindPlayer(before, game.player1Ref);
            ASSERT_TRUE(a.has_value()) << where;
            EXPECT_FALSE(HavePlayed(before, before.standings[*a], game.player2Ref))
                << where << " rematch at table " << game.tableNr;
        }
    }
    if (bye) {
        EXPECT_EQ(pairing.back(),
                  (Game{0, before.tournamentRef, 0, static_cast<std::int32_t>(pairs + 1), *bye, 0}))
            << where;
        ++seen[*bye];
    }
    // Has to come before the loop below, because looking up a missing player in the map would
    // insert an entry and change its size. Together the two checks rule out missing, repeated and
    // unknown players.
    EXPECT_EQ(seen.size(), before.standings.size()) << where;
    for (const TourPlayer& p : before.standings) {
        EXPECT_EQ(seen[p.tourPlayerRef], 1) << where << " player " << p.tourPlayerRef;
    }
}

TEST(PairingPropertiesTest, EveryPlayerOnceNoRematchTablesInOrderByeToTheFewest) {
    int paired = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        TournamentShape shape;
        shape.seed = seed;
        shape.players = 2 + static_cast<int>(seed % 23);
        shape.earlierRounds = static_cast<int>(seed % 7);
        shape.manyTies = seed % 3 == 0;
        const RoundState before = generateRound(shape);
        for (const PairingSystemDescriptor& descriptor : kPairingSystems) {
            const PairingSystem system = descriptor.system;
            RoundState state = before;
            const Pairing pairing = pairRound(state, system);
            const std::string where = "seed " + std::to_string(seed) + " system " +
                                      std::to_string(static_cast<int>(system));
            // Pairing may move players within the standings but must not lose the one taken out
            // for the bye.
            EXPECT_EQ(state.playerCount(), before.playerCount()) << where;
            if (system == PairingSystem::Danish) {
                EXPECT_FALSE(pairing.empty()) << where;
            }
            if (!pairing.empty()) {
                ++paired;
                expectWellFormed(before, pairing, system, where);
            }
            // Halves and Dubov leave the bye player at the end of the standings, even when they
            // find no pairing, so this stands outside the block above.
            if (const auto bye = expectedByePlayer(before);
                bye && (system == PairingSystem::Halves || system == PairingSystem::Dubov)) {
                EXPECT_EQ(state.standings.back().tourPlayerRef, *bye) << where;
            }
        }
    }
    // Four systems make 1600 runs, of which Danish supplies 400, so the bound also demands many
    // pairings from the rematch-free systems.
    EXPECT_GT(paired, 1200);
}

} // namespace
} // namespace zestawak::engine
