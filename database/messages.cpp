/*
 * Builds the Polish texts that carry values, by joining fixed sentences with names, times and
 * paths into a new string. Two helpers give the connection messages one wording for the server's
 * place and the time waited. The messages that take a ConnectionTarget pass its database through
 * echo::echoed; the other arguments go in as they stand, so callers hand them over ready to show.
 */
#include "messages.h"

#include "echo/echoed.h"

namespace zestawak::database {

namespace {

// An empty port is left out, not replaced by a default: host "srv" gives "srv", and with port
// "3051" it gives "srv (port 3051)".
std::string serverPlace(const ConnectionTarget& target) {
    return target.port.empty() ? target.host : target.host + " (port " + target.port + ")";
}

// The abbreviated unit spares the Polish plural forms, so 1, 3 and 15 all read correctly.
std::string secondsText(std::chrono::seconds seconds) {
    return std::to_string(seconds.count()) + " s";
}

} // namespace

// Status::check puts nothing between a context and the server's text, so the colon and the line
// break have to come from here.
std::string connectFailedMessage(const std::string& database) {
    return "Nie udało się połączyć z bazą danych " + database + ":\n";
}

std::string hostNoAnswerMessage(const ConnectionTarget& target, std::chrono::seconds waited) {
    return "Nie udało się połączyć z bazą danych " + echo::echoed(target.database) + ": komputer " +
           serverPlace(target) + " nie odpowiedział w ciągu " + secondsText(waited) +
           " (ConnectTimeout w pliku aliasów). Proszę sprawdzić, czy ten komputer jest włączony "
           "i osiągalny w sieci, a serwer Firebird na nim uruchomiony, i spróbować ponownie.";
}

// Differs from hostNoAnswerMessage in that the connection was accepted, so the advice turns from
// the network to a hung server or another program at that address.
std::string serverNoAnswerMessage(const ConnectionTarget& target, std::chrono::seconds waited) {
    return "Nie udało się połączyć z bazą danych " + echo::echoed(target.database) + ": serwer " +
           serverPlace(target) + " przyjął połączenie, ale nie odpowiedział w ciągu " +
           secondsText(waited) +
           " (ConnectTimeout w pliku aliasów). Serwer Firebird jest zapewne zawieszony albo "
           "pod tym adresem działa inny program. Proszę sprawdzić serwer i spróbować ponownie.";
}

std::string fileOpenedElsewhereMessage(const ConnectionTarget& target) {
    return "Nie udało się otworzyć pliku bazy danych " + echo::echoed(target.database) +
           ": ma go otwarty inny program, który korzysta z niego bez serwera Firebird, na "
           "wyłączność. Proszę zamknąć ten program albo łączyć oba przez serwer Firebird (Host= w "
           "pliku aliasów) i spróbować ponownie.";
}

// The string_view is copied into a std::string because operator+ does not join the two before
// C++26.
std::string noSuchColumnMessage(std::string_view column) {
    return "Wynik zapytania nie ma kolumny " + std::string(column) + ".";
}

std::string noCurrentRowMessage(std::string_view column) {
    return "Wynik zapytania nie ma bieżącego wiersza do odczytania kolumny " + std::string(column) +
           ".";
}

// wanted follows the feminine "potrzebna jest", so it has to be a feminine noun in the nominative,
// as kWantedInteger and kWantedNumber are.
std::string nullValueMessage(const std::string& column, std::string_view wanted) {
    return "Kolumna " + column + " jest pusta (NULL), a potrzebna jest " + std::string(wanted) +
           ".";
}

std::string unreadableValueMessage(const std::string& column, std::string_view wanted) {
    return "Wartości kolumny " + column + " nie da się odczytać jako " + std::string(wanted) + ".";
}

// The statement comes last with no full stop after it, so its text is shown unaltered.
std::string tooManyNumbersMessage(std::string_view statement) {
    return "Za dużo liczb dla zapytania: " + std::string(statement);
}

std::string tooFewNumbersMessage(std::string_view statement) {
    return "Za mało liczb dla zapytania: " + std::string(statement);
}

// what has to be a whole sentence with its full stop, since a space and a new sentence follow it;
// the client messages below have that form.
std::string clientLibraryMessage(const std::string& what, const std::string& folder) {
    return what +
           " Proszę skopiować 64-bitowy plik fbclient.dll z Firebirda 3 lub nowszego – z folderu "
           "programu "
           "turniejowego albo z folderu instalacji Firebirda (na przykład C:\\Program "
           "Files\\Firebird\\Firebird_3_0) razem z plikami DLL, które tam przy nim leżą – do "
           "folderu programu Zestawak: " +
           folder + ", i uruchomić program ponownie.";
}

std::string clientNot64BitMessage(const std::string& file) {
    return "Plik " + file + " nie jest 64-bitową biblioteką klienta bazy danych Firebird.";
}

std::string clientUnloadableMessage(const std::string& file, unsigned long systemError) {
    return "Nie udało się wczytać biblioteki klienta bazy danych Firebird " + file +
           " (kod błędu systemu " + std::to_string(systemError) +
           "; zwykle brakuje plików DLL, których ona potrzebuje).";
}

std::string lockFolderHeldMessage(const ConnectionTarget& target, std::chrono::seconds waited,
                                  const std::string& folder, const std::string& folderPath) {
    return "Nie udało się otworzyć pliku bazy danych " + echo::echoed(target.database) +
           " w ciągu " + secondsText(waited) +
           " (ConnectTimeout w pliku aliasów): folder blokad Firebirda, z którego korzysta ten "
           "plik (" +
           folder +
           "), trzyma inny proces, zapewne zawieszony program, który otwiera bazy Firebird "
           "bez serwera (inna kopia tego programu albo program turniejowy). Proszę zakończyć ten "
           "proces albo poczekać, aż skończy – na Linuksie wskaże go polecenie „fuser -v " +
           folderPath + "/*” – i spróbować ponownie. Nic nie zostało zapisane.";
}

std::string clientTooOldMessage(const std::string& file) {
    return "Biblioteka klienta bazy danych Firebird " + file +
           " jest za stara: Zestawak potrzebuje klienta Firebirda 3 lub nowszego.";
}

} // namespace zestawak::database
