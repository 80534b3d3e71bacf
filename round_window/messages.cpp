/*
 * Builds the Polish sentences that need a value put into them: names for a screen reader,
 * questions and status lines. The functions share no state and can be called in any order; each
 * returns a new QString made from its arguments alone. Sentences with several texts fill them in
 * one arg() call, which replaces the markers in a single pass, so a "%2" inside a path or a
 * tournament's name stays as it is. System names, repeats, runs and counted tables are worded by
 * the report and echo helpers and only set in place here.
 */
#include "messages.h"

#include "echo/counted.h"
#include "report/system_comparison.h"
#include "report/system_names.h"

namespace zestawak::round_window {

QString whyNotCellName(const QString& systemHeading) {
    return systemHeading + QStringLiteral(", dlaczego nie");
}

QString systemPageName(const QString& system) {
    return QStringLiteral("System ") + system;
}

QString systemStateName(const QString& system) {
    return QStringLiteral("Stan: system ") + system;
}

QString whyViewName(const QString& system) {
    return QStringLiteral("Dlaczego ta para: system ") + system;
}

QString alternativeButtonName(const QString& caption) {
    return QStringLiteral("Podgląd: ") + caption;
}

// Tests whether a number is there, not its value: 5 gives "runda 5", and a 0 would still be
// printed as "runda 0". Only an empty optional gives the unnumbered text.
QString roundHeadingText(std::optional<std::int32_t> roundNumber) {
    return roundNumber ? QStringLiteral("runda %1").arg(*roundNumber)
                       : QStringLiteral("runda bez numeru");
}

QString printPreviewTitle(const QString& document) {
    return QStringLiteral("Podgląd wydruku — ") + document;
}

QString sentToPrinterLine(const QString& pages) {
    return QStringLiteral("Wysłano do druku: %1.").arg(pages);
}

QString unknownSuffixLine(const QString& path, const QString& suffixes) {
    return QStringLiteral("Nic nie zapisano: plik %1 nie kończy się na %2, więc nie wiadomo, w "
                          "jakim układzie go zapisać.")
        .arg(path, suffixes);
}

QString notSavedInLine(const QString& path, const QString& problem) {
    return QStringLiteral("Nic nie zapisano w %1: %2.").arg(path, problem);
}

QString replaceFileQuestion(const QString& path) {
    return QStringLiteral("Plik %1 już istnieje. Zastąpić go?").arg(path);
}

QString fileKeptLine(const QString& path) {
    return QStringLiteral("Nic nie zapisano; plik %1 został, jaki był.").arg(path);
}

QString saveFailedLine(const QString& path, const QString& why) {
    return QStringLiteral("Nie udało się zapisać pliku %1: %2.").arg(path, why);
}

// The brackets belong to the second pattern, so empty `pages` leaves no "()" behind.
QString savedLine(const QString& path, const QString& pages) {
    return pages.isEmpty() ? QStringLiteral("Zapisano w pliku %1.").arg(path)
                           : QStringLiteral("Zapisano w pliku %1 (%2).").arg(path, pages);
}

QString protocolSavedLine(const QString& path) {
    return QStringLiteral("Zapisano protokół rundy w pliku %1.").arg(path);
}

// Starts with a space because callers append it straight to a finished sentence. "brak miejsca"
// becomes " Uwaga: brak miejsca.", and a warning that already ends with a full stop gets no second
// one. An empty warning would still give the prefix and a full stop, so callers check for that
// first.
QString warningSentence(const QString& warning) {
    QString text = QStringLiteral(" Uwaga: ") + warning;
    if (!text.endsWith(QLatin1Char('.'))) {
        text += QLatin1Char('.');
    }
    return text;
}

QString writeQuestion(engine::PairingSystem system, const QString& tournament, const QString& round,
                      const engine::PairingFigures& figures, const report::Roster& players) {
    QString question =
        QStringLiteral("Zapisać w bazie rozstawienie systemem %1?\n\nTurniej: %2\nRunda: %3\n%4")
            .arg(report::polishSystemName(system), tournament, round,
                 report::repeatsSentence(figures));
    // Unlike the repeats, which are in the pattern above, runs get a line only when there are
    // some; otherwise the question would end in an empty line.
    if (const QString runs = report::runsSentence(figures, players); !runs.isEmpty()) {
        question += QLatin1Char('\n') + runs;
    }
    return question;
}

// Made of three parts that rely on each other's edges: the first ends with a full stop,
// warningSentence() brings its own leading space and closing full stop, and the last part starts
// with a space.
QString writtenUnjournalledMessage(const QString& seeded, engine::PairingSystem system,
                                   const QString& warning) {
    return QStringLiteral("%1 (system %2).").arg(seeded, report::polishSystemName(system)) +
           warningSentence(warning) + QStringLiteral(" Tego rozstawienia nie da się cofnąć.");
}

// The tab named in the text is the one captioned by kUndoTabCaption, without its '&'; the two must
// be changed together.
QString undoQuestion(const QString& preview, const QString& tournament, const QString& round) {
    return QStringLiteral("Cofnąć ostatnie rozstawienie?\n\n%1\n\nTurniej: %2\nRunda: %3\n"
                          "Po cofnięciu runda wygląda jak w zakładce „Po cofnięciu”.")
        .arg(preview, tournament, round);
}

// Quotes the undo button by the words of kUndoButton.name, so renaming the button means changing
// this sentence too.
QString writtenMessage(const QString& seeded, engine::PairingSystem system,
                       const QString& tournament, const QString& round,
                       const engine::PairingFigures& figures) {
    return QStringLiteral("%1 (system %2). Zapisano w bazie: turniej „%3”, runda %4, %5. Aby je "
                          "cofnąć, proszę nacisnąć „Cofnij ostatnie rozstawienie”.")
        .arg(seeded, report::polishSystemName(system), tournament, round,
             report::repeatsSentence(figures));
}

// The count is cast because counted() is given a signed 64-bit number; it returns the number with
// its noun. With no repeats a fixed phrase is used instead of asking repeatsPhrase() to word a
// zero.
QString previewLine(std::size_t tables, const engine::PairingFigures& figures) {
    return QStringLiteral("Podgląd: %1, %2; nic nie zapisano.")
        .arg(QString::fromStdString(
                 echo::counted(static_cast<std::int64_t>(tables), echo::CountedNoun::Table)),
             figures.repeats.empty() ? QStringLiteral("bez powtórek")
                                     : report::repeatsPhrase(figures.repeats.size()));
}

QString notAStartNumberMessage(const QString& typed) {
    return QStringLiteral("„%1” nie jest numerem startowym; proszę wpisać numery (liczby od 1) "
                          "oddzielone spacją albo przecinkiem.")
        .arg(typed);
}

QString startNumberTwiceMessage(std::int32_t startNr) {
    return QStringLiteral("Numer %1 jest na tej liście dwa razy; proszę zostawić go raz.")
        .arg(startNr);
}

QString unknownStartNumberMessage(std::int32_t startNr) {
    return QStringLiteral("W turnieju nie ma gracza o numerze startowym %1; proszę poprawić numer.")
        .arg(startNr);
}

QString notARoundMessage(const QString& typed) {
    return QStringLiteral("„%1” nie jest numerem rundy; proszę wpisać liczbę od 1 albo zostawić "
                          "puste pole (lista obowiązuje w każdej rundzie).")
        .arg(typed);
}

QString notATableMessage(const QString& typed) {
    return QStringLiteral("„%1” nie jest numerem stołu; proszę wpisać liczbę od 1.").arg(typed);
}

// Chained arg() calls do no harm here: the first value is a number, so it cannot bring in a marker
// that the second call would fill. For row 3 and player 12 the text names "nr 12" and "wierszu 3".
QString fixedTwiceMessage(std::int32_t startNr, int otherRow) {
    return QStringLiteral("Gracz nr %1 ma już stały stół w wierszu %2; proszę zostawić jeden.")
        .arg(startNr)
        .arg(otherRow);
}

// The damage text is joined on, not passed through arg(), so percent signs in it are kept. The
// „Nie” in the last sentence is the answer kNoAnswer puts on the button.
QString damagedWishesQuestion(const QString& damage) {
    return damage + QStringLiteral("\n\nZacząć od pustych list unikania i stałych stołów? Zapis "
                                   "zastąpi wtedy ten plik i to, co w nim jest, przepadnie. "
                                   "„Nie” zostawia plik do poprawienia.");
}

QString wishesFileChangedQuestion(const QString& path) {
    return QStringLiteral("Plik %1 zmienił się, odkąd to okno go wczytało (może w wierszu "
                          "poleceń). Zastąpić go tym, co jest w oknie?")
        .arg(path);
}

} // namespace zestawak::round_window
