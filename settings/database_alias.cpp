/*
 * Turns an alias name into a ResolvedAlias by reading the matching section of an INI-like file.
 * The resolver finds the section, lists its unknown keys as warnings, then walks the key table: a
 * value is looked up, defaulted when empty, checked and finally stored. That order matters,
 * because the table's store functions convert text without judging it. A missing file or section
 * is no error and leaves the alias itself as the database name, while a file that cannot be used
 * ends in AliasFileError.
 */
#include "database_alias.h"

#include "echo/echoed.h"

#ifdef _WIN32
#include "file_privacy_windows.h"
#endif

#include "messages.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <array>
#include <optional>

namespace zestawak::settings {

namespace {

// A value from the alias file or the registry as a message quotes it.
QString shown(const QString& value) {
    return QString::fromStdString(echo::echoed(value.toStdString()));
}

// Repeated keys are kept here as written; setting() decides between them. The name keeps the
// spelling of the first matching header.
struct Section {
    QString name;
    QList<std::pair<QString, QString>> settings; // in file order
};

// Throws, so callers need no return after it. The warnings travel with the error because the
// ResolvedAlias that would have carried them is lost; errors met before the section is known carry
// none.
[[noreturn]] void fail(const QString& file, const QString& what,
                       const QString& todo = QString::fromUtf8(kFixTheFileMessage),
                       std::vector<QString> warnings = {}) {
    throw AliasFileError(aliasFileMessage(file, what, todo), std::move(warnings));
}

// Quotes let a value keep blanks at its ends, since trimming happens before this call. The size
// check stops a lone quote from counting as both the opening and the closing one.
QString unquoted(QString value) {
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

// The one section of that name; a name given twice adds to the first.
std::optional<Section> findSection(const QString& text, const QString& alias, const QString& file) {
    // Stays empty until a header matches, which lets the caller tell a missing section from one
    // without settings.
    std::optional<Section> found;
    bool inWanted = false;
    bool inAny = false;
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also removes the carriage return that splitting a CRLF file at the newline
        // leaves behind. Comments are recognised at the start of a line alone: a semicolon after a
        // value belongs to the value.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) {
            continue;
        }
        const QString where = aliasLineMessage(i + 1);
        // The syntax is checked in sections of other aliases too, so a broken line anywhere in the
        // file stops the lookup.
        if (line.startsWith('[')) {
            if (!line.endsWith(']')) {
                fail(file, where + QString::fromUtf8(kUnclosedSectionMessage));
            }
            const QString name = line.mid(1, line.size() - 2).trimmed();
            inAny = true;
            inWanted = name.compare(alias, Qt::CaseInsensitive) == 0;
            // A repeated header must not replace what was found, or the settings collected under
            // the first one would be lost.
            if (inWanted && !found) {
                found = Section{name, {}};
            }
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Covers both a line without an equals sign (-1) and one with nothing before it (0).
        if (equals <= 0) {
            fail(file, where + QString::fromUtf8(kNeitherSectionNorSettingMessage));
        }
        if (!inAny) {
            fail(file, where + QString::fromUtf8(kSettingBeforeSectionMessage));
        }
        // inWanted implies that found is set, so the dereference below holds. The split is at the
        // first equals sign: "Name=a=b" gives the value "a=b".
        if (inWanted) {
            found->settings.append(
                {line.left(equals).trimmed(), unquoted(line.mid(equals + 1).trimmed())});
        }
    }
    return found;
}

// Returns an empty string both for a missing key and for an empty value, so the caller's default
// covers the two alike. An empty later line also overrides: "Port=3051" followed by "Port=" gives
// empty.
QString setting(const Section& section, const char* name) {
    QString value;
    for (const auto& [key, text] : section.settings) {
        if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            value = text; // the last one given wins
        }
    }
    return value;
}

// toInt gives 0 for text that is no number, so the value must have passed check() first.
std::chrono::seconds seconds(const QString& value) {
    return std::chrono::seconds(value.toInt());
}

// Order counts twice: with several bad values the earliest entry's is the one reported, and
// between equally close names unknownKeyWarnings suggests the earlier. The lambdas must capture
// nothing, as they are stored as plain function pointers.
constexpr std::array kAliasKeys = {
    AliasKey{
        .name = "Database",
        .kind = AliasKeyKind::Path,
        .store = [](ResolvedAlias& r, const QString& v) { r.target.database = v.toStdString(); }},
    AliasKey{.name = "Host",
             .kind = AliasKeyKind::Text,
             .store = [](ResolvedAlias& r, const QString& v) { r.target.host = v.toStdString(); }},
    AliasKey{.name = "Port",
             .kind = AliasKeyKind::Port,
             .minimum = 1,
             .maximum = 65535,
             .store = [](ResolvedAlias& r, const QString& v) { r.target.port = v.toStdString(); }},
    AliasKey{.name = "CharacterSet",
             .kind = AliasKeyKind::Text,
             .byDefault = "WIN1250",
             .store = [](ResolvedAlias& r,
                         const QString& v) { r.target.characterSet = v.toStdString(); }},
    AliasKey{.name = "User",
             .kind = AliasKeyKind::Text,
             .store = [](ResolvedAlias& r, const QString& v) { r.login.user = v.toStdString(); }},
    AliasKey{
        .name = "Password",
        .kind = AliasKeyKind::Text,
        .store = [](ResolvedAlias& r, const QString& v) { r.login.password = v.toStdString(); }},
    AliasKey{
        .name = "LockTimeout",
        .kind = AliasKeyKind::Seconds,
        .minimum = 1,
        .maximum = 3600,
        .byDefault = "5",
        .store = [](ResolvedAlias& r, const QString& v) { r.options.lockTimeout = seconds(v); }},
    AliasKey{
        .name = "ConnectTimeout",
        .kind = AliasKeyKind::Seconds,
        .minimum = 1,
        .maximum = 3600,
        .byDefault = "15",
        .store = [](ResolvedAlias& r, const QString& v) { r.options.connectTimeout = seconds(v); }},
    AliasKey{.name = "Driver",
             .kind = AliasKeyKind::Driver,
             .byDefault = "Firebird",
             .store = [](ResolvedAlias&, const QString&) {}},
    AliasKey{.name = "PlayerName",
             .kind = AliasKeyKind::PlayerColumns,
             .store =
                 [](ResolvedAlias& r, const QString& v) {
                     // An empty value leaves playerNames unset, which means players are shown by
                     // number.
                     if (!v.isEmpty()) {
                         r.playerNames = store::parsePlayerNameSource(v.toStdString());
                     }
                 }},
};

// Fails, naming the file, the section and the value, when the value does not fit the key.
void check(const AliasKey& key, const QString& value, const QString& file, const QString& where,
           const std::vector<QString>& warnings) {
    const QString name = QString::fromUtf8(key.name);
    // Both bounds are allowed: with 1 to 65535, "65535" passes while "0" and "65536" fail. Text
    // that is no number or overflows an int fails through isNumber.
    const auto number = [&] {
        bool isNumber = false;
        const int n = value.toInt(&isNumber);
        return isNumber && n >= key.minimum && n <= key.maximum;
    };
    switch (key.kind) {
    case AliasKeyKind::Path:
        // The Database key has no default, so a section that leaves it out ends here.
        if (value.isEmpty()) {
            fail(file, where + QString::fromUtf8(kNoDatabaseMessage),
                 QString::fromUtf8(kAddTheDatabaseMessage), warnings);
        }
        return;
    case AliasKeyKind::Text:
        return;
    case AliasKeyKind::Port:
        // An empty port is accepted because the key has no default and the port may be left out.
        if (!value.isEmpty() && !number()) {
            fail(file, where + notAPortMessage(name, shown(value), key.minimum, key.maximum),
                 QString::fromUtf8(kFixTheFileMessage), warnings);
        }
        return;
    case AliasKeyKind::Seconds:
        // Empty is not let through here as it is for a port: the caller has already put the
        // default in its place.
        if (!number()) {
            fail(file, where + notSecondsMessage(name, shown(value), key.minimum, key.maximum),
                 QString::fromUtf8(kFixTheFileMessage), warnings);
        }
        return;
    case AliasKeyKind::Driver:
        if (value.compare(QString::fromUtf8(key.byDefault), Qt::CaseInsensitive) != 0) {
            fail(file,
                 where + unknownDriverMessage(name, shown(value), QString::fromUtf8(key.byDefault)),
                 QString::fromUtf8(kFixTheFileMessage), warnings);
        }
        return;
    case AliasKeyKind::PlayerColumns:
        // Parsed here just to judge the value; the key's store function parses it again to keep
        // the result.
        if (!value.isEmpty() && !store::parsePlayerNameSource(value.toStdString())) {
            fail(file, where + notPlayerColumnsMessage(name, shown(value)),
                 fixOrRemoveKeyMessage(name), warnings);
        }
        return;
    }
}

// Letters to add, drop or change to turn one word into the other, case not counted.
qsizetype editDistance(const QString& a, const QString& b) {
    const QString x = a.toCaseFolded();
    const QString y = b.toCaseFolded();
    // One row of the Levenshtein table is enough: after round i, row[j] is the distance between
    // the first i letters of x and the first j of y. It starts as i = 0, where reaching j letters
    // takes j additions.
    std::vector<qsizetype> row(static_cast<std::size_t>(y.size()) + 1);
    for (qsizetype j = 0; j <= y.size(); ++j) {
        row[static_cast<std::size_t>(j)] = j;
    }
    for (qsizetype i = 1; i <= x.size(); ++i) {
        // Holds the previous round's value at j - 1, which the loop has overwritten by the time it
        // is needed.
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= y.size(); ++j) {
            const auto at = static_cast<std::size_t>(j);
            const qsizetype above = row[at];
            // The cheapest of dropping a letter, adding one, or changing one; the comparison adds
            // 1 when the letters differ and 0 when they match. Swapped letters cost two: "Prot" to
            // "Port" gives 2.
            row[at] = std::min({above + 1, row[at - 1] + 1, diagonal + (x[i - 1] != y[j - 1])});
            diagonal = above;
        }
    }
    return row.back();
}

// The pointer leads into the constant table, so it stays valid for the whole run; null means that
// no key has this name.
const AliasKey* knownKey(const QString& name) {
    for (const AliasKey& key : kAliasKeys) {
        if (name.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0) {
            return &key;
        }
    }
    return nullptr;
}

// A line for each key of the section that no setting has, with the closest key there is.
std::vector<QString> unknownKeyWarnings(const Section& section, const QString& file) {
    std::vector<QString> warnings;
    QStringList named;
    for (const auto& [name, value] : section.settings) {
        // An unknown key given twice, in whatever case, gets one warning.
        if (knownKey(name) || named.contains(name, Qt::CaseInsensitive)) {
            continue;
        }
        named << name;
        const AliasKey* closest = &kAliasKeys.front();
        for (const AliasKey& key : kAliasKeys) {
            // A strict comparison, so a tie keeps the earlier key. "Hots" is 2 from Host and 3
            // from Port, hence Host is suggested. There is no upper limit: even a word unlike them
            // all gets a suggestion.
            if (editDistance(name, QLatin1String(key.name)) <
                editDistance(name, QLatin1String(closest->name))) {
                closest = &key;
            }
        }
        warnings.push_back(unknownAliasKeyMessage(file, shown(section.name), shown(name),
                                                  QString::fromUtf8(closest->name)));
    }
    return warnings;
}

} // namespace

std::span<const AliasKey> aliasKeys() {
    return kAliasKeys;
}

AliasFileError::AliasFileError(const QString& message, std::vector<QString> warnings)
    : std::runtime_error(message.toStdString()), warnings_(std::move(warnings)) {}

QString aliasFilePath() {
#ifdef _WIN32
    // The user's roaming folder, which follows the referee from machine to machine. Without
    // one there is no alias file, rather than one at the root of whatever drive is current.
    const std::string folder = roamingApplicationData();
    // resolveDatabaseAlias takes the empty path to mean that there is no alias file.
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
    // The fallback for the early returns below; once a section is found, its Database value
    // replaces it. Those returns also skip the table's defaults, leaving the other members at
    // their initial values.
    resolved.target.database = alias;
    resolved.login.aliasFile = aliasFile;
    QFile file(aliasFile);
    if (aliasFile.isEmpty() || !file.exists()) {
        return resolved;
    }
    resolved.lookup.fileFound = true;
    // A file that exists but cannot be opened is an error, not a missing file; otherwise the alias
    // would silently go out as a database name.
    if (!file.open(QIODevice::ReadOnly)) {
        fail(aliasFile,
             aliasFileUnreadableMessage(
                 QString::fromStdString(fileReadReason(aliasFile, file.error()))),
             QString::fromUtf8(kCheckTheFileIsReadableMessage));
    }
#ifndef _WIN32
    // Asked of the open file, so the answer is about the file whose text is read.
    struct stat status {};
    if (fstat(file.handle(), &status) != 0) {
        fail(aliasFile, QString::fromUtf8(kPermissionsUnknownMessage),
             QString::fromUtf8(kCheckTheFileAndFolderMessage));
    }
    // Private means no group or other bits at all: mode 0600 leaves 0, while 0640 leaves 0040 and
    // counts as public. The result is just recorded here, and the file is still read.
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
    // Collected before the checks so that a failing check can hand them on with its error.
    resolved.warnings = unknownKeyWarnings(*section, aliasFile);
    const QString where = aliasSectionMessage(shown(section->name));
    for (const AliasKey& key : kAliasKeys) {
        QString value = setting(*section, key.name);
        if (value.isEmpty()) {
            value = QString::fromUtf8(key.byDefault);
        }
        // Must come before the store call, which would turn a malformed number into 0.
        check(key, value, aliasFile, where, resolved.warnings);
        key.store(resolved, value);
    }
    return resolved;
}

QString explainAliasWithoutDatabase(const AliasLookup& lookup) {
    // With a section found, the alias file did its part, and the empty result leaves the
    // explanation to the caller's own error text.
    if (lookup.sectionFound) {
        return {};
    }
    const QString alias = shown(QString::fromStdString(lookup.alias));
    return aliasWithoutDatabaseMessage(alias, AliasPlace{.file = lookup.aliasFile,
                                                         .section = "[" + alias + "]",
                                                         .fileFound = lookup.fileFound});
}

} // namespace zestawak::settings
