/*
 * Builds the Polish sentences the referee reads about output files, avoid lists, rounds that
 * cannot be paired and the reasons behind a pairing. Apart from the path checks, which ask the
 * file system, the functions only word what the caller has already decided: they compare no
 * players and look nothing up. Nothing is kept between calls. Names, rounds and captions arrive as
 * finished text, while counts and signed values go through small helpers that give them their
 * Polish form.
 */
#include "messages.h"

#include "engine/messages.h"

#include <QStringList>

namespace zestawak::report {

// The checks run from the general to the particular and the first that fails gives the answer, so
// each later one may rely on the earlier: the folder exists before it is asked whether it is a
// folder, and is one before its write permission matters.
QString pathProblem(const QFileInfo& target, const QString& folderShown) {
    if (target.isDir()) {
        return QStringLiteral("to jest folder, nie plik");
    }
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists()) {
        return QStringLiteral("nie ma folderu %1").arg(folderShown);
    }
    if (!folder.isDir()) {
        return QStringLiteral("%1 nie jest folderem").arg(folderShown);
    }
    // A file is written beside its target and renamed over it: the folder must take a file.
    if (!folder.isWritable()) {
        return QStringLiteral("brak prawa zapisu w folderze %1").arg(folderShown);
    }
    // A file that does not exist yet also counts as not writable, so without exists() every new
    // file would be refused here.
    if (target.exists() && !target.isWritable()) {
        return QStringLiteral("tego pliku nie można zastąpić");
    }
    return {};
}

QString writeFailure(const QFileInfo& target, const QString& folderShown,
                     QFileDevice::FileError error) {
    // The path is examined again after the failure, and what it shows wins over the error code
    // because it names the obstacle more exactly. The codes below are reached only when the path
    // looks fine.
    if (QString problem = pathProblem(target, folderShown); !problem.isEmpty()) {
        return problem;
    }
    if (error == QFileDevice::PermissionsError) {
        return QStringLiteral("brak prawa zapisu w folderze %1").arg(folderShown);
    }
    if (error == QFileDevice::OpenError) {
        return QStringLiteral("nie da się go otworzyć do zapisu");
    }
    // Every remaining error code ends here, which is why the full disk is offered only as a
    // possibility.
    return QStringLiteral("zapis się nie powiódł (może brak miejsca na dysku)");
}

QString engineFolderTargetMessage(const QString& folder) {
    return QStringLiteral("to miejsce w folderze %1, w którym pracuje silnik bazy danych; "
                          "proszę zapisać plik w innym folderze")
        .arg(folder);
}

QString foreignFileTargetMessage(const QStringList& suffixes) {
    // Suffixes come without the dot, so "html" and "csv" are shown as ".html, .csv".
    QStringList dotted;
    for (const QString& suffix : suffixes) {
        dotted << QLatin1Char('.') + suffix;
    }
    return QStringLiteral("ten plik już jest, a jego nazwa nie kończy się na %1, więc może "
                          "należeć do innego programu i nie zostanie zastąpiony. Proszę podać "
                          "inną nazwę pliku")
        .arg(dotted.join(QStringLiteral(", ")));
}

QString printedAtPhrase(const QString& when) {
    return QStringLiteral("wydrukowano %1").arg(when);
}

QString unlistedPlayerLabel(std::int32_t ref) {
    return QStringLiteral("gracz %1 spoza listy").arg(ref);
}

QString avoidListsInForceMessage(int binding) {
    return QStringLiteral("Listy unikania w tej rundzie: %1; gracze jednej listy nie grają ze "
                          "sobą (system Duńczyk tylko oznacza taką parę).")
        .arg(binding);
}

QString fixedTableLeftOutMessage(const QString& player, std::int32_t tableNr,
                                 engine::FixedTableProblem problem) {
    QString why;
    // Each reason is a clause without capital or full stop, because it is set after "bo" in the
    // sentence below. A new FixedTableProblem value needs its own case, or the sentence would give
    // no reason.
    switch (problem) {
    case engine::FixedTableProblem::NotInRound:
        why = QStringLiteral("gracz nie gra w tej rundzie");
        break;
    case engine::FixedTableProblem::ByePlayer:
        why = QStringLiteral("gracz pauzuje, a pauza ma swój stół po parach");
        break;
    case engine::FixedTableProblem::BeyondTables:
        why = QStringLiteral("runda nie ma takiego stołu");
        break;
    case engine::FixedTableProblem::AlreadyMoved:
        why = QStringLiteral("tę grę (albo grę przy tym stole) przeniósł już inny stały stół");
        break;
    }
    return QStringLiteral("Stały stół pominięty w tej rundzie: %1 przy stole %2, bo %3.")
        .arg(player)
        .arg(tableNr)
        .arg(why);
}

QString blockingAvoidListsMessage(const QStringList& blocking, const QString& alternative) {
    // The lists are joined with semicolons because the text of one list already has commas between
    // its players.
    return QStringLiteral("Rozstawienia nie dopuszczają listy unikania: %1. Bez nich runda się "
                          "rozstawia: %2")
        .arg(blocking.join(QStringLiteral("; ")), alternative);
}

QString avoidedPairMark(const QString& list) {
    return QStringLiteral("para z listy unikania: %1").arg(list);
}

QString noPairingHeadMessage(const QString& systemCaption) {
    return QString::fromUtf8(engine::kNoPairingMessage) +
           QStringLiteral(" (%1).").arg(systemCaption);
}

QString tooFewPlayersMessage(std::size_t activePlayers) {
    return QStringLiteral("Runda wymaga co najmniej dwóch aktywnych graczy, a w turnieju jest "
                          "ich %1. Proszę dodać graczy albo przywrócić nieaktywnych w programie "
                          "turniejowym.")
        .arg(activePlayers);
}

QString explainedByeMessage(const QString& player, bool chosen) {
    // The parentheses make arg() apply to whichever sentence was chosen; without them it would
    // bind to the second one alone and the first would show a bare %1.
    return (chosen ? QStringLiteral("Pauzuje gracz %1 (tak wskazano opcją --bye).")
                   : QStringLiteral("Pauzuje gracz %1 (najmniej pauz, najniżej w tabeli)."))
        .arg(player);
}

QString needOneBlockingMessage(std::size_t lines, const QString& player) {
    return QStringLiteral("Każdy z %1 wierszy wyżej potrzebuje więc partii z %2, a w jednej "
                          "rundzie gra się tylko jedną partię.")
        .arg(lines)
        .arg(player);
}

QString needFewBlockingMessage(std::size_t lines, const QString& players, std::size_t count) {
    return QStringLiteral("Każdy z %1 wierszy wyżej potrzebuje więc partii z kimś spośród "
                          "graczy %2, a jest ich tylko %3.")
        .arg(lines)
        .arg(players)
        .arg(count);
}

QString systemAlternative(const QString& systemCaption, bool allowsRematches) {
    return (allowsRematches ? QStringLiteral("system %1 (dopuszcza powtórzenie pary)")
                            : QStringLiteral("system %1"))
        .arg(systemCaption);
}

QString byeAlternative(const QString& player) {
    return QStringLiteral("pauza dla gracza %1").arg(player);
}

namespace {

// "1 osoba", "3 osoby", "5 osób", "22 osoby".
QString people(std::int32_t count) {
    // Holds the last two digits, not the tens digit: 112 gives 12. The teens 12 to 14 take "osób"
    // although they end in 2 to 4, so 22 is "22 osoby" but 12 and 112 are "osób".
    const std::int32_t tens = count % 100;
    const std::int32_t ones = count % 10;
    // Compares the whole count, not its last digit: 21 and 101 take "osób".
    if (count == 1) {
        return QStringLiteral("1 osoba");
    }
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) {
        return QStringLiteral("%1 osoby").arg(count);
    }
    return QStringLiteral("%1 osób").arg(count);
}

// Balances and runs as the referee reads them: "+2", "0", "−1".
QString signedNumber(std::int32_t value) {
    if (value > 0) {
        return QStringLiteral("+%1").arg(value);
    }
    if (value < 0) {
        // The sign is the typographic minus U+2212, so the value is negated first to keep arg()
        // from adding a hyphen of its own.
        return QStringLiteral("\u2212%1").arg(-value);
    }
    return QStringLiteral("0");
}

// The genitive, as whyPassedOverNoCompletion() needs it. whyPartner() needs the accusative and
// carries its own words.
QString rest(bool inGroup) {
    return inGroup ? QStringLiteral("reszty grupy") : QStringLiteral("reszty");
}

} // namespace

QString whyHeading(const QString& systemCaption) {
    return QStringLiteral("Dlaczego te pary \u2014 system %1").arg(systemCaption);
}

QString whyTableHeading(std::int32_t tableNr, const QString& seeker, const QString& partner) {
    // The number goes in first, then both names in one call. A multi-argument arg() fills its
    // places in a single pass, so a percent sign and digit inside one name are not taken for the
    // place of the other.
    return QStringLiteral("Stół %1: %2 \u2013 %3").arg(tableNr).arg(seeker, partner);
}

QString whyOwnGroup(const QString& first, const QString& last, std::int32_t size) {
    return QStringLiteral("Grupa punktowa: od %1 do %2 (%3).").arg(first, last, people(size));
}

QString whyWidenedGroup(const QString& first, const QString& last, std::int32_t ownSize,
                        std::int32_t size) {
    // ownSize is the group before widening and size the group after it: 4 and 6 read "(4 osoby)"
    // and "(razem 6 osób)".
    return QStringLiteral("Grupa punktowa od %1 (%2) nie dała się rozstawić sama bez powtórki; "
                          "poszerzono ją o kolejne osoby do %3 (razem %4).")
        .arg(first, people(ownSize), last, people(size));
}

QString whyMergedGroup(const QString& first, const QString& last, std::int32_t ownSize,
                       std::int32_t size) {
    // %1 stands twice and arg() fills both, so the first player is passed once.
    return QStringLiteral("Grup poniżej grupy punktowej od %1 (%2) nie dało się rozstawić bez "
                          "powtórki; rozstawiono razem wszystkich od %1 do %3 (%4).")
        .arg(first, people(ownSize), last, people(size));
}

QString whySeeker(const QString& seeker, bool inGroup) {
    // Within a group the seekers may follow an order other than the standings, so only the wording
    // without a group may speak of the highest place in the table.
    return inGroup ? QStringLiteral("Szuka pary: %1 \u2014 pierwszy numer bez pary w kolejności "
                                    "szukających tej grupy.")
                         .arg(seeker)
                   : QStringLiteral("Szuka pary: %1 \u2014 najwyżej w tabeli spośród numerów "
                                    "bez pary.")
                         .arg(seeker);
}

QString whyPassedOverMet(const QString& candidate, const QString& seeker, const QString& rounds) {
    return QStringLiteral("Pominięto %1: ma już za sobą partię z %2 (%3).")
        .arg(candidate, seeker, rounds);
}

QString whyPassedOverAvoidList(const QString& candidate, const QString& seeker,
                               const QString& list) {
    // The list fills %2 and the seeker %3, unlike the parameter order; swapping them would name
    // the list as a player.
    return QStringLiteral("Pominięto %1: lista unikania %2 nie pozwala na parę z %3.")
        .arg(candidate, list, seeker);
}

QString whyPassedOverNoCompletion(const QString& candidate, const QString& seeker, bool inGroup) {
    return QStringLiteral("Pominięto %1: po parze z %2 %3 nie dałoby się rozstawić bez powtórki.")
        .arg(candidate, seeker, rest(inGroup));
}

QString whyPartner(const QString& partner, const QString& seeker, bool inGroup) {
    return QStringLiteral("Para: %1 \u2014 następny numer w kolejności %2; nie ma za sobą "
                          "partii z %3, a %4 da się potem rozstawić.")
        .arg(partner, inGroup ? QStringLiteral("kandydatów tej grupy") : QStringLiteral("tabeli"),
             seeker, inGroup ? QStringLiteral("resztę grupy") : QStringLiteral("resztę"));
}

QString whyDanishPlaces(const QString& seeker, std::int32_t seekerPlace, const QString& partner,
                        std::int32_t partnerPlace) {
    // Places are turned into text first because the multi-argument arg() takes only strings.
    return QStringLiteral("Miejsca w tabeli: %1 (%2) i %3 (%4) \u2014 dwa najwyższe miejsca "
                          "bez pary, z pominięciem pauzy.")
        .arg(QString::number(seekerPlace), seeker, QString::number(partnerPlace), partner);
}

QString whyDanishRepeat(const QString& seeker, const QString& partner, const QString& rounds) {
    return QStringLiteral("Powtórka: %1 ma już za sobą partię z %2 (%3); system Duńczyk na nią "
                          "pozwala.")
        .arg(seeker, partner, rounds);
}

QString whyStartByBalance(const QString& starter, std::int32_t starterBalance,
                          const QString& second, std::int32_t secondBalance) {
    // Both balances come before the second player's name: -1 against 2 reads "(−1 wobec +2 u
    // ...)". The caller must pass the player with the smaller balance as starter, since nothing is
    // compared here.
    return QStringLiteral("Zaczyna %1: mniejszy bilans rozpoczęć (%2 wobec %3 u %4).")
        .arg(starter, signedNumber(starterBalance), signedNumber(secondBalance), second);
}

QString whyStartByStreak(const QString& starter, std::int32_t balance, std::int32_t starterStreak,
                         const QString& second, std::int32_t secondStreak) {
    // One balance is enough because this sentence is for equal balances; the streaks are what
    // differ.
    return QStringLiteral("Zaczyna %1: bilanse rozpoczęć równe (%2), niższa seria (%3 wobec %4 "
                          "u %5).")
        .arg(starter, signedNumber(balance), signedNumber(starterStreak),
             signedNumber(secondStreak), second);
}

QString whyStartByCounter(const QString& starter, std::int32_t balance, std::int32_t streak,
                          std::int32_t counter) {
    // Parity picks both the adjective and the role: counter 4 is even and the seeker starts,
    // counter 5 is odd and the partner starts. The starter passed in must follow the same rule, or
    // the sentence contradicts itself.
    return QStringLiteral("Zaczyna %1: bilanse (%2) i serie (%3) równe; licznik par remisowych "
                          "%4 jest %5, więc zaczyna numer %6.")
        .arg(starter, signedNumber(balance), signedNumber(streak), QString::number(counter),
             counter % 2 == 0 ? QStringLiteral("parzysty") : QStringLiteral("nieparzysty"),
             counter % 2 == 0 ? QStringLiteral("szukający pary")
                              : QStringLiteral("dobrany do pary"));
}

QString whyByeByRule(const QString& player, std::int32_t byes, std::int32_t withFewest,
                     std::int32_t place) {
    // With a single candidate the standings decided nothing, so the place is only mentioned.
    // Otherwise withFewest counts this player too, and being 2 or more after "spośród" it takes
    // "osób" whatever the number, without people().
    if (withFewest == 1) {
        return QStringLiteral("Pauza: %1 \u2014 jako jedyna osoba ma najmniej pauz dotąd (%2); "
                              "miejsce w tabeli %3.")
            .arg(player)
            .arg(byes)
            .arg(place);
    }
    return QStringLiteral("Pauza: %1 \u2014 najmniej pauz dotąd (%2), a spośród %3 osób z tą "
                          "liczbą najniżej w tabeli (miejsce %4).")
        .arg(player)
        .arg(byes)
        .arg(withFewest)
        .arg(place);
}

QString whyByeChosen(const QString& player) {
    return QStringLiteral("Pauza: %1 \u2014 wybrany przez sędziego.").arg(player);
}

// Needs at least one round, as takeLast() must find an element.
QString whyRounds(const std::vector<std::int32_t>& roundNumbers) {
    QStringList numbers;
    for (std::int32_t n : roundNumbers) {
        numbers << QString::number(n);
    }
    if (numbers.size() == 1) {
        return QStringLiteral("runda %1").arg(numbers.front());
    }
    // Taking the last number out leaves the others for the commas: 1, 2, 4 becomes "rundy 1, 2 i
    // 4", and 2, 4 becomes "rundy 2 i 4".
    const QString last = numbers.takeLast();
    return QStringLiteral("rundy %1 i %2").arg(numbers.join(QStringLiteral(", ")), last);
}

} // namespace zestawak::report
