#include "messages.h"

#include <QDir>

namespace zestawak::settings {

namespace {

#ifndef _WIN32
// A path as a POSIX shell reads it back, for a command to copy.
std::string shellWord(const std::string& text) {
    const bool plain =
        !text.empty() && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                "abcdefghijklmnopqrstuvwxyz"
                                                "0123456789/._-+") == std::string::npos;
    if (plain) {
        return text;
    }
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

QString aliasLineMessage(qsizetype lineNumber) {
    return QStringLiteral("wiersz %1: ").arg(lineNumber);
}

QString aliasSectionMessage(const QString& section) {
    return QStringLiteral("sekcja [") + section + QStringLiteral("]: ");
}

QString aliasFileUnreadableMessage(const QString& reason) {
    return QStringLiteral("nie da się go odczytać (") + reason + QLatin1Char(')');
}

QString notAPortMessage(const QString& key, const QString& value, int minimum, int maximum) {
    return key + QLatin1Char('=') + value +
           QStringLiteral(" nie jest numerem portu (%1 do %2)").arg(minimum).arg(maximum);
}

QString notSecondsMessage(const QString& key, const QString& value, int minimum, int maximum) {
    return key + QLatin1Char('=') + value +
           QStringLiteral(" nie jest liczbą sekund (%1 do %2)").arg(minimum).arg(maximum);
}

QString unknownDriverMessage(const QString& key, const QString& value, const QString& driver) {
    return key + QLatin1Char('=') + value + QStringLiteral(" to nieznany sterownik; jedyny to ") +
           driver + QStringLiteral(" (albo proszę pominąć ") + key + QStringLiteral("=)");
}

QString notPlayerColumnsMessage(const QString& key, const QString& value) {
    return key + QLatin1Char('=') + value +
           QStringLiteral(" nie wskazuje kolumny; dozwolone są KOLUMNA (kolumna tabeli "
                          "TOUR_PLAYER) albo KOLUMNA_TOUR_PLAYER:TABELA.KOLUMNA, z nazwami z "
                          "liter, cyfr, _ i $");
}

QString fixOrRemoveKeyMessage(const QString& key) {
    return QStringLiteral("Proszę poprawić ten plik albo usunąć ") + key + QStringLiteral("=.");
}

QString unknownAliasKeyMessage(const QString& file, const QString& section, const QString& key,
                               const QString& closest) {
    return QStringLiteral("plik aliasów ") + file + QStringLiteral(", ") +
           aliasSectionMessage(section) + QStringLiteral("pominięto nieznany klucz ") + key +
           QStringLiteral(" (czy chodziło o ") + closest + QStringLiteral("?)");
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
    if (!ownedByUser) {
        // Only a copy made by the user belongs to the user: taking ownership needs rights a
        // referee may not have. The copy gets the folder's inherited access list.
        const std::string copy = "\"" + file + ".nowy\"";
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
    return "Plik aliasów " + file +
           " zawiera hasło, a dostęp do niego mają inni użytkownicy, więc hasło nie zostało "
           "użyte. Proszę wykonać: chmod 600 " +
           shellWord(file) + " (albo usunąć z niego hasło).";
#endif
}

std::string registryUnreadableMessage(const std::string& path, const std::string& reason) {
    return "nie da się odczytać pliku " + path + ": " + reason;
}

std::string registryHeaderMessage(const std::string& header) {
    return "pierwszy wiersz to nie \"" + header + "\"";
}

std::string registryUnclosedMessage(char close) {
    return std::string("brak zamykającego '") + close + "'";
}

} // namespace zestawak::settings

namespace zestawak::settings {

namespace {

QString connectionChapter() {
    return guidePlace() + QStringLiteral(", rozdział „Gdy nie działa połączenie”");
}

// "Plik aliasów F nie istnieje" / "nie ma sekcji [S]" / "ma sekcję [S]".
QString aliasPlaceSentence(const AliasPlace& place) {
    const QString file = QDir::toNativeSeparators(place.file);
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

QString guidePlace() {
#ifdef _WIN32
    return QStringLiteral("pomoc (Pomoc.html w folderze programu; w menu Start: Zestawak, Pomoc)");
#else
    return QStringLiteral("pomoc (/usr/share/doc/zestawak/Pomoc.html)");
#endif
}

QString wrongLoginMessage(const QString& refused, const AliasPlace& place) {
    QString source;
    if (place.loginInSection) {
        source = "Użytkownika i hasło podaje sekcja " + place.section + " pliku aliasów " +
                 QDir::toNativeSeparators(place.file) + " (klucze User= i Password=).";
    } else {
        source = aliasPlaceSentence(place) +
                 " Bez kluczy User= i Password= w tej sekcji Zestawak loguje się użytkownikiem i "
                 "hasłem ze zmiennych ISC_USER i ISC_PASSWORD, a bez nich domyślnymi.";
    }
    return refused + " " + source + " Proszę wpisać w sekcji " + place.section +
           " pliku aliasów User= i Password= z użytkownikiem i hasłem serwera programu "
           "turniejowego; jak, opisuje " +
           connectionChapter() + ".";
}

QString noLocalServerMessage(const QString& refused, const AliasPlace& place) {
    return refused + " " + aliasPlaceSentence(place) + " Proszę w sekcji " + place.section +
           " pliku aliasów podać Host= z nazwą albo adresem komputera, na którym działa program "
           "turniejowy i jego serwer Firebird, a w Database= ścieżkę bazy na tym komputerze; "
           "jak, opisuje " +
           connectionChapter() + ".";
}

QString otherOnDiskStructureMessage(const QString& refused, const AliasPlace& place) {
    return refused + " " + aliasPlaceSentence(place) +
           " Taki plik trzeba otwierać przez serwer Firebird programu turniejowego: proszę w "
           "sekcji " +
           place.section +
           " pliku aliasów podać Host= z komputerem tego serwera, a w Database= ścieżkę bazy na "
           "nim. Nic nie zostało zapisane.";
}

} // namespace zestawak::settings
