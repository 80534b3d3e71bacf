/*
 * Builds the Polish texts shown when a connection, the loading of the client library, a statement
 * or the reading of a result fails. The functions only join strings from their arguments and fixed
 * words, so they share no state and need no order of calls. Database names taken from a
 * ConnectionTarget pass through echo::echoed before they enter a sentence. For a refused attach,
 * refusalMessage and refusalTodoMessage each switch on the same AttachRefusal value, so a new kind
 * of refusal needs a case in both. Some results are only fragments or openings that another
 * message or the server's text completes.
 */
#include "messages.h"

#include "echo/echoed.h"

namespace zestawak::database {

namespace {

// An empty port leaves the host alone: host "serwer" with port "3051" gives "serwer (port 3051)",
// without a port just "serwer". An empty host is not handled here; serverShown and
// wireIncompatibleMessage test for it first.
std::string serverPlace(const ConnectionTarget& target) {
    return target.port.empty() ? target.host : target.host + " (port " + target.port + ")";
}

// The symbol "s" stays the same for every count, where the Polish word for seconds would change
// its ending (1, 2 or 5).
std::string secondsText(std::chrono::seconds seconds) {
    return std::to_string(seconds.count()) + " s";
}

} // namespace

// Ends with a colon and a line break, so that whatever the caller appends starts on its own line.
std::string connectFailedMessage(const std::string& database) {
    return "Nie udało się połączyć z bazą danych " + database + ":\n";
}

// For a host that stayed silent altogether, hence the advice to check the computer and the network
// first. The text presents waited as the ConnectTimeout setting, so it has to be the limit that
// applied.
std::string hostNoAnswerMessage(const ConnectionTarget& target, std::chrono::seconds waited) {
    return "Nie udało się połączyć z bazą danych " + echo::echoed(target.database) + ": komputer " +
           serverPlace(target) + " nie odpowiedział w ciągu " + secondsText(waited) +
           " (ConnectTimeout w pliku aliasów). Proszę sprawdzić, czy ten komputer jest włączony "
           "i osiągalny w sieci, a serwer Firebird na nim uruchomiony, i spróbować ponownie.";
}

// Differs from hostNoAnswerMessage in that the connection was accepted and silence came
// afterwards. The computer is therefore reachable, and the advice turns to a hung server or
// another program on that port.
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

// The string_view is copied into a std::string because operator+ does not join the two types
// directly; the functions below do it for the same reason.
std::string noSuchColumnMessage(std::string_view column) {
    return "Wynik zapytania nie ma kolumny " + std::string(column) + ".";
}

std::string noCurrentRowMessage(std::string_view column) {
    return "Wynik zapytania nie ma bieżącego wiersza do odczytania kolumny " + std::string(column) +
           ".";
}

// The words before wanted are feminine ("potrzebna jest"), so wanted must be a feminine noun in
// the nominative, as kWantedInteger and kWantedNumber are.
std::string nullValueMessage(const std::string& column, std::string_view wanted) {
    return "Kolumna " + column + " jest pusta (NULL), a potrzebna jest " + std::string(wanted) +
           ".";
}

std::string unreadableValueMessage(const std::string& column, std::string_view wanted) {
    return "Wartości kolumny " + column + " nie da się odczytać jako " + std::string(wanted) + ".";
}

// The statement comes last, with no full stop after it, so no punctuation is added to the SQL
// shown.
std::string tooManyNumbersMessage(std::string_view statement) {
    return "Za dużo liczb dla zapytania: " + std::string(statement);
}

std::string tooFewNumbersMessage(std::string_view statement) {
    return "Za mało liczb dla zapytania: " + std::string(statement);
}

// The advice is appended to what with only a space between, so what must be a complete sentence
// with its own full stop, as clientNot64BitMessage, clientUnloadableMessage and
// clientTooOldMessage return.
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

// A fragment without a capital or a full stop, made to stand inside the brackets of
// lockFolderHeldMessage. The same holds for defaultLockFolderMessage.
std::string chosenLockFolderMessage(const std::string& folder) {
    return folder + ", wskazany zmienną FIREBIRD_LOCK";
}

std::string defaultLockFolderMessage(const std::string& folder) {
    return folder + ", domyślny, gdy nie wskazuje innego zmienna FIREBIRD_LOCK";
}

std::string clientTooOldMessage(const std::string& file) {
    return "Biblioteka klienta bazy danych Firebird " + file +
           " jest za stara: Zestawak potrzebuje klienta Firebirda 3 lub nowszego.";
}

} // namespace zestawak::database

namespace zestawak::database {

namespace {

// "Serwer bazy danych na komputerze 127.0.0.1 (port 3051)".
std::string serverShown(const ConnectionTarget& target) {
    // Without a host the server is the local one, and serverPlace would give an empty name.
    if (target.host.empty()) {
        return "Serwer bazy danych na tym komputerze";
    }
    return "Serwer bazy danych na komputerze " + echo::echoed(serverPlace(target));
}

// Like the next two functions, it continues serverShown with a verb, so serverShown must stay a
// masculine singular subject that opens the sentence.
std::string wrongLoginMessage(const RefusalFacts& facts) {
    return serverShown(facts.target) + " odrzucił użytkownika " + echo::echoed(facts.user) +
           " albo jego hasło.";
}

std::string loginMethodMessage(const RefusalFacts& facts) {
    return serverShown(facts.target) +
           " nie przyjął żadnego ze sposobów logowania, które proponuje klient Firebirda na tym "
           "komputerze: zapewne serwer przyjmuje tylko starszy sposób (AuthServer = Legacy_Auth "
           "w jego pliku firebird.conf), a klient ma go wyłączonego (AuthClient w pliku "
           "firebird.conf klienta), albo odwrotnie.";
}

// The old login method yields no key to encrypt with, so a server that insists on encryption
// cannot be satisfied by any client setting. That is why the matching advice changes only the
// server's file.
std::string wireRequiredMessage(const RefusalFacts& facts) {
    return serverShown(facts.target) +
           " wymaga szyfrowania połączenia (WireCrypt = Required, wartość domyślna, w jego pliku "
           "firebird.conf), a przy starszym sposobie logowania, który ma ustawiony (AuthServer = "
           "Legacy_Auth), połączenia nie da się zaszyfrować: taki serwer odrzuca każdego klienta.";
}

std::string wireIncompatibleMessage(const RefusalFacts& facts) {
    // The server stands in the middle of this sentence, so its name is built here in lower case
    // instead of coming from serverShown, which starts with a capital.
    return "Klient Firebirda na tym komputerze i " +
           std::string(facts.target.host.empty() ? "serwer bazy danych"
                                                 : "serwer bazy danych na komputerze " +
                                                       echo::echoed(serverPlace(facts.target))) +
           " mają sprzeczne ustawienia szyfrowania połączenia: jedna strona ma WireCrypt = "
           "Disabled, a druga WireCrypt = Required (każda w swoim pliku firebird.conf).";
}

std::string noLocalServerMessage(const RefusalFacts& facts) {
    return "Nie udało się otworzyć bazy danych " + echo::echoed(facts.target.database) +
           ": na tym komputerze nie działa serwer Firebird, a bez Host= w pliku aliasów baza "
           "jest szukana właśnie tutaj.";
}

} // namespace

// When found has a value it must differ from kEngineOnDiskStructure, since the test below knows
// only older and not older: 12.0 itself would be called newer.
std::string otherOnDiskStructureMessage(const ConnectionTarget& target,
                                        const std::optional<OnDiskStructure>& found) {
    const std::string file = "Plik bazy danych " + echo::echoed(target.database);
    // The number follows the constant, but "Firebird 3" is written out in both sentences, so a
    // change of engine has to change those words too.
    const std::string engine = kEngineOnDiskStructure.text();
    // Without a version read from the file there is nothing to compare, so the sentence says only
    // that it is different.
    if (!found) {
        return file + " ma inną wersję struktury zapisu (ODS) niż " + engine +
               ", jedyna, którą otwiera Firebird 3 wbudowany w Zestawak.";
    }
    // Major numbers are compared first, then minor ones: 11.2 is older than 12.0, while 12.2 is
    // newer. The comparison is repeated below because the word there describes the server and
    // needs another grammatical form.
    const std::string relation = *found < kEngineOnDiskStructure ? "starszą" : "nowszą";
    return file + " ma " + relation + " wersję struktury zapisu (ODS " + found->text() + ") niż " +
           engine + ", jedyna, którą otwiera Firebird 3 wbudowany w Zestawak: zapisał go " +
           (*found < kEngineOnDiskStructure ? "starszy" : "nowszy") + " serwer Firebird.";
}

// Of the facts, user is read only for WrongLogin and found only for OtherOnDiskStructure; for the
// other refusals they may stay unset.
std::string refusalMessage(const RefusalFacts& facts) {
    switch (facts.refusal) {
    case AttachRefusal::WrongLogin:
        return wrongLoginMessage(facts);
    case AttachRefusal::LoginMethodRefused:
        return loginMethodMessage(facts);
    case AttachRefusal::WireEncryptionRequired:
        return wireRequiredMessage(facts);
    case AttachRefusal::WireEncryptionIncompatible:
        return wireIncompatibleMessage(facts);
    case AttachRefusal::NoLocalServer:
        return noLocalServerMessage(facts);
    case AttachRefusal::OtherOnDiskStructure:
        return otherOnDiskStructureMessage(facts.target, facts.found);
    }
    // Reached only by a value outside the cases above. The result is then an empty string, not an
    // error, so a forgotten case would show the user no explanation.
    return {};
}

// Only facts.refusal decides the text; the server and the database are not named again.
std::string refusalTodoMessage(const RefusalFacts& facts) {
    switch (facts.refusal) {
    case AttachRefusal::WrongLogin:
        // The constant is wrapped in std::string because two C strings cannot be joined with +.
        return "Proszę wpisać użytkownika i hasło serwera programu turniejowego w kluczach User= "
               "i Password= sekcji aliasu w pliku aliasów; jak, opisuje Pomoc, rozdział " +
               std::string(kConnectionChapter) + ".";
    case AttachRefusal::LoginMethodRefused:
        return "Proszę w pliku firebird.conf serwera ustawić AuthServer = Srp, Legacy_Auth (albo "
               "w pliku firebird.conf klienta AuthClient = Srp, Legacy_Auth) i uruchomić serwer "
               "ponownie.";
    case AttachRefusal::WireEncryptionRequired:
        // Enabled encrypts when both sides can and otherwise goes on without, so the old login
        // method works again.
        return "Proszę w pliku firebird.conf serwera ustawić WireCrypt = Enabled (albo Disabled) "
               "i uruchomić serwer ponownie.";
    case AttachRefusal::WireEncryptionIncompatible:
        // Enabled agrees with either Required or Disabled on the other side, so changing one side
        // is enough.
        return "Proszę po tej stronie, która ma Required albo Disabled – zwykle w pliku "
               "firebird.conf serwera – ustawić WireCrypt = Enabled i uruchomić serwer ponownie.";
    case AttachRefusal::NoLocalServer:
        return "Proszę w sekcji aliasu w pliku aliasów podać Host= z nazwą albo adresem "
               "komputera, na którym działa program turniejowy i jego serwer Firebird.";
    case AttachRefusal::OtherOnDiskStructure:
        return "Taki plik trzeba otwierać przez serwer Firebird programu turniejowego: proszę w "
               "sekcji aliasu w pliku aliasów podać Host= z komputerem tego serwera, a w "
               "Database= ścieżkę bazy na nim. " +
               std::string(kNothingWrittenMessage);
    }
    return {};
}

std::string missingColumnMessage(const std::string& table, const std::string& column) {
    // With an empty table name the database becomes the subject: "Baza danych nie ma kolumny X"
    // instead of "Tabela T w bazie danych nie ma kolumny X". Both openings end in the same verb,
    // so the rest of the sentence fits either.
    const std::string where =
        table.empty() ? "Baza danych nie ma" : "Tabela " + table + " w bazie danych nie ma";
    return where + " kolumny " + column +
           ", którą Zestawak czyta albo zapisuje: baza programu turniejowego ma zapewne "
           "schemat innej wersji. " +
           kNothingWrittenMessage +
           " Proszę sprawdzić, czy alias wskazuje bazę programu turniejowego.";
}

// Unlike missingColumnMessage it has no wording for an empty name, so table must be filled in.
std::string missingTableMessage(const std::string& table) {
    return "Baza danych nie ma tabeli " + table +
           ", którą Zestawak czyta albo zapisuje: to zapewne nie jest baza programu "
           "turniejowego albo ma ona schemat innej wersji. " +
           kNothingWrittenMessage +
           " Proszę sprawdzić, czy alias wskazuje bazę programu turniejowego.";
}

} // namespace zestawak::database
