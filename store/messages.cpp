/*
 * Puts together the Polish sentences and sentence fragments that carry values. The functions only
 * join their arguments into a string: they keep no state and can be called in any order. Some give
 * whole sentences, others give fragments without a final full stop that fit inside a larger text,
 * such as the row names before a colon or the findings listed in brackets. References, table
 * numbers and counts mostly arrive as integers and are formatted here, while parameters that are
 * already strings go in exactly as the caller spelled them.
 */
#include "messages.h"

#include "database/statement_text.h"

namespace zestawak::store {

namespace {

// Goes through the formatter used for statement text, so a reference or table number reads the
// same in a message as in a statement.
std::string number(std::int32_t value) {
    return database::sql::formatNumber(value);
}

} // namespace

// Both parameters have the same type, so the compiler will not notice if a caller swaps the table
// and the player.
std::string byeOfInactivePlayerMessage(std::int32_t tableNr, std::int32_t playerRef) {
    return "Pauzę w tej rundzie (stół " + number(tableNr) + ") ma zapisany gracz " +
           number(playerRef) +
           ", który nie jest aktywnym graczem turnieju. Proszę poprawić wstępne rozstawienie "
           "rundy w programie turniejowym.";
}

std::string secondByeMessage(std::int32_t firstTable, std::int32_t secondTable) {
    return "W tej rundzie zapisano więcej niż jedną pauzę (stoły " + number(firstTable) + " i " +
           number(secondTable) +
           "). Proszę poprawić wstępne rozstawienie rundy w programie turniejowym.";
}

std::string missingOpponentMessage(std::int32_t tableNr) {
    return "Gra przy stole " + number(tableNr) +
           " tej rundy nie ma zapisanego przeciwnika (pusta wartość zamiast 0 przy pauzie). Proszę "
           "poprawić wstępne rozstawienie rundy w programie turniejowym.";
}

// The setting is named first in the sentence although it is the last parameter; keep the three
// integers in the declared order when calling.
std::string byeCreditOutOfRangeMessage(std::int32_t playerRef, std::int32_t smallPoints,
                                       std::int32_t byeSmallPoints) {
    return "Punktów za pauzę z ustawień (" + number(byeSmallPoints) +
           ") nie da się odjąć od małych punktów gracza " + number(playerRef) + " (" +
           number(smallPoints) +
           "): wynik wychodzi poza zakres. Proszę poprawić ustawienie \"LiczbaMałychPktZaBYE\" "
           "w programie turniejowym.";
}

// The entries should be fragments without a final full stop, because they are joined with commas
// and the sentence goes on after the last one. The tournament's reference is printed in the form
// LTOURNAMENTREF=7, the value to be entered in the empty column.
std::string gamesWithoutTournamentMessage(const std::vector<std::string>& games,
                                          std::int32_t tournamentRef) {
    std::string list;
    for (const std::string& game : games) {
        // The separator depends on whether the list is still empty: the first entry gets none, and
        // two entries a and b give "a, b". The brackets are needed because + binds tighter than
        // the conditional operator.
        list += (list.empty() ? "" : ", ") + game;
    }
    return "W rundach tego turnieju są gry bez zapisanego turnieju (pusta kolumna "
           "LTOURNAMENTREF): " +
           list +
           ". Takich gier nie widać wśród rozegranych, więc rozstawienie mogłoby powtórzyć ich "
           "pary. Proszę wpisać tym grom LTOURNAMENTREF=" +
           number(tournamentRef) +
           " (albo poprawić je w programie turniejowym) i spróbować ponownie.";
}

// The values are text and not numbers, so a caller can put a word such as kNoValueMessage where
// the row holds no round or table.
std::string gameWithoutTournamentMessage(const std::string& gameRef, const std::string& round,
                                         const std::string& table) {
    return "LGAMEREF=" + gameRef + " (runda " + round + ", stół " + table + ")";
}

// Ends without punctuation, so that the caller can go on with a colon and what is wrong with the
// value.
std::string rowPlaceMessage(const std::string& table, const std::string& keyColumn,
                            const std::string& key) {
    return "Tabela " + table + ", wiersz " + keyColumn + "=" + key;
}

// Each problem is a lower-case fragment, like those of the four functions that follow, and stands
// in the brackets separated by semicolons. With an empty list the brackets would be empty, so it
// only makes sense to call this with at least one problem.
std::string gameRowsMismatchMessage(const std::vector<std::string>& problems) {
    std::string message = "Gry tej rundy w bazie nie odpowiadają nowemu rozstawieniu (";
    for (std::size_t i = 0; i < problems.size(); ++i) {
        message += (i ? "; " : "") + problems[i];
    }
    return message + "). Nic nie zapisano. Proszę sprawdzić rundę w programie turniejowym "
                     "i rozstawić ją ponownie.";
}

// Takes the table numbers already joined into one text, as do the next two functions.
std::string missingGameRowsMessage(const std::string& tables) {
    return "brak wiersza gry dla stołów: " + tables;
}

std::string unusedGameRowsMessage(const std::string& tables) {
    return "wiersze gier przy stołach, których nowe rozstawienie nie używa: " + tables;
}

std::string doubledGameRowsMessage(const std::string& tables) {
    return "więcej niż jeden wiersz gry przy stołach: " + tables;
}

// The count is a std::size_t, so it is formatted directly; number() takes a 32-bit integer and
// would narrow it.
std::string gameRowsWithoutTableMessage(std::size_t count) {
    return "wiersze gier bez numeru stołu: " + std::to_string(count);
}

std::string tournamentLineMessage(const std::string& name) {
    return "turniej: " + name;
}

std::string roundLineMessage(const std::string& number) {
    return "runda: " + number;
}

std::string missingColumnMessage(const std::string& table, const std::string& column) {
    return "tabela " + table + " nie ma kolumny " + column;
}

std::string nameColumnNotTextMessage(const std::string& column) {
    return "kolumna " + column +
           " nie zawiera tekstu ani liczby, więc nie da się z niej odczytać nazwiska";
}

std::string missingTableMessage(const std::string& table) {
    return "baza danych nie ma tabeli " + table;
}

// For the row "GAME, stół 3", the column NSCOREPLAYER1, now 2 and written 1 this gives "GAME, stół
// 3: NSCOREPLAYER1 jest 2, a rozstawienie zapisało 1". The current value comes before the written
// one, and swapping them would turn the meaning round.
std::string changedValueMessage(const std::string& row, const std::string& column,
                                const std::string& now, const std::string& written) {
    return row + ": " + column + " jest " + now + ", a rozstawienie zapisało " + written;
}

std::string rowGoneMessage(const std::string& row) {
    return row + ": wiersza nie ma już w bazie";
}

// The common beginning of the bye, pair and new-row texts below; a change of wording here changes
// all of them.
std::string gameRowNameMessage(const std::string& table) {
    return "GAME, stół " + table;
}

std::string byeRowNameMessage(const std::string& table, const std::string& player) {
    return gameRowNameMessage(table) + " (pauza gracza " + player + ")";
}

std::string pairRowNameMessage(const std::string& table, const std::string& player1,
                               const std::string& player2) {
    return gameRowNameMessage(table) + " (gracze " + player1 + " i " + player2 + ")";
}

std::string newGameRowMessage(const std::string& table, std::int32_t gameRef) {
    return gameRowNameMessage(table) + ": nowy wiersz gry w tej rundzie (LGAMEREF " +
           number(gameRef) + ")";
}

std::string roundRowNameMessage(std::int32_t roundRef) {
    return "ROUND " + number(roundRef);
}

std::string playerRowNameMessage(std::int32_t playerRef) {
    return "TOUR_PLAYER, gracz " + number(playerRef);
}

// Each change starts with its own line break and indent, so the header needs none after its colon
// and the closing sentence adds the break that ends the list.
std::string undoRefusedMessage(const std::string& writtenAt,
                               const std::vector<std::string>& changes) {
    std::string message = "Rozstawienia rundy zapisanego " + writtenAt +
                          " nie można cofnąć: od tamtej pory "
                          "zmieniono w bazie:";
    for (const std::string& change : changes) {
        message += "\n  " + change;
    }
    return message + "\nNic nie zmieniono. Jeśli rundę trzeba rozstawić od nowa, proszę to "
                     "zrobić w programie turniejowym.";
}

std::string entryFieldMessage(const std::string& place, const std::string& value,
                              const std::string& why) {
    return place + " = " + value + ": " + why;
}

// Gives only the reason, in a form that can serve as the last argument of entryFieldMessage, which
// puts the place and the value before it.
std::string byeChangeMessage(std::int32_t smallPoints) {
    return "zmiana punktów nie jest dokładnie punktami za pauzę (małych: " +
           std::to_string(smallPoints) + ") ani ich cofnięciem";
}

std::string missingSchemaTableMessage(const std::string& table) {
    return "brak tabeli " + table;
}

// The found type is inserted as the caller words it.
std::string otherColumnKindMessage(const std::string& table, const std::string& column,
                                   const std::string& found) {
    return "kolumna " + column + " tabeli " + table + " jest typu " + found +
           ", którego Zestawak nie odczyta";
}

} // namespace zestawak::store
