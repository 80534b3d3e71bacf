#pragma once

// The round window's own texts (README: Messages); the seeding's and the store's come from their
// layers word for word.

#include "engine/pairing_figures.h"
#include "engine/pairing_system.h"
#include "report/pairing_layout.h"

#include <QString>
#include <cstdint>

namespace zestawak::round_window {

// On a line of its own after every refusal of a write: the refusal's text may not say so.
inline constexpr const char* kNothingWrittenLine = "Nic nie zostało zapisane.";

// The status line while the worker runs: what it does.
inline constexpr const char* kReadingTournamentsLine = "Czytam listę turniejów…";
inline constexpr const char* kCheckingConnectionLine = "Sprawdzam połączenie z bazą danych…";
inline constexpr const char* kPreviewingLine = "Czytam rundę i rozstawiam ją każdym systemem…";
inline constexpr const char* kWritingLine = "Zapisuję rozstawienie…";
inline constexpr const char* kCheckingUndoLine = "Sprawdzam, co cofnięcie przywróciłoby…";
inline constexpr const char* kUndoingLine = "Cofam rozstawienie…";
// Closed while the worker runs.
inline constexpr const char* kClosingAfterWorkLine =
    "Czekam na koniec pracy z bazą danych; okno zamknie się potem.";
// A worker's failure that is no exception of ours.
inline constexpr const char* kUnknownErrorMessage = "Nieznany błąd.";

// The tournament list could not be read: the failure's text stands in the window's place.
inline constexpr const char* kRefreshWhenMendedMessage =
    "Po poprawieniu proszę nacisnąć „Odśwież (F5)”.";
inline constexpr const char* kNoTournamentListLine =
    "Nie udało się wczytać listy turniejów; dlaczego i co zrobić, mówi tekst powyżej.";
inline constexpr const char* kNoTournamentsLine = "W bazie nie ma żadnego turnieju.";
// A round the manager has not numbered.
inline constexpr const char* kNoRoundNumberText = "(bez numeru)";

// The connection check: its button (the form's and the start-up error's) and its report's title.
inline constexpr const char* kCheckConnectionCaption = "Sprawdź połączen&ie";
inline constexpr const char* kConnectionCheckTitle = "Sprawdzenie połączenia";

// A question of a write or an undo answered no.
inline constexpr const char* kWriteDeclinedLine = "Nic nie zapisano.";
inline constexpr const char* kUndoDeclinedLine = "Nic nie zmieniono.";

// A write the journal could not keep: what was written, the journal's warning, no undo.
QString writtenUnjournalledMessage(const QString& seeded, engine::PairingSystem system,
                                   const QString& warning);
// "Cofnij" asks this after its preview: the preview's text, the tournament and the round.
QString undoQuestion(const QString& preview, const QString& tournament, const QString& round);

// The status line once every system's preview is shown.
inline constexpr const char* kAllPreviewedLine =
    "Podgląd rozstawienia wszystkimi systemami; nic nie zapisano.";

// " Uwaga: " and the journal's warning, ending as a sentence however its own text ends.
QString warningSentence(const QString& warning);

// "Zapisz to rozstawienie" asks this: the system, tournament and round, then every repeat (or
// "bez powtórek") and every run of three or more, each on a line.
QString writeQuestion(engine::PairingSystem system, const QString& tournament, const QString& round,
                      const engine::PairingFigures& figures, const report::Roster& players);

// The status line after a write: what was written, and how to take it back.
QString writtenMessage(const QString& seeded, engine::PairingSystem system,
                       const QString& tournament, const QString& round,
                       const engine::PairingFigures& figures);

// A system tab's line over its preview: "Podgląd: 12 stołów, 4 powtórki; nic nie zapisano."
QString previewLine(std::size_t tables, const engine::PairingFigures& figures);

// The "Dlaczego?" view under a system's table: before a table is chosen, and its heading.
inline constexpr const char* kWhyChooseTableMessage =
    "Dlaczego? Proszę wybrać stół w tabeli, żeby zobaczyć, dlaczego ta para i kto zaczyna.";
inline QString whyHeading(std::int32_t tableNr) {
    return QStringLiteral("Dlaczego? Stół %1").arg(tableNr);
}

// The dialog of avoid lists and fixed tables: what is wrong in a row the referee typed.
QString notAStartNumberMessage(const QString& typed);
QString startNumberTwiceMessage(std::int32_t startNr);
QString unknownStartNumberMessage(std::int32_t startNr);
inline constexpr const char* kTooFewOnAvoidListMessage =
    "Lista unikania potrzebuje co najmniej dwóch numerów startowych; proszę dopisać numer albo "
    "usunąć listę.";
QString notARoundMessage(const QString& typed);
QString notATableMessage(const QString& typed);
QString fixedTwiceMessage(std::int32_t startNr, int otherRow);
// Its reading, a damaged file found, a file changed while the dialog was open, the end.
inline constexpr const char* kReadingWishesLine = "Czytam listy unikania i stałe stoły…";
inline constexpr const char* kNoWishesFolderMessage =
    "Nie wiadomo, gdzie trzymać listy unikania i stałe stoły: brak folderu ustawień użytkownika. "
    "Proszę ustawić zmienną HOME (w Windows: APPDATA) i uruchomić program ponownie.";
QString damagedWishesQuestion(const QString& damage);
inline constexpr const char* kWishesLeftAsTheyAreLine =
    "Nic nie zmieniono: plik list unikania i stałych stołów został taki, jaki był.";
QString wishesFileChangedQuestion(const QString& path);
inline constexpr const char* kWishesSavedLine =
    "Zapisano listy unikania i stałe stoły; rozstawienia są liczone od nowa.";
inline constexpr const char* kWishesUnchangedLine =
    "Listy unikania i stałe stoły bez zmian; nic nie zapisano.";

} // namespace zestawak::round_window
