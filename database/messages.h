#pragma once

// What the Firebird layer tells the referee: a fixed text is a k…Message constant, a text with
// values a …Message() function (README: Messages). Both programs show these texts.

#include "connection_target.h"
#include "database_error.h"

#include <chrono>
#include <string>
#include <string_view>

namespace zestawak::database {

// Put between our message and the server's own text.
inline constexpr const char* kServerSaidMessage = "\n\nKomunikat serwera:\n";
inline constexpr const char* kUnknownDatabaseErrorMessage = "Nieznany błąd bazy danych";

// Another transaction holds or has just changed a row that a statement had to change.
inline constexpr const char* kRowsInUseMessage =
    "Wiersze tej rundy (jej gry, pauzę lub punkty graczy) zmienia w tej chwili inny program – "
    "zapewne program turniejowy ma otwartą, niezatwierdzoną edycję rundy albo wpisywanie wyników. "
    "Proszę zamknąć tam tę edycję (zapisać albo anulować zmiany) i spróbować ponownie. Nic nie "
    "zostało zapisane.";
inline constexpr const char* kConnectionLostMessage =
    "Połączenie z serwerem bazy danych zostało przerwane (serwer zatrzymano albo zawiodła sieć). "
    "Niezatwierdzone zmiany przepadły, więc w bazie nic się nie zmieniło. Proszę sprawdzić, czy "
    "serwer działa, i spróbować ponownie.";
// The server may have committed before the connection died: the outcome is not known here.
// Both programs show it, so it names the manager program, not a command of one of them.
inline constexpr const char* kCommitOutcomeUnknownMessage =
    "Połączenie z serwerem bazy danych przerwało się w chwili zatwierdzania zmian, więc nie "
    "wiadomo, czy zostały zapisane: mogły zostać zapisane w całości albo wcale. Proszę sprawdzić "
    "w programie turniejowym, jak runda jest teraz zapisana, a jeśli nowego rozstawienia tam nie "
    "ma, rozstawić rundę ponownie.";
inline constexpr const char* kRowChangedMessage =
    "Inny program zapisał przed chwilą zmianę w wierszach, które ta operacja miała zmienić. "
    "Nic nie zostało zapisane; proszę spróbować ponownie.";

// Opening a connection.
std::string connectFailedMessage(const std::string& database); // followed by the server's text
std::string hostNoAnswerMessage(const ConnectionTarget& target, std::chrono::seconds waited);
std::string serverNoAnswerMessage(const ConnectionTarget& target, std::chrono::seconds waited);
std::string fileOpenedElsewhereMessage(const ConnectionTarget& target);
// An embedded attach that waited its bound for the engine's lock folder (`folder` as the referee
// should read it, `folderPath` for the command that finds the process holding it).
std::string lockFolderHeldMessage(const ConnectionTarget& target, std::chrono::seconds waited,
                                  const std::string& folder, const std::string& folderPath);
// The lock folder as lockFolderHeldMessage names it: FIREBIRD_LOCK's, or the default one.
std::string chosenLockFolderMessage(const std::string& folder);
std::string defaultLockFolderMessage(const std::string& folder);
inline constexpr const char* kConnectionNotOpenMessage =
    "Połączenie z bazą danych nie jest otwarte.";
inline constexpr const char* kTransactionNotOpenMessage = "Transakcja nie jest otwarta.";

// The refusals of an attach (AttachRefusedError): what is wrong and what to change, in the
// server's and the client's own settings. The words about the alias file (which file, which
// section) are the settings layer's; refusalTodoMessage says what to change without them.
std::string refusalMessage(const RefusalFacts& facts);
std::string refusalTodoMessage(const RefusalFacts& facts);
// The file's on-disk structure is older or newer than the engine's: which, in a sentence.
std::string otherOnDiskStructureMessage(const ConnectionTarget& target,
                                        const std::optional<OnDiskStructure>& found);
inline constexpr const char* kNothingWrittenMessage = "Nic nie zostało zapisane.";
// The guide's chapter that helps when the connection fails.
inline constexpr const char* kConnectionChapter = "„Gdy nie działa połączenie”";

// A schema of another version (SchemaMismatchError).
std::string missingColumnMessage(const std::string& table, const std::string& column);
std::string missingTableMessage(const std::string& table);

// Reading results. `wanted` is what the value should have been: kWantedInteger, …
std::string noSuchColumnMessage(std::string_view column); // a result of no table of ours
std::string noCurrentRowMessage(std::string_view column);
std::string nullValueMessage(const std::string& column, std::string_view wanted);
std::string unreadableValueMessage(const std::string& column, std::string_view wanted);
inline constexpr const char* kWantedInteger = "liczba całkowita";
inline constexpr const char* kWantedNumber = "liczba";

// Statement texts.
inline constexpr const char* kByeBigPointsNotANumberMessage =
    "Liczba dużych punktów za pauzę w ustawieniach nie jest liczbą; proszę ją poprawić w "
    "ustawieniach programu turniejowego.";
std::string tooManyNumbersMessage(std::string_view statement);
std::string tooFewNumbersMessage(std::string_view statement);

// Windows: the client library that could not be used, then where to get one (`folder`: the
// program's).
std::string clientLibraryMessage(const std::string& what, const std::string& folder);
std::string clientNot64BitMessage(const std::string& file);
std::string clientUnloadableMessage(const std::string& file, unsigned long systemError);
inline constexpr const char* kClientMissingMessage =
    "Nie znaleziono biblioteki klienta bazy danych Firebird (plik fbclient.dll) ani w folderze "
    "programu, ani w folderach systemowych.";
std::string clientTooOldMessage(const std::string& file);

} // namespace zestawak::database
