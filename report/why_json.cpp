/*
 * Builds the JSON value as text, with each helper returning one complete value that its caller
 * places after a key. whyJson orders the recorded tables by number and hands each to table(),
 * which looks up the group by index and the start by table number. Player and round references are
 * resolved only while writing, through the roster and the game history in DecidedPairing. The
 * string values are fixed names taken from the switches and the rest are numbers, so no escaping
 * is done; a free-text value such as a player's name would need it.
 */
#include "why_report.h"

#include <algorithm>

namespace zestawak::report {

namespace {

using engine::GroupMatch;
using engine::PassOverReason;
using engine::StartRule;

QByteArray number(std::int32_t value) {
    return QByteArray::number(value);
}

// A reference the roster does not know still gives an object with its tourPlayerRef, but with
// startNr null, so a reader must accept both forms. The null is wrapped in QByteArray to give both
// arms of the conditional the same type.
QByteArray player(const Roster& players, std::int32_t ref) {
    const auto found = players.find(ref);
    return "{\"tourPlayerRef\": " + number(ref) + ", \"startNr\": " +
           (found == players.end() ? QByteArray("null") : number(found->second.startNr)) + '}';
}

// Values 2 and 5 give "[2, 5]"; no values give "[]".
QByteArray numberList(const std::vector<std::int32_t>& values) {
    QByteArray list = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        list += (i == 0 ? "" : ", ") + number(values[i]);
    }
    return list + ']';
}

// One number per reference, in the order given and with duplicates kept.
QByteArray rounds(const engine::GameHistory& history, const std::vector<std::int32_t>& refs) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t ref : refs) {
        numbers.push_back(history.roundNumber(ref));
    }
    return numberList(numbers);
}

// The switch has no default, so a compiler can warn when a new reason lacks a name here; the empty
// string is returned only for a value without a case.
const char* reasonName(PassOverReason reason) {
    switch (reason) {
    case PassOverReason::Met:
        return "met";
    case PassOverReason::NoCompletion:
        return "noCompletion";
    case PassOverReason::AvoidList:
        return "avoidList";
    }
    return "";
}

const char* matchName(GroupMatch match) {
    switch (match) {
    case GroupMatch::Own:
        return "own";
    case GroupMatch::Widened:
        return "widened";
    case GroupMatch::Merged:
        return "merged";
    }
    return "";
}

const char* ruleName(StartRule rule) {
    switch (rule) {
    case StartRule::Balance:
        return "balance";
    case StartRule::Streak:
        return "streak";
    case StartRule::TiedCounter:
        return "tiedCounter";
    }
    return "";
}

// No index means the pair came from no group and gives null. An index past the recorded groups
// throws std::out_of_range from at() instead of reading beyond the vector.
QByteArray group(const DecidedPairing& decided, const std::optional<std::size_t>& index) {
    if (!index) {
        return "null";
    }
    const engine::GroupDecision& g = decided.decisions.groups.at(*index);
    return "{\"first\": " + player(decided.players, g.firstRef) +
           ", \"last\": " + player(decided.players, g.lastRef) + ", \"size\": " + number(g.size) +
           ", \"scoreGroupSize\": " + number(g.scoreGroupSize) + ", \"match\": \"" +
           matchName(g.match) + "\"}";
}

// Starts are matched by table number, not by position, so they may be recorded in another order
// than the tables.
QByteArray start(const DecidedPairing& decided, std::int32_t tableNr) {
    const auto& starts = decided.decisions.starts;
    const auto s = std::find_if(starts.begin(), starts.end(), [&](const engine::StartDecision& d) {
        return d.tableNr == tableNr;
    });
    if (s == starts.end()) {
        return "null";
    }
    QByteArray out = "{\"rule\": \"" + QByteArray(ruleName(s->rule)) +
                     "\", \"starter\": " + player(decided.players, s->starterRef) +
                     ", \"second\": " + player(decided.players, s->secondRef) +
                     ", \"balances\": " + numberList({s->starterBalance, s->secondBalance}) +
                     ", \"streaks\": " + numberList({s->starterStreak, s->secondStreak});
    if (s->rule == StartRule::TiedCounter) {
        out += ", \"tiedCounter\": " + number(s->tiedCounter);
    }
    return out + '}';
}

QByteArray table(const DecidedPairing& decided, const engine::TableDecision& t) {
    const Roster& players = decided.players;
    QByteArray out = "{\"tableNr\": " + number(t.tableNr) +
                     ", \"seeker\": " + player(players, t.seekerRef) +
                     ", \"partner\": " + player(players, t.partnerRef) + ", \"passedOver\": [";
    for (std::size_t i = 0; i < t.passedOver.size(); ++i) {
        const engine::PassedOver& p = t.passedOver[i];
        // The separator and the literal are both plain character pointers, which cannot be added,
        // hence the explicit QByteArray. "rounds" is written whatever the reason, as [] without
        // references. The list index stays zero-based here, and its cast selects one overload of
        // number whatever type std::size_t is.
        out += (i == 0 ? "" : ", ") + QByteArray("{\"player\": ") + player(players, p.playerRef) +
               ", \"reason\": \"" + reasonName(p.reason) +
               "\", \"rounds\": " + rounds(decided.history, p.roundRefs) +
               (p.reason == PassOverReason::AvoidList
                    ? ", \"avoidList\": " + QByteArray::number(static_cast<qulonglong>(p.avoidList))
                    : QByteArray()) +
               '}';
    }
    out += "], \"group\": " + group(decided, t.group);
    if (decided.system == engine::PairingSystem::Danish) {
        out += ", \"places\": " + numberList({t.seekerPlace, t.partnerPlace}) +
               ", \"repeatRounds\": " + rounds(decided.history, t.repeatRoundRefs);
    }
    return out + ", \"start\": " + start(decided, t.tableNr) + '}';
}

QByteArray bye(const DecidedPairing& decided) {
    const auto& b = decided.decisions.bye;
    if (!b) {
        return "null";
    }
    const QByteArray who = "{\"player\": " + player(decided.players, b->playerRef);
    // This form closes one brace, while the rule form below closes two: the inner "rule" object
    // and the outer one.
    if (b->chosen) {
        return who + ", \"chosen\": true}";
    }
    return who + ", \"rule\": {\"byes\": " + number(b->byes) +
           ", \"withFewest\": " + number(b->withFewest) + ", \"place\": " + number(b->place) + "}}";
}

} // namespace

QByteArray whyJson(const DecidedPairing& decided) {
    // Pointers are sorted so that the const decisions keep their recorded order and no table is
    // copied.
    std::vector<const engine::TableDecision*> tables;
    for (const engine::TableDecision& t : decided.decisions.tables) {
        tables.push_back(&t);
    }
    // Tables recorded as 3, 1, 2 are written as 1, 2, 3; equal numbers would keep their recorded
    // order.
    std::stable_sort(tables.begin(), tables.end(),
                     [](const auto* a, const auto* b) { return a->tableNr < b->tableNr; });
    QByteArray out = "{\"tables\": [";
    for (std::size_t i = 0; i < tables.size(); ++i) {
        out += (i == 0 ? "\n  " : ",\n  ") + table(decided, *tables[i]);
    }
    out += tables.empty() ? "]" : "\n ]";
    return out + ",\n \"bye\": " + bye(decided) + '}';
}

} // namespace zestawak::report
