/*
 * Runs the two commands that keep a tournament's wishes, the avoid lists and the fixed tables, in
 * a file outside the database. Both take the same path: runWishes checks the words typed, the
 * session is opened, readWishesAt loads the file in one unit of reading, and the verb then lists
 * or changes the wishes in memory. Only a change that succeeded reaches writeWishes; any refusal
 * returns earlier and leaves the stored wishes as they were. The database is used to find the
 * tournament and its start numbers.
 */
#include "command_line.h"
#include "commands.h"
#include "messages.h"
#include "report/display_text.h"
#include "seeding/tournament_wishes.h"
#include "store/reading_unit.h"
#include "store/tournament_picker.h"
#include "store_session.h"

#include <QDir>
#include <algorithm>
#include <set>

namespace zestawak::cli {

namespace {

// What a subcommand asks: its verb (add, remove, list, as the English names have it) and the
// numbers after it.
struct Request {
    // After readRequest it is one of add, remove or list, whichever language was typed.
    QString verb;
    // In the order typed, each at least 1. For a fixed table the first is the player and the
    // second the table.
    std::vector<std::int32_t> numbers;
};

// Maps a typed word to the verb the rest of the code compares with. The words here are the folded
// spellings, without Polish letters. Only the adding verb differs between the commands: ustaw is
// unknown to avoid, and dodaj to table.
QString verbOf(const QString& word, bool tableCommand) {
    const QString folded = foldedName(word);
    if (folded == (tableCommand ? QLatin1String("ustaw") : QLatin1String("dodaj")) ||
        folded == (tableCommand ? QLatin1String("set") : QLatin1String("add"))) {
        return QStringLiteral("add");
    }
    if (folded == QLatin1String("usun") || folded == QLatin1String("remove")) {
        return QStringLiteral("remove");
    }
    if (folded == QLatin1String("pokaz") || folded == QLatin1String("list")) {
        return QStringLiteral("list");
    }
    // Empty means an unknown verb; readRequest turns it into a usage error.
    return {};
}

// How many numbers each verb takes, and whose options.
void checkCounts(const Request& request, const ParsedArguments& arguments, bool tableCommand) {
    const std::size_t count = request.numbers.size();
    // A set drops repeats, so 3 3 7 gives 2 against a count of 3. Only adding an avoid list tests
    // this; a fixed table may well have the same number as its player, as in 'ustaw 5 5'.
    const bool distinct =
        std::set<std::int32_t>(request.numbers.begin(), request.numbers.end()).size() == count;
    const auto fail = [](const char* text) { throw UsageError(QString::fromUtf8(text)); };
    if (request.verb == QLatin1String("list")) {
        if (count != 0) {
            fail(kListTakesNoNumbersUsage);
        }
    } else if (tableCommand) {
        // Setting needs a player and a table, removing only the player. changeTables indexes the
        // numbers relying on this check.
        if (count != (request.verb == QLatin1String("add") ? 2U : 1U)) {
            fail(request.verb == QLatin1String("add") ? kTableSetUsage : kTableRemoveUsage);
        }
    } else if (request.verb == QLatin1String("add")) {
        if (count < 2 || !distinct) {
            fail(kAvoidNumbersUsage);
        }
        // The value is dereferenced only after has() says the option was given.
        if (arguments.has("--until-round") && *arguments.startNumber("--until-round") < 1) {
            fail(kUntilRoundUsage);
        }
    } else if ((count == 0) == !arguments.has("--name")) {
        // Reached when both or neither of the numbers and --name are given. A list is removed by
        // one or the other, so exactly one must be present.
        fail(kAvoidRemoveUsage);
    }
}

// Throws UsageError for anything malformed. It runs twice for each command: in runWishes, to
// refuse before the database is opened, and again in the work function, to get the request itself.
Request readRequest(const ParsedArguments& arguments, bool tableCommand) {
    const QString verbs = QString::fromUtf8(tableCommand ? kTableVerbs : kAvoidVerbs);
    if (arguments.positional.isEmpty()) {
        throw UsageError(verbMissingUsage(verbs));
    }
    Request request{verbOf(arguments.positional.front(), tableCommand), {}};
    if (request.verb.isEmpty()) {
        throw UsageError(unknownVerbUsage(arguments.positional.front(), verbs));
    }
    // Skips the verb and reads the rest as numbers.
    for (const QString& word : arguments.positional.mid(1)) {
        bool ok = false;
        const std::int32_t number = word.toInt(&ok);
        // Covers text, zero, negative numbers and values too large for an int, for which toInt
        // also clears ok.
        if (!ok || number < 1) {
            throw UsageError(notANumberUsage(word));
        }
        request.numbers.push_back(number);
    }
    // Comes last, so a word that is no number is reported before a wrong count.
    checkCounts(request, arguments, tableCommand);
    return request;
}

QString startNumbers(const std::vector<std::int32_t>& numbers) {
    QStringList words;
    for (const std::int32_t number : numbers) {
        words << QString::number(number);
    }
    return QStringLiteral("nr ") + words.join(QStringLiteral(", "));
}

// Describes a list in one line, leaving out what it lacks: players 3 and 7 with a name and a limit
// give 'nr 3, 7 (Klub Łódź), do rundy 3'. The listing and the messages on adding and removing
// share it.
QString avoidLine(const seeding::AvoidWish& wish) {
    QString line = startNumbers(wish.startNrs);
    if (!wish.name.empty()) {
        line += QStringLiteral(" (%1)").arg(QString::fromStdString(report::displayText(wish.name)));
    }
    if (wish.untilRound) {
        line += QStringLiteral(", do rundy %1").arg(*wish.untilRound);
    }
    return line;
}

// The tournament's wishes as read, and where to write them back.
struct WishesAt {
    QString path;
    seeding::TournamentWishes wishes;
    // Keyed by start number; knownStartNumbers looks players up here.
    std::map<std::int32_t, std::int32_t> refs;
    std::vector<std::string> staleNotes; // files of vanished tournaments, set aside now
};

// Returns nothing when no tournament could be chosen, and the callers then end with Failure. The
// tournament, its name and its start numbers come from the same unit of reading, so they belong
// together.
std::optional<WishesAt> readWishesAt(StoreSession& session, const StoreOptions& options,
                                     const char* command, QTextStream& err) {
    return store::ReadInOneUnit(
        session.connection, [&](database::Transaction& reading) -> std::optional<WishesAt> {
            if (!chooseTournament(session, reading, options, command, err)) {
                return std::nullopt;
            }
            // Valid only after chooseTournament has succeeded, which is why it is read here and
            // not earlier.
            const std::int32_t ref = session.state.currentTournamentRef;
            std::vector<std::int32_t> refs;
            std::string name;
            // Goes through all tournaments, not just to the chosen one: setAsideStaleWishes needs
            // the full set of references to tell which files belong to vanished tournaments.
            for (const store::TournamentItem& item : store::ReadTournaments(reading)) {
                refs.push_back(item.ref);
                if (item.ref == ref) {
                    name = item.name;
                }
            }
            const std::string database = session.connection.databaseName();
            const QString folder = seeding::wishesFolder();
            WishesAt at{seeding::wishesFilePath(folder, database, ref), {}, {}, {}};
            at.wishes = seeding::readWishes(at.path, ref);
            // Taken afresh from the database on each read, so the next write stores the current
            // name.
            at.wishes.tournamentName = name;
            at.refs = store::ReadStartNumbers(reading, ref);
            // Happens on every run, also when the verb only lists.
            at.staleNotes = seeding::setAsideStaleWishes(folder, database, refs);
            return at;
        });
}

// An unknown start number is said by name; true when all are the tournament's.
bool knownStartNumbers(const WishesAt& at, const std::vector<std::int32_t>& numbers,
                       const char* command, QTextStream& err) {
    // Stops at the first unknown number. Only adding calls for this check; a wish can still be
    // removed after its player has left the tournament.
    for (const std::int32_t number : numbers) {
        if (at.refs.count(number) == 0) {
            err << "zestawak-cli " << command << ": " << unknownStartNumberMessage(number) << '\n';
            return false;
        }
    }
    return true;
}

void sayOrphans(const WishesAt& at, QTextStream& err) {
    // Goes to standard error, so the listing on standard output stays free of these notes.
    for (const std::string& note : at.staleNotes) {
        err << QString::fromStdString(note) << '\n';
    }
}

ExitCode listAvoid(const WishesAt& at, const StoreSession& session, QTextStream& out) {
    if (at.wishes.avoid.empty()) {
        out << noAvoidListsMessage(session.tournamentName) << '\n';
        return ExitCode::Ok;
    }
    out << avoidListsHeading(session.tournamentName) << '\n';
    for (std::size_t i = 0; i < at.wishes.avoid.size(); ++i) {
        // The number in front is for reading only. Removal goes by start numbers or by name, not
        // by this position.
        out << "  " << (i + 1) << ". " << avoidLine(at.wishes.avoid[i]) << '\n';
    }
    return ExitCode::Ok;
}

// An empty result means go on and write; an exit code means stop with the stored wishes untouched.
// removeAvoid and changeTables answer in the same way.
std::optional<ExitCode> addAvoid(WishesAt& at, const ParsedArguments& arguments,
                                 const Request& request, QTextStream& out, QTextStream& err) {
    if (!knownStartNumbers(at, request.numbers, "avoid", err)) {
        return ExitCode::Failure;
    }
    seeding::AvoidWish wish{arguments.value("--name").toStdString(), request.numbers,
                            arguments.startNumber("--until-round")};
    // Printed before the wish is moved into the list, since it must not be read after the move.
    out << avoidListAddedMessage(avoidLine(wish)) << '\n';
    at.wishes.avoid.push_back(std::move(wish));
    return std::nullopt;
}

std::optional<ExitCode> removeAvoid(WishesAt& at, const ParsedArguments& arguments,
                                    const Request& request, QTextStream& out, QTextStream& err) {
    // As a set, the order typed does not matter: 'usuń 7 3' removes the list 3 7. The whole list
    // has to match, so 3 7 does not touch 3 7 9.
    const std::set<std::int32_t> wanted(request.numbers.begin(), request.numbers.end());
    const std::string name = arguments.value("--name").toStdString();
    auto matches = [&](const seeding::AvoidWish& wish) {
        // More than one list may match, for instance two with the same name, and then all of them
        // go.
        return arguments.has("--name")
                   ? wish.name == name
                   : std::set<std::int32_t>(wish.startNrs.begin(), wish.startNrs.end()) == wanted;
    };
    // The lists kept first, the removed ones after them, whole, to be named.
    std::vector<seeding::AvoidWish>& lists = at.wishes.avoid;
    // Keeps the order of the remaining lists. Unlike remove_if, it leaves the removed ones intact
    // at the end, where the loop below still reads them.
    const auto removed = std::stable_partition(
        lists.begin(), lists.end(), [&](const seeding::AvoidWish& wish) { return !matches(wish); });
    if (removed == lists.end()) {
        err << "zestawak-cli avoid: " << kNoSuchAvoidListMessage << '\n';
        return ExitCode::Refused;
    }
    for (auto it = removed; it != lists.end(); ++it) {
        out << avoidListRemovedMessage(avoidLine(*it)) << '\n';
    }
    // Only now, after the removed lists have been named.
    lists.erase(removed, lists.end());
    return std::nullopt;
}

ExitCode avoidWork(StoreSession& session, const StoreOptions& options,
                   const ParsedArguments& arguments, QTextStream& out, QTextStream& err) {
    const Request request = readRequest(arguments, false);
    std::optional<WishesAt> at = readWishesAt(session, options, "avoid", err);
    if (!at) {
        return ExitCode::Failure;
    }
    sayOrphans(*at, err);
    // Listing returns here and never reaches the write.
    if (request.verb == QLatin1String("list")) {
        return listAvoid(*at, session, out);
    }
    const std::optional<ExitCode> stop = request.verb == QLatin1String("add")
                                             ? addAvoid(*at, arguments, request, out, err)
                                             : removeAvoid(*at, arguments, request, out, err);
    if (stop) {
        return *stop;
    }
    // Writes to the path the wishes were read from, so the same tournament's file is replaced.
    seeding::writeWishes(at->path, at->wishes);
    return ExitCode::Ok;
}

ExitCode listTables(const WishesAt& at, const StoreSession& session, QTextStream& out) {
    if (at.wishes.tables.empty()) {
        out << noFixedTablesMessage(session.tournamentName) << '\n';
        return ExitCode::Ok;
    }
    out << fixedTablesHeading(session.tournamentName) << '\n';
    for (const seeding::TableWish& wish : at.wishes.tables) {
        out << fixedTableLine(wish.startNr, wish.tableNr) << '\n';
    }
    return ExitCode::Ok;
}

// Setting and removing share the first step, which drops the player's present entry; setting then
// adds the new one.
std::optional<ExitCode> changeTables(WishesAt& at, const Request& request, QTextStream& out,
                                     QTextStream& err) {
    const bool setting = request.verb == QLatin1String("add");
    const std::int32_t startNr = request.numbers.front();
    std::vector<seeding::TableWish>& tables = at.wishes.tables;
    // Dropping the old entry first keeps at most one fixed table for a player: after 'ustaw 5 1'
    // and 'ustaw 5 3', only table 3 is left.
    const auto removed =
        std::remove_if(tables.begin(), tables.end(),
                       [&](const seeding::TableWish& wish) { return wish.startNr == startNr; });
    // Must be noted before the erase, which makes both iterators invalid.
    const bool had = removed != tables.end();
    tables.erase(removed, tables.end());
    if (setting) {
        // The old entry is already gone from memory at this point, but a failure makes tableWork
        // return before the write, so the file keeps it.
        if (!knownStartNumbers(at, {startNr}, "table", err)) {
            return ExitCode::Failure;
        }
        at.wishes.tables.push_back({startNr, request.numbers[1]});
        out << fixedTableSetMessage(startNr, request.numbers[1]) << '\n';
    } else if (!had) {
        err << "zestawak-cli table: " << noFixedTableMessage(startNr) << '\n';
        return ExitCode::Refused;
    } else {
        out << fixedTableRemovedMessage(startNr) << '\n';
    }
    return std::nullopt;
}

ExitCode tableWork(StoreSession& session, const StoreOptions& options,
                   const ParsedArguments& arguments, QTextStream& out, QTextStream& err) {
    const Request request = readRequest(arguments, true);
    std::optional<WishesAt> at = readWishesAt(session, options, "table", err);
    if (!at) {
        return ExitCode::Failure;
    }
    sayOrphans(*at, err);
    if (request.verb == QLatin1String("list")) {
        return listTables(*at, session, out);
    }
    // As in avoidWork, an exit code here skips the write.
    if (const std::optional<ExitCode> stop = changeTables(*at, request, out, err)) {
        return *stop;
    }
    seeding::writeWishes(at->path, at->wishes);
    return ExitCode::Ok;
}

// The verb and numbers are checked before the database is opened.
template <class Work>
ExitCode runWishes(const ParsedArguments& arguments, bool tableCommand, Work work) {
    // The result is thrown away: this call only looks for usage errors, so a mistyped command is
    // answered without a database connection.
    try {
        (void)readRequest(arguments, tableCommand);
    } catch (const UsageError& error) {
        return reportUsageError(QString::fromLatin1(arguments.command->english), error.message());
    }
    return runStoreCommand(
        arguments, [&](StoreSession& session, const StoreOptions& options, QTextStream& out,
                       QTextStream& err) { return work(session, options, arguments, out, err); });
}

} // namespace

ExitCode runAvoid(const ParsedArguments& arguments) {
    // The flag picks the command's verbs and counts, and must agree with the one avoidWork passes
    // to readRequest; the same holds for runTable and tableWork.
    return runWishes(arguments, false, avoidWork);
}

ExitCode runTable(const ParsedArguments& arguments) {
    return runWishes(arguments, true, tableWork);
}

} // namespace zestawak::cli
