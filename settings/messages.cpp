/*
 * Builds the Polish sentences shown to a person about the alias file, the registry, the database
 * connection and its step-by-step check, and failed file, system or JSON operations. Callers pass
 * in what they found out and get finished text back; only fileReadReason and fileWriteReason look
 * at the disk themselves. Full messages are put together from shared fragments: aliasPlaceSentence
 * says what became of the alias file, guidePlace says where the help is, and the login and server
 * messages add their advice to these. The reason functions return bare clauses, with no capital
 * letter and no full stop, to be set inside a longer sentence. No state is kept between calls, so
 * the functions may be called in any order.
 */
#include "messages.h"

#include "database/messages.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <string>

namespace zestawak::settings {

namespace {

#ifndef _WIN32
// A path as a POSIX shell reads it back, for a command to copy.
std::string shellWord(const std::string& text) {
    // An empty word does not count as plain: unquoted it would vanish from the command, while the
    // quoted form gives ''. Whatever is not in this list, such as a space, $, ~ or a byte of a
    // Polish letter, leads to quoting.
    const bool plain =
        !text.empty() && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                "abcdefghijklmnopqrstuvwxyz"
                                                "0123456789/._-+") == std::string::npos;
    if (plain) {
        return text;
    }
    // Between single quotes a POSIX shell takes every character literally except the single quote
    // itself. That one is written by closing the quotes, adding an escaped quote and opening them
    // again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}
#endif

} // namespace

QString aliasFileMessage(const QString& file, const QString& what, const QString& todo) {
    return QStringLiteral("Plik aliasów ") + file + QStringLiteral(", ") + what +
           QStringLiteral(". ") + todo;
}

// A prefix for the problem found on that line, so it ends in a colon and a space. The number is
// printed as given: a caller that counts from 0 has to add 1.
QString aliasLineMessage(qsizetype lineNumber) {
    return QStringLiteral("wiersz %1: ").arg(lineNumber);
}

// Adds the square brackets itself, so section must come without them.
QString aliasSectionMessage(const QString& section) {
    return QStringLiteral("sekcja [") + section + QStringLiteral("]: ");
}

// A clause that fits the what of aliasFileMessage: no capital letter and no full stop.
QString aliasFileUnreadableMessage(const QString& reason) {
    return QStringLiteral("nie da się go odczytać (") + reason + QLatin1Char(')');
}

// arg() works on the literal alone, and key and value are joined on outside it. A value from the
// file that happens to contain %1 is therefore shown as typed and not filled in. Both limits read
// as allowed values.
QString notAPortMessage(const QString& key, const QString& value, int minimum, int maximum) {
    return key + QLatin1Char('=') + value +
           QStringLiteral(" nie jest numerem portu (%1 do %2)").arg(minimum).arg(maximum);
}

QString notSecondsMessage(const QString& key, const QString& value, int minimum, int maximum) {
    return key + QLatin1Char('=') + value +
           QStringLiteral(" nie jest liczbą sekund (%1 do %2)").arg(minimum).arg(maximum);
}

// Names the one driver that is accepted and the other way out, which is to leave the key out
// altogether; key therefore appears twice.
QString unknownDriverMessage(const QString& key, const QString& value, const QString& driver) {
    return key + QLatin1Char('=') + value + QStringLiteral(" to nieznany sterownik; jedyny to ") +
           driver + QStringLiteral(" (albo proszę pominąć ") + key + QStringLiteral("=)");
}

// Shows both accepted forms: a column of TOUR_PLAYER alone, or a joining column, a colon, and then
// table.column.
QString notPlayerColumnsMessage(const QString& key, const QString& value) {
    return key + QLatin1Char('=') + value +
           QStringLiteral(" nie wskazuje kolumny; dozwolone są KOLUMNA (kolumna tabeli "
                          "TOUR_PLAYER) albo KOLUMNA_TOUR_PLAYER:TABELA.KOLUMNA, z nazwami z "
                          "liter, cyfr, _ i $");
}

QString fixOrRemoveKeyMessage(const QString& key) {
    return QStringLiteral("Proszę poprawić ten plik albo usunąć ") + key + QStringLiteral("=.");
}

// Starts in lower case and has no full stop, because it is used as a part: aliasWarningMessage can
// put "Uwaga: " before it, and unknownKeysFailMessage can join several with semicolons.
QString unknownAliasKeyMessage(const QString& file, const QString& section, const QString& key,
                               const QString& closest) {
    return QStringLiteral("plik aliasów ") + file + QStringLiteral(", ") +
           aliasSectionMessage(section) + QStringLiteral("pominięto nieznany klucz ") + key +
           QStringLiteral(" (czy chodziło o ") + closest + QStringLiteral("?)");
}

QString aliasWarningMessage(const QString& warning) {
    return QStringLiteral("Uwaga: ") + warning;
}

// Each warning becomes a paragraph of its own after the text. With an empty text the first warning
// starts at once, with no blank line before it: warnings A and B give "Uwaga: A", a blank line,
// "Uwaga: B". Without warnings the text comes back unchanged.
QString withAliasWarnings(const QString& text, const std::vector<QString>& warnings) {
    QString all = text;
    for (const QString& warning : warnings) {
        all += (all.isEmpty() ? QString() : QStringLiteral("\n\n")) + aliasWarningMessage(warning);
    }
    return all;
}

QString noRegistryFileMessage(const QString& path) {
    return QStringLiteral("Nie ma pliku rejestru ") + path +
           QStringLiteral(". Proszę podać istniejący plik user.reg albo pominąć --registry.");
}

std::string publicPasswordFileMessage(const std::string& file, bool ownedByUser) {
#ifdef _WIN32
    // Commands that cmd and PowerShell alike take (no %VARIABLE%), the path as Windows writes it.
    const std::string refused = "Plik aliasów " + file +
                                " zawiera hasło, a prawo odczytu mają do niego nie tylko jego "
                                "właściciel, SYSTEM i Administratorzy, więc hasło nie zostało "
                                "użyte. ";
    // The owner decides which advice can work: an account that does not own the file may have no
    // right to change its access list, so the icacls command further down is offered only to the
    // owner.
    if (!ownedByUser) {
        // Only a copy made by the user belongs to the user: taking ownership needs rights a
        // referee may not have. The copy gets the folder's inherited access list.
        const std::string copy = "\"" + file + ".nowy\"";
        // The order of the three commands matters: the copy exists before the original is deleted,
        // so the aliases are not lost if a step fails. The move then gives the copy the old name,
        // and within one folder it keeps its owner and access list. copy already holds its own
        // quotation marks, so none are added around it.
        return refused +
               "Jego właścicielem jest inne konto (zapewne utworzono go w programie "
               "uruchomionym jako administrator). Proszę utworzyć go na nowo jako zwykły "
               "użytkownik: w wierszu poleceń otwartym zwykłym sposobem (nie „jako "
               "administrator”) wykonać kolejno: copy \"" +
               file + "\" " + copy + ", potem del \"" + file + "\", potem move " + copy + " \"" +
               file + "\" (albo usunąć z niego hasło).";
    }
    // The built-in accounts by their SIDs, whose names depend on the language of Windows; the
    // owner through OWNER RIGHTS, which needs no user name.
    return refused + "Proszę wykonać: icacls \"" + file +
           "\" /inheritance:r /grant:r \"*S-1-3-4:F\" \"*S-1-5-18:F\" \"*S-1-5-32-544:F\" (albo "
           "usunąć z niego hasło).";
#else
    (void)ownedByUser; // the same advice on Unix: its owner or root runs chmod
    // The path is shown twice: as it is in the sentence, and through shellWord in the command, so
    // that the command still works when pasted for a path with spaces. Mode 600 leaves reading and
    // writing to the owner and nothing to group and others.
    return "Plik aliasów " + file +
           " zawiera hasło, a dostęp do niego mają inni użytkownicy, więc hasło nie zostało "
           "użyte. Proszę wykonać: chmod 600 " +
           shellWord(file) + " (albo usunąć z niego hasło).";
#endif
}

// reason is a clause such as fileReadReason returns; neither part ends in a full stop, so the
// result can stand inside a longer message.
std::string registryUnreadableMessage(const std::string& path, const std::string& reason) {
    return "nie da się odczytać pliku " + path + ": " + reason;
}

// header is the first line that was expected, not the one that was found.
std::string registryHeaderMessage(const std::string& header) {
    return "pierwszy wiersz to nie \"" + header + "\"";
}

// The first literal has to be a std::string: a plain literal plus a char would move the pointer
// along the text instead of appending the character.
std::string registryUnclosedMessage(char close) {
    return std::string("brak zamykającego '") + close + "'";
}

} // namespace zestawak::settings

namespace zestawak::settings {

namespace {

// Place and chapter together, without a full stop, for the end of a sentence such as "jak, opisuje
// …". The chapter title comes from the database module as UTF-8 bytes, hence fromUtf8.
QString connectionChapter() {
    return guidePlace() + ", rozdział " + QString::fromUtf8(database::kConnectionChapter);
}

// "Plik aliasów F nie istnieje" / "nie ma sekcji [S]" / "ma sekcję [S]".
QString aliasPlaceSentence(const AliasPlace& place) {
    const QString file = QDir::toNativeSeparators(place.file);
    // The cases go from the least known to the most, and each later one relies on the earlier
    // ones: without a path there is no file to name, and without a file its sections say nothing.
    // Only when all three tests pass may the text claim that the file was read. place.section is
    // printed as it stands, with no brackets added.
    if (place.file.isEmpty()) {
        return QStringLiteral("Nie da się ustalić, gdzie jest plik aliasów (brak folderu danych "
                              "aplikacji użytkownika), więc żadnego nie odczytano.");
    }
    if (!place.fileFound) {
        return "Plik aliasów " + file + " nie istnieje, więc nie ma w nim sekcji " + place.section +
               ".";
    }
    if (!place.sectionFound) {
        return "Plik aliasów " + file + " nie ma sekcji " + place.section + ".";
    }
    return "Odczytano plik aliasów " + file + ", sekcję " + place.section + ".";
}

} // namespace

// Has no full stop, since callers go on with a comma and the chapter.
QString guidePlace() {
#ifdef _WIN32
    return QStringLiteral("pomoc (Pomoc.html w folderze programu; w menu Start: Zestawak, Pomoc)");
#else
    return QStringLiteral("pomoc (/usr/share/doc/zestawak/Pomoc.html)");
#endif
}

// Meant for an alias whose section is missing: the text says "Bez takiej sekcji", and the last
// branch does not look at sectionFound. The advice is chosen by the same tests as in
// aliasPlaceSentence, so the two cannot contradict each other.
QString aliasWithoutDatabaseMessage(const QString& alias, const AliasPlace& place) {
    QString todo;
    if (place.file.isEmpty()) {
        todo = "Proszę uruchomić program jako zwykły użytkownik i utworzyć plik aliasów z sekcją " +
               place.section;
    } else if (!place.fileFound) {
        todo = "Proszę utworzyć ten plik z sekcją " + place.section;
    } else {
        todo = "Proszę dopisać do niego sekcję " + place.section;
    }
    return "Nie znaleziono bazy danych " + alias + ". " + aliasPlaceSentence(place) +
           " Bez takiej sekcji alias jest podawany Firebirdowi jako nazwa bazy, a pliku bazy "
           "danych o nazwie „" +
           alias + "” też nie ma. " + todo + ", która w Database= podaje ścieżkę pliku bazy; " +
           "jak to zrobić, opisuje " + guidePlace() +
           ", rozdział „Pierwsze uruchomienie: plik aliasów”.";
}

// Describes a fault that does not stop the work: players are still shown, by their starting
// numbers. problem is a clause without a full stop. The text is put together as a QString and
// handed back as UTF-8.
std::string playerNameKeyMismatchMessage(const QString& aliasFile, const std::string& problem) {
    return ("Klucz PlayerName= w pliku aliasów " + aliasFile +
            " nie pasuje do bazy: " + QString::fromStdString(problem) +
            ". Gracze są więc pokazani numerami startowymi, bez nazwisk; proszę poprawić ten "
            "klucz albo go usunąć.")
        .toStdString();
}

// Worded like aliasLineMessage, but takes the problem too and so returns the whole clause.
std::string registryLineMessage(std::size_t lineNumber, const std::string& problem) {
    return "wiersz " + std::to_string(lineNumber) + ": " + problem;
}

// refused is the complete sentence about the refusal, with its full stop. What follows depends on
// where the rejected login came from, so that the reader corrects the right place.
QString wrongLoginMessage(const QString& refused, const AliasPlace& place) {
    QString source;
    if (place.loginInSection) {
        source = "Użytkownika i hasło podaje sekcja " + place.section + " pliku aliasów " +
                 QDir::toNativeSeparators(place.file) + " (klucze User= i Password=).";
    } else {
        // With no login in the section the credentials came from ISC_USER and ISC_PASSWORD or from
        // the defaults. The state of the alias file is told first, because a missing file or
        // section explains why its keys were not used.
        source = aliasPlaceSentence(place) +
                 " Bez kluczy User= i Password= w tej sekcji Zestawak loguje się użytkownikiem i "
                 "hasłem ze zmiennych ISC_USER i ISC_PASSWORD, a bez nich domyślnymi.";
    }
    return refused + " " + source + " Proszę wpisać w sekcji " + place.section +
           " pliku aliasów User= i Password= z użytkownikiem i hasłem serwera programu "
           "turniejowego; jak, opisuje " +
           connectionChapter() + ".";
}

// The advice sends the reader to another computer: once Host= is given, the path in Database= is
// one on that computer, not on this one.
QString noLocalServerMessage(const QString& refused, const AliasPlace& place) {
    return refused + " " + aliasPlaceSentence(place) + " Proszę w sekcji " + place.section +
           " pliku aliasów podać Host= z nazwą albo adresem komputera, na którym działa program "
           "turniejowy i jego serwer Firebird, a w Database= ścieżkę bazy na tym komputerze; "
           "jak, opisuje " +
           connectionChapter() + ".";
}

// The text promises that nothing was written, so it may be used only before the first write to the
// database. The same holds for schemaDiffersMessage.
QString otherOnDiskStructureMessage(const QString& refused, const AliasPlace& place) {
    return refused + " " + aliasPlaceSentence(place) +
           " Taki plik trzeba otwierać przez serwer Firebird programu turniejowego: proszę w "
           "sekcji " +
           place.section +
           " pliku aliasów podać Host= z komputerem tego serwera, a w Database= ścieżkę bazy na "
           "nim. Nic nie zostało zapisane.";
}

} // namespace zestawak::settings

namespace zestawak::settings {

namespace {

// Stands in for a value that could not be learned, so that no sentence is left with a gap.
QString unknownText(const QString& text) {
    return text.isEmpty() ? QStringLiteral("nieznane") : text;
}

// The port is text, and empty means that none was set; the default is then named, so the reader
// still sees which port was tried. A port of "3051" gives " (port 3051)".
QString serverPlaceText(const database::ConnectionTarget& target) {
    return QString::fromStdString(target.host) +
           (target.port.empty() ? QStringLiteral(" (port domyślny 3050)")
                                : " (port " + QString::fromStdString(target.port) + ")");
}

} // namespace

// An empty registryFile means the Windows registry, and registryFound is then not looked at. For a
// named file that is missing the settings are called defaults, with the path shown so that a
// mistyped one is noticed.
QString settingsFoundMessage(const QString& registryFile, bool registryFound,
                             const Settings& settings, const std::vector<std::string>& problems) {
    QString source;
    if (registryFile.isEmpty()) {
        source = QStringLiteral("z rejestru Windows bieżącego użytkownika");
    } else if (registryFound) {
        source = "z pliku rejestru Wine " + QDir::toNativeSeparators(registryFile);
    } else {
        source = "domyślne: nie ma pliku rejestru Wine " + QDir::toNativeSeparators(registryFile);
    }
    // QString::number writes a decimal point whatever the locale, while Polish uses a comma: 0.5
    // is shown as 0,5.
    QString text = "Ustawienia " + source +
                   ": DatabaseAlias = " + QString::fromStdString(settings.databaseAlias) +
                   ", pauza: " + QString::number(settings.byeCredit.bigPoints).replace('.', ',') +
                   " dużego punktu i " + QString::number(settings.byeCredit.smallPoints) +
                   " małych.";
    // Problems are added as remarks and do not replace the settings. Each one is a clause without
    // a full stop, which is added here.
    for (const std::string& problem : problems) {
        text += " Uwaga: " + QString::fromStdString(problem) + ".";
    }
    return text;
}

// Takes the bare warnings, without "Uwaga: ", and makes one failure of them, because the
// connection check treats as an error what other commands only warn about.
QString unknownKeysFailMessage(const std::vector<QString>& warnings) {
    QStringList lines;
    for (const QString& warning : warnings) {
        lines << warning;
    }
    return "Nieznane klucze w pliku aliasów: " + lines.join(QStringLiteral("; ")) +
           ". Proszę poprawić ich nazwy albo usunąć je z pliku (pozostałe polecenia tylko "
           "ostrzegają i pomijają je).";
}

// The text vouches for more than its arguments show: that every key is known and, for a file
// others can read, that it holds no password. The caller must have ruled out both faults first;
// publicPasswordFileMessage covers the second.
QString aliasFileFoundMessage(const QString& file, const QString& alias, bool isPrivate) {
    return "Plik aliasów " + QDir::toNativeSeparators(file) + " ma sekcję [" + alias +
           "], wszystkie jej klucze są znane" +
           (isPrivate ? QStringLiteral(", plik jest prywatny.")
                      : QStringLiteral("; plik czytają też inni, ale nie ma w nim hasła."));
}

// Offers two ways out, because a path that is right on another computer also looks like a missing
// file here.
QString noDatabaseFileMessage(const QString& path) {
    return "Nie ma pliku bazy danych " + QDir::toNativeSeparators(path) +
           " (Database= w pliku aliasów). Proszę podać tam ścieżkę pliku bazy programu "
           "turniejowego albo, gdy baza leży na innym komputerze, jego nazwę w Host=.";
}

QString unreadableDatabaseFileMessage(const QString& path) {
    return "Pliku bazy danych " + QDir::toNativeSeparators(path) +
           " nie da się odczytać (brak uprawnień). Proszę dać użytkownikowi prawo odczytu i "
           "zapisu tego pliku albo łączyć się z bazą przez serwer Firebird (Host= w pliku "
           "aliasów).";
}

QString notAFirebirdFileMessage(const QString& path) {
    return "Plik " + QDir::toNativeSeparators(path) +
           " nie jest plikiem bazy danych Firebird (jego pierwsza strona nie jest stroną "
           "nagłówka Firebirda). Proszę w Database= w pliku aliasów podać plik bazy programu "
           "turniejowego.";
}

QString localFileFoundMessage(const QString& path, const QString& structure) {
    return "Plik bazy danych " + QDir::toNativeSeparators(path) +
           " jest na tym komputerze i da się go odczytać; struktura zapisu (ODS): " + structure +
           ".";
}

// One text serves both a refused connection and an unknown host name, so it asks the reader to
// check the name, the port and whether the server runs.
QString serverRefusedConnectionMessage(const database::ConnectionTarget& target) {
    return "Komputer " + serverPlaceText(target) +
           " odmówił połączenia albo nie ma komputera o tej nazwie: na tym porcie nie działa "
           "serwer Firebird. Proszę sprawdzić Host= i Port= w pliku aliasów oraz czy serwer "
           "Firebird na tamtym komputerze jest uruchomiony.";
}

// Shows the limit that was set, not the time measured: with a ConnectTimeout of 5 an answer after
// a fraction of a second still reads "w ciągu 5 s".
QString serverAnsweredMessage(const database::ConnectionTarget& target,
                              std::chrono::seconds connectTimeout) {
    return "Serwer " + serverPlaceText(target) + " odpowiedział w ciągu " +
           QString::number(connectTimeout.count()) + " s (ConnectTimeout).";
}

// An empty path is shown as "nieznane", which has no separators and so passes through
// toNativeSeparators unchanged. version is not checked in this way.
QString clientLibraryFoundMessage(const QString& path, const QString& version) {
    return "Biblioteka klienta Firebirda: " + QDir::toNativeSeparators(unknownText(path)) +
           ", wersja " + version + ".";
}

// embedded is tested first, since without a network there is nothing to encrypt, whatever
// encrypted says. encrypted is text, compared without regard to case. Anything other than TRUE or
// FALSE, an empty text included, is reported as unknown and not taken for an unencrypted
// connection.
QString loginFoundMessage(const QString& user, const QString& method, const QString& encrypted,
                          bool embedded) {
    QString wire;
    if (embedded) {
        wire = QStringLiteral("bez sieci (Firebird wbudowany)");
    } else if (encrypted.compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0) {
        wire = QStringLiteral("szyfrowane");
    } else if (encrypted.compare(QStringLiteral("FALSE"), Qt::CaseInsensitive) == 0) {
        wire = QStringLiteral("nieszyfrowane");
    } else {
        wire = QStringLiteral("nieznane");
    }
    return "Zalogowano jako " + unknownText(user) + "; sposób logowania: " + unknownText(method) +
           "; połączenie: " + wire + ".";
}

QString serverVersionMessage(const QString& version, const QString& structure) {
    return "Wersja serwera: " + unknownText(version) +
           "; struktura zapisu bazy (ODS): " + unknownText(structure) + ".";
}

QString schemaDiffersMessage(const QStringList& problems) {
    return "Schemat bazy różni się od tego, z którym pracuje Zestawak: " +
           problems.join(QStringLiteral("; ")) +
           ". Nic nie zostało zapisane. Proszę sprawdzić, czy alias wskazuje bazę programu "
           "turniejowego.";
}

// newest is named in every case, so there must be at least one tournament. Without a round number
// tables is ignored. For 3 tournaments, "Liga", round 5 and 8 rows the text ends: najnowszy:
// „Liga”, jego ostatnia runda: nr 5 (wierszy gier: 8).
QString tournamentsFoundMessage(int count, const QString& newest, std::optional<int> number,
                                int tables) {
    QString text =
        "Liczba turniejów w bazie: " + QString::number(count) + "; najnowszy: „" + newest + "”";
    if (!number) {
        return text + ", jeszcze bez rundy.";
    }
    return text + ", jego ostatnia runda: nr " + QString::number(*number) +
           " (wierszy gier: " + QString::number(tables) + ").";
}

} // namespace zestawak::settings

namespace zestawak::settings {

// Does not repeat the advice: it points to the line of the failed step, whose own text says what
// to do.
QString stepFailedMessage(int number, const QString& title) {
    return "Sprawdzenie połączenia zatrzymało się na kroku " + QString::number(number) + " (" +
           title + "); co zrobić, mówi jego wiersz.";
}

// The titles stand in the order of the step numbers in DiagnosisStep. A new or moved step needs a
// change here and in the upper limit below.
QString diagnosisStepTitle(int number) {
    static const char* const kTitles[] = {"Ustawienia",         "Plik aliasów", "Gdzie jest baza",
                                          "Biblioteka klienta", "Logowanie",    "Wersja serwera",
                                          "Schemat bazy",       "Turnieje"};
    // Steps count from 1 and the array from 0, so step 5 reads kTitles[4], "Logowanie". A number
    // outside 1 to 8 gives an empty title instead of a read past the array.
    return number >= 1 && number <= 8 ? QString::fromUtf8(kTitles[number - 1]) : QString();
}

} // namespace zestawak::settings

namespace zestawak::settings {

namespace {

// Shared by fileWriteReason and fileErrorReason, so that a failed write is told in the same words
// by both.
constexpr const char* kWriteFailedReason = "zapis się nie powiódł (może brak miejsca na dysku)";

// The folder as an absolute path: a bare file name is resolved against the current directory,
// which shows the reader where the program really looked.
std::string shownFolder(const QFileInfo& file) {
    return QDir::toNativeSeparators(file.absolutePath()).toStdString();
}

} // namespace

// Finds the reason by looking at the path after the failure, because QFile's error codes are
// coarse: a missing file and a folder can both come back as OpenError. The tests run from the most
// specific fact to the general code, and the first that fits wins. The disk may have changed since
// the failure, so the answer describes what is there now.
std::string fileReadReason(const QString& path, QFileDevice::FileError error) {
    const QFileInfo file(path);
    if (!file.exists()) {
        return kNoSuchFileReason;
    }
    if (file.isDir()) {
        return "to jest folder, nie plik";
    }
    if (!file.isFile()) {
        return "to nie jest zwykły plik, tylko np. potok, urządzenie albo gniazdo";
    }
    // Either sign is enough. On Windows QFileInfo does not by default consult NTFS permissions, so
    // isReadable may say yes where the open was refused, and then the error code tells.
    if (!file.isReadable() || error == QFileDevice::PermissionsError) {
        return "brak prawa odczytu tego pliku";
    }
    // Says "do odczytu", which fileErrorReason cannot, since it does not know what the file was
    // being opened for.
    if (error == QFileDevice::OpenError) {
        return "nie da się go otworzyć do odczytu";
    }
    return fileErrorReason(error);
}

// The same words as report::writeFailure for the same faults (a test holds them together).
std::string fileWriteReason(const QString& path, QFileDevice::FileError error) {
    // The folder is looked at as well as the file, because the target need not exist yet. As in
    // fileReadReason, facts on the disk come before the error code.
    const QFileInfo target(path);
    if (target.isDir()) {
        return "to jest folder, nie plik";
    }
    const QFileInfo folder(target.absolutePath());
    // Must come before the test for write permission: a folder that does not exist is not writable
    // either, and the reader would be told about missing rights instead of a wrong path.
    if (!folder.exists()) {
        return "nie ma folderu " + shownFolder(target);
    }
    // Part of the path can be an ordinary file: for a target a.txt/b.txt, where a.txt is a file,
    // the parent exists but can hold nothing.
    if (!folder.isDir()) {
        return shownFolder(target) + " nie jest folderem";
    }
    // A file is written beside its target and renamed over it: the folder must take a file.
    if (!folder.isWritable() || error == QFileDevice::PermissionsError) {
        return "brak prawa zapisu w folderze " + shownFolder(target);
    }
    // Reached only when the folder can be written to, so the obstacle is the existing file itself,
    // for example one marked read-only.
    if (target.exists() && !target.isWritable()) {
        return "tego pliku nie można zastąpić";
    }
    if (error == QFileDevice::OpenError) {
        return "nie da się go otworzyć do zapisu";
    }
    // ResourceError is told here as a failed write; fileErrorReason has wider words for it, which
    // also name memory and file handles.
    if (error == QFileDevice::WriteError || error == QFileDevice::ResourceError) {
        return kWriteFailedReason;
    }
    return fileErrorReason(error);
}

// Translates the code alone, without looking at any path, and is the last resort of fileReadReason
// and fileWriteReason. The switch has no default, so a compiler can warn about an enum value left
// out; the return after it catches values outside the enum.
std::string fileErrorReason(QFileDevice::FileError error) {
    switch (error) {
    // Can be reached after a real failure, when the operation failed but left no error code; the
    // text therefore does not say that all went well.
    case QFileDevice::NoError:
        return "system nie podał przyczyny";
    case QFileDevice::ReadError:
        return "błąd nośnika albo dysku przy odczycie";
    case QFileDevice::WriteError:
        return kWriteFailedReason;
    case QFileDevice::ResourceError:
        return "zabrakło miejsca na dysku, pamięci albo uchwytów plików";
    case QFileDevice::FatalError:
        return "poważny błąd systemu plików";
    case QFileDevice::OpenError:
        return "nie da się go otworzyć";
    case QFileDevice::AbortError:
        return "działanie na pliku zostało przerwane";
    case QFileDevice::TimeOutError:
        return "minął czas oczekiwania na plik";
    case QFileDevice::UnspecifiedError:
        return "nieznany błąd systemu plików";
    case QFileDevice::RemoveError:
        return "nie da się usunąć pliku";
    case QFileDevice::RenameError:
        return "nie da się zastąpić pliku nowym";
    case QFileDevice::PositionError:
        return "nie da się przejść do miejsca w pliku";
    case QFileDevice::ResizeError:
        return "nie da się zmienić rozmiaru pliku";
    case QFileDevice::PermissionsError:
        return "brak uprawnień do pliku";
    case QFileDevice::CopyError:
        return "nie da się skopiować pliku";
    }
    return "nieznany błąd systemu plików";
}

namespace {

// Pairs an errno value with its wording. reason points to a string constant, so the table owns
// nothing and can be constexpr.
struct SystemErrorWords {
    int number;
    const char* reason;
};

// Only what the Polish says in full; any other number is shown as it is.
constexpr SystemErrorWords kSystemErrorWords[] = {
    {ENOENT, kNoSuchFileReason},
    {EACCES, "brak uprawnień"},
    {EPERM, "brak uprawnień"},
    {EISDIR, "to jest folder, nie plik"},
    {ENOTDIR, "część ścieżki nie jest folderem"},
    {ENOSPC, "brak miejsca na dysku"},
#ifdef EDQUOT
    {EDQUOT, "wyczerpany przydział miejsca na dysku"},
#endif
    {EROFS, "system plików jest tylko do odczytu"},
    {EIO, "błąd odczytu lub zapisu nośnika"},
    {EMFILE, "za dużo otwartych plików"},
    {ENFILE, "za dużo otwartych plików w systemie"},
    {ENOMEM, "brak pamięci"},
#ifdef ELOOP
    {ELOOP, "za dużo dowiązań symbolicznych w ścieżce"},
#endif
    {ENAMETOOLONG, "za długa nazwa pliku"},
    {EBUSY, "plik jest zajęty"},
    {EFBIG, "plik jest za duży"},
    {EINVAL, "system plików nie pozwala na to działanie"},
    {EAGAIN, "plik jest chwilowo niedostępny"},
};

} // namespace

// A linear search in which the first match wins. Two names that share one number on some platform
// do no harm in a table, whereas as two cases of a switch they would not compile. A number that is
// not listed is shown, so it can still be looked up: 9999 gives "nieznany błąd systemu (errno
// 9999)".
std::string systemErrorReason(int number) {
    for (const SystemErrorWords& words : kSystemErrorWords) {
        if (words.number == number) {
            return words.reason;
        }
    }
    return "nieznany błąd systemu (errno " + std::to_string(number) + ")";
}

// Says what is wrong but not where: the position is not passed in, so a caller that wants to show
// it has to add it. Like the other reasons this is a clause without a full stop, and the return
// after the switch covers values it does not list.
std::string jsonSyntaxReason(QJsonParseError::ParseError error) {
    switch (error) {
    case QJsonParseError::NoError:
        return "bez błędu składni";
    case QJsonParseError::UnterminatedObject:
        return "brak „}” albo przecinka w obiekcie";
    case QJsonParseError::MissingNameSeparator:
        return "brak dwukropka po nazwie pola";
    case QJsonParseError::UnterminatedArray:
        return "brak „]” albo przecinka w liście";
    case QJsonParseError::MissingValueSeparator:
        return "brak przecinka między wartościami";
    case QJsonParseError::IllegalValue:
        return "niedozwolona wartość";
    case QJsonParseError::TerminationByNumber:
        return "tekst urywa się na liczbie";
    case QJsonParseError::IllegalNumber:
        return "błędna liczba";
    case QJsonParseError::IllegalEscapeSequence:
        return "błędny znak po „\\” w napisie";
    case QJsonParseError::IllegalUTF8String:
        return "napis nie jest poprawnym tekstem UTF-8";
    case QJsonParseError::UnterminatedString:
        return "brak cudzysłowu zamykającego napis";
    case QJsonParseError::MissingObject:
        return "oczekiwano obiektu";
    case QJsonParseError::DeepNesting:
        return "za głębokie zagnieżdżenie";
    case QJsonParseError::DocumentTooLarge:
        return "za duży dokument";
    case QJsonParseError::GarbageAtEnd:
        return "nadmiarowe znaki po końcu dokumentu";
    }
    return "błąd składni JSON";
}

} // namespace zestawak::settings
