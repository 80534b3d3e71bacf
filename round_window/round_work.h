#pragma once

#include "database/connection.h"
#include "engine/pairing_system.h"
#include "report/pairing_layout.h"
#include "report/system_comparison.h"
#include "round_check/findings.h"
#include "round_check/round_under_check.h"
#include "seeding/seeding.h"
#include "seeding/undo.h"
#include "settings/database_alias.h"
#include "settings/settings.h"
#include "store/player_names.h"
#include "store/round_view.h"
#include "store/tournament_picker.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zestawak::round_window {

// Where the window works. Every action takes a connection of its own and lets it go when it
// ends, so the window holds none between actions: an embedded database is opened exclusively,
// and a held connection would keep the main window and the manager out.
struct Workplace {
    settings::Settings settings;
    std::function<database::Connection()> connect;
    std::optional<store::PlayerNameSource> playerNames; // none: players shown by start number
    QString aliasFile;                                  // for the words of a names key that misfits
    QString journalPath;                                // the seeding journal's (SeedingJournal)
    settings::AliasLookup aliasLookup; // a first start's missing database is explained with it
    // The connection check behind "Sprawdź połączenie": its report, as the referee reads it.
    // None: the button is not shown.
    std::function<QString()> checkConnection = {};
    // The alias file's warnings (a key no setting has), said once the window's first read ends.
    std::vector<QString> aliasWarnings = {};
};

// How an action's failure is said: a first start's missing database in the alias file's terms,
// anything else by its own message.
QString failureText(const settings::AliasLookup& lookup, const std::exception_ptr& failure);

// The tournament list, newest first. checkSchema: first check that the database has every
// table and column the window reads and writes, and say in Polish which it lacks.
std::vector<store::TournamentItem> readTournaments(const Workplace& place,
                                                   bool checkSchema = false);

// The latest round of one tournament as it stands and every system's pairing of it.
struct RoundPicture {
    std::int32_t tournamentRef = -1;
    std::optional<std::int32_t> byeStartNr; // the bye asked for; none: the rule's
    std::optional<store::RoundView> stored; // none: the tournament has no round
    report::Roster storedPlayers;           // with the points before the round
    // The round as stored, judged against the rules: what was read for it and what was found.
    std::optional<round_check::RoundUnderCheck> checked;
    round_check::RoundCheck check;
    seeding::RoundPreview preview;       // one load, four pairings
    report::Roster previewPlayers;       // the loaded players, named
    report::SystemComparison comparison; // the four pairings side by side
    // One count of the earlier games for everything the window marks: of the loaded round's
    // (the previews, the comparison, the "Dlaczego?" view) and of the stored round's, which is
    // the same count when they are the same games. Made with the read, off the window's thread.
    std::shared_ptr<const engine::GameHistory> history;
    std::shared_ptr<const engine::GameHistory> storedHistory;
    // The alias file's PlayerName= names what the database lacks: the players are shown by
    // start number, and this says why (empty: the names were read, or none were asked for).
    QString namesProblem;
    // The tournament's file of avoid lists and fixed tables cannot be used: why (empty: it can,
    // or there is none). The previews are then by the rules alone.
    QString wishesProblem;
    // Files of tournaments no longer in the database, set aside by this read: said once, here.
    QString staleWishes;
    // The systems previewed without the avoid lists, as the referee asked; their writes too.
    std::set<engine::PairingSystem> withoutAvoid;
};
RoundPicture readRound(const Workplace& place, std::int32_t tournamentRef,
                       std::optional<std::int32_t> byeStartNr,
                       const std::set<engine::PairingSystem>& withoutAvoid = {});

// The tournament list and the round of the tournament it leaves chosen (`chosen` while the list
// holds it, else the newest), read over one attachment.
struct ListedRound {
    std::vector<store::TournamentItem> tournaments;
    std::optional<RoundPicture> picture; // none: no tournament, or the round could not be read
    QString roundFailure;                // why the round could not be read (the list could)
};
ListedRound readTournamentsAndRound(const Workplace& place, bool checkSchema,
                                    std::optional<std::int32_t> chosen,
                                    std::optional<std::int32_t> byeStartNr);

// Writes the pairing shown, through the seeding path the command line takes, journalled; the
// RoundChanged outcome when the system pairs the round otherwise now.
seeding::SeedingOutcome writeShown(const Workplace& place, std::int32_t tournamentRef,
                                   engine::PairingSystem system,
                                   std::optional<std::int32_t> byeStartNr,
                                   const engine::Pairing& shown, bool withoutAvoid = false);

// The undo's dry run, or the undo of the journal entry the dry run showed.
seeding::UndoOutcome undoNewest(const Workplace& place, std::int32_t tournamentRef, bool dryRun,
                                const std::optional<std::string>& shownEntryId = std::nullopt);

// The tournament's avoid lists and fixed tables for the referee to edit, read in one unit of work
// with what they are checked against.
struct WishesToEdit {
    QString path;                     // the tournament's file, written back whole
    seeding::TournamentWishes wishes; // as the file has them; none when it is damaged
    QString damage;                   // the file cannot be used as it stands: why (empty: it can)
    // The file's bytes when read (none: there was no file): a change since is said before
    // it is replaced.
    std::optional<QByteArray> original;
    std::set<std::int32_t> startNrs; // every player's of the tournament, active or not
};
WishesToEdit readWishesToEdit(const Workplace& place, std::int32_t tournamentRef);
// The file's bytes now; none: there is no file.
std::optional<QByteArray> wishesFileBytes(const QString& path);

} // namespace zestawak::round_window
