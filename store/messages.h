#pragma once

// What the store tells the referee: a fixed text is a k…Message constant, a text with values a
// …Message() function (README: Messages). Tables and columns keep the manager's names.

#include <cstdint>
#include <string>
#include <vector>

namespace zestawak::store {

// The round cannot be re-seeded as it stands: there is none, or it already has results.
inline constexpr const char* kRoundNotReadyMessage =
    "Proszę dodać i rozstawić wstępnie nową rundę.";

// What the pairing was computed from changed between the loading and the writing (another
// program committed a change to the round's games, the players or their points meanwhile).
inline constexpr const char* kRoundChangedMessage =
    "Runda zmieniła się w czasie rozstawiania: w tej samej chwili inny program (zapewne program "
    "turniejowy) zapisał zmianę jej gier, graczy albo ich punktów. Nic nie zostało zapisane. "
    "Proszę spróbować rozstawić rundę ponownie.";

// The round's pre-seeding, as the manager left it.
std::string byeOfInactivePlayerMessage(std::int32_t tableNr, std::int32_t playerRef);
std::string secondByeMessage(std::int32_t firstTable, std::int32_t secondTable);
std::string missingOpponentMessage(std::int32_t tableNr);
std::string byeCreditOutOfRangeMessage(std::int32_t playerRef, std::int32_t smallPoints,
                                       std::int32_t byeSmallPoints);
// games: "LGAMEREF=… (runda …, stół …)" each (gameWithoutTournamentMessage).
std::string gamesWithoutTournamentMessage(const std::vector<std::string>& games,
                                          std::int32_t tournamentRef);
std::string gameWithoutTournamentMessage(const std::string& gameRef, const std::string& round,
                                         const std::string& table);
inline constexpr const char* kNoValueMessage = "brak";

// A value of a row that cannot be read: "Tabela GAME, wiersz LGAMEREF=7: …" and what to do.
std::string rowPlaceMessage(const std::string& table, const std::string& keyColumn,
                            const std::string& key);
inline constexpr const char* kNullKeyMessage = "pusty (NULL)";
inline constexpr const char* kUnreadableKeyMessage = "nieczytelny";
inline constexpr const char* kFixTheRowMessage =
    " Proszę poprawić ten wiersz w programie turniejowym i spróbować ponownie.";

// The writer's check of the round's GAME rows against the new tables.
std::string gameRowsMismatchMessage(const std::vector<std::string>& problems);
std::string missingGameRowsMessage(const std::string& tables);
std::string unusedGameRowsMessage(const std::string& tables);
std::string doubledGameRowsMessage(const std::string& tables);
std::string gameRowsWithoutTableMessage(std::size_t count);

// The window's header lines: "turniej: NAME", "runda: NUMBER" of the highest round.
std::string tournamentLineMessage(const std::string& name);
std::string roundLineMessage(const std::string& number);
inline constexpr const char* kNoRoundLineMessage = "runda: Nie dodano";

// Where the players' names are, as the catalogue has it.
std::string missingColumnMessage(const std::string& table, const std::string& column);
std::string missingTableMessage(const std::string& table);
// A column of the names that holds neither text nor a number (a BLOB).
std::string nameColumnNotTextMessage(const std::string& column);

// Undo: what changed since the seeding, a line each.
std::string changedValueMessage(const std::string& row, const std::string& column,
                                const std::string& now, const std::string& written);
std::string rowGoneMessage(const std::string& row);
std::string gameRowNameMessage(const std::string& table); // "GAME, stół 3"
std::string byeRowNameMessage(const std::string& table, const std::string& player);
std::string pairRowNameMessage(const std::string& table, const std::string& player1,
                               const std::string& player2);
std::string newGameRowMessage(const std::string& table, std::int32_t gameRef);
std::string roundRowNameMessage(std::int32_t roundRef);
std::string playerRowNameMessage(std::int32_t playerRef);
// A journal entry whose before-values are not a pre-seeded round's (undo_entry_check.h):
// "PLACE = VALUE: WHY".
std::string entryFieldMessage(const std::string& place, const std::string& value,
                              const std::string& why);
inline constexpr const char* kNotAnActivePlayerMessage = "to nie jest aktywny gracz tego turnieju";
inline constexpr const char* kSecondByeInEntryMessage = "drugi wiersz pauzy w tej samej rundzie";
inline constexpr const char* kUnplayedScoreMessage =
    "runda przed rozstawieniem nie ma jeszcze takiego wyniku";
inline constexpr const char* kNotAByePlayerMessage =
    "punkty zmienia się tylko graczowi, który pauzował przed rozstawieniem albo po nim";
// The bye's points, as the entry's settings give them.
std::string byeChangeMessage(std::int32_t smallPoints);

std::string undoRefusedMessage(const std::string& writtenAt,
                               const std::vector<std::string>& changes);
inline constexpr const char* kNotLatestRoundMessage =
    "Rozstawienia nie można cofnąć: jego runda nie jest już ostatnią rundą turnieju (program "
    "turniejowy dodał nową). Nic nie zmieniono.";
inline constexpr const char* kChangedMeanwhileMessage =
    "Runda zmieniła się w czasie cofania: w tej samej chwili inny program (zapewne program "
    "turniejowy) zapisał zmianę jej gier, graczy albo ich punktów. Nic nie zmieniono. Proszę "
    "spróbować cofnąć ponownie.";
// Cut off during the commit, the undo may have gone through: undoing again would then take
// back the seeding before it too, so the referee is told to look first. The window and the
// command line both undo and both show an undo's preview before it writes; each names its own
// way to it beside this text.
inline constexpr const char* kUndoOutcomeUnknownMessage =
    "Połączenie z serwerem bazy danych przerwało się w chwili zatwierdzania cofnięcia, więc nie "
    "wiadomo, czy zostało zapisane: mogło zostać zapisane w całości albo wcale. Przed kolejnym "
    "cofnięciem proszę sprawdzić w podglądzie cofnięcia, które rozstawienie zostałoby teraz "
    "cofnięte (albo jak runda jest zapisana: w programie turniejowym). Jeśli to cofnięcie zostało "
    "zapisane, kolejne cofnęłoby także wcześniejsze rozstawienie.";
inline constexpr const char* kUndoNotExactMessage =
    "Po cofnięciu rozstawienia baza nie zawierałaby dokładnie wartości sprzed niego; nic nie "
    "zmieniono.";
inline constexpr const char* kJournalBigPointsNotANumberMessage =
    "Zapisana w dzienniku liczba dużych punktów nie jest liczbą; rozstawienia nie da się cofnąć.";

// The schema check's findings.
std::string missingSchemaTableMessage(const std::string& table);
std::string otherColumnKindMessage(const std::string& table, const std::string& column,
                                   const std::string& found);

} // namespace zestawak::store
