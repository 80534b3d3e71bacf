#pragma once

#include "registry_messages.h" // the registry reader's own, built without Qt too

// What the settings layer tells the referee: a fixed text is a k…Message constant, a text with
// values a …Message() function (README: Messages). The alias file's errors read "Plik aliasów
// FILE, WHERE: WHAT. TODO"; WHERE and WHAT come from the pieces below.

#include "database/connection_target.h"
#include "settings.h"

#include <QFileDevice>
#include <QJsonParseError>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zestawak::settings {

// The referee's guide, where the installation puts it: "pomoc (…)".
QString guidePlace();

// The alias file's error, the text of AliasFileError.
QString aliasFileMessage(const QString& file, const QString& what, const QString& todo);
inline constexpr const char* kFixTheFileMessage = "Proszę poprawić ten plik.";

QString aliasLineMessage(qsizetype lineNumber);      // "wiersz 3: "
QString aliasSectionMessage(const QString& section); // "sekcja [SCRABBLE]: "
inline constexpr const char* kUnclosedSectionMessage = "nazwa sekcji bez zamykającego nawiasu ']'";
inline constexpr const char* kNeitherSectionNorSettingMessage =
    "oczekiwano [SEKCJI] albo wiersza Nazwa=wartość";
inline constexpr const char* kSettingBeforeSectionMessage = "ustawienie przed pierwszą [SEKCJĄ]";

QString aliasFileUnreadableMessage(const QString& reason);
inline constexpr const char* kCheckTheFileIsReadableMessage =
    "Proszę sprawdzić, czy ten plik jest czytelny dla użytkownika.";
inline constexpr const char* kPermissionsUnknownMessage = "nie da się sprawdzić jego uprawnień";
inline constexpr const char* kCheckTheFileAndFolderMessage =
    "Proszę sprawdzić ten plik i folder, w którym leży.";

inline constexpr const char* kNoDatabaseMessage =
    "nie podano Database= (ścieżki pliku bazy danych)";
inline constexpr const char* kAddTheDatabaseMessage =
    "Proszę dopisać w tej sekcji Database=ścieżka pliku bazy.";
QString notAPortMessage(const QString& key, const QString& value, int minimum, int maximum);
QString notSecondsMessage(const QString& key, const QString& value, int minimum, int maximum);
QString unknownDriverMessage(const QString& key, const QString& value, const QString& driver);
QString notPlayerColumnsMessage(const QString& key, const QString& value);
QString fixOrRemoveKeyMessage(const QString& key);

// Said, and the key's value left unused, for a key of the alias's section that no setting has.
QString unknownAliasKeyMessage(const QString& file, const QString& section, const QString& key,
                               const QString& closest);
// Such a warning as a window says it, a sentence of its own: "Uwaga: plik aliasów …".
QString aliasWarningMessage(const QString& warning);
// A text with the alias file's warnings after it, each its own paragraph (a start-up error that
// they may explain).
QString withAliasWarnings(const QString& text, const std::vector<QString>& warnings);

// --registry names a file that does not exist.
QString noRegistryFileMessage(const QString& path);

// A password in an alias file that others may read.
std::string publicPasswordFileMessage(const std::string& file, bool ownedByUser);

// Reading a Wine user.reg.
std::string registryUnreadableMessage(const std::string& path, const std::string& reason);
std::string registryHeaderMessage(const std::string& header);
std::string registryUnclosedMessage(char close);
inline constexpr const char* kRegistryNotTextMessage = "bajty, które nie są tekstem";
inline constexpr const char* kRegistryControlCharacterMessage = "znak sterujący wewnątrz tekstu";
inline constexpr const char* kRegistryTrailingBackslashMessage =
    "ukośnik wsteczny na końcu wiersza";
inline constexpr const char* kRegistryHexEscapeWithoutDigitsMessage = "\\x bez cyfr szesnastkowych";
inline constexpr const char* kRegistryBadEscapeMessage = "błędna sekwencja ucieczki";
inline constexpr const char* kRegistryTextAfterValueMessage = "nieoczekiwany tekst po wartości";
inline constexpr const char* kRegistryDataPastEndMessage = "dane ciągną się poza koniec pliku";
inline constexpr const char* kRegistryNotHexMessage = "bajt, który nie jest liczbą szesnastkową";
inline constexpr const char* kRegistryBytesWithoutCommasMessage =
    "bajty nierozdzielone przecinkami";
inline constexpr const char* kRegistryNumberTooLargeMessage = "za duża liczba";
inline constexpr const char* kRegistryNumberWithoutDigitsMessage = "liczba bez cyfr szesnastkowych";
inline constexpr const char* kRegistryTypeWithoutEndMessage = "typ bez \"):\"";
inline constexpr const char* kRegistryUnknownValueMessage = "wartość nieznanej postaci";
inline constexpr const char* kRegistryNeitherKeyNorValueMessage =
    "wiersz, który nie jest ani kluczem, ani wartością";
inline constexpr const char* kRegistryNameWithoutEqualsMessage = "nazwa wartości bez \"=\"";
inline constexpr const char* kRegistryValueBeforeKeyMessage = "wartość przed pierwszym kluczem";

// A refused attach said in the alias file's terms: which file and section gave the login, or
// lack the Host= that would name the manager's computer.
struct AliasPlace {
    QString file;    // empty: no place for one
    QString section; // "[SCRABBLE]"
    bool fileFound = false;
    bool sectionFound = false;
    bool loginInSection = false; // User= or Password= given there
};
QString wrongLoginMessage(const QString& refused, const AliasPlace& place);
QString noLocalServerMessage(const QString& refused, const AliasPlace& place);
QString otherOnDiskStructureMessage(const QString& refused, const AliasPlace& place);
// No database file for an alias that no section maps (explainAliasWithoutDatabase): the place
// read, that the alias is no database file's name either, and how to add its section.
QString aliasWithoutDatabaseMessage(const QString& alias, const AliasPlace& place);

// The alias file's PlayerName= key names what the database lacks (`problem`, the store's
// PlayerNameSourceError): that only the names are left out, and what to do.
std::string playerNameKeyMismatchMessage(const QString& aliasFile, const std::string& problem);

// One problem of a Wine user.reg at its line: "wiersz 12: błędna sekwencja ucieczki".
std::string registryLineMessage(std::size_t lineNumber, const std::string& problem);

// The connection check's steps (diagnoseConnection): what each found, or what is wrong.
QString settingsFoundMessage(const QString& registryFile, bool registryFound,
                             const Settings& settings, const std::vector<std::string>& problems);
QString unknownKeysFailMessage(const std::vector<QString>& warnings);
QString aliasFileFoundMessage(const QString& file, const QString& alias, bool isPrivate);
QString noDatabaseFileMessage(const QString& path);
QString unreadableDatabaseFileMessage(const QString& path);
QString notAFirebirdFileMessage(const QString& path);
QString localFileFoundMessage(const QString& path, const QString& structure);
QString serverRefusedConnectionMessage(const database::ConnectionTarget& target);
QString serverAnsweredMessage(const database::ConnectionTarget& target,
                              std::chrono::seconds connectTimeout);
QString clientLibraryFoundMessage(const QString& path, const QString& version);
// Empty method or encrypted: the server does not say ("nieznane").
QString loginFoundMessage(const QString& user, const QString& method, const QString& encrypted,
                          bool embedded);
QString serverVersionMessage(const QString& version, const QString& structure);
inline constexpr const char* kSchemaFitsMessage =
    "Tabele TOURNAMENT, ROUND, TOUR_PLAYER i GAME mają wszystkie kolumny, które Zestawak czyta i "
    "zapisuje, w postaci, którą odczyta.";
QString schemaDiffersMessage(const QStringList& problems);
inline constexpr const char* kNoTournamentsMessage =
    "W bazie nie ma żadnego turnieju. Proszę dodać turniej w programie turniejowym.";
// number: the latest round's NLP; none when the tournament has no round yet.
QString tournamentsFoundMessage(int count, const QString& newest, std::optional<int> number,
                                int tables);

// The steps' names and results as the referee reads them: "Plik aliasów", "OK", "BŁĄD".
QString diagnosisStepTitle(int number);
inline constexpr const char* kStepOkMessage = "OK";
inline constexpr const char* kStepFailedMessage = "BŁĄD";
inline constexpr const char* kStepSkippedMessage = "pominięto";
inline constexpr const char* kAllStepsOkMessage = "Sprawdzenie połączenia: wszystkie kroki OK.";
QString stepFailedMessage(int number, const QString& title);

// Why a file could not be read or written, in the referee's words rather than the system's
// English, for every layer above: what stands at `path` when that explains it (nothing, a
// folder, no right to read; for a write the folder's faults, as report::writeFailure words
// them), else what the file's error says. The path as given, not yet shown to the referee.
std::string fileReadReason(const QString& path, QFileDevice::FileError error);
std::string fileWriteReason(const QString& path, QFileDevice::FileError error);
inline constexpr const char* kNoSuchFileReason = "nie ma takiego pliku";
// What the file's error alone says, whichever way the file was used.
std::string fileErrorReason(QFileDevice::FileError error);
// An errno of a call on a file, in Polish; a number with no words of its own is kept:
// "nieznany błąd systemu (errno 133)".
std::string systemErrorReason(int number);
// Why a text is not JSON, for the messages that show where it went wrong.
std::string jsonSyntaxReason(QJsonParseError::ParseError error);

} // namespace zestawak::settings
