/*
 * Describes each command of the program once, with its names, options, help text, exit codes and
 * the function that runs it, and answers the lookups made over that description. makeTable builds
 * the entries, commandTable keeps the one copy for the rest of the run, and the other functions
 * only walk it. A command added to makeTable therefore turns up in name lookup, suggestions and
 * the top-level help together. The order of the entries is the order in which the help prints them
 * within its two groups.
 */
#include "command_table.h"

#include "commands.h"
#include "messages.h"

#include <QLatin1String>

namespace zestawak::cli {

namespace {

// Its help is the systems' table's (systemOptionHelp).
const OptionSpec kSystem{"--system", ValueKind::System, "SYSTEM", "", true};
// seed's: --compare pairs by every system instead.
const OptionSpec kSeedSystem{.name = "--system",
                             .kind = ValueKind::System,
                             .valueName = "SYSTEM",
                             .help = "",
                             .required = true,
                             .unlessGiven = "--compare"};
// Shared by seed and pair. The value is a start number, the one players are known by at the
// tournament, not a database reference.
const OptionSpec kBye{"--bye", ValueKind::StartNumber, "NR",
                      "aktywny gracz o tym numerze startowym pauzuje w nieparzystej rundzie\n"
                      "zamiast gracza wybranego regułą pauzy"};
// The positions are those the tournaments command prints, counted from 0 at the newest. They shift
// when a tournament is added, so a script is steadier with a name.
const OptionSpec kTournament{"--tournament", ValueKind::Tournament, "TURNIEJ",
                             "pozycja turnieju na liście (0 to najnowszy, domyślnie) albo jego\n"
                             "nazwa lub jej początek; wielkość liter i polskie znaki nie mają\n"
                             "znaczenia"};
// Taken by every command except pair, which reads its round from JSON.
const OptionSpec kRegistry{"--registry", ValueKind::Text, "PLIK",
                           "ustawienia z tego pliku user.reg Wine zamiast z rejestru użytkownika"};
// For the two commands that change the round's rows, seed and undo. In undo it also switches the
// question off, since nothing would be written after a yes.
const OptionSpec kDryRun{"--dry-run", ValueKind::None, nullptr,
                         "rozstawia, ale niczego nie zapisuje"};
// Used where the result is a pairing table: seed, show and undo. Keeping messages off standard
// output for the other formats leaves that output parseable; reportUndo follows the same rule. The
// check command has its own variant, kCheckFormat.
const OptionSpec kFormat{"--format", ValueKind::Format, "F",
                         "text (tabela, domyślnie), csv, html albo json; przy innym niż text\n"
                         "komunikat idzie na standardowe wyjście błędów"};
// Only for seed and show. The undo command takes --format but not this one, so its table goes to
// standard output.
const OptionSpec kOutput{"--output", ValueKind::Text, "PLIK",
                         "zapisuje tabelę w tym pliku (zastępuje istniejący) zamiast wypisywać\n"
                         "ją na standardowe wyjście; komunikaty zostają w terminalu"};
// Offered where a pairing is computed, in seed and pair. The show command prints a stored pairing
// and does not take it.
const OptionSpec kWhy{"--why", ValueKind::None, nullptr,
                      "po tabeli mówi, dlaczego przy każdym stole ta para i kto zaczyna, oraz\n"
                      "dlaczego ta pauza (przy JSON: pole \"why\")"};
// Goes with seed and undo, the commands that can ask before writing. The help promises that a
// script is never asked, so this option matters only on a terminal.
const OptionSpec kYes{"--yes", ValueKind::None, nullptr,
                      "w terminalu zapisuje bez pytania (bez tej opcji polecenie najpierw\n"
                      "pokazuje, co zapisze, i pyta; w skrypcie nie pyta nigdy)"};
// Leaves the stored lists as they are and skips them for this run only. It applies to seed and
// pair, the commands that compute a pairing.
const OptionSpec kIgnoreAvoid{"--ignore-avoid", ValueKind::None, nullptr,
                              "rozstawia bez list unikania turnieju (tylko tym razem)"};
// Named in kSeedSystem's unlessGiven, so giving it lifts the demand for --system. The two
// spellings must stay equal, or seed --compare would still ask for a system.
const OptionSpec kCompare{"--compare", ValueKind::None, nullptr,
                          "porównuje wszystkie systemy na tym samym stanie rundy: powtórki,\n"
                          "serie od 3 gier, nierówność rozpoczęć, różnice dużych punktów;\n"
                          "najlepsza wartość wiersza z gwiazdką; niczego nie zapisuje (zamiast\n"
                          "--system)"};
// Shorthand: the last two strings are the option and the value it stands for, so --json reads as
// --format json. It belongs only in commands that also list kFormat; pair and doctor, which have
// no --format, define a --json of their own.
const OptionSpec kJson{"--json", ValueKind::None, nullptr, "to samo co --format json",
                       false,    "--format",      "json"};

// Every command lists this code, so its number and wording are kept in one place.
constexpr ExitCodeHelp kUsageExit{2, "błędne wywołanie"};

// Each command's help page, line by line.
const char* const kSeedDescription =
    "Rozstawia na nowo ostatnią rundę turnieju wybranym systemem, tak jak przycisk w oknie,\n"
    "i zapisuje rozstawienie w wierszach rundy w jednej transakcji. Każde zapisane\n"
    "rozstawienie trafia do dziennika w folderze stanu użytkownika: cofa je\n"
    "'zestawak-cli cofnij'. Gdy rozstawienia nie ma, mówi dlaczego i jaki system albo który\n"
    "pauzujący gracz by je dał (przy --format json: jako JSON na standardowym wyjściu).";

const char* const kShowDescription =
    "Pokazuje rozstawienie ostatniej rundy turnieju takie, jakie jest w bazie danych: stoły,\n"
    "kto zaczyna i z kim gra, numery startowe, duże i małe punkty sprzed rundy, nazwiska, jeśli\n"
    "plik aliasów mówi, gdzie są (PlayerName=). Niczego nie zapisuje.";

// Separate from kFormat because check prints remarks and not a pairing table: there is no csv
// here, and html means a printable protocol.
const OptionSpec kCheckFormat{"--format", ValueKind::Format, "F",
                              "text (uwagi, domyślnie), html (protokół rundy do druku) albo json"};
// Same option name as kOutput with other wording, since what is saved here is the result of the
// check and not a table.
const OptionSpec kCheckOutput{"--output", ValueKind::Text, "PLIK",
                              "zapisuje wynik w tym pliku (zastępuje istniejący) zamiast\n"
                              "wypisywać go na standardowe wyjście"};
// The three grades named here decide the exit code: an error or a deviation gives 5, while remarks
// alone still give 0. A change of grade for some finding therefore changes what scripts see, and
// this text must follow it.
const char* const kCheckDescription =
    "Sprawdza ostatnią rundę turnieju taką, jaka jest w bazie danych (wstępne rozstawienie\n"
    "programu turniejowego, rozstawienie Zestawaka albo poprawione ręcznie), z regułami\n"
    "rozstawiania i wypisuje każdą uwagę ze stołami, graczami i rundami. Błąd: aktywny gracz\n"
    "bez stołu, gracz przy dwóch stołach, nieaktywny gracz przy stole, złe numery stołów, zła\n"
    "liczba pauz. Odstępstwo: para grała już ze sobą, pauza dla innego gracza niż z reguły\n"
    "pauzy (uwaga, gdy dziennik pokazuje, że wybrał ją sędzia), trzeci raz z rzędu zaczyna\n"
    "albo gra drugi. Uwaga: wpisane wyniki i który system rozstawiłby rundę tak samo.\n"
    "Czyta w jednej transakcji i niczego nie zapisuje.";

// Each run takes back one seeding, so two seedings need two runs. A refusal changes nothing and is
// reported with exit code 4, as the command's entry in makeTable says.
const char* const kUndoDescription =
    "Cofa najnowsze rozstawienie ostatniej rundy turnieju zapisane tym programem (z okna lub\n"
    "poleceniem rozstaw): przywraca graczy i wyniki gier rundy, znacznik rundy i punkty za\n"
    "pauzę dokładnie sprzed niego, w jednej transakcji. Każde cofnięcie cofa jedno\n"
    "rozstawienie, aż do wstępnego rozstawienia programu turniejowego. Odmawia, nic nie\n"
    "zmieniając, gdy od rozstawienia ktoś zmienił te wiersze (np. wpisano wynik) albo dodano\n"
    "nową rundę. Przy --dry-run tylko pokazuje, co zostałoby przywrócone.";

const char* const kTournamentsDescription =
    "Wypisuje turnieje bazy danych od najnowszego, każdy z jego pozycją i nazwą, i nagłówek\n"
    "wybranego (najnowszego, jeśli nie podano --tournament). Pozycja zmienia się, gdy\n"
    "program turniejowy doda turniej; nazwa nie.";

// The steps build on one another, which is why the first failure ends the run. In the JSON form
// the steps after it can show as skipped, next to OK and FAIL.
const char* const kDoctorDescription =
    "Sprawdza po kolei, skąd są ustawienia, plik aliasów, gdzie jest baza danych, bibliotekę\n"
    "klienta Firebirda, logowanie, wersję serwera, schemat bazy i turnieje, każdy krok w\n"
    "jednym wierszu: OK albo co jest nie tak i co zrobić. Zatrzymuje się na pierwszym\n"
    "kroku, który się nie udał. Niczego nie zapisuje.";

// The settings go to standard output and their source to standard error, so the Nazwa=wartość
// lines can be piped on alone. Numbers use a point here whatever the user's locale writes.
const char* const kSettingsDescription =
    "Wypisuje ustawienia wspólne z programem turniejowym i nazwę użytkownika bazy danych, każde\n"
    "w wierszu Nazwa=wartość, a na standardowym wyjściu błędów, skąd je wczytano. Hasła nigdy\n"
    "nie wypisuje. Liczby są tu pisane z kropką, np. ByeBigPoints=0.5.";

// The output is made to be the input of pair, so the two descriptions and the JSON they share have
// to change together.
const char* const kExportDescription =
    "Wczytuje ostatnią rundę turnieju tak jak rozstawianie (punkty za wstępnie przydzieloną\n"
    "pauzę odjęte) i wypisuje ją jako plik JSON dla 'zestawak-cli paruj'. Niczego nie zapisuje\n"
    "w bazie danych.";

const char* const kPairDescription =
    "Rozstawia rundę zapisaną w PLIKU JSON (ze standardowego wejścia, gdy PLIK to - albo go\n"
    "nie podano) jednym systemem, ustala, kto zaczyna przy każdym stole, i wypisuje\n"
    "rozstawienie. Gdy rozstawienia nie ma, mówi dlaczego i jaki system albo który pauzujący\n"
    "gracz by je dał.";

// The verbs are quoted here in Polish only; verbOf in command_wishes.cpp also accepts add, remove
// and list. A verb added there needs a mention here and in the entry's positional text.
const char* const kAvoidDescription =
    "Listy unikania turnieju: gracze jednej listy (np. jednej rodziny albo klubu) nie grają ze\n"
    "sobą, jakby już grali (systemy Szwajcar, Połówkowy i Dubov; Duńczyk paruje jak zwykle i\n"
    "tylko oznacza taką parę). 'dodaj NR NR…' dodaje listę, 'usuń NR NR…' albo 'usuń --name\n"
    "TEKST' ją usuwa, 'pokaż' wypisuje listy. Listy są w pliku programu obok pliku aliasów, dla\n"
    "tej bazy danych i turnieju, nigdy w bazie danych. Używają ich rozstaw, paruj i okno rundy;\n"
    "główne okno ich nie używa.";

// Setting a table swaps two games after pairing, so it moves a game to another table without
// changing who plays whom.
const char* const kTableDescription =
    "Stałe stoły turnieju: 'ustaw NR STÓŁ' sadza gracza o tym numerze startowym zawsze przy tym\n"
    "stole (jego gra przechodzi tam po rozstawieniu, gra z tego stołu na jego miejsce), 'usuń NR'\n"
    "to zdejmuje, 'pokaż' wypisuje stałe stoły. Są w tym samym pliku co listy unikania.";

// Builds the whole table by value. Designated initializers must follow the order in which
// CommandSpec declares its fields, so a new field has to be set at its declared place in each
// entry. Fields left out take their defaults; programHelp relies on that for a missing example,
// which it expects to be null.
std::vector<CommandSpec> makeTable() {
    std::vector<CommandSpec> table;
    // Uses kSeedSystem, not kSystem, so that --compare can stand in for a system. Exit code 3
    // means that the search found no pairing, while 4 means that the round itself was refused or
    // has no active players; the two call for different action.
    table.push_back(CommandSpec{
        .english = "seed",
        .polish = {"rozstaw"},
        .forReferee = true,
        .summary = "rozstawia na nowo ostatnią rundę turnieju wybranym systemem",
        .example = "zestawak-cli rozstaw --system połówkowy --dry-run",
        .options = {kSeedSystem, kCompare, kTournament, kDryRun, kYes, kBye, kWhy, kIgnoreAvoid,
                    kFormat, kJson, kOutput, kRegistry},
        .description = kSeedDescription,
        .examples = {"zestawak-cli rozstaw --system połówkowy --dry-run",
                     "zestawak-cli rozstaw --system=szwajcar --tournament puchar",
                     "zestawak-cli seed --system danish --bye 7 --json"},
        .exitCodes = {{0, "rozstawiono"},
                      {1, "błąd bazy danych, brak takiego turnieju albo gracz z --bye, który nie "
                          "może pauzować"},
                      kUsageExit,
                      {3, "nie znaleziono rozstawienia"},
                      {4, "runda odrzucona albo brak aktywnych graczy"}},
        .run = runSeed,
    });
    // Has two Polish names because findCommand ignores case but not diacritics: pokaz is there for
    // keyboards without Polish letters. Other names with such letters are doubled in the same way.
    table.push_back(CommandSpec{
        .english = "show",
        .polish = {"pokaż", "pokaz"},
        .forReferee = true,
        .summary = "pokazuje rozstawienie ostatniej rundy takie, jak w bazie danych",
        .example = "zestawak-cli pokaż --tournament mistrzostwa",
        .options = {kTournament, kFormat, kJson, kOutput, kRegistry},
        .description = kShowDescription,
        .examples = {"zestawak-cli pokaż",
                     "zestawak-cli pokaż --tournament mistrzostwa --format html",
                     "zestawak-cli show --tournament 1 --format csv --output runda.csv"},
        .exitCodes = {{0, "pokazano"},
                      {1, "błąd bazy danych albo brak takiego turnieju"},
                      kUsageExit,
                      {4, "turniej nie ma jeszcze rundy"}},
        .run = runShow,
    });
    // Code 5 lets a script tell a round that breaks the rules from a failure to read it, which is
    // 1. The options kFormat and kJson are left out on purpose of the narrower kCheckFormat.
    table.push_back(CommandSpec{
        .english = "check",
        .polish = {"sprawdź", "sprawdz"},
        .forReferee = true,
        .summary = "sprawdza ostatnią rundę z bazy danych z regułami rozstawiania",
        .example = "zestawak-cli sprawdź",
        .options = {kTournament, kCheckFormat, kCheckOutput, kRegistry},
        .description = kCheckDescription,
        .examples = {"zestawak-cli sprawdź",
                     "zestawak-cli sprawdź --format html --output protokol.html",
                     "zestawak-cli check --tournament puchar --format json"},
        .exitCodes = {{0, "runda zgodna z regułami (mogą być uwagi)"},
                      {1, "błąd bazy danych albo brak takiego turnieju"},
                      kUsageExit,
                      {4, "turniej nie ma jeszcze rundy"},
                      {5, "w rundzie jest błąd albo odstępstwo od reguł"}},
        .run = runCheck,
    });
    // Both a refusal and having nothing to undo end with 4. With --dry-run, 0 says that the undo
    // would go through, so a script can test first without writing.
    table.push_back(CommandSpec{
        .english = "undo",
        .polish = {"cofnij"},
        .forReferee = true,
        .onTournament = true,
        .summary = "cofa najnowsze rozstawienie ostatniej rundy turnieju",
        .example = "zestawak-cli cofnij --dry-run",
        .options = {kTournament, kDryRun, kYes, kFormat, kJson, kRegistry},
        .description = kUndoDescription,
        .examples = {"zestawak-cli cofnij --dry-run",
                     "zestawak-cli cofnij --tournament mistrzostwa", "zestawak-cli undo --json"},
        .exitCodes = {{0, "cofnięto (przy --dry-run: można cofnąć)"},
                      {1, "błąd bazy danych albo dziennika lub brak takiego turnieju"},
                      kUsageExit,
                      {4, "nie ma czego cofnąć albo odmowa"}},
        .run = runUndo,
    });
    // Taking --tournament makes this a way to try out a name or position before a command that
    // writes: the chosen line is marked and its header printed.
    table.push_back(CommandSpec{
        .english = "tournaments",
        .polish = {"turnieje"},
        .forReferee = true,
        .summary = "wypisuje turnieje z bazy danych, od najnowszego, z ich pozycjami",
        .example = "zestawak-cli turnieje",
        .options = {kTournament, kRegistry},
        .description = kTournamentsDescription,
        .examples = {"zestawak-cli turnieje", "zestawak-cli turnieje --tournament puchar"},
        .exitCodes = {{0, "wypisano"},
                      {1, "błąd bazy danych albo brak takiego turnieju"},
                      kUsageExit},
        .run = runTournaments,
    });
    // The first positional word is the verb and the rest are start numbers, hence positionalMany.
    // The parser cannot know how many numbers a verb needs; checkCounts in command_wishes.cpp
    // decides that. --until-round is declared as StartNumber although it holds a round, so it is
    // read through startNumber() there.
    table.push_back(CommandSpec{
        .english = "avoid",
        .polish = {"unikaj"},
        .forReferee = true,
        .summary = "listy graczy, którzy nie mają ze sobą grać",
        .example = "zestawak-cli unikaj dodaj 3 7 --name \"Klub Łódź\"",
        .options = {OptionSpec{"--name", ValueKind::Text, "TEKST",
                               "nazwa listy (przy dodaj), albo lista do usunięcia (przy usuń)"},
                    OptionSpec{"--until-round", ValueKind::StartNumber, "R",
                               "lista obowiązuje tylko do rundy R włącznie"},
                    kTournament, kRegistry},
        .positional = "dodaj|usuń|pokaż [NR…]",
        .positionalMany = true,
        .description = kAvoidDescription,
        .examples = {"zestawak-cli unikaj dodaj 3 7 --name \"Klub Łódź\"",
                     "zestawak-cli unikaj dodaj 4 9 12 --until-round 3",
                     "zestawak-cli unikaj usuń --name \"Klub Łódź\"", "zestawak-cli avoid list"},
        .exitCodes = {{0, "gotowe"},
                      {1, "błąd bazy danych lub pliku list, brak takiego turnieju albo gracza"},
                      kUsageExit,
                      {4, "nie ma takiej listy"}},
        .run = runAvoid,
    });
    // At most two numbers follow the verb, the player's start number and then the table: 'ustaw 5
    // 1' puts player 5 at table 1. The order matters, and the count is checked in checkCounts, not
    // by the parser.
    table.push_back(CommandSpec{
        .english = "table",
        .polish = {"stół", "stol"},
        .forReferee = true,
        .summary = "stałe stoły graczy",
        .example = "zestawak-cli stół ustaw 5 1",
        .options = {kTournament, kRegistry},
        .positional = "ustaw|usuń|pokaż [NR [STÓŁ]]",
        .positionalMany = true,
        .description = kTableDescription,
        .examples = {"zestawak-cli stół ustaw 5 1", "zestawak-cli stol usun 5",
                     "zestawak-cli table list"},
        .exitCodes = {{0, "gotowe"},
                      {1, "błąd bazy danych lub pliku list, brak takiego turnieju albo gracza"},
                      kUsageExit,
                      {4, "gracz nie ma stałego stołu"}},
        .run = runTable,
    });
    // Defines its own --json because kJson stands for --format json and this command has no
    // --format. There is no --tournament either, as the steps look at the connection and the
    // database as a whole.
    table.push_back(CommandSpec{
        .english = "doctor",
        .polish = {"diagnoza"},
        .forReferee = true,
        .summary = "sprawdza krok po kroku połączenie z bazą danych i mówi, co poprawić",
        .example = "zestawak-cli diagnoza",
        .options = {kRegistry,
                    OptionSpec{"--json", ValueKind::None, nullptr,
                               "kroki jako JSON: step, key, result (OK, FAIL, skipped), text"}},
        .description = kDoctorDescription,
        .examples = {"zestawak-cli diagnoza", "zestawak-cli doctor --json"},
        .exitCodes = {{0, "wszystkie kroki OK"}, {1, "któryś krok się nie udał"}, kUsageExit},
        .run = runDiagnose,
    });
    // Has no example, so the top-level help prints its summary alone. The examples on its own help
    // page are a separate field.
    table.push_back(CommandSpec{
        .english = "settings",
        .polish = {"ustawienia"},
        .forReferee = false,
        .summary = "pokazuje ustawienia wspólne z programem turniejowym",
        .options = {kRegistry},
        .description = kSettingsDescription,
        .examples = {"zestawak-cli ustawienia",
                     "zestawak-cli settings --registry ~/.wine/user.reg"},
        .exitCodes = {{0, "wypisano"},
                      {1, "nie da się użyć pliku rejestru albo pliku aliasów, albo ustawienia "
                          "odmawiają logowania"},
                      kUsageExit},
        .run = runSettings,
    });
    // Offers no --format: the output is JSON in the shape pair reads. A refused round gives 4, so
    // a script can stop before piping it on.
    table.push_back(CommandSpec{
        .english = "export",
        .polish = {"eksport"},
        .forReferee = false,
        .onTournament = true,
        .summary = "wypisuje ostatnią rundę turnieju jako JSON dla polecenia paruj",
        .options = {kTournament, kRegistry},
        .description = kExportDescription,
        .examples = {"zestawak-cli eksport > runda.json",
                     "zestawak-cli export --tournament puchar"},
        .exitCodes = {{0, "gotowe"},
                      {1, "błąd bazy danych albo brak takiego turnieju"},
                      kUsageExit,
                      {4, "runda odrzucona"}},
        .run = runExport,
    });
    // Works without a database, so it takes neither --tournament nor --registry. It uses kSystem,
    // which is always required, because there is no --compare here to replace it. A single file
    // name or - may follow, so positionalMany is not set.
    table.push_back(CommandSpec{
        .english = "pair",
        .polish = {"paruj"},
        .forReferee = false,
        .summary = "rozstawia rundę zapisaną w pliku JSON",
        .options = {kSystem, kBye, kWhy, kIgnoreAvoid,
                    OptionSpec{"--json", ValueKind::None, nullptr,
                               "rozstawienie jako JSON zamiast tabeli"}},
        .positional = "[PLIK|-]",
        .description = kPairDescription,
        .examples = {"zestawak-cli paruj --system szwajcar runda.json",
                     "zestawak-cli eksport | zestawak-cli pair --system halves --json -"},
        .exitCodes = {{0, "rozstawiono"},
                      {1, "błędne dane (także gracz z --bye, który nie może pauzować)"},
                      kUsageExit,
                      {3, "nie znaleziono rozstawienia"}},
        .run = runPair,
    });
    return table;
}

} // namespace

// Callers get a reference to the one table, and pointers to its entries may be kept: it is const,
// so it never reallocates, and it lasts until the program ends.
const std::vector<CommandSpec>& commandTable() {
    // Built on the first call, and only once even if threads race to it, as C++ guarantees for a
    // local static.
    static const std::vector<CommandSpec> table = makeTable();
    return table;
}

// Hands out pointers into the shared table and copies no entry. The caller must not delete them.
std::vector<const CommandSpec*> allCommands() {
    std::vector<const CommandSpec*> commands;
    for (const CommandSpec& command : commandTable()) {
        commands.push_back(&command);
    }
    return commands;
}

// Returns the first entry that matches, so a name must not be given to two commands. The words
// help and pomoc are not in the table and give nullptr here; the caller has to handle them itself.
// An empty name matches nothing.
const CommandSpec* findCommand(const QString& name) {
    for (const CommandSpec& command : commandTable()) {
        // English names are plain ASCII, so they can be compared as Latin-1 without building a
        // QString.
        if (name.compare(QLatin1String(command.english), Qt::CaseInsensitive) == 0) {
            return &command;
        }
        for (const char* polish : command.polish) {
            // The Polish names are UTF-8 in the source and must be decoded as such, or stół would
            // never match. The comparison folds Polish letters too, so STÓŁ finds the table
            // command, while stol matches only because it is listed.
            if (name.compare(QString::fromUtf8(polish), Qt::CaseInsensitive) == 0) {
                return &command;
            }
        }
    }
    return nullptr;
}

QStringList commandNames() {
    // These two come first by hand because help has no entry in the table; without them a misspelt
    // help could not be suggested.
    QStringList names{QStringLiteral("help"), QStringLiteral("pomoc")};
    for (const CommandSpec& command : commandTable()) {
        // Polish names go before the English one, as in the help: the list runs help, pomoc,
        // rozstaw, seed, pokaż, pokaz, show and so on.
        for (const char* polish : command.polish) {
            names << QString::fromUtf8(polish);
        }
        names << QString::fromLatin1(command.english);
    }
    return names;
}

// Joins the fixed head and tail texts around two groups of commands, the referee's and the others.
// Everything between comes from the table, so only the headings and fixed texts live elsewhere.
QString programHelp() {
    QString help = QString::fromUtf8(kProgramHelpHead);
    // Called once for each group and filters the whole table by forReferee. Each command lands in
    // exactly one group and keeps its table order there.
    auto appendCommands = [&](bool forReferee) {
        for (const CommandSpec& command : commandTable()) {
            if (command.forReferee != forReferee) {
                continue;
            }
            QStringList names;
            for (const char* polish : command.polish) {
                names << QString::fromUtf8(polish);
            }
            names << QString::fromLatin1(command.english);
            // The width is counted in characters after decoding, so ź takes one place and not two.
            // '  pokaż, pokaz, show' has 20 and is padded to 25; '  sprawdź, sprawdz, check' has
            // exactly 25, which would leave no gap before the summary, so it gets a line of its
            // own and the summary starts below at column 25.
            const QString named = QStringLiteral("  ") + names.join(QStringLiteral(", "));
            // Names too long for their column stand on a line of their own.
            help +=
                (named.size() < 25 ? named.leftJustified(25)
                                   : named + QLatin1Char('\n') + QString(25, QLatin1Char(' '))) +
                QString::fromUtf8(command.summary) + QLatin1Char('\n');
            // Indented by the same 25 places as the summary. A change of the column width has to
            // be made in all the places that use it.
            if (command.example != nullptr) {
                help += QString(25, QLatin1Char(' ')) + QString::fromUtf8(kExampleWords) +
                        QString::fromUtf8(command.example) + QLatin1Char('\n');
            }
        }
    };
    help += QLatin1Char('\n') + QString::fromUtf8(kRefereeCommandsHeading) + QLatin1Char('\n');
    // The referee's commands come first, then the rest under their own heading.
    appendCommands(true);
    help += QLatin1Char('\n') + QString::fromUtf8(kOtherCommandsHeading) + QLatin1Char('\n');
    appendCommands(false);
    return help + QString::fromUtf8(kProgramHelpTail);
}

} // namespace zestawak::cli
