/*
 * Decides whether the before-values of a journal entry may go back into the database, and words
 * the first fault it finds. entryProblem reads the active players once, then passes that set to
 * the check of each game and after that of each player. The game checks also share one flag, which
 * lets a single bye row through per entry. Nothing is written here, and the values judged come
 * from the record, with only the set of active players read from the database.
 */
#include "undo_entry_check.h"

#include "messages.h"
#include "statements.h"

#include <cmath>
#include <set>

namespace zestawak::store {

namespace {

std::string shown(std::optional<std::int32_t> value) {
    return value ? std::to_string(*value) : "NULL";
}

// Collected into a set so that each reference in the entry costs a lookup and not a statement of
// its own.
std::set<std::int32_t> activePlayers(database::Transaction& transaction,
                                     std::int32_t tournamentRef) {
    std::set<std::int32_t> active;
    database::ResultSet rows = transaction.open(sql::fill(sql::kActivePlayers, tournamentRef));
    for (; !rows.eof(); rows.next()) {
        active.insert(rows.field("LTOURPLAYERREF").asInteger());
    }
    return active;
}

// Judges only the before side, since that is what would be written. byeSeen is both read and set:
// the caller passes the same variable for every game of the entry.
std::optional<std::string> gameProblem(const GameChange& game, std::size_t index,
                                       const std::set<std::int32_t>& active,
                                       const std::optional<ByeCredit>& credit, bool& byeSeen) {
    const GameRowValues& before = game.before;
    const std::string place = "games[" + std::to_string(index) + "]";
    const auto wrong = [&](const char* column, std::optional<std::int32_t> value, const char* why) {
        return entryFieldMessage(place + "." + column, shown(value), why);
    };
    // Null is tested first, because the lookup dereferences the value.
    if (!before.player1Ref || active.count(*before.player1Ref) == 0) {
        return wrong("LTOURPLAYERREF1", before.player1Ref, kNotAnActivePlayerMessage);
    }
    // An empty optional does not equal 0, so a null opponent is no bye: it falls to the next
    // branch and is refused there.
    if (before.player2Ref == 0) {
        if (byeSeen) {
            return wrong("LTOURPLAYERREF2", before.player2Ref, kSecondByeInEntryMessage);
        }
        byeSeen = true;
    } else if (!before.player2Ref || active.count(*before.player2Ref) == 0) {
        return wrong("LTOURPLAYERREF2", before.player2Ref, kNotAnActivePlayerMessage);
    }
    // A null score differs from 0 as well and is refused.
    if (before.score2 != 0) {
        return wrong("NSCOREPLAYER2", before.score2, kUnplayedScoreMessage);
    }
    // Without the bye's points, the bye row's score cannot be judged.
    const bool byePoints = credit ? before.score1 == credit->smallPoints
                                  : before.player2Ref == 0 && before.score1.has_value();
    // With a credit of 300 small points, 0 and 300 pass in any row, while 299 or null is refused.
    // Without a credit, a bye row passes with any score but null.
    if (before.score1 != 0 && !byePoints) {
        return wrong("NSCOREPLAYER1", before.score1, kUnplayedScoreMessage);
    }
    return std::nullopt;
}

// Whether `after` is `before` moved by `steps` times `unit`, to the rounding of a double.
bool movedBy(std::optional<double> before, std::optional<double> after, int steps, double unit) {
    if (!before || !after) {
        return false;
    }
    const double expected = *before + steps * unit;
    // The tolerance is relative above 1 and absolute below it: 4.5 moved once by 0.5 is expected
    // at 5.0 and may be off by 5e-9.
    return std::abs(*after - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}

// Integers must match exactly. The sum is made in 64 bits, so values near the 32-bit limits cannot
// overflow.
bool movedBy(std::optional<std::int32_t> before, std::optional<std::int32_t> after, int steps,
             std::int32_t unit) {
    return before && after &&
           static_cast<std::int64_t>(*after) ==
               static_cast<std::int64_t>(*before) + static_cast<std::int64_t>(steps) * unit;
}

std::optional<std::string> playerProblem(const SeedingRecord& record, const PlayerChange& player,
                                         std::size_t index, const std::set<std::int32_t>& active,
                                         const std::optional<ByeCredit>& credit) {
    const std::string place = "players[" + std::to_string(index) + "]";
    const std::int32_t ref = player.before.tourPlayerRef;
    bool hadBye = false;
    // Both sides are searched, because a player who lost the bye shows up in the before-values and
    // one who gained it in the after-values.
    for (const GameChange& game : record.games) {
        hadBye = hadBye || (game.before.player2Ref == 0 && game.before.player1Ref == ref) ||
                 (game.after.player2Ref == 0 && game.after.player1Ref == ref);
    }
    if (active.count(ref) == 0 || !hadBye) {
        return entryFieldMessage(place + ".tourPlayerRef", std::to_string(ref),
                                 kNotAByePlayerMessage);
    }
    if (!credit) {
        return std::nullopt;
    }
    // One and the same step has to explain all three totals. With a credit of 0.5 and 300, DDP 3
    // to 3.5, NMP 900 to 1200 and NROZNICAMP 100 to 400 pass at step 1; the same DDP with an
    // unchanged NMP passes at none. Step 0 admits a player whose totals did not change.
    for (const int steps : {-1, 0, 1}) {
        if (movedBy(player.before.bigPoints, player.after.bigPoints, steps, credit->bigPoints) &&
            movedBy(player.before.smallPoints, player.after.smallPoints, steps,
                    credit->smallPoints) &&
            movedBy(player.before.difference, player.after.difference, steps,
                    credit->smallPoints)) {
            return std::nullopt;
        }
    }
    return entryFieldMessage(place, std::to_string(ref), byeChangeMessage(credit->smallPoints));
}

} // namespace

std::optional<std::string> entryProblem(database::Transaction& transaction,
                                        const SeedingRecord& record,
                                        const std::optional<ByeCredit>& credit) {
    const std::set<std::int32_t> active = activePlayers(transaction, record.tournamentRef);
    // Declared outside the loop so that a second bye row is noticed wherever it stands in the
    // entry.
    bool byeSeen = false;
    for (std::size_t i = 0; i < record.games.size(); ++i) {
        if (auto problem = gameProblem(record.games[i], i, active, credit, byeSeen)) {
            return problem;
        }
    }
    for (std::size_t i = 0; i < record.players.size(); ++i) {
        if (auto problem = playerProblem(record, record.players[i], i, active, credit)) {
            return problem;
        }
    }
    return std::nullopt;
}

} // namespace zestawak::store
