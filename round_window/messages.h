#pragma once

// The round window's own texts (README: Messages); the seeding's and the store's come from their
// layers word for word.

#include "engine/pairing_figures.h"
#include "engine/pairing_system.h"
#include "report/pairing_layout.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace zestawak::round_window {

// The form. Its title names the window's boxes too.
inline constexpr const char* kRoundWindowTitle = "Zestawak — runda";
// A command's button: its caption (the letter after '&' is its key) and its name without the
// mark, which its action and a screen reader say.
struct ButtonTexts {
    const char* caption;
    const char* name;
};
// The protocol: its button's name, its printed document's and its PDF's title.
inline constexpr const char* kProtocolTitle = "Protokół rundy";
inline constexpr ButtonTexts kRefreshButton{"&Odśwież (F5)", "Odśwież"};
inline constexpr ButtonTexts kWriteButton{"&Zapisz to rozstawienie", "Zapisz to rozstawienie"};
inline constexpr ButtonTexts kUndoButton{"&Cofnij ostatnie rozstawienie",
                                         "Cofnij ostatnie rozstawienie"};
inline constexpr ButtonTexts kPrintButton{"Dr&ukuj…", "Drukuj"};
inline constexpr ButtonTexts kPrintPreviewButton{"Podgląd &wydruku…", "Podgląd wydruku"};
inline constexpr ButtonTexts kSaveAsButton{"Zapisz &jako…", "Zapisz jako"};
inline constexpr ButtonTexts kProtocolButton{"Protokó&ł…", kProtocolTitle};
inline constexpr ButtonTexts kWishesButton{"Listy i stał&e stoły…", "Listy unikania i stałe stoły"};
inline constexpr const char* kWishesTip =
    "Kto nie może grać z kim i kto gra przy stałym stole w tym turnieju; po zmianie rozstawienia "
    "są liczone od nowa";
inline constexpr const char* kPrintTip = "Drukuje rundę z pokazanej zakładki (Ctrl+P)";
inline constexpr const char* kSaveAsTip =
    "Zapisuje rundę z pokazanej zakładki jako HTML, CSV lub PDF (Ctrl+S)";
inline constexpr const char* kProtocolTip =
    "Drukuje lub zapisuje protokół rundy z bazy: stoły, pauzę, sprawdzenie i ostatnie "
    "rozstawienie";
inline constexpr const char* kCheckConnectionTip =
    "Sprawdza krok po kroku połączenie z bazą danych i mówi, co poprawić; niczego nie zapisuje";
// The protocol button's menu.
inline constexpr const char* kProtocolPrintItem = "&Drukuj protokół…";
inline constexpr const char* kProtocolPreviewItem = "&Podgląd wydruku protokołu…";
inline constexpr const char* kProtocolSaveItem = "&Zapisz protokół jako PDF lub HTML…";
// The choices, the tabs and what a screen reader calls the other controls.
inline constexpr const char* kTournamentLabel = "&Turniej:";
inline constexpr const char* kTournamentName = "Turniej";
inline constexpr const char* kHeaderName = "Runda";
inline constexpr const char* kByeLabel = "P&auza:";
inline constexpr const char* kByeName = "Pauza";
inline constexpr const char* kTabsName = "Rozstawienia";
inline constexpr const char* kStoredTabCaption = "&Runda w bazie";
inline constexpr const char* kStoredTableName = "Runda w bazie";
inline constexpr const char* kFindingsName = "Sprawdzenie rundy";
inline constexpr const char* kFindingsTip =
    "Co w rundzie z bazy odbiega od reguł rozstawiania; zaznaczone stoły poniżej";
inline constexpr const char* kComparisonTabCaption = "Porówna&nie";
inline constexpr const char* kUndoTabCaption = "Po co&fnięciu";
inline constexpr const char* kUndoTableName = "Runda po cofnięciu";
inline constexpr const char* kFailureName = "Dlaczego nie da się pokazać rundy";
inline constexpr const char* kStatusName = "Komunikat";
inline constexpr const char* kStatusMoreName = "Cały komunikat";
inline constexpr const char* kStatusMoreTip = "Pokazuje cały komunikat albo tylko jego początek";
inline constexpr const char* kProgressName = "Praca z bazą danych";
// The answers of the window's questions.
inline constexpr const char* kYesAnswer = "&Tak";
inline constexpr const char* kNoAnswer = "&Nie";

// The tabs' views: the systems compared, each system's preview, the bye's choice and the
// round's heading; what a screen reader calls their parts.
inline constexpr const char* kComparisonName = "Porównanie systemów";
inline constexpr const char* kComparisonStateName = "Stan porównania";
inline constexpr const char* kComparisonTip =
    "Nagłówek systemu, Enter albo podwójne kliknięcie w jego kolumnie otwiera zakładkę systemu.";
inline constexpr const char* kNoSystemPairsLine = "Żaden system nie rozstawia tej rundy.";
inline constexpr const char* kBestValueWords = " (najlepsza wartość)";
inline constexpr const char* kWhyNotLabel = "Dlaczego nie";
QString whyNotCellName(const QString& systemHeading); // "Szwajcar, dlaczego nie"
QString systemPageName(const QString& system);        // "System Szwajcar"
QString systemStateName(const QString& system);       // "Stan: system Szwajcar"
QString whyViewName(const QString& system);           // "Dlaczego ta para: system Szwajcar"
inline constexpr const char* kReasonsName = "Dlaczego nie da się rozstawić";
inline constexpr const char* kAlternativesName = "Co rozstawi rundę";
QString alternativeButtonName(const QString& caption); // "Podgląd: system Duńczyk"
inline constexpr const char* kSystemCannotPairLine = "Tym systemem nie da się rozstawić tej rundy.";
inline constexpr const char* kRuleByeChoice = "według reguły (najmniej pauz, najniżej w tabeli)";
inline constexpr const char* kNoRoundYetLine =
    "Turniej nie ma jeszcze żadnej rundy; proszę ją dodać w programie turniejowym.";
// The heading beside the tournament's list: "runda 5", or "runda bez numeru".
QString roundHeadingText(std::optional<std::int32_t> roundNumber);
// The printed pages' foot, %1 of %2.
inline constexpr const char* kPageOfPages = "strona %1 z %2";

// Printing and saving a round or its protocol (round_saving, round_findings): the dialogs'
// titles and filters, and what the status line says after each. Paths come as the platform
// writes them.
inline constexpr const char* kPrintDialogTitle = "Drukuj";
inline constexpr const char* kPrintProtocolDialogTitle = "Drukuj protokół rundy";
QString printPreviewTitle(const QString& document); // "Podgląd wydruku — Protokół rundy"
inline constexpr const char* kSaveDialogTitle = "Zapisz jako";
inline constexpr const char* kSaveProtocolDialogTitle = "Zapisz protokół rundy";
// The save dialog's button says what the menu said; Qt's own Polish has "Zachowaj".
inline constexpr const char* kSaveDialogButton = "&Zapisz";
inline constexpr const char* kHtmlFilter = "Strona HTML (*.html)";
inline constexpr const char* kCsvFilter = "Arkusz CSV (*.csv)";
inline constexpr const char* kPdfFilter = "Dokument PDF (*.pdf)";
inline constexpr const char* kNothingPrintedLine = "Nic nie wydrukowano.";
inline constexpr const char* kPrinterRefusedLine =
    "Nie udało się wydrukować: drukarka nie przyjęła wydruku.";
QString sentToPrinterLine(const QString& pages); // "Wysłano do druku: 2 strony."
inline constexpr const char* kProtocolSentLine = "Wysłano protokół rundy do druku.";
// A file whose suffix names no layout: the path, and the suffixes there are (".pdf ani .html").
QString unknownSuffixLine(const QString& path, const QString& suffixes);
QString notSavedInLine(const QString& path, const QString& problem);
QString replaceFileQuestion(const QString& path);
QString fileKeptLine(const QString& path);
QString saveFailedLine(const QString& path, const QString& why);
QString savedLine(const QString& path, const QString& pages); // `pages` empty: not a PDF
QString protocolSavedLine(const QString& path);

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
inline constexpr ButtonTexts kCheckConnectionButton{kCheckConnectionCaption, "Sprawdź połączenie"};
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

// The dialog of avoid lists and fixed tables: its form (its letters are none of the window's,
// whose keys stay registered behind it), then what is wrong in a row the referee typed.
// A system the avoid lists block: its button, what the explanation says to press, and the
// preview (and the write's question) when it was pressed.
inline constexpr ButtonTexts kWithoutAvoidButton{"&Bez list unikania", "Bez list unikania"};
inline constexpr const char* kPressWithoutAvoidText = "proszę nacisnąć „Bez list unikania”.";
inline constexpr const char* kWithoutAvoidLine =
    "Bez list unikania, na życzenie: gracze jednej listy mogą tu grać ze sobą (zaznaczone przy "
    "stołach); zapis też pominie listy.";
inline constexpr const char* kWishesDialogTitle = "Listy unikania i stałe stoły — %1";
inline constexpr const char* kWishesIntro =
    "Gracze jednej listy unikania nie grają ze sobą (z „do rundy”: do tej rundy włącznie); "
    "system Duńczyk tylko oznacza taką parę. Gracz ze stałym stołem gra przy swoim stole. Okno "
    "główne programu nie używa ani list, ani stałych stołów.";
inline constexpr const char* kWishesDamagedNote = "Plik był uszkodzony: zapis go zastąpi.";
inline constexpr const char* kAvoidListsLabel = "&Listy unikania:";
inline constexpr const char* kAvoidListsName = "Listy unikania";
inline constexpr const char* kAvoidHeadings[] = {"Numery startowe", "Nazwa (można pominąć)",
                                                 "Do rundy (można pominąć)"};
inline constexpr const char* kAddAvoidButton = "Dodaj listę (Insert)";
inline constexpr const char* kRemoveAvoidButton = "Usuń listę (Delete)";
inline constexpr const char* kFixedTablesLabel = "&Gracze przy stałych stołach:";
inline constexpr const char* kFixedTablesName = "Stałe stoły";
inline constexpr const char* kFixedTablesHeadings[] = {"Numer startowy", "Stół"};
inline constexpr const char* kAddTableButton = "Dodaj stół (Insert)";
inline constexpr const char* kRemoveTableButton = "Usuń stół (Delete)";
inline constexpr const char* kWishesFaultName = "Co poprawić";
inline constexpr const char* kSaveWishesButton = "Zapisz (Enter)";
inline constexpr const char* kCancelWishesButton = "Anuluj (Esc)";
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
inline constexpr const char* kWishesOpenLine =
    "Listy unikania i stałe stoły w osobnym oknie; zapisuje je dopiero jego „Zapisz”.";
inline constexpr const char* kWishesSavedLine =
    "Zapisano listy unikania i stałe stoły; rozstawienia są liczone od nowa.";
inline constexpr const char* kWishesUnchangedLine =
    "Listy unikania i stałe stoły bez zmian; nic nie zapisano.";

} // namespace zestawak::round_window
