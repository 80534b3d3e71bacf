#pragma once

#include "database/connection_target.h"
#include "store/player_names.h"

#include <QString>
#include <optional>
#include <stdexcept>
#include <string>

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
};

// An alias file that exists but cannot be read or holds a section that cannot be used.
class AliasFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// zestawak/aliases.ini under the user's configuration directory ($XDG_CONFIG_HOME, by
// default ~/.config); on Windows under the roaming application data folder (%APPDATA%).
QString aliasFilePath();

// Looks the alias up in the alias file, one section per alias, names matched without regard
// to case:
//   [SCRABBLE]
//   Database=/home/referee/turnieje/scrabble.fdb
//   Host=            (empty: Firebird embedded, the file is opened in-process)
//   Port=            (empty: the server's default)
//   CharacterSet=WIN1250
//   User=SYSDBA
//   Password=
//   LockTimeout=5    (seconds a write waits for rows another program holds; 1 to 3600)
//   ConnectTimeout=15 (seconds opening the connection waits for an answer; 1 to 3600)
//   Driver=Firebird  (may be left out; no other driver is known)
//   PlayerName=SIMIE,SNAZWISKO
//                    (may be left out: where the players' names are, for the command line;
//                    columns of TOUR_PLAYER, or "LPLAYERREF:PLAYER.SIMIE,SNAZWISKO": TOUR_PLAYER's
//                    reference column, the table it references by a key of that name, and
//                    that table's columns; see store::parsePlayerNameSource)
// An alias without a section, or no file at all, is handed to Firebird as the database name,
// so that a server-side alias works as well.
ResolvedAlias resolveDatabaseAlias(const std::string& alias, const QString& aliasFile);

// What to say when the attach found no database file (database::NoDatabaseFileError) for an
// alias that no section of the alias file maps: which alias file was read (or that there is
// none), that it has no section for the alias, that no database file of that name exists
// either, and where the guide explains the alias file. Empty when the alias had a section: the
// file named there is what is missing, and the attach's own text names it.
QString explainAliasWithoutDatabase(const AliasLookup& lookup);

// The alias file's PlayerName= key names what the database lacks (`problem`, the store's
// PlayerNameSourceError): what to do about it, in Polish.
std::string playerNameKeyMismatch(const QString& aliasFile, const std::string& problem);

} // namespace zestawak::settings
