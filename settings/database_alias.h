#pragma once

#include "database/connection_target.h"
#include "store/player_names.h"

#include <QString>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace zestawak::settings {

// The login that an alias file's section gives, if any.
struct AliasLogin {
    std::string user;     // empty: not given
    std::string password; // empty: not given; never printed or logged
    QString aliasFile;    // the file that holds them
    // Neither group nor others have any access to the file; on Windows, nobody but its owner,
    // SYSTEM and the Administrators may read it.
    bool fileIsPrivate = true;
    // On Windows: the file's owner is the user running the program. Else the file was made by
    // another account (an elevated prompt's Administrators, as a rule) and must be made anew.
    bool fileOwnedByUser = true;
};

// How the alias was looked up, for the words of a first start that finds no database.
struct AliasLookup {
    std::string alias;
    QString aliasFile;         // empty: no place for one (Windows without a roaming folder)
    bool fileFound = false;    // the alias file exists
    bool sectionFound = false; // and has the alias's section
};

struct ResolvedAlias {
    AliasLookup lookup;
    database::ConnectionTarget target;
    AliasLogin login;
    database::ConnectionOptions options;
    std::optional<store::PlayerNameSource> playerNames; // none: players are shown by number
    // A line each for what was left unused: a key of the section that no setting has. The
    // command line says them; the window only adds them to an error box it shows anyway.
    std::vector<QString> warnings;
};

// What a key of the alias's section takes.
enum class AliasKeyKind {
    Path,          // where the database is; must be given
    Text,          // taken as written
    Port,          // a port number, minimum to maximum
    Seconds,       // a whole number of seconds, minimum to maximum
    Driver,        // the default, the one driver there is, in any case
    PlayerColumns, // where the players' names are: store::parsePlayerNameSource
};

// One key of the alias file; the loader, the README and the manual page follow the table of
// them (aliasKeys). A new key is one entry there.
struct AliasKey {
    const char* name;
    AliasKeyKind kind;
    int minimum = 0; // Port and Seconds
    int maximum = 0;
    const char* byDefault = ""; // what a missing or empty value means; empty: nothing
    // Puts the value, checked against the kind, where the connection takes it.
    void (*store)(ResolvedAlias& resolved, const QString& value) = nullptr;
};

// Every key, in the order the loader reads and checks them.
std::span<const AliasKey> aliasKeys();

// An alias file that exists but cannot be read or holds a section that cannot be used.
class AliasFileError : public std::runtime_error {
public:
    explicit AliasFileError(const QString& message, std::vector<QString> warnings = {});
    // What the section also left unused, as in ResolvedAlias.
    const std::vector<QString>& warnings() const { return warnings_; }

private:
    std::vector<QString> warnings_;
};

// zestawak/aliases.ini under the user's configuration directory ($XDG_CONFIG_HOME, by
// default ~/.config); on Windows under the roaming application data folder (%APPDATA%).
QString aliasFilePath();

// Looks the alias up in the alias file: one section per alias, "Name=value" lines, names and
// keys matched without regard to case, the keys those of aliasKeys(). A key no setting has is
// left unused, with a warning naming the closest key there is. An alias without a section, or
// no file at all, is handed to Firebird as the database name, so that a server-side alias works
// as well.
ResolvedAlias resolveDatabaseAlias(const std::string& alias, const QString& aliasFile);

// What to say when the attach found no database file (database::NoDatabaseFileError) for an
// alias that no section of the alias file maps: which alias file was read (or that there is
// none), that it has no section for the alias, that no database file of that name exists
// either, and where the guide explains the alias file. Empty when the alias had a section: the
// file named there is what is missing, and the attach's own text names it.
QString explainAliasWithoutDatabase(const AliasLookup& lookup);

} // namespace zestawak::settings
