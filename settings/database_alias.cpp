#include "database_alias.h"

#include "echo/echoed.h"

#ifdef _WIN32
#include "file_privacy_windows.h"
#endif

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <optional>

namespace zestawak::settings {

namespace {

// A value from the alias file or the registry as a message quotes it.
QString shown(const QString& value) {
    return QString::fromStdString(echo::echoed(value.toStdString()));
}

struct Section {
    QString name;
    QList<std::pair<QString, QString>> settings; // in file order
};

// "Plik aliasów FILE, WHERE: WHAT. TODO": the file, the place and fault, and what to do.
[[noreturn]] void fail(const QString& file, const QString& what,
                       const QString& todo = QStringLiteral("Proszę poprawić ten plik.")) {
    throw AliasFileError(
        (QStringLiteral("Plik aliasów ") + file + QStringLiteral(", ") + what + ". " + todo)
            .toStdString());
}

QString unquoted(QString value) {
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

// The one section of that name; a name given twice adds to the first.
std::optional<Section> findSection(const QString& text, const QString& alias, const QString& file) {
    std::optional<Section> found;
    bool inWanted = false;
    bool inAny = false;
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) {
            continue;
        }
        const QString where = QStringLiteral("wiersz %1: ").arg(i + 1);
        if (line.startsWith('[')) {
            if (!line.endsWith(']')) {
                fail(file, where + "nazwa sekcji bez zamykającego nawiasu ']'");
            }
            const QString name = line.mid(1, line.size() - 2).trimmed();
            inAny = true;
            inWanted = name.compare(alias, Qt::CaseInsensitive) == 0;
            if (inWanted && !found) {
                found = Section{name, {}};
            }
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0) {
            fail(file, where + "oczekiwano [SEKCJI] albo wiersza Nazwa=wartość");
        }
        if (!inAny) {
            fail(file, where + "ustawienie przed pierwszą [SEKCJĄ]");
        }
        if (inWanted) {
            found->settings.append(
                {line.left(equals).trimmed(), unquoted(line.mid(equals + 1).trimmed())});
        }
    }
    return found;
}

QString setting(const Section& section, const char* name) {
    QString value;
    for (const auto& [key, text] : section.settings) {
        if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            value = text; // the last one given wins
        }
    }
    return value;
}

// A number of seconds from 1 to 3600; the default when the key is not given.
std::chrono::seconds seconds(const Section& section, const char* name,
                             std::chrono::seconds byDefault, const QString& file,
                             const QString& where) {
    const QString text = setting(section, name);
    if (text.isEmpty()) {
        return byDefault;
    }
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (!isNumber || number < 1 || number > 3600) {
        fail(file, where + QLatin1String(name) + "=" + shown(text) +
                       " nie jest liczbą sekund (1 do 3600)");
    }
    return std::chrono::seconds(number);
}

// The referee's guide, where the installation puts it.
QString guide() {
#ifdef _WIN32
    return QStringLiteral("pomoc (Pomoc.html w folderze programu; w menu Start: Zestawak, Pomoc)");
#else
    return QStringLiteral("pomoc (/usr/share/doc/zestawak/Pomoc.html)");
#endif
}

} // namespace

QString aliasFilePath() {
#ifdef _WIN32
    // The user's roaming folder, which follows the referee from machine to machine. Without
    // one there is no alias file, rather than one at the root of whatever drive is current.
    const std::string folder = roamingApplicationData();
    return folder.empty() ? QString() : QString::fromStdString(folder) + "/zestawak/aliases.ini";
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/zestawak/aliases.ini";
#endif
}

ResolvedAlias resolveDatabaseAlias(const std::string& alias, const QString& aliasFile) {
    ResolvedAlias resolved;
    resolved.lookup.alias = alias;
    resolved.lookup.aliasFile = aliasFile;
    resolved.target.database = alias;
    resolved.login.aliasFile = aliasFile;
    QFile file(aliasFile);
    if (aliasFile.isEmpty() || !file.exists()) {
        return resolved;
    }
    resolved.lookup.fileFound = true;
    if (!file.open(QIODevice::ReadOnly)) {
        fail(aliasFile, "nie da się go odczytać (" + file.errorString() + ")",
             QStringLiteral("Proszę sprawdzić, czy ten plik jest czytelny dla użytkownika."));
    }
#ifndef _WIN32
    // Asked of the open file, so the answer is about the file whose text is read.
    struct stat status {};
    if (fstat(file.handle(), &status) != 0) {
        fail(aliasFile, QStringLiteral("nie da się sprawdzić jego uprawnień"),
             QStringLiteral("Proszę sprawdzić ten plik i folder, w którym leży."));
    }
    resolved.login.fileIsPrivate = (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
#else
    const FilePrivacy privacy = filePrivacy(file.handle());
    resolved.login.fileIsPrivate = privacy.onlyOwnerMayRead;
    resolved.login.fileOwnedByUser = privacy.ownedByUser;
#endif
    const QString text = QString::fromUtf8(file.readAll());
    const QString aliasName = QString::fromStdString(alias);
    const std::optional<Section> section = findSection(text, aliasName, aliasFile);
    if (!section) {
        return resolved;
    }
    resolved.lookup.sectionFound = true;
    const QString where = "sekcja [" + shown(section->name) + "]: ";
    const QString database = setting(*section, "Database");
    if (database.isEmpty()) {
        fail(aliasFile, where + "nie podano Database= (ścieżki pliku bazy danych)",
             QStringLiteral("Proszę dopisać w tej sekcji Database=ścieżka pliku bazy."));
    }
    const QString port = setting(*section, "Port");
    if (!port.isEmpty()) {
        bool isNumber = false;
        const int number = port.toInt(&isNumber);
        if (!isNumber || number < 1 || number > 65535) {
            fail(aliasFile, where + "Port=" + shown(port) + " nie jest numerem portu (1 do 65535)");
        }
    }
    if (const QString driver = setting(*section, "Driver");
        !driver.isEmpty() && driver.compare(QLatin1String("Firebird"), Qt::CaseInsensitive) != 0) {
        fail(aliasFile,
             where + "Driver=" + shown(driver) +
                 " to nieznany sterownik; jedyny to Firebird (albo proszę pominąć Driver=)");
    }
    resolved.options.lockTimeout =
        seconds(*section, "LockTimeout", resolved.options.lockTimeout, aliasFile, where);
    resolved.options.connectTimeout =
        seconds(*section, "ConnectTimeout", resolved.options.connectTimeout, aliasFile, where);
    if (const QString names = setting(*section, "PlayerName"); !names.isEmpty()) {
        resolved.playerNames = store::parsePlayerNameSource(names.toStdString());
        if (!resolved.playerNames) {
            fail(aliasFile,
                 where + "PlayerName=" + shown(names) +
                     " nie wskazuje kolumny; dozwolone są KOLUMNA (kolumna tabeli TOUR_PLAYER) "
                     "albo KOLUMNA_TOUR_PLAYER:TABELA.KOLUMNA, z nazwami z liter, cyfr, _ i $",
                 QStringLiteral("Proszę poprawić ten plik albo usunąć PlayerName=."));
        }
    }
    resolved.target.database = database.toStdString();
    resolved.target.host = setting(*section, "Host").toStdString();
    resolved.target.port = port.toStdString();
    if (const QString characterSet = setting(*section, "CharacterSet"); !characterSet.isEmpty()) {
        resolved.target.characterSet = characterSet.toStdString();
    }
    resolved.login.user = setting(*section, "User").toStdString();
    resolved.login.password = setting(*section, "Password").toStdString();
    return resolved;
}

QString explainAliasWithoutDatabase(const AliasLookup& lookup) {
    if (lookup.sectionFound) {
        return {};
    }
    const QString alias = shown(QString::fromStdString(lookup.alias));
    const QString section = "[" + alias + "]";
    const QString file = QDir::toNativeSeparators(lookup.aliasFile);
    QString read;
    QString todo;
    if (lookup.aliasFile.isEmpty()) {
        read = QStringLiteral("Nie da się ustalić, gdzie jest plik aliasów (brak folderu danych "
                              "aplikacji użytkownika), więc żadnego nie odczytano");
        todo = "Proszę uruchomić program jako zwykły użytkownik i utworzyć plik aliasów z "
               "sekcją " +
               section;
    } else if (!lookup.fileFound) {
        read = "Plik aliasów " + file + " nie istnieje, więc nie ma w nim sekcji " + section;
        todo = "Proszę utworzyć ten plik z sekcją " + section;
    } else {
        read = "Plik aliasów " + file + " nie ma sekcji " + section;
        todo = "Proszę dopisać do niego sekcję " + section;
    }
    return "Nie znaleziono bazy danych " + alias + ". " + read +
           ". Bez takiej sekcji alias jest podawany Firebirdowi jako nazwa bazy, a pliku bazy "
           "danych o nazwie „" +
           alias + "” też nie ma. " + todo + ", która w Database= podaje ścieżkę pliku bazy; " +
           "jak to zrobić, opisuje " + guide() +
           ", rozdział „Pierwsze uruchomienie: plik aliasów”.";
}

std::string playerNameKeyMismatch(const QString& aliasFile, const std::string& problem) {
    return ("Klucz PlayerName= w pliku aliasów " + aliasFile +
            " nie pasuje do bazy: " + QString::fromStdString(problem) +
            ". Proszę poprawić ten klucz albo go usunąć (gracze będą pokazani numerami "
            "startowymi).")
        .toStdString();
}

} // namespace zestawak::settings
