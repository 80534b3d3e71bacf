/*
 * Explains to the user why a round could not be paired, as Polish text or as JSON. Both forms
 * follow the engine's explanation: the bye, the closed groups, the blocking players and the
 * alternatives that would work. The text speaks in start numbers and offers complete commands to
 * run, while the JSON gives the engine's player refs. Players in a closed group can meet only one
 * another and the blocking players, and the wording of the text rests on that.
 */
#include "no_pairing_report.h"

#include "engine/meetings.h"
#include "system_names.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

namespace zestawak::cli {

namespace {

// An argument as a shell reads it back.
QString shellWord(const QString& word) {
    // Anything outside this set is quoted, Polish letters and the empty word included.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=+-]+$"));
    if (plain.match(word).hasMatch()) {
        return word;
    }
    QString quoted = word;
    // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped quote
    // added and the quoting opened again: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The changed options come first, then the kept ones. The command goes in as it is; only the
// arguments are quoted. The kept arguments should not hold an option that is passed as changed, or
// it would appear twice.
QString commandLine(const CommandToRepeat& repeat, const QStringList& changed) {
    QStringList words{repeat.command};
    for (const QString& argument : changed + repeat.keptArguments) {
        words << shellWord(argument);
    }
    return words.join(QLatin1Char(' '));
}

// Translates player refs into the start numbers users know. It covers the players in the round's
// standings, and of() throws std::out_of_range for another ref, so the explanation must belong to
// the same round.
class StartNumbers {
public:
    explicit StartNumbers(const engine::RoundState& round) {
        for (const engine::TourPlayer& player : round.standings) {
            startNrOf_.emplace(player.tourPlayerRef, player.startNr);
        }
    }
    std::int32_t of(std::int32_t ref) const { return startNrOf_.at(ref); }
    QString list(const std::vector<std::int32_t>& refs) const {
        QStringList numbers;
        for (std::int32_t ref : refs) {
            numbers << QString::number(of(ref));
        }
        return numbers.join(QStringLiteral(", "));
    }

private:
    std::map<std::int32_t, std::int32_t> startNrOf_;
};

// "graczem nr 3" or "graczami nr 3, 4", after "z" or "poza".
QString blockingPlayers(const std::vector<std::int32_t>& refs, const StartNumbers& numbers) {
    return (refs.size() == 1 ? QStringLiteral("graczem nr ") : QStringLiteral("graczami nr ")) +
           numbers.list(refs);
}

// One closed group in words; exits are the blocking players some player of it has not met.
QString groupLine(const std::vector<std::int32_t>& group, bool isTheRest,
                  const std::vector<std::int32_t>& exits, const StartNumbers& numbers) {
    const QString blocking = exits.empty() ? QString() : blockingPlayers(exits, numbers);
    if (group.size() == 1) {
        // A group of one has no one left inside it, so the sentence speaks of whom the player has
        // met. With start number 5 and exits 3 and 4 it reads "Gracz nr 5 grał już ze wszystkimi
        // poza graczami nr 3, 4."
        return blocking.isEmpty()
                   ? QStringLiteral("Gracz nr %1 grał już ze wszystkimi pozostałymi graczami.")
                         .arg(numbers.of(group.front()))
                   : QStringLiteral("Gracz nr %1 grał już ze wszystkimi poza %2.")
                         .arg(numbers.of(group.front()))
                         .arg(blocking);
    }
    const QString others = blocking.isEmpty() ? QString() : QStringLiteral(" i z ") + blocking;
    // The remaining players are counted, not listed, to keep the line short.
    if (isTheRest) {
        return QStringLiteral("Pozostali gracze (%1) mogą grać już tylko między sobą%2, a jest "
                              "ich nieparzyście wielu.")
            .arg(group.size())
            .arg(others);
    }
    return QStringLiteral("Gracze nr %1 (%2) mogą grać już tylko między sobą%3, a jest ich "
                          "nieparzyście wielu.")
        .arg(numbers.list(group))
        .arg(group.size())
        .arg(others);
}

// Keeps a blocking player as soon as one member of the group has not met them, so an exit need not
// be open to the whole group. The result follows the order of blocking. Meetings are looked up by
// a player's index in the round, hence the translation from refs.
std::vector<std::int32_t> exitsOf(const std::vector<std::int32_t>& group,
                                  const std::vector<std::int32_t>& blocking,
                                  const engine::RoundState& round) {
    const engine::Meetings meetings(round);
    const auto byRef = engine::indexByRef(round);
    std::vector<std::int32_t> exits;
    for (std::int32_t b : blocking) {
        if (std::any_of(group.begin(), group.end(), [&](std::int32_t member) {
                return !meetings.havePlayed(byRef.at(member), byRef.at(b));
            })) {
            exits.push_back(b);
        }
    }
    return exits;
}

} // namespace

QByteArray noPairingText(engine::PairingSystem system, const engine::RoundState& round,
                         const engine::NoPairingExplanation& explanation,
                         const CommandToRepeat& repeat) {
    QString out = QStringLiteral("Nie udało się znaleźć rozstawienia wskazanym systemem (%1).\n")
                      .arg(polishSystemName(system));
    // Too few players leaves no groups to describe, so the text ends here with its own advice.
    if (explanation.reason == engine::NoPairingReason::TooFewPlayers) {
        out += QStringLiteral(
                   "Runda wymaga co najmniej dwóch aktywnych graczy, a w turnieju "
                   "jest ich %1. Proszę dodać graczy albo przywrócić nieaktywnych w programie "
                   "turniejowym.\n")
                   .arg(round.standings.size());
        return out.toUtf8();
    }
    const StartNumbers numbers(round);
    if (explanation.byePlayerRef) {
        const QString line =
            round.chosenByeRef
                ? QStringLiteral("Pauzuje gracz nr %1 (wskazany przez --bye).\n")
                : QStringLiteral("Pauzuje gracz nr %1 (najmniej pauz, najniżej w tabeli).\n");
        out += line.arg(numbers.of(*explanation.byePlayerRef));
    }
    // Counts the players the explanation names. When that equals the number to pair, the last
    // group can be described as the rest.
    std::size_t grouped = explanation.blockingPlayerRefs.size();
    for (const auto& group : explanation.closedGroups) {
        grouped += group.size();
    }
    const std::size_t toPair = round.standings.size() - (explanation.byePlayerRef ? 1 : 0);
    // With ten players, no bye, one blocking player and groups of 1, 1 and 7, grouped is 1 + 9 =
    // 10 and equals toPair, so the third group is called the remaining players (7). A first group
    // or one of up to three players is listed by number.
    for (std::size_t g = 0; g < explanation.closedGroups.size(); ++g) {
        // The last group holds everyone not named above when nobody stands outside the groups.
        const bool isTheRest = g + 1 == explanation.closedGroups.size() && g > 0 &&
                               grouped == toPair && explanation.closedGroups[g].size() > 3;
        const auto& group = explanation.closedGroups[g];
        out += groupLine(group, isTheRest, exitsOf(group, explanation.blockingPlayerRefs, round),
                         numbers) +
               '\n';
    }
    // Without blocking players one odd closed group is proof enough: pairing inside it leaves
    // someone over who has no opponent elsewhere.
    if (explanation.blockingPlayerRefs.empty()) {
        out += QStringLiteral("Grupa o nieparzystej liczbie graczy zawsze zostawia kogoś bez "
                              "przeciwnika: tej rundy nie da się rozstawić bez powtórzenia "
                              "pary.\n");
    } else {
        // With blocking players the proof is by counting. Each odd group leaves at least one
        // player who needs a blocking player as opponent, and there are fewer of those than
        // groups: three groups and one blocking player leave two without a game.
        const auto& blocking = explanation.blockingPlayerRefs;
        const QString who =
            blocking.size() == 1
                ? QStringLiteral("z graczem nr %1, a ten zagra tylko z jednym z nich")
                      .arg(numbers.list(blocking))
                : QStringLiteral("z którymś z graczy nr %1, a jest ich tylko %2")
                      .arg(numbers.list(blocking))
                      .arg(blocking.size());
        out += QStringLiteral("W każdej z %1 grup ktoś zostaje bez pary i może zagrać najwyżej "
                              "%2: tej rundy nie da się rozstawić bez powtórzenia pary.\n")
                   .arg(explanation.closedGroups.size())
                   .arg(who);
    }

    // No alternatives means no commands to suggest, so the text closes here.
    if (explanation.pairableWith.empty()) {
        out += QStringLiteral("Żaden inny system ani inna pauza nie rozstawi tej rundy.\n");
        return out.toUtf8();
    }
    out += QStringLiteral("Co zrobić:\n");
    for (const engine::PairingAlternative& alternative : explanation.pairableWith) {
        if (const auto* other = std::get_if<engine::PairingSystem>(&alternative)) {
            // A system that may repeat a pair is marked as such, since avoiding repeats is what
            // made this round impossible.
            const QString what = engine::describe(*other).allowsRematches
                                     ? QStringLiteral("system %1 (dopuszcza powtórzenie pary)")
                                     : QStringLiteral("system %1");
            // Both texts go in through one arg call, so a %1 inside a kept argument is not taken
            // for a place marker.
            out += QStringLiteral("  %1: %2\n")
                       .arg(what.arg(polishSystemName(*other)),
                            commandLine(repeat,
                                        {QStringLiteral("--system"), englishSystemName(*other)}));
        } else {
            // The --bye option is given a start number here, not the ref held by the alternative.
            const std::int32_t startNr =
                numbers.of(std::get<engine::OtherByePlayer>(alternative).tourPlayerRef);
            // The command line is inserted last, after the number, so that nothing in it is
            // replaced by a later arg call. The current system is repeated beside the new bye.
            out +=
                QStringLiteral("  pauza dla gracza nr %1: %2\n")
                    .arg(startNr)
                    .arg(commandLine(repeat, {QStringLiteral("--system"), englishSystemName(system),
                                              QStringLiteral("--bye"), QString::number(startNr)}));
        }
    }
    return out.toUtf8();
}

// Assembled as text, so the keys keep the order written here, where QJsonObject would sort them.
// System names are inserted without escaping and must not need any. The "reason" key appears only
// for too few players; byePlayerRef is null when there is no bye.
QByteArray noPairingJson(engine::PairingSystem system,
                         const engine::NoPairingExplanation& explanation) {
    auto refList = [](const std::vector<std::int32_t>& refs) {
        QByteArray list = "[";
        for (std::size_t i = 0; i < refs.size(); ++i) {
            list += (i == 0 ? "" : ", ") + QByteArray::number(refs[i]);
        }
        return list + ']';
    };
    // Ends one member and lines the next up under the first key inside "explanation".
    constexpr const char* kIndent = ",\n                 ";
    QByteArray out =
        "{\"system\": \"" + englishSystemName(system).toUtf8() + "\", \"pairing\": null,\n";
    out += " \"explanation\": {";
    if (explanation.reason == engine::NoPairingReason::TooFewPlayers) {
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
    // An alternative is told apart by its key: {"system": ...} for another system,
    // {"byePlayerRef": ...} for another bye.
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
    // Closes pairableWith, then the explanation, then the whole object.
    out += "]}}\n";
    return out;
}

} // namespace zestawak::cli
