#pragma once

// The command line's own texts for the referee (README: Messages).

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace zestawak::cli {

// The round a command speaks of, before what it says of it: "Turniej „Puchar”, runda 5:", "…,
// ostatnia runda:" for a round without a number, "…, bez rund:"; "?" for a nameless tournament.
QString roundContextMessage(const QString& tournament, bool hasRound,
                            std::optional<std::int32_t> roundNumber);

// zestawak-cli --version: the client library's line, or why it could not be loaded.
inline constexpr const char* kClientLibraryVersionLine = "biblioteka klienta Firebird";
inline constexpr const char* kClientLibraryUnloadedMessage = "nie udało się jej wczytać";
// The first argument is no command (`close`: the nearest name, or empty), or none was given.
QString unknownCommandMessage(const QString& name, const QString& close);
QString unknownFirstOptionMessage(const QString& name);
QString unexpectedHelpArgumentMessage(const QString& argument);

// The usage errors of the arguments after a command's name (parseArguments). Values come quoted
// as the parser quotes them ('--x'); `close` is the nearest name, quoted, or empty.
QString didYouMeanPhrase(const QString& close); // "; czy chodziło o '--system'?"
QString unknownOptionMessage(const QString& option, const QString& close);
QString otherCommandsOptionMessage(const QString& command, const QString& option);
QString flagWithValueMessage(const QString& option);
QString valueMissingMessage(const QString& option, const QString& valueName);
QString numberExpectedMessage(const QString& option, const QString& valueName,
                              const QString& value);
// A value of a closed set that is none of it: what it should be, the value, the choices.
inline constexpr const char* kUnknownSystemWords = "nieznany system";
inline constexpr const char* kUnknownFormatWords = "nieznany format";
inline constexpr const char* kFormatChoices = "text, csv, html albo json";
QString optionTwiceMessage(const QString& option);
QString sameChoiceTwiceMessage(const QString& earlier, const QString& later);
QString unexpectedArgumentMessage(const QString& argument);
QString requiredOptionMessage(const QString& option, const QString& valueName);
// The second line of every usage error: "Pomoc: zestawak-cli seed --help".
inline constexpr const char* kHelpPointerWords = "Pomoc: ";

// The help. A command's own page (its summary, options, description, examples and exit codes)
// is its row of the command table, beside the options it describes; these are the words every
// page shares and the top-level help's own.
inline constexpr const char* kUsageHeading = "Użycie: zestawak-cli ";
inline constexpr const char* kOptionsHeading = "Opcje:";
inline constexpr const char* kExamplesHeading = "Przykłady:";
inline constexpr const char* kExitCodesHeading = "Kody wyjścia:";
inline constexpr const char* kHelpOptionHelp = "ten opis";
inline constexpr const char* kEndOfOptionsHelp = "dalej już nie opcje";
inline constexpr const char* kProgramHelpHead =
    "Użycie: zestawak-cli POLECENIE [OPCJE]\n"
    "        zestawak-cli help|pomoc [POLECENIE]\n"
    "        zestawak-cli --version\n"
    "\n"
    "Rozstawia ostatnią rundę turnieju z bazy danych programu turniejowego, jak okno\n"
    "Zestawaka. Każde polecenie ma nazwę polską i angielską.\n";
inline constexpr const char* kRefereeCommandsHeading = "Polecenia sędziego:";
inline constexpr const char* kOtherCommandsHeading = "Pozostałe polecenia:";
inline constexpr const char* kExampleWords = "np. ";
inline constexpr const char* kProgramHelpTail =
    "\nOpcje:\n"
    "  -h, --help            ten opis; 'zestawak-cli POLECENIE --help' opisuje polecenie\n"
    "  -V, --version         wersja programu i biblioteki klienta bazy danych Firebird\n"
    "\nPrzykłady:\n"
    "  zestawak-cli turnieje\n"
    "  zestawak-cli help rozstaw\n"
    "\nKody wyjścia:\n"
    "  0  gotowe\n"
    "  1  błędne dane albo błąd bazy danych\n"
    "  2  błędne wywołanie\n"
    "  3  nie znaleziono rozstawienia\n"
    "  4  runda lub turniej odrzucone, albo nie ma czego cofnąć\n"
    "  5  sprawdzona runda ma błąd albo odstępstwo od reguł\n";
inline constexpr const char* kNoCommandMessage =
    "brak polecenia (na przykład turnieje, rozstaw, pokaż, cofnij)";

// Choosing --tournament's tournament: what is wrong with the choice (`selector` as echoed), and
// the list of them cut short.
inline constexpr const char* kNoTournamentsProblem = "w bazie danych nie ma turniejów";
inline constexpr const char* kNoTournamentsMessage = "W bazie danych nie ma turniejów.";
QString noTournamentAtMessage(const QString& position);
QString sharedPrefixMessage(const QString& selector);
QString sharedNameMessage(const QString& selector);
QString noSuchTournamentInNoneMessage(const QString& selector);
QString noSuchTournamentMessage(const QString& selector);
inline constexpr const char* kAllTournamentsHint = "… (wszystkie wypisze 'zestawak-cli turnieje')";

// Where the settings came from (settings --show and the connection check), and the notice that
// the registry file named is not there.
inline constexpr const char* kWindowsRegistrySourceMessage =
    "Źródło ustawień: rejestr Windows bieżącego użytkownika (Software\\Literion)";
QString defaultsSourceMessage(const QString& registryFile);
QString registryFileSourceMessage(const QString& registryFile);
QString noRegistryFileNoticeMessage(const QString& registryFile);

// Asked on a terminal before a command writes what it has just shown; "[t/N]": only an answer
// of yes writes.
inline constexpr const char* kSeedQuestion = "Zapisać to rozstawienie w bazie? [t/N] ";
inline constexpr const char* kUndoQuestion = "Cofnąć to rozstawienie w bazie? [t/N] ";
// The answer was not yes.
inline constexpr const char* kSeedDeclinedMessage = "Nic nie zapisano.";
inline constexpr const char* kUndoDeclinedMessage = "Nic nie zmieniono.";
// seed --why with a format that cannot carry the reasons.
inline constexpr const char* kWhyFormatMessage =
    "--why mówi swoje tylko przy --format text albo json; proszę wybrać jeden z nich";

// Before a warning on standard error: the journal's, the wishes file's, a file not written.
inline constexpr const char* kWarningWords = "Uwaga: ";
// seed: how the seeding just written is taken back (`command`: the undo command to paste), or
// that it cannot be, after the journal's warning.
QString undoHintMessage(const QString& command);
QString notUndoableMessage(const QString& undoCommand);

// pair: the round's file (`file` as named, "-" or "<stdin>" for standard input).
inline constexpr const char* kReadingStandardInputDoing =
    "czyta dane ze standardowego wejścia, które się nie skończyły";
inline constexpr const char* kNothingPairedOrWrittenMessage =
    "Nic nie zostało rozstawione ani zapisane.";
std::string unreadableInputMessage(const std::string& file, const std::string& reason);
inline constexpr const char* kNoPlayersInFileMessage =
    "players: lista graczy jest pusta, nie ma kogo rozstawić";
inline constexpr const char* kStandardOutputFailedMessage =
    "nie da się wypisać rozstawienia na standardowe wyjście";

// pair's round file, as its reader finds it wrong (round_state_json.h): what a value should be
// and what it is (`found`: a value as described below), a field missing or unknown or twice,
// a number out of range, a player the file does not hold. Each follows the value's place.
QString expectedFoundMessage(const char* expected, const QString& found);
inline constexpr const char* kExpectedObject = "obiektu";
inline constexpr const char* kExpectedTopObject = "obiektu na najwyższym poziomie";
inline constexpr const char* kExpectedArray = "tablicy";
inline constexpr const char* kExpectedInteger = "liczby całkowitej";
inline constexpr const char* kExpectedFiniteNumber = "skończonej liczby";
inline constexpr const char* kExpectedText = "tekstu";
// A value as described: "tekst \"…\"", "tablica", "obiekt", "nic" (JSON's own words otherwise).
inline constexpr const char* kJsonTextWords = "tekst ";
inline constexpr const char* kJsonArrayWord = "tablica";
inline constexpr const char* kJsonObjectWord = "obiekt";
inline constexpr const char* kJsonNothingWord = "nic";
QString unknownFieldMessage(const QString& field); // `field` quoted
QString missingFieldMessage(const QString& field);
QString fieldTwiceMessage(const QString& field); // `field` quoted
QString outOfInt32Message(const QString& value, std::int32_t minimum, std::int32_t maximum);
QString belowMinimumMessage(std::int32_t minimum, std::int32_t value);
QString noPlayerWithRefMessage(const QString& ref);
QString refTakenMessage(std::int32_t ref, const QString& earlierPlace);
inline constexpr const char* kShortAvoidListMessage =
    "lista unikania potrzebuje co najmniej dwóch graczy";
QString invalidJsonMessage(const QString& parserError);
QString lineAndColumnPlace(qsizetype line, qsizetype column); // "około wiersza 3, kolumny 7"

// A command's --output file (`path` as echoed): written, or not and why ("nie udało się zapisać
// pliku PATH: WHY", after the command's name or "Uwaga: "). seed, whose table then goes to
// standard output instead, says where it went.
QString savedInFileMessage(const QString& path);
QString fileNotWrittenMessage(const QString& path, const QString& problem);
inline constexpr const char* kTableAboveSeededTail =
    "; rozstawienie jest zapisane w bazie, tabela jest wyżej.";
inline constexpr const char* kTableAboveTail = "; tabela jest wyżej.";
// show and check on a tournament without a round, after the command's name.
inline constexpr const char* kNoRoundToShowMessage =
    "turniej nie ma jeszcze żadnej rundy; proszę ją dodać w programie turniejowym.";
inline constexpr const char* kNoRoundToCheckMessage =
    "turniej nie ma jeszcze żadnej rundy do sprawdzenia; proszę ją dodać w programie "
    "turniejowym.";

// check: a format it has no layout for.
inline constexpr const char* kCheckCsvUsage =
    "sprawdzenie nie ma układu csv; proszę wybrać --format text, html albo json";

// The avoid lists and fixed tables (unikaj, stół).
inline constexpr const char* kAvoidNumbersUsage =
    "lista unikania to co najmniej dwa różne numery startowe, np. 'unikaj dodaj 3 7'";
inline constexpr const char* kAvoidRemoveUsage =
    "trzeba podać numery startowe listy albo --name z jej nazwą (jedno z nich)";
inline constexpr const char* kTableSetUsage =
    "trzeba podać numer startowy i stół, np. 'stół ustaw 5 1'";
inline constexpr const char* kTableRemoveUsage =
    "trzeba podać jeden numer startowy, np. 'stół usuń 5'";
inline constexpr const char* kListTakesNoNumbersUsage = "pokaż nie przyjmuje numerów";
inline constexpr const char* kUntilRoundUsage =
    "--until-round przyjmuje numer rundy (liczbę dodatnią)";
// The verb after unikaj or stół: none given (`verbs`: the command's own), or none of them.
QString verbMissingUsage(const QString& verbs);
QString unknownVerbUsage(const QString& word, const QString& verbs);
inline constexpr const char* kAvoidVerbs = "dodaj, usuń albo pokaż";
inline constexpr const char* kTableVerbs = "ustaw, usuń albo pokaż";
QString notANumberUsage(const QString& word);
inline constexpr const char* kNoSuchAvoidListMessage =
    "Turniej nie ma takiej listy unikania. Listy pokazuje 'zestawak-cli unikaj pokaż'.";
// What unikaj and stół did, or what the tournament has (`tournament` as the session names it;
// `list` as the command words a list: "nr 3, nr 7 (Klub Łódź), do rundy 4").
QString noAvoidListsMessage(const QString& tournament);
QString avoidListsHeading(const QString& tournament);
QString avoidListAddedMessage(const QString& list);
QString avoidListRemovedMessage(const QString& list);
QString noFixedTablesMessage(const QString& tournament);
QString fixedTablesHeading(const QString& tournament);
QString fixedTableLine(std::int32_t startNr, std::int32_t tableNr); // "  nr 5 przy stole 1"
QString fixedTableSetMessage(std::int32_t startNr, std::int32_t tableNr);
QString fixedTableRemovedMessage(std::int32_t startNr);
QString noFixedTableMessage(std::int32_t startNr); // after "zestawak-cli table: "
inline QString unknownStartNumberMessage(std::int32_t startNr) {
    return QStringLiteral("W turnieju nie ma gracza o numerze startowym %1. Proszę podać numer "
                          "z listy graczy turnieju.")
        .arg(startNr);
}

// seed --compare beside an option it has no use for.
inline constexpr const char* kCompareWithSystemMessage =
    "--compare porównuje wszystkie systemy; proszę nie podawać przy nim --system";
inline constexpr const char* kCompareFormatMessage =
    "--compare pisze tylko tekst albo JSON; proszę nie podawać przy nim --format csv|html, "
    "--output ani --why";
// The head of seed --compare's table: "Porównanie systemów. Turniej „Puchar”, runda 5: nic nie
// zapisano." (the context is refusalContext's).
inline constexpr const char* kCompareHead = "Porównanie systemów. %1 nic nie zapisano.";

} // namespace zestawak::cli
