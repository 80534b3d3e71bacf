/*
 * Keeps one tournament's avoid lists and fixed tables in a line-based text file and carries them
 * into a round about to be paired. formatWishes and parseWishes share the line format, and
 * readWishes and writeWishes put it on disk, reporting faults as WishesFileError. For a seeding,
 * readRoundWishes comes first: it sets orphaned files aside, loads the tournament's file and
 * checks its start numbers, turning such an error into a `problem` text. applyWishes then takes
 * that result and translates start numbers into the tourPlayerRefs of the loaded round.
 */
#include "seeding/tournament_wishes.h"

#include "seeding/messages.h"
#include "seeding/seeding_journal.h"
#include "settings/database_alias.h"
#include "settings/messages.h"
#include "store/tournament_picker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

namespace zestawak::seeding {

namespace {

// One mebibyte. readWishes asks for one byte more, so an oversized file shows itself without being
// read whole.
constexpr qint64 kMaxFileBytes = 1 << 20;
// The leading '#' makes parseWishes skip this line, and the closing newline keeps the `tournament`
// line from running into it.
constexpr char kHeader[] = "# Zestawak: avoid lists and fixed tables of one tournament\n";

std::string native(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

// One line of the file, read word by word; a fault throws with the line's number.
class LineReader {
public:
    LineReader(const QString& path, int lineNr, QStringList words)
        : path_(path), lineNr_(lineNr), words_(std::move(words)) {}

    bool done() const { return at_ >= words_.size(); }
    // Moves on only when the word matches, so a caller can try several keywords on the same word.
    // Whole words are compared: "tournament" does not take "tournament-name".
    bool takeWord(const char* word) {
        if (!done() && words_[at_] == QLatin1String(word)) {
            ++at_;
            return true;
        }
        return false;
    }
    // Peeks without moving. Zero and negative values count as numbers here, so "avoid 3 7 0" goes
    // on to number(), which refuses the 0, instead of ending the list before it.
    bool nextIsNumber() const {
        bool ok = false;
        return !done() && (words_[at_].toInt(&ok), ok);
    }
    // At the end of the line `ok` stays false, so a missing word, one that is no number, one too
    // big for an int and a value below 1 all give the same fault, worded by `what`.
    std::int32_t number(const char* what) {
        bool ok = false;
        const std::int32_t value = done() ? 0 : words_[at_].toInt(&ok);
        if (!ok || value < 1) {
            fail(wishesMissingNumberFault(what));
        }
        ++at_;
        return value;
    }
    // Takes all that is left, keywords included, so it must come last on a line. The words are
    // joined by single spaces: a run of blanks inside a name comes back as one.
    std::string rest() {
        const QString text = words_.mid(at_).join(QLatin1Char(' '));
        at_ = words_.size();
        return text.toStdString();
    }
    // Refuses leftover words, so that a mistyped line is reported rather than half used.
    void end() {
        if (!done()) {
            fail(wishesUnexpectedWordFault(words_[at_].toStdString()));
        }
    }
    [[noreturn]] void fail(const std::string& fault) const {
        throw WishesFileError(wishesDamagedMessage(native(path_), lineNr_, fault));
    }

private:
    QString path_;
    int lineNr_;
    QStringList words_;
    // Index of the next unread word; equal to the number of words once the line is used up.
    qsizetype at_ = 0;
};

// Reads what follows "avoid", in fixed order: numbers, then "until", then "name". From "3 7 until
// 5 name Club A" come the start numbers 3 and 7, untilRound 5 and the name "Club A". With "name"
// before "until", the until part would be taken as part of the name.
AvoidWish readAvoid(LineReader& line) {
    AvoidWish wish;
    while (line.nextIsNumber()) {
        wish.startNrs.push_back(line.number(kWishesStartNumberWhat));
    }
    if (wish.startNrs.size() < 2) {
        line.fail(kWishesShortAvoidListFault);
    }
    if (line.takeWord("until")) {
        wish.untilRound = line.number(kWishesRoundWhat);
    }
    if (line.takeWord("name")) {
        wish.name = line.rest();
    }
    line.end();
    return wish;
}

// The first word chooses the kind of line. Avoid and table lines add up in file order, while a
// repeated tournament or tournament-name line replaces the earlier value.
void readLine(TournamentWishes& wishes, LineReader& line) {
    if (line.takeWord("tournament")) {
        wishes.tournamentRef = line.number(kWishesTournamentWhat);
        line.end();
    } else if (line.takeWord("tournament-name")) {
        wishes.tournamentName = line.rest();
    } else if (line.takeWord("avoid")) {
        wishes.avoid.push_back(readAvoid(line));
    } else if (line.takeWord("table")) {
        TableWish wish;
        wish.startNr = line.number(kWishesStartNumberWhat);
        wish.tableNr = line.number(kWishesTableWhat);
        line.end();
        wishes.tables.push_back(wish);
    } else {
        line.fail(kWishesUnknownLineFault);
    }
}

} // namespace

// Empty when there is no alias file path; readRoundWishes takes an empty folder to mean that no
// wishes are kept.
QString wishesFolder() {
    const QString aliasFile = settings::aliasFilePath();
    return aliasFile.isEmpty() ? QString() : QFileInfo(aliasFile).path() + "/wishes";
}

QString wishesFilePath(const QString& folder, const std::string& database,
                       std::int32_t tournamentRef) {
    return folder + "/" + journalDatabaseKey(database) + "-" + QString::number(tournamentRef) +
           ".txt";
}

// Writes what readLine accepts, so the two must change together: "until" goes before "name",
// because the name runs to the end of the line. Empty names are left out.
QByteArray formatWishes(const TournamentWishes& wishes) {
    QByteArray text(kHeader);
    text += "tournament " + QByteArray::number(wishes.tournamentRef) + "\n";
    if (!wishes.tournamentName.empty()) {
        text += "tournament-name " + QByteArray::fromStdString(wishes.tournamentName) + "\n";
    }
    for (const AvoidWish& wish : wishes.avoid) {
        text += "avoid";
        for (const std::int32_t startNr : wish.startNrs) {
            text += " " + QByteArray::number(startNr);
        }
        if (wish.untilRound) {
            text += " until " + QByteArray::number(*wish.untilRound);
        }
        if (!wish.name.empty()) {
            text += " name " + QByteArray::fromStdString(wish.name);
        }
        text += "\n";
    }
    for (const TableWish& wish : wishes.tables) {
        text += "table " + QByteArray::number(wish.startNr) + " " +
                QByteArray::number(wish.tableNr) + "\n";
    }
    return text;
}

TournamentWishes parseWishes(const QByteArray& text, const QString& path) {
    TournamentWishes wishes;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also removes the '\r' of Windows line ends, and it keeps the split below from
        // giving an empty first word, which would match no keyword.
        const QString content = QString::fromUtf8(lines[i]).trimmed();
        if (content.isEmpty() || content.startsWith(QLatin1Char('#'))) {
            continue;
        }
        static const QRegularExpression spaces(QStringLiteral("\\s+"));
        // Blank and comment lines are counted too, so i + 1 is the line number an editor shows.
        LineReader line(path, static_cast<int>(i + 1), content.split(spaces));
        readLine(wishes, line);
    }
    // The default of -1 survives only when no tournament line was read, as number() accepts
    // nothing below 1.
    if (wishes.tournamentRef < 0) {
        throw WishesFileError(wishesDamagedMessage(native(path), static_cast<int>(lines.size()),
                                                   kWishesNoTournamentLineFault));
    }
    return wishes;
}

TournamentWishes readWishes(const QString& path, std::int32_t tournamentRef) {
    QFile file(path);
    if (!file.exists()) {
        TournamentWishes none;
        none.tournamentRef = tournamentRef;
        return none;
    }
    // A folder of the same name passes exists(), so isFile() turns it away here.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        throw WishesFileError(
            wishesUnreadableMessage(native(path), settings::fileReadReason(path, file.error())));
    }
    const QByteArray text = file.read(kMaxFileBytes + 1);
    if (text.size() > kMaxFileBytes) {
        throw WishesFileError(wishesUnreadableMessage(native(path), kWishesTooLargeReason));
    }
    TournamentWishes wishes = parseWishes(text, path);
    // The number inside the file must agree with the one asked for, so a file copied or renamed
    // from another tournament is not applied to this one's players.
    if (wishes.tournamentRef != tournamentRef) {
        throw WishesFileError(wishesDamagedMessage(native(path), 1, kWishesOtherTournamentFault));
    }
    return wishes;
}

void writeWishes(const QString& path, const TournamentWishes& wishes) {
    // Only lists and tables count as wishes: a tournament name alone does not keep the file.
    if (wishes.empty()) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            throw WishesFileError(wishesUnwritableMessage(native(path), kWishesNotRemovableReason));
        }
        return;
    }
    if (!QDir().mkpath(QFileInfo(path).path())) {
        throw WishesFileError(wishesUnwritableMessage(native(path), kWishesNoFolderReason));
    }
    // QSaveFile writes to a temporary file and replaces the old one in commit(), so a failure
    // before that leaves the earlier wishes as they were.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(formatWishes(wishes)) < 0 ||
        !file.commit()) {
        throw WishesFileError(
            wishesUnwritableMessage(native(path), settings::fileWriteReason(path, file.error())));
    }
}

std::vector<QString> orphanWishesFiles(const QString& folder, const std::string& database,
                                       const std::vector<std::int32_t>& tournamentRefs) {
    std::vector<QString> orphans;
    const QString prefix = journalDatabaseKey(database) + "-";
    const QStringList names = QDir(folder).entryList({prefix + "*.txt"}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        bool ok = false;
        // Between the prefix and ".txt" there must be a plain number: "<key>-12.txt" gives 12,
        // while "<key>-12-2.txt" gives "12-2", which does not convert and is passed over.
        const std::int32_t ref = name.mid(prefix.size()).chopped(4).toInt(&ok);
        if (ok &&
            std::find(tournamentRefs.begin(), tournamentRefs.end(), ref) == tournamentRefs.end()) {
            orphans.push_back(folder + "/" + name);
        }
    }
    return orphans;
}

std::vector<std::string> setAsideStaleWishes(const QString& folder, const std::string& database,
                                             const std::vector<std::int32_t>& tournamentRefs) {
    std::vector<std::string> notes;
    const QString stale = folder + "/stale";
    for (const QString& path : orphanWishesFiles(folder, database, tournamentRefs)) {
        const QString name = QFileInfo(path).fileName();
        QString target = stale + "/" + name;
        // An earlier file of the same name stays: this one takes a number of its own.
        for (int copy = 2; QFileInfo::exists(target); ++copy) {
            // With "<key>-12.txt" already in the subfolder, the names tried are "<key>-12-2.txt",
            // then "<key>-12-3.txt", until one is free.
            target = stale + "/" + name.chopped(4) + "-" + QString::number(copy) + ".txt";
        }
        // The subfolder is made only once there is a file to move. A failed move leaves the file
        // in place and becomes a note, so the remaining files still get their turn.
        if (!QDir().mkpath(stale) || !QFile::rename(path, target)) {
            notes.push_back(staleWishesKeptMessage(native(path), native(stale)));
        } else {
            notes.push_back(staleWishesMovedMessage(native(path), native(target)));
        }
    }
    return notes;
}

EngineWishes toEngine(const TournamentWishes& wishes,
                      const std::map<std::int32_t, std::int32_t>& refs, const QString& path) {
    // Throws at the first unknown start number, so the caller gets either all the wishes or none.
    auto refOf = [&](std::int32_t startNr) {
        const auto found = refs.find(startNr);
        if (found == refs.end()) {
            throw WishesFileError(wishesUnknownStartNumberMessage(native(path), startNr));
        }
        return found->second;
    };
    EngineWishes engine;
    for (const AvoidWish& wish : wishes.avoid) {
        engine::AvoidList list{.name = wish.name, .playerRefs = {}, .untilRound = wish.untilRound};
        for (const std::int32_t startNr : wish.startNrs) {
            list.playerRefs.push_back(refOf(startNr));
        }
        engine.avoidLists.push_back(std::move(list));
    }
    for (const TableWish& wish : wishes.tables) {
        engine.fixedTables.push_back({.playerRef = refOf(wish.startNr), .tableNr = wish.tableNr});
    }
    return engine;
}

RoundWishes readRoundWishes(database::Transaction& reading, const std::string& database,
                            std::int32_t tournamentRef, const QString& folder) {
    RoundWishes round;
    round.roundNr = store::ReadLatestRoundNumber(reading, tournamentRef);
    if (folder.isEmpty()) {
        round.wishes.tournamentRef = tournamentRef;
        return round;
    }
    round.path = wishesFilePath(folder, database, tournamentRef);
    // Asked with this tournament alone, a cheap look at the folder decides whether the tournaments
    // must be read at all. Files of other tournaments still in the database also lead here; the
    // full list of refs then keeps them from being moved.
    if (!orphanWishesFiles(folder, database, {tournamentRef}).empty()) {
        std::vector<std::int32_t> refs;
        for (const store::TournamentItem& item : store::ReadTournaments(reading)) {
            refs.push_back(item.ref);
        }
        round.staleNotes = setAsideStaleWishes(folder, database, refs);
    }
    try {
        round.wishes = readWishes(round.path, tournamentRef);
        // The engine's form is thrown away: the call is made for its check of the start numbers.
        if (!round.wishes.empty()) {
            (void)toEngine(round.wishes, store::ReadStartNumbers(reading, tournamentRef),
                           round.path);
        }
    } catch (const WishesFileError& error) {
        // The file may have been read in full before toEngine threw, so the wishes are reset to
        // keep a refused file from reaching applyWishes. The stale notes gathered above stay.
        round.wishes = TournamentWishes{};
        round.wishes.tournamentRef = tournamentRef;
        round.problem = error.what();
    }
    return round;
}

void applyWishes(engine::RoundState& state, const RoundWishes& wishes, bool avoid) {
    if (wishes.wishes.empty()) {
        return; // as before the wishes: not even the round's number, which nothing else reads
    }
    std::map<std::int32_t, std::int32_t> active;
    for (const engine::TourPlayer& player : state.standings) {
        // Start numbers found here are the ones the lists and tables below can use; others are
        // dropped without an error, unlike in toEngine.
        active.emplace(player.startNr, player.tourPlayerRef);
    }
    state.roundNr = wishes.roundNr;
    // Turning `avoid` off empties this loop alone: the round's number and the fixed tables still
    // go in.
    for (const AvoidWish& wish : avoid ? wishes.wishes.avoid : std::vector<AvoidWish>{}) {
        engine::AvoidList list{.name = wish.name, .playerRefs = {}, .untilRound = wish.untilRound};
        for (const std::int32_t startNr : wish.startNrs) {
            if (const auto found = active.find(startNr); found != active.end()) {
                list.playerRefs.push_back(found->second);
            }
        }
        // The list goes in even when players dropped out: 3, 7 and 12 with 7 inactive leaves the
        // refs of 3 and 12. Its last round is passed on, not compared with roundNr here.
        state.avoidLists.push_back(std::move(list));
    }
    for (const TableWish& wish : wishes.wishes.tables) {
        if (const auto found = active.find(wish.startNr); found != active.end()) {
            state.fixedTables.push_back({.playerRef = found->second, .tableNr = wish.tableNr});
        }
    }
}

} // namespace zestawak::seeding
