/*
 * Finds the tournament a referee means by a position, a name or nothing at all. chooseTournament
 * returns either a position in the list it was given or a problem with the candidates to show, and
 * tournamentChoiceProblem turns the latter into text. Both need the same list, since candidates
 * are indexes into it.
 */
#include "tournament_choice.h"

#include "command_line.h"
#include "messages.h"

#include <QStringList>

namespace zestawak::cli {

namespace {

// More than a screenful is no help in a refusal; 'turnieje' lists them all.
constexpr std::size_t kCandidatesShown = 10;

// Accepts ASCII digits only, so "-1" or "2a" is looked up as a name.
bool digitsOnly(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

template <class Matches>
std::vector<std::size_t> matching(const std::vector<store::TournamentItem>& tournaments,
                                  Matches matches) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < tournaments.size(); ++i) {
        if (matches(QString::fromStdString(tournaments[i].name))) {
            found.push_back(i);
        }
    }
    return found;
}

} // namespace

TournamentChoice chooseTournament(const std::vector<store::TournamentItem>& tournaments,
                                  const QString& selector) {
    if (selector.isEmpty()) {
        return tournaments.empty()
                   ? TournamentChoice{std::nullopt, QString::fromUtf8(kNoTournamentsProblem), {}}
                   : TournamentChoice{0, {}, {}};
    }
    // Digits are taken as a position counted from 0 and never tried as a name: with three
    // tournaments "2" is the last one and "3" is refused, even if one is called "3". A number too
    // large for the type clears ok and gets the same refusal.
    if (digitsOnly(selector)) {
        bool ok = false;
        const qulonglong position = selector.toULongLong(&ok);
        if (ok && position < tournaments.size()) {
            return TournamentChoice{static_cast<std::size_t>(position), {}, {}};
        }
        return TournamentChoice{std::nullopt, noTournamentAtMessage(echoedText(selector)), {}};
    }
    const QString folded = foldedName(selector);
    // Ordered from strictest to loosest, and the first stage with a match decides. With "Puchar"
    // and "Puchar Zimy" in the list, "Puchar" picks the first by its exact name, though as a
    // prefix it fits both.
    const std::vector<std::vector<std::size_t>> stages = {
        matching(tournaments, [&](const QString& name) { return name == selector; }),
        matching(tournaments, [&](const QString& name) { return foldedName(name) == folded; }),
        matching(tournaments,
                 [&](const QString& name) { return foldedName(name).startsWith(folded); }),
    };
    for (std::size_t stage = 0; stage < stages.size(); ++stage) {
        const std::vector<std::size_t>& found = stages[stage];
        if (found.size() == 1) {
            return TournamentChoice{found.front(), {}, {}};
        }
        if (found.size() > 1) {
            return TournamentChoice{std::nullopt,
                                    stage == 2 ? sharedPrefixMessage(echoedText(selector))
                                               : sharedNameMessage(echoedText(selector)),
                                    found};
        }
    }
    // Nothing matched, so every tournament becomes a candidate and the refusal can show what there
    // is to choose from.
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < tournaments.size(); ++i) {
        all.push_back(i);
    }
    return TournamentChoice{std::nullopt,
                            tournaments.empty()
                                ? noSuchTournamentInNoneMessage(echoedText(selector))
                                : noSuchTournamentMessage(echoedText(selector)),
                            all};
}

QString tournamentChoiceProblem(const std::vector<store::TournamentItem>& tournaments,
                                const TournamentChoice& choice) {
    QString text = choice.problem;
    for (std::size_t i = 0; i < choice.candidates.size(); ++i) {
        // Reached only when an eleventh candidate exists: ten are listed without the hint, twelve
        // as ten lines and the hint.
        if (i == kCandidatesShown) {
            text += "\n  " + QString::fromUtf8(kAllTournamentsHint);
            break;
        }
        const std::size_t position = choice.candidates[i];
        // The number shown is the position itself, so it can be typed back as the selector. It is
        // filled in before the name is appended, so a "%1" in a name stays as it is.
        text += QStringLiteral("\n  %1  ").arg(position) +
                echoedText(QString::fromStdString(tournaments[position].name));
    }
    return text;
}

} // namespace zestawak::cli
