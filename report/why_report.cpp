/*
 * Turns the recorded decisions into sentences for the referee; the wording comes from the why...
 * functions, and the code here picks which of them apply and with which figures. tableWhy finds
 * the game by its table number, then answers either from the bye decision or from the search and
 * start decisions of that table. whyText walks the whole pairing and calls tableWhy for each game,
 * adding headings and indentation. Games, table decisions and start decisions are tied together
 * only by table number, so the numbers must agree between them and be unique within the pairing.
 */
#include "why_report.h"

#include "messages.h"
#include "system_names.h"

#include <algorithm>
#include <map>

namespace zestawak::report {

namespace {

using engine::PassOverReason;
using engine::StartRule;

// Start number 4 gives "nr 4". A player missing from the roster has no start number to show, so
// playerLabel supplies the text instead.
QString shortLabel(const Roster& players, std::int32_t ref) {
    const auto found = players.find(ref);
    return found == players.end() ? playerLabel(players, ref)
                                  : QStringLiteral("nr %1").arg(found->second.startNr);
}

std::vector<std::int32_t> roundNumbers(const engine::GameHistory& history,
                                       const std::vector<std::int32_t>& roundRefs) {
    std::vector<std::int32_t> numbers;
    numbers.reserve(roundRefs.size());
    for (std::int32_t ref : roundRefs) {
        numbers.push_back(history.roundNumber(ref));
    }
    return numbers;
}

// The pointer leads into decided.decisions and is valid only as long as those decisions are; null
// means nothing was recorded for the table, which callers must test.
const engine::TableDecision* tableDecision(const DecidedPairing& decided, std::int32_t tableNr) {
    const auto& tables = decided.decisions.tables;
    const auto found = std::find_if(tables.begin(), tables.end(),
                                    [&](const auto& table) { return table.tableNr == tableNr; });
    return found == tables.end() ? nullptr : &*found;
}

// Null when no start is recorded; tableWhy then leaves the start sentence out.
const engine::StartDecision* startDecision(const DecidedPairing& decided, std::int32_t tableNr) {
    const auto& starts = decided.decisions.starts;
    const auto found = std::find_if(starts.begin(), starts.end(),
                                    [&](const auto& start) { return start.tableNr == tableNr; });
    return found == starts.end() ? nullptr : &*found;
}

QString avoidListName(const DecidedPairing& decided, const engine::PassedOver& candidate) {
    // The bounds test has to come first, since operator[] does not check the index. A list without
    // a name, or an index outside the lists, is called by its position counted from 1: index 0
    // becomes "nr 1", where the JSON writes 0.
    if (candidate.avoidList < decided.avoidLists.size() &&
        !decided.avoidLists[candidate.avoidList].name.empty()) {
        return QStringLiteral("\u201E%1\u201D")
            .arg(QString::fromStdString(decided.avoidLists[candidate.avoidList].name));
    }
    return QStringLiteral("nr %1").arg(candidate.avoidList + 1);
}

QString groupLine(const DecidedPairing& decided, const engine::GroupDecision& group) {
    const QString first = playerLabel(decided.players, group.firstRef);
    const QString last = playerLabel(decided.players, group.lastRef);
    // An own group is described by its size alone. The other two cases pass scoreGroupSize before
    // size; both are plain numbers, so swapping them would compile and merely give a wrong
    // sentence.
    switch (group.match) {
    case engine::GroupMatch::Own:
        return whyOwnGroup(first, last, group.size);
    case engine::GroupMatch::Widened:
        return whyWidenedGroup(first, last, group.scoreGroupSize, group.size);
    case engine::GroupMatch::Merged:
        return whyMergedGroup(first, last, group.scoreGroupSize, group.size);
    }
    return {};
}

QStringList searchLines(const DecidedPairing& decided, const engine::TableDecision& table) {
    const Roster& players = decided.players;
    const QString seeker = shortLabel(players, table.seekerRef);
    QStringList lines;
    // A Danish pair is explained by its two places, so the function returns before the group and
    // the passed-over candidates are looked at.
    if (decided.system == engine::PairingSystem::Danish) {
        lines << whyDanishPlaces(seeker, table.seekerPlace, shortLabel(players, table.partnerRef),
                                 table.partnerPlace);
        if (!table.repeatRoundRefs.empty()) {
            lines << whyDanishRepeat(
                seeker, shortLabel(players, table.partnerRef),
                whyRounds(roundNumbers(decided.history, table.repeatRoundRefs)));
        }
        return lines;
    }
    // The same flag goes to the seeker, no-completion and partner sentences, so that they agree on
    // whether there is a group to speak of.
    const bool inGroup = table.group.has_value();
    if (inGroup) {
        lines << groupLine(decided, decided.decisions.groups.at(*table.group));
    }
    // The seeker gets the full label once here; the sentences after it refer back with the short
    // one.
    lines << whySeeker(playerLabel(players, table.seekerRef), inGroup);
    // Candidates are told in the order they were recorded, which is what makes the lines read as
    // the course of the search.
    for (const engine::PassedOver& candidate : table.passedOver) {
        const QString who = playerLabel(players, candidate.playerRef);
        switch (candidate.reason) {
        case PassOverReason::Met:
            lines << whyPassedOverMet(
                who, seeker, whyRounds(roundNumbers(decided.history, candidate.roundRefs)));
            break;
        case PassOverReason::NoCompletion:
            lines << whyPassedOverNoCompletion(who, seeker, inGroup);
            break;
        case PassOverReason::AvoidList:
            lines << whyPassedOverAvoidList(who, seeker, avoidListName(decided, candidate));
            break;
        }
    }
    lines << whyPartner(playerLabel(players, table.partnerRef), seeker, inGroup);
    return lines;
}

QString startLine(const DecidedPairing& decided, const engine::StartDecision& start) {
    const QString starter = shortLabel(decided.players, start.starterRef);
    const QString second = shortLabel(decided.players, start.secondRef);
    // Each rule passes different figures: Balance both players' balances, Streak the starter's
    // balance and both streaks, TiedCounter the starter's balance and streak with the counter.
    switch (start.rule) {
    case StartRule::Balance:
        return whyStartByBalance(starter, start.starterBalance, second, start.secondBalance);
    case StartRule::Streak:
        return whyStartByStreak(starter, start.starterBalance, start.starterStreak, second,
                                start.secondStreak);
    case StartRule::TiedCounter:
        return whyStartByCounter(starter, start.starterBalance, start.starterStreak,
                                 start.tiedCounter);
    }
    return {};
}

QString byeLine(const DecidedPairing& decided, const engine::ByeDecision& bye) {
    const QString who = playerLabel(decided.players, bye.playerRef);
    // For a chosen bye the counts and the place are not used, so they need not hold anything
    // meaningful.
    return bye.chosen ? whyByeChosen(who) : whyByeByRule(who, bye.byes, bye.withFewest, bye.place);
}

} // namespace

QStringList tableWhy(const DecidedPairing& decided, std::int32_t tableNr) {
    const auto game = std::find_if(decided.pairing.begin(), decided.pairing.end(),
                                   [&](const engine::Game& g) { return g.tableNr == tableNr; });
    if (game == decided.pairing.end()) {
        return {};
    }
    // The bye is handled before the lookups below because its reason is kept in decisions.bye,
    // apart from the tables and starts. With no such decision the result is empty.
    if (game->isBye()) {
        return decided.decisions.bye ? QStringList{byeLine(decided, *decided.decisions.bye)}
                                     : QStringList{};
    }
    QStringList lines;
    // The two lookups are independent: a table with only its start recorded still gets that one
    // sentence.
    if (const engine::TableDecision* table = tableDecision(decided, tableNr)) {
        lines << searchLines(decided, *table);
    }
    if (const engine::StartDecision* start = startDecision(decided, tableNr)) {
        lines << startLine(decided, *start);
    }
    return lines;
}

QByteArray whyText(const DecidedPairing& decided) {
    QString out = whyHeading(polishSystemName(decided.system)) + QLatin1Char('\n');
    // Nothing is sorted here, so the table order with the bye last depends on the pairing already
    // being in that order.
    for (const engine::Game& game : decided.pairing) {
        out += QLatin1Char('\n');
        if (game.isBye()) {
            out += tableWhy(decided, game.tableNr).join(QLatin1Char('\n')) + QLatin1Char('\n');
            continue;
        }
        // The heading names the seeker first, matching the sentences below it; without a recorded
        // decision it falls back to the game's own player order.
        const engine::TableDecision* table = tableDecision(decided, game.tableNr);
        out += whyTableHeading(
                   game.tableNr,
                   playerLabel(decided.players, table ? table->seekerRef : game.player1Ref),
                   playerLabel(decided.players, table ? table->partnerRef : game.player2Ref)) +
               QLatin1Char('\n');
        for (const QString& line : tableWhy(decided, game.tableNr)) {
            out += QStringLiteral("  ") + line + QLatin1Char('\n');
        }
    }
    return out.toUtf8();
}

} // namespace zestawak::report
