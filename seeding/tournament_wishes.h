#pragma once

#include "database/connection.h"
#include "engine/avoid_lists.h"
#include "engine/round_state.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zestawak::seeding {

// The referee's wishes for one tournament beyond the rules: who must not meet and who must sit
// where, by start number. Kept in a file of ours per database and tournament, never in the
// manager's database, whose schema is the manager's.
struct AvoidWish {
    std::string name; // may be empty
    std::vector<std::int32_t> startNrs;
    std::optional<std::int32_t> untilRound;
    friend bool operator==(const AvoidWish&, const AvoidWish&) = default;
};

struct TableWish {
    std::int32_t startNr = 0;
    std::int32_t tableNr = 0;
    friend bool operator==(const TableWish&, const TableWish&) = default;
};

struct TournamentWishes {
    std::int32_t tournamentRef = -1;
    std::string tournamentName; // for whoever reads the file
    std::vector<AvoidWish> avoid;
    std::vector<TableWish> tables;

    bool empty() const { return avoid.empty() && tables.empty(); }
    friend bool operator==(const TournamentWishes&, const TournamentWishes&) = default;
};

// A wishes file that cannot be read, written or used; the Polish text names the file and, for a
// damaged one, the line and what is wrong in it.
class WishesFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// zestawak/wishes beside the alias file.
QString wishesFolder();
// The file of one tournament of one database (the database keyed as the undo journal keys it).
QString wishesFilePath(const QString& folder, const std::string& database,
                       std::int32_t tournamentRef);

// The file's text, and back. parseWishes throws WishesFileError naming `path` and the line.
QByteArray formatWishes(const TournamentWishes& wishes);
TournamentWishes parseWishes(const QByteArray& text, const QString& path);

// The tournament's wishes; none set when there is no file. A damaged file throws: nothing of it
// is used until it is mended.
TournamentWishes readWishes(const QString& path, std::int32_t tournamentRef);
// Writes the file whole or not at all; no wishes left removes it.
void writeWishes(const QString& path, const TournamentWishes& wishes);

// The files of this database in the folder whose tournament is none of `tournamentRefs`.
std::vector<QString> orphanWishesFiles(const QString& folder, const std::string& database,
                                       const std::vector<std::int32_t>& tournamentRefs);

// The files of orphanWishesFiles() moved into the folder's "stale" subfolder, so that each is
// said once (when it is moved) and the referee's lists are never deleted: a Polish line for
// each, naming where it went, or why it could not be moved (it is then said again next time).
std::vector<std::string> setAsideStaleWishes(const QString& folder, const std::string& database,
                                             const std::vector<std::int32_t>& tournamentRefs);

// The wishes by tourPlayerRef, as the engine takes them. `refs` maps the tournament's start
// numbers; a start number it lacks throws WishesFileError naming it.
struct EngineWishes {
    std::vector<engine::AvoidList> avoidLists;
    std::vector<engine::FixedTable> fixedTables;
};
EngineWishes toEngine(const TournamentWishes& wishes,
                      const std::map<std::int32_t, std::int32_t>& refs, const QString& path);

// The wishes a seeding of this tournament uses, read in the caller's unit of work: the file of
// `database` in wishesFolder() (an empty folder: none), its start numbers checked against the
// tournament's players, and the number of the round being paired. A file that cannot be read,
// is damaged or names an unknown start number is not used at all: `problem` says why, for the
// caller to show, and the round is paired by the rules alone. The database's tournaments are
// read only when the folder holds files of other tournaments of this database.
struct RoundWishes {
    TournamentWishes wishes;
    std::optional<std::int32_t> roundNr;
    QString path;
    std::string problem; // Polish; empty: the file was used, or there is none
    // Files of tournaments no longer in the database, set aside now (setAsideStaleWishes): for
    // the caller to say, as nobody else will.
    std::vector<std::string> staleNotes;
};
RoundWishes readRoundWishes(database::Transaction& reading, const std::string& database,
                            std::int32_t tournamentRef, const QString& folder);

// Puts the wishes into a loaded round: lists and fixed tables by tourPlayerRef of the active
// players (an inactive player is not paired, so he drops out of them), and the round's number.
// Without `avoid` the lists stay out, as pairing without them was asked for.
void applyWishes(engine::RoundState& state, const RoundWishes& wishes, bool avoid);

} // namespace zestawak::seeding
