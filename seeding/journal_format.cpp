/*
 * Converts seeding records to JSON and back in two layouts: one journal with all entries in an
 * array, and a file for a single entry or for a marker of a seeding without an entry. Single files
 * also carry a checksum of their payload, and the reader hands its state to the caller instead of
 * throwing on a difference. Both layouts share the same record conversion, so a field added on the
 * writing side needs its match in recordFrom. Reading stops at the first fault with an exception
 * that names the place and the field.
 */
#include "seeding/journal_format.h"

#include "seeding/messages.h"
#include "settings/messages.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zestawak::seeding {

namespace {

using store::GameChange;
using store::PlayerChange;
using store::SeedingRecord;

// Readers compare this text and the version before anything else, so changing it makes files
// already written unreadable.
constexpr const char* kJournalName = "zestawak-seedings";
constexpr int kVersion = 1;
// For files of one entry or marker, while kVersion is for the journal in one array. Each reader
// accepts only its own number, so neither layout is mistaken for the other.
constexpr int kFolderVersion = 2;

// An empty value is written as null and not left out, because Reader::field takes an absent field
// for a fault.
QJsonValue toJson(std::optional<std::int32_t> value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue toJson(std::optional<double> value) {
    if (!value) {
        return QJsonValue(QJsonValue::Null);
    }
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // such as "1.5" or "0.1", whatever the locale. That takes at most 24 characters, so 40 are
    // enough.
    std::array<char, 40> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *value);
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

// An empty side keeps its place as null: nothing before and 3 after gives [null, 3], which
// beforeAfter turns back into the same two values.
template <class Value> QJsonArray pair(const Value& before, const Value& after) {
    return QJsonArray{toJson(before), toJson(after)};
}

// Keys that identify a row, and a game's table number, are written once, from the side before the
// write. The other values go in as pairs.
QJsonObject toJson(const SeedingRecord& record) {
    QJsonArray players;
    for (const PlayerChange& player : record.players) {
        players.append(QJsonObject{
            {"tourPlayerRef", player.before.tourPlayerRef},
            {"DDP", pair(player.before.bigPoints, player.after.bigPoints)},
            {"NMP", pair(player.before.smallPoints, player.after.smallPoints)},
            {"NROZNICAMP", pair(player.before.difference, player.after.difference)},
        });
    }
    QJsonArray games;
    for (const GameChange& game : record.games) {
        games.append(QJsonObject{
            {"gameRef", game.before.gameRef},
            {"tableNr", toJson(game.before.tableNr)},
            {"LTOURPLAYERREF1", pair(game.before.player1Ref, game.after.player1Ref)},
            {"LTOURPLAYERREF2", pair(game.before.player2Ref, game.after.player2Ref)},
            {"NSCOREPLAYER1", pair(game.before.score1, game.after.score1)},
            {"NSCOREPLAYER2", pair(game.before.score2, game.after.score2)},
        });
    }
    QJsonObject entry{
        {"id", QString::fromStdString(record.id)},
        {"writtenAt", QString::fromStdString(record.writtenAt)},
        {"database", QString::fromStdString(record.database)},
        {"tournamentRef", record.tournamentRef},
        {"roundRef", record.roundRef},
        {"system", QString::fromStdString(record.system)},
        {"round", QJsonObject{{"BSYSTEM", pair(record.roundFlag.before, record.roundFlag.after)}}},
        {"players", players},
        {"games", games},
    };
    // The bye's big points are wrapped in an optional to reach the overload that writes a double
    // as text, the form Reader::real demands. Small points stay a plain JSON number for
    // Reader::integer.
    if (record.byeCredit) {
        entry.insert(
            "bye", QJsonObject{{"ByeBigPoints", toJson(std::optional(record.byeCredit->bigPoints))},
                               {"ByeSmallPoints", record.byeCredit->smallPoints}});
    }
    // Written only when the referee chose, so that every other entry stays as it was.
    if (record.chosenByeRef) {
        entry.insert(QStringLiteral("chosenByeRef"), *record.chosenByeRef);
    }
    return entry;
}

// Reads the fields of one object, naming the place of the first fault.
class Reader {
public:
    // The object is copied, so a Reader may be built from a temporary, as recordFrom and
    // readJournal do.
    Reader(const QJsonObject& object, QString place) : object_(object), place_(std::move(place)) {}

    // Only an absent field fails here. A null passes, and the caller decides whether it is
    // allowed: nullableInteger accepts it, while integer and text refuse it.
    QJsonValue field(const char* name) const {
        const QJsonValue value = object_.value(QLatin1String(name));
        if (value.isUndefined()) {
            fail(name, kMissingFieldMessage);
        }
        return value;
    }

    std::string text(const char* name) const {
        const QJsonValue value = field(name);
        if (!value.isString()) {
            fail(name, kTextExpectedMessage);
        }
        return value.toString().toStdString();
    }

    std::int32_t integer(const char* name) const { return integerOf(field(name), name); }

    std::optional<std::int32_t> nullableInteger(const char* name) const {
        const QJsonValue value = field(name);
        return value.isNull() ? std::nullopt : std::optional(integerOf(value, name));
    }

    // A field that older entries lack: none when absent or null.
    std::optional<std::int32_t> optionalInteger(const char* name) const {
        const QJsonValue value = object_.value(QLatin1String(name));
        return value.isUndefined() || value.isNull() ? std::nullopt
                                                     : std::optional(integerOf(value, name));
    }

    QJsonArray array(const char* name) const {
        const QJsonValue value = field(name);
        if (!value.isArray()) {
            fail(name, kListExpectedMessage);
        }
        return value.toArray();
    }

    QJsonObject object(const char* name) const {
        const QJsonValue value = field(name);
        if (!value.isObject()) {
            fail(name, kObjectExpectedMessage);
        }
        return value.toObject();
    }

    // The list must hold exactly two values, so a missing side is a fault, whereas null gives an
    // empty optional on that side. Value picks the form expected: text for double, a JSON number
    // otherwise.
    template <class Value> std::array<std::optional<Value>, 2> beforeAfter(const char* name) const {
        const QJsonArray values = array(name);
        if (values.size() != 2) {
            fail(name, kPairExpectedMessage);
        }
        std::array<std::optional<Value>, 2> result;
        for (qsizetype i = 0; i < 2; ++i) {
            if (!values[i].isNull()) {
                if constexpr (std::is_same_v<Value, double>) {
                    result[static_cast<std::size_t>(i)] = realOf(values[i], name);
                } else {
                    result[static_cast<std::size_t>(i)] = integerOf(values[i], name);
                }
            }
        }
        return result;
    }

    // A real number written as text, as DDP is.
    double real(const char* name) const { return realOf(field(name), name); }

    // Public, so that the functions reading whole files can report faults of their own in the same
    // form, with the place in front.
    [[noreturn]] void fail(const char* name, const char* fault) const {
        throw JournalError(journalFieldMessage(place_.toStdString(), name, fault));
    }

private:
    std::int32_t integerOf(const QJsonValue& value, const char* name) const {
        // JSON has only one kind of number, so whole values are picked out here: 3 and 3.0 pass,
        // 3.5 does not. The range is tested before the cast, because casting 2147483648 to int32
        // would be undefined. A value that is not a number becomes NaN and fails as well.
        const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
        if (!value.isDouble() || number != std::floor(number) ||
            number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max()) {
            fail(name, kIntegerExpectedMessage);
        }
        return static_cast<std::int32_t>(number);
    }

    double realOf(const QJsonValue& value, const char* name) const {
        const std::string text = value.toString().toStdString();
        double number = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text must be used up, so "1.5" passes while "1.5x", " 1.5" and an empty text
        // fail. from_chars also accepts "inf" and "nan", hence the test for a finite number. A
        // bare JSON number is refused too, as it is not a string.
        if (!value.isString() || ec != std::errc() || end != text.data() + text.size() ||
            !std::isfinite(number)) {
            fail(name, kNumberAsTextExpectedMessage);
        }
        return number;
    }

    QJsonObject object_;
    QString place_;
};

// Takes the two sides in the order pair() wrote them, before first.
template <class Target, class Value>
void assign(Target& before, Target& after, const std::array<std::optional<Value>, 2>& values) {
    before = values[0];
    after = values[1];
}

// The place grows with the depth, so a fault in the third player of a single-entry file is
// reported at "entry.players[2]", counted from zero.
SeedingRecord recordFrom(const QJsonObject& object, const QString& place) {
    const Reader entry(object, place);
    SeedingRecord record;
    record.id = entry.text("id");
    record.writtenAt = entry.text("writtenAt");
    record.database = entry.text("database");
    record.tournamentRef = entry.integer("tournamentRef");
    record.roundRef = entry.integer("roundRef");
    record.system = entry.text("system");
    record.chosenByeRef = entry.optionalInteger("chosenByeRef");
    assign(record.roundFlag.before, record.roundFlag.after,
           Reader(entry.object("round"), place + ".round").beforeAfter<std::int32_t>("BSYSTEM"));
    const QJsonArray players = entry.array("players");
    for (qsizetype i = 0; i < players.size(); ++i) {
        // An element that is not an object turns into an empty one here, so it is reported as
        // lacking tourPlayerRef.
        const Reader row(players[i].toObject(), place + ".players[" + QString::number(i) + "]");
        PlayerChange player;
        // Both sides get the one key stored, so the row before and the row after keep naming the
        // same player.
        player.before.tourPlayerRef = player.after.tourPlayerRef = row.integer("tourPlayerRef");
        assign(player.before.bigPoints, player.after.bigPoints, row.beforeAfter<double>("DDP"));
        assign(player.before.smallPoints, player.after.smallPoints,
               row.beforeAfter<std::int32_t>("NMP"));
        assign(player.before.difference, player.after.difference,
               row.beforeAfter<std::int32_t>("NROZNICAMP"));
        record.players.push_back(player);
    }
    // The field is absent when the record had no bye credit, and byeCredit then stays empty. If it
    // is there, it must be an object; even null is a fault.
    if (object.contains(QLatin1String("bye"))) {
        const Reader bye(entry.object("bye"), place + ".bye");
        record.byeCredit =
            store::ByeCredit{bye.real("ByeBigPoints"), bye.integer("ByeSmallPoints")};
    }
    const QJsonArray games = entry.array("games");
    for (qsizetype i = 0; i < games.size(); ++i) {
        const Reader row(games[i].toObject(), place + ".games[" + QString::number(i) + "]");
        GameChange game;
        game.before.gameRef = game.after.gameRef = row.integer("gameRef");
        // The file holds one table number for both sides, and it may be null.
        game.before.tableNr = game.after.tableNr = row.nullableInteger("tableNr");
        assign(game.before.player1Ref, game.after.player1Ref,
               row.beforeAfter<std::int32_t>("LTOURPLAYERREF1"));
        assign(game.before.player2Ref, game.after.player2Ref,
               row.beforeAfter<std::int32_t>("LTOURPLAYERREF2"));
        assign(game.before.score1, game.after.score1,
               row.beforeAfter<std::int32_t>("NSCOREPLAYER1"));
        assign(game.before.score2, game.after.score2,
               row.beforeAfter<std::int32_t>("NSCOREPLAYER2"));
        record.games.push_back(game);
    }
    return record;
}

} // namespace

// The array keeps the order of `entries`, and no entries give an empty array that readJournal
// accepts.
QByteArray writeJournal(const std::vector<SeedingRecord>& entries) {
    QJsonArray array;
    for (const SeedingRecord& record : entries) {
        array.append(toJson(record));
    }
    const QJsonObject journal{{"journal", kJournalName}, {"version", kVersion}, {"entries", array}};
    return QJsonDocument(journal).toJson(QJsonDocument::Indented);
}

namespace {

QJsonObject parsedObject(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Valid JSON with an array at the top parses without an error, so it needs its own reason; the
    // parser's error would say that nothing was wrong.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        const std::string reason = error.error == QJsonParseError::NoError
                                       ? kJsonNotAnObjectReason
                                       : settings::jsonSyntaxReason(error.error);
        throw JournalError(notAJournalMessage(reason, error.offset));
    }
    return document.object();
}

QByteArray compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Of the payload as the reader sees it (keys sorted, numbers in one form), so that only a
// change of content changes it.
QString checksumOf(const QJsonObject& payload) {
    return QStringLiteral("sha256:") +
           QString::fromLatin1(
               QCryptographicHash::hash(compact(payload), QCryptographicHash::Sha256).toHex());
}

// The checksum covers the payload alone, not the name or version beside it. It has to stay outside
// the payload, since it could not cover itself.
QByteArray checkedFile(const char* payloadName, const QJsonObject& payload) {
    return compact(QJsonObject{{"journal", kJournalName},
                               {"version", kFolderVersion},
                               {"checksum", checksumOf(payload)},
                               {QLatin1String(payloadName), payload}});
}

// A missing checksum is told apart from a wrong one, so the caller can treat files without one
// differently. A checksum that is not a string counts as differing.
Checksum checksumState(const QJsonObject& file, const QJsonObject& payload) {
    const QJsonValue kept = file.value(QLatin1String("checksum"));
    if (kept.isUndefined()) {
        return Checksum::Absent;
    }
    return kept.isString() && kept.toString() == checksumOf(payload) ? Checksum::Matches
                                                                     : Checksum::Differs;
}

} // namespace

QByteArray writeEntry(const SeedingRecord& entry) {
    return checkedFile("entry", toJson(entry));
}

// The payload's name, "unjournalled" instead of "entry", is what tells the reader which kind of
// file it has, so the two must stay distinct.
QByteArray writeMarker(const UnjournalledSeeding& marker) {
    const QJsonObject seeding{{"database", QString::fromStdString(marker.database)},
                              {"tournamentRef", marker.tournamentRef},
                              {"roundRef", marker.roundRef},
                              {"writtenAt", QString::fromStdString(marker.writtenAt)},
                              {"system", QString::fromStdString(marker.system)}};
    return checkedFile("unjournalled", seeding);
}

EntryFile readCheckedEntryFile(const QByteArray& json) {
    const QJsonObject object = parsedObject(json);
    const Reader file(object, kJournalFilePlace);
    // The layout is checked before the payload is touched, so a file of another version is
    // reported as unknown and not as lacking some field.
    if (file.text("journal") != kJournalName || file.integer("version") != kFolderVersion) {
        file.fail("version", kUnknownJournalMessage);
    }
    // A file with this field is read as a marker even if it also has an entry.
    if (object.contains(QLatin1String("unjournalled"))) {
        const QJsonObject payload = file.object("unjournalled");
        const Reader marker(payload, "unjournalled");
        // The braces are evaluated from left to right, so a faulty field throws before the
        // checksum is looked at.
        return {UnjournalledSeeding{marker.text("database"), marker.integer("tournamentRef"),
                                    marker.integer("roundRef"), marker.text("writtenAt"),
                                    marker.text("system")},
                checksumState(object, payload)};
    }
    const QJsonObject payload = file.object("entry");
    // The checksum is taken from the payload as parsed, not from the record built of it, so a
    // field that recordFrom does not read still counts as a change.
    return {recordFrom(payload, "entry"), checksumState(object, payload)};
}

// Drops the checksum's state, so a file whose checksum differs is returned like one that matches.
// Callers that must tell them apart need readCheckedEntryFile.
std::variant<SeedingRecord, UnjournalledSeeding> readEntryFile(const QByteArray& json) {
    return readCheckedEntryFile(json).item;
}

std::vector<SeedingRecord> readJournal(const QByteArray& json) {
    const Reader journal(parsedObject(json), kJournalPlace);
    if (journal.text("journal") != kJournalName || journal.integer("version") != kVersion) {
        journal.fail("version", kUnknownJournalMessage);
    }
    const QJsonArray entries = journal.array("entries");
    std::vector<SeedingRecord> records;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Tested here because toObject would turn a wrong element into an empty object, and the
        // fault would then be told as a missing id.
        if (!entries[i].isObject()) {
            journal.fail("entries", kEntryNotAnObjectMessage);
        }
        // One faulty entry ends the reading of the whole journal; the entries before it are not
        // returned.
        records.push_back(recordFrom(entries[i].toObject(), "entries[" + QString::number(i) + "]"));
    }
    return records;
}

} // namespace zestawak::seeding
