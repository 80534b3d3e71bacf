/*
 * Turns the engine's account of a round that could not be paired into Polish text for the referee
 * and into JSON. noPairingText starts with the output of noPairingReasons and, when the
 * explanation lists alternatives, adds one command to repeat for each. The reasons look players up
 * through Players, which joins the roster's labels with the record of who has met whom; exitsOf
 * then finds, for each closed group, the blocking players still open to it. The JSON is built
 * apart: it writes the explanation's references as numbers and needs neither round nor roster.
 */
#include "no_pairing_report.h"

#include "engine/meetings.h"
#include "messages.h"
#include "shell_word.h"
#include "system_names.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace zestawak::report {

namespace {

// The changed arguments come before the kept ones, and each passes through shellWord. The command
// itself is joined as it stands, so "zestawak-cli seed" remains two words.
QString commandLine(const CommandToRepeat& repeat, const QStringList& changed) {
    QStringList words{repeat.command};
    for (const QString& argument : changed + repeat.keptArguments) {
        words << shellWord(argument);
    }
    return words.join(QLatin1Char(' '));
}

// Players as the referee knows them: "nr 4 Paweł Grabowski", or "nr 4" without a name.
class Players {
public:
    Players(const engine::RoundState& round, const Roster& roster)
        : roster_(roster), meetings_(round), byRef_(engine::indexByRef(round)) {}
    QString of(std::int32_t ref) const { return playerLabel(roster_, ref); }
    // "nr 3 A, nr 6 B i nr 7 C"
    QString list(const std::vector<std::int32_t>& refs) const {
        QStringList labels;
        for (std::int32_t ref : refs) {
            labels << of(ref);
        }
        // With one label or none there is nothing for " i " to join, and the code below calls
        // last(), which needs a list that is not empty.
        if (labels.size() < 2) {
            return labels.join(QString());
        }
        return labels.first(labels.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" i ") +
               labels.last();
    }
    bool havePlayed(std::int32_t a, std::int32_t b) const {
        // at() throws std::out_of_range for a reference the index lacks, so both players must
        // belong to the round. The map is needed because the meetings are asked by player index,
        // not by reference.
        return meetings_.havePlayed(byRef_.at(a), byRef_.at(b));
    }
    // Some of `refs` has not met `other`.
    bool someHaveNotMet(const std::vector<std::int32_t>& refs, std::int32_t other) const {
        // An empty `refs` gives false, so an empty group would have no exits.
        return std::any_of(refs.begin(), refs.end(),
                           [&](std::int32_t ref) { return !havePlayed(ref, other); });
    }

private:
    // Held by reference: the roster must outlive this object.
    const Roster& roster_;
    engine::Meetings meetings_;
    std::unordered_map<std::int32_t, engine::PlayerIndex> byRef_;
};

// The players a line's players have not met although they play in this round: the blocking
// players among `exits`, and the bye player, who is out of this round.
QString exceptions(const std::vector<std::int32_t>& exits, std::optional<std::int32_t> bye,
                   const std::vector<std::int32_t>& group, const Players& players) {
    QStringList parts;
    if (!exits.empty()) {
        parts << players.list(exits);
    }
    // The bye player is named only when someone in the group has not met that player. Otherwise
    // the group has played the bye player too, and the sentence needs no exception.
    if (bye && players.someHaveNotMet(group, *bye)) {
        parts << players.of(*bye) + QStringLiteral(" (pauzuje)");
    }
    // The leading space lets the result follow a word directly, and an empty result leaves the
    // sentence whole. Exits {nr 3} with an unmet bye player nr 9 give " poza nr 3 i nr 9
    // (pauzuje)".
    return parts.isEmpty() ? QString()
                           : QStringLiteral(" poza ") + parts.join(QStringLiteral(" i "));
}

// A sentence that begins with a player's label ("nr 4 …").
QString sentenceStart(QString text) {
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

// One set of players who can only be paired among themselves and with the blocking players
// (exits: those some of them have not met), in words that need no definition. The tool does
// not know a player's sex, so no word agrees with one: no past tense, no pronoun for a player.
QString groupLine(const std::vector<std::int32_t>& group, const std::vector<std::int32_t>& exits,
                  std::optional<std::int32_t> bye, const Players& players) {
    const QString except = exceptions(exits, bye, group, players);
    // A single player gets a wording of their own, since "only among themselves" has no meaning
    // for one. The bye player can appear in the exception here but not as a possible opponent,
    // because only `exits` decides between the two sentences.
    if (group.size() == 1) {
        const QString who = sentenceStart(players.of(group.front()));
        if (exits.empty()) {
            return QStringLiteral("%1 ma już za sobą partie ze wszystkimi%2: w tej rundzie nie ma "
                                  "z kim zagrać.")
                .arg(who, except);
        }
        return QStringLiteral("%1 ma już za sobą partie ze wszystkimi%2: w tej rundzie może "
                              "zagrać tylko z %3.")
            .arg(who, except,
                 exits.size() == 1 ? players.of(exits.front()) : QStringLiteral("kimś z nich"));
    }
    // No exits: someone stays unpaired. One exit: that player is named. Several: the phrase lists
    // them all, since any of them could be the way out.
    const QString tail = exits.empty()
                             ? QStringLiteral("więc ktoś z nich zostanie bez pary")
                             : QStringLiteral("więc ktoś z nich musi zagrać z %1")
                                   .arg(exits.size() == 1 ? players.of(exits.front())
                                                          : QStringLiteral("kimś spośród graczy ") +
                                                                players.list(exits));
    const QString alsoWith =
        exits.empty() ? QString() : QStringLiteral(" i z ") + players.list(exits);
    // The text says that the group is odd without checking it, so callers must pass groups of odd
    // size. %2 stands twice, and the one arg() with the size fills both places.
    return QStringLiteral("Gracze %1 mają już za sobą partie ze wszystkimi spoza tych %2%3: mogą "
                          "grać tylko między sobą%4, a jest ich nieparzyście wielu (%2), %5.")
        .arg(players.list(group))
        .arg(group.size())
        .arg(except, alsoWith, tail);
}

// Keeps the order of `blocking` and drops a player whom the whole group has already met. For group
// {6, 7, 8} and blocking {3, 5}, where 7 has not met 3 and all three have met 5, the result is
// {3}.
std::vector<std::int32_t> exitsOf(const std::vector<std::int32_t>& group,
                                  const std::vector<std::int32_t>& blocking,
                                  const Players& players) {
    std::vector<std::int32_t> exits;
    for (std::int32_t b : blocking) {
        if (players.someHaveNotMet(group, b)) {
            exits.push_back(b);
        }
    }
    return exits;
}

// What the suggested commands do, said once below them.
QString whatTheyWrite(WhatItWrites writes) {
    switch (writes) {
    case WhatItWrites::Nothing:
        return QString::fromUtf8(kSuggestionsWriteNothingMessage) + QLatin1Char('\n');
    case WhatItWrites::DryRun:
        return QString::fromUtf8(kSuggestionsDryRunMessage) + QLatin1Char('\n');
    case WhatItWrites::Seeding:
        return QString::fromUtf8(kSuggestionsWriteMessage) + QLatin1Char('\n');
    }
    // Reached only by a value outside the enumerators; each named case returns above.
    return {};
}

} // namespace

QString noPairingReasons(engine::PairingSystem system, const engine::RoundState& round,
                         const engine::NoPairingExplanation& explanation, const Roster& roster) {
    QString out = noPairingHeadMessage(polishSystemName(system)) + QLatin1Char('\n');
    // Returns before Players is built: with too few players the head and this one message are the
    // whole text, and groups, bye and alternatives are not read.
    if (explanation.reason == engine::NoPairingReason::TooFewPlayers) {
        return out + tooFewPlayersMessage(round.standings.size()) + QLatin1Char('\n');
    }
    const Players players(round, roster);
    if (explanation.byePlayerRef) {
        out += explainedByeMessage(players.of(*explanation.byePlayerRef),
                                   round.chosenByeRef.has_value()) +
               QLatin1Char('\n');
    }
    const auto& blocking = explanation.blockingPlayerRefs;
    // Counts the groups that have at least one exit. A group without exits cannot be helped by a
    // blocking player, so it does not compete for one.
    std::size_t needingBlocking = 0;
    for (const auto& group : explanation.closedGroups) {
        const std::vector<std::int32_t> exits = exitsOf(group, blocking, players);
        needingBlocking += exits.empty() ? 0 : 1;
        out += groupLine(group, exits, explanation.byePlayerRef, players) + QLatin1Char('\n');
    }
    // Three such groups and one blocking player cannot all be served, so the shortage is spelled
    // out. With as many blocking players as groups, or more, the count alone proves nothing and
    // the line is left out.
    if (!blocking.empty() && needingBlocking > blocking.size()) {
        // Each line above needs its own opponent among the blocking players.
        out += (blocking.size() == 1
                    ? needOneBlockingMessage(needingBlocking, players.of(blocking.front()))
                    : needFewBlockingMessage(needingBlocking, players.list(blocking),
                                             blocking.size())) +
               QLatin1Char('\n');
    }
    out += QString::fromUtf8(kNoPairingWithoutRepeatMessage) + QLatin1Char('\n');
    if (explanation.pairableWith.empty()) {
        out += QString::fromUtf8(kNoAlternativeMessage) + QLatin1Char('\n');
    }
    return out;
}

QString alternativeCaption(const engine::PairingAlternative& alternative,
                           const engine::RoundState& round, const Roster& roster) {
    if (const auto* other = std::get_if<engine::PairingSystem>(&alternative)) {
        return systemAlternative(polishSystemName(*other),
                                 engine::describe(*other).allowsRematches);
    }
    // std::get throws std::bad_variant_access if the alternative is neither a system nor another
    // bye player, so a new kind of alternative needs a branch here, in noPairingText and in
    // noPairingJson.
    return byeAlternative(
        Players(round, roster).of(std::get<engine::OtherByePlayer>(alternative).tourPlayerRef));
}

QByteArray noPairingText(engine::PairingSystem system, const engine::RoundState& round,
                         const engine::NoPairingExplanation& explanation,
                         const CommandToRepeat& repeat, const Roster& roster) {
    QString out = noPairingReasons(system, round, explanation, roster);
    // In both cases there is no command to offer. The reasons already end with the matching
    // message, so the heading and the note on what the commands write are left out as well.
    if (explanation.reason == engine::NoPairingReason::TooFewPlayers ||
        explanation.pairableWith.empty()) {
        return out.toUtf8();
    }
    out += QString::fromUtf8(kWhatToDoHeading) + QLatin1Char('\n');
    for (const engine::PairingAlternative& alternative : explanation.pairableWith) {
        QStringList changed{QStringLiteral("--system")};
        if (const auto* other = std::get_if<engine::PairingSystem>(&alternative)) {
            changed << systemNameIn(*other, repeat.spelling);
        } else {
            const std::int32_t ref = std::get<engine::OtherByePlayer>(alternative).tourPlayerRef;
            // The command line takes start numbers while the alternative holds a reference. The
            // count is checked first because at() would throw for a player the roster lacks; 0 is
            // written then.
            const std::int32_t startNr = roster.count(ref) ? roster.at(ref).startNr : 0;
            // Another bye keeps the system that was asked for and adds the player: start number 12
            // gives --system, the system's name, --bye, 12.
            changed << systemNameIn(system, repeat.spelling) << QStringLiteral("--bye")
                    << QString::number(startNr);
        }
        // Both values go into one arg() call, so a "%2" inside a player's name in the caption is
        // not taken for the command's place.
        out +=
            QStringLiteral("  %1: %2\n")
                .arg(alternativeCaption(alternative, round, roster), commandLine(repeat, changed));
    }
    out += whatTheyWrite(repeat.writes);
    return out.toUtf8();
}

// The JSON is put together by hand and system names go in unescaped, so englishSystemName must
// give text without quotes or backslashes. The other values are numbers, null or fixed words.
QByteArray noPairingJson(engine::PairingSystem system,
                         const engine::NoPairingExplanation& explanation,
                         std::optional<std::int32_t> tournamentRef) {
    auto refList = [](const std::vector<std::int32_t>& refs) {
        // An empty list gives "[]", and {6, 7, 8} gives "[6, 7, 8]".
        QByteArray list = "[";
        for (std::size_t i = 0; i < refs.size(); ++i) {
            list += (i == 0 ? "" : ", ") + QByteArray::number(refs[i]);
        }
        return list + ']';
    };
    // Ends one member and sets the next under the first key inside "explanation". The comma is
    // part of it, so it may stand only where another member follows.
    constexpr const char* kIndent = ",\n                 ";
    QByteArray out =
        "{\"system\": \"" + englishSystemName(system).toUtf8() + "\", \"pairing\": null,\n";
    out += " \"explanation\": {";
    if (explanation.reason == engine::NoPairingReason::TooFewPlayers) {
        // The other members are still written after the reason, so a reader finds the same keys in
        // both cases.
        out += "\"reason\": \"tooFewPlayers\"";
        out += kIndent;
    }
    out += "\"byePlayerRef\": ";
    out += explanation.byePlayerRef ? QByteArray::number(*explanation.byePlayerRef) : "null";
    out += kIndent;
    out += "\"blockingPlayerRefs\": " + refList(explanation.blockingPlayerRefs);
    out += kIndent;
    out += "\"closedGroups\": [";
    for (std::size_t g = 0; g < explanation.closedGroups.size(); ++g) {
        out += (g == 0 ? "" : ", ") + refList(explanation.closedGroups[g]);
    }
    out += ']';
    out += kIndent;
    out += "\"pairableWith\": [";
    const char* separator = "";
    for (const engine::PairingAlternative& alternative : explanation.pairableWith) {
        out += separator;
        if (const auto* other = std::get_if<engine::PairingSystem>(&alternative)) {
            out += "{\"system\": \"" + englishSystemName(*other).toUtf8() + "\"}";
        } else {
            out += "{\"byePlayerRef\": " +
                   QByteArray::number(std::get<engine::OtherByePlayer>(alternative).tourPlayerRef) +
                   '}';
        }
        separator = ", ";
    }
    // Closes the array and "explanation". The outer object stays open for "tournamentRef" and is
    // closed last.
    out += "]}";
    if (tournamentRef) {
        out += ",\n \"tournamentRef\": " + QByteArray::number(*tournamentRef);
    }
    out += "}\n";
    return out;
}

} // namespace zestawak::report
