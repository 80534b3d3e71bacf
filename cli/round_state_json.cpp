/*
 * Reads a round's JSON into an engine::RoundState, and writes round states and pairings as JSON.
 * Reading goes from the syntax through a duplicate-key check to the fields, and the first problem
 * ends it with a RoundStateError naming the source and the place. Players are read before avoid
 * lists and fixed tables, because those are checked against the map of player refs built on the
 * way. Writing appends the text piece by piece, so the field order is the code's own and list
 * items stand one a line.
 */
#include "round_state_json.h"

#include "json_duplicate_key.h"
#include "messages.h"
#include "settings/messages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocale>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <variant>
#include <vector>

namespace zestawak::cli {

namespace {

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// A top-level field has an empty parent path and stands alone, as "players"; deeper ones are
// dotted on, so "players[2]" and "rank" give "players[2].rank".
QString joinPath(const QString& path, QLatin1StringView key) {
    return path.isEmpty() ? QString(key) : path + QLatin1Char('.') + key;
}

// The index counts from 0, as in the JSON array: the third player is "players[2]".
QString indexPath(QLatin1StringView list, qsizetype index) {
    return list + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

// A JSON string literal of the text, cut when long, so a message stays one readable line.
QString quoted(const QString& text) {
    // The cut comes before the escaping, so it cannot split an escape sequence or lose the closing
    // quote. A text of 40 characters stays whole; one of 41 shows its first 40 and "...".
    constexpr qsizetype kShown = 40;
    const QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text;
    // The text is wrapped in a one-element array so that Qt does the escaping; dropping the first
    // and last byte, the brackets, turns ["ab"] into "ab" with its quotes kept.
    const QByteArray json = QJsonDocument(QJsonArray{shown}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// What a wrong value was, for messages.
QString describe(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return value.toVariant().toString();
    case QJsonValue::String:
        return QString::fromUtf8(kJsonTextWords) + quoted(value.toString());
    case QJsonValue::Array:
        return QString::fromUtf8(kJsonArrayWord);
    case QJsonValue::Object:
        return QString::fromUtf8(kJsonObjectWord);
    // Undefined is what QJsonObject::value gives for an absent key; it leaves the switch for the
    // word for nothing.
    case QJsonValue::Undefined:
        break;
    }
    return QString::fromUtf8(kJsonNothingWord);
}

// The 1-based line and column of the parser's error offset, which may lie one character past
// the fault.
QString lineAndColumn(const QByteArray& json, qsizetype offset) {
    // The clamp keeps an offset outside the text from reaching beyond its start or end.
    offset = std::clamp<qsizetype>(offset, 0, json.size());
    const QByteArray before = json.left(offset);
    const qsizetype line = before.count('\n') + 1;
    const qsizetype column = offset - (before.lastIndexOf('\n') + 1) + 1;
    return lineAndColumnPlace(line, column);
}

// Typed access to parsed JSON in which a wrong value ends the reading. It holds only the source's
// name; callers pass the path of the value's parent along, so a message can say where the value
// stands.
class Reader {
public:
    explicit Reader(const QString& sourceName) : source_(sourceName) {}

    // Every refusal in the reading goes through here and leaves by exception, so code after a
    // failed check can rely on the value. The message reads "source: place: problem", or "source:
    // problem" when the place is empty.
    [[noreturn]] void fail(const QString& where, const QString& what) const {
        const QString place = where.isEmpty() ? source_ : source_ + QStringLiteral(": ") + where;
        throw RoundStateError((place + QStringLiteral(": ") + what).toStdString());
    }

    // `optional`: fields that may be absent.
    QJsonObject object(const QJsonValue& value, const QString& path,
                       std::initializer_list<QLatin1StringView> fields,
                       std::initializer_list<QLatin1StringView> optional = {}) const {
        if (!value.isObject()) {
            fail(path, expectedFoundMessage(kExpectedObject, describe(value)));
        }
        const QJsonObject result = value.toObject();
        // Unknown names are looked for before missing ones, so a misspelled required field is
        // reported by the spelling the file has, not as absent. A new field of the format must be
        // added to the caller's list, or files that hold it are refused here.
        for (auto it = result.begin(); it != result.end(); ++it) {
            if (std::find(fields.begin(), fields.end(), it.key()) == fields.end() &&
                std::find(optional.begin(), optional.end(), it.key()) == optional.end()) {
                fail(path, unknownFieldMessage(quoted(it.key())));
            }
        }
        for (QLatin1StringView field : fields) {
            // Only presence is tested: a required field holding null passes here and is refused by
            // the typed read that follows.
            if (!result.contains(field)) {
                fail(path, missingFieldMessage(field));
            }
        }
        return result;
    }

    // A missing key comes out as Undefined and fails like any other value that is not an array, so
    // callers test contains() first where the list may be left out.
    QJsonArray array(const QJsonObject& parent, const QString& parentPath,
                     QLatin1StringView key) const {
        const QJsonValue value = parent.value(key);
        if (!value.isArray()) {
            fail(joinPath(parentPath, key), expectedFoundMessage(kExpectedArray, describe(value)));
        }
        return value.toArray();
    }

    std::int32_t integer(const QJsonObject& parent, const QString& parentPath,
                         QLatin1StringView key, std::int32_t minimum = kInt32Min) const {
        const QJsonValue value = parent.value(key);
        const QString path = joinPath(parentPath, key);
        if (!value.isDouble()) {
            fail(path, expectedFoundMessage(kExpectedInteger, describe(value)));
        }
        const double number = value.toDouble();
        // JSON has one number type, so wholeness is judged by value: 3.0 passes as 3, while 3.5 is
        // refused.
        if (!std::isfinite(number) || std::trunc(number) != number) {
            fail(path, expectedFoundMessage(kExpectedInteger, describe(value)));
        }
        // The range must be checked before the cast, since converting a double outside the
        // target's range is undefined behaviour. Both limits are exact as doubles, so 2147483647
        // passes and 2147483648 fails.
        if (number < kInt32Min || number > kInt32Max) {
            fail(path, outOfInt32Message(describe(value), kInt32Min, kInt32Max));
        }
        const auto result = static_cast<std::int32_t>(number);
        // The caller's own lower bound comes last and has its own message: with a minimum of 1, a
        // 0 is reported as too small, not as outside the 32-bit range.
        if (result < minimum) {
            fail(path, belowMinimumMessage(minimum, result));
        }
        return result;
    }

    double real(const QJsonObject& parent, const QString& parentPath, QLatin1StringView key) const {
        const QJsonValue value = parent.value(key);
        const QString path = joinPath(parentPath, key);
        // The parser already refuses NaN and overflowing literals; the check keeps that promise
        // local.
        if (!value.isDouble() || !std::isfinite(value.toDouble())) {
            fail(path, expectedFoundMessage(kExpectedFiniteNumber, describe(value)));
        }
        return value.toDouble();
    }

private:
    QString source_;
};

using namespace Qt::StringLiterals;

// All seven fields are required. The ref starts at 1, which leaves 0 free to mean no known player
// in readAvoidLists; gamesPlayed may be 0 but not negative, and the other integers have only the
// 32-bit limits.
engine::TourPlayer readPlayer(const Reader& reader, const QJsonValue& value, const QString& path) {
    const QJsonObject object =
        reader.object(value, path,
                      {"tourPlayerRef"_L1, "startNr"_L1, "rank"_L1, "bigPoints"_L1,
                       "smallPoints"_L1, "gamesPlayed"_L1, "scalps"_L1});
    engine::TourPlayer player;
    player.tourPlayerRef = reader.integer(object, path, "tourPlayerRef"_L1, 1);
    player.startNr = reader.integer(object, path, "startNr"_L1);
    player.rank = reader.real(object, path, "rank"_L1);
    player.bigPoints = reader.real(object, path, "bigPoints"_L1);
    player.smallPoints = reader.integer(object, path, "smallPoints"_L1);
    player.gamesPlayed = reader.integer(object, path, "gamesPlayed"_L1, 0);
    player.scalps = reader.integer(object, path, "scalps"_L1);
    return player;
}

// The tournament ref is not a field of the game object; it is filled in from the document's top
// level. Player refs may be 0 here, unlike in readPlayer, and are not looked up among the round's
// players.
engine::Game readGame(const Reader& reader, const QJsonValue& value, const QString& path,
                      std::int32_t tournamentRef) {
    const QJsonObject object =
        reader.object(value, path, {"roundRef"_L1, "tableNr"_L1, "player1Ref"_L1, "player2Ref"_L1});
    engine::Game game;
    game.tournamentRef = tournamentRef;
    game.roundRef = reader.integer(object, path, "roundRef"_L1);
    game.tableNr = reader.integer(object, path, "tableNr"_L1);
    game.player1Ref = reader.integer(object, path, "player1Ref"_L1, 0);
    game.player2Ref = reader.integer(object, path, "player2Ref"_L1, 0);
    return game;
}

// The referee's avoid lists: {"name", "players": [tourPlayerRef…], "untilRound"} ("name" and
// "untilRound" may be absent or null), the players among the round's.
std::vector<engine::AvoidList> readAvoidLists(const Reader& reader, const QJsonObject& top,
                                              const std::map<std::int32_t, qsizetype>& known) {
    std::vector<engine::AvoidList> lists;
    // Only an absent "avoid" means no lists. An explicit null gets past this test and is refused
    // by the array read, unlike a null "name" or "untilRound" below.
    if (!top.contains("avoid"_L1)) {
        return lists;
    }
    const QJsonArray items = reader.array(top, QString(), "avoid"_L1);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString path = indexPath("avoid"_L1, i);
        const QJsonObject object =
            reader.object(items.at(i), path, {"players"_L1}, {"name"_L1, "untilRound"_L1});
        engine::AvoidList list;
        if (const QJsonValue name = object.value("name"_L1);
            !name.isNull() && !name.isUndefined()) {
            if (!name.isString()) {
                reader.fail(path + ".name"_L1, expectedFoundMessage(kExpectedText, describe(name)));
            }
            list.name = name.toString().toStdString();
        }
        // Null and absent both leave untilRound unset, and appendWishes writes an unset one as
        // null, so the value survives writing and reading back.
        if (const QJsonValue until = object.value("untilRound"_L1);
            !until.isNull() && !until.isUndefined()) {
            list.untilRound = reader.integer(object, path, "untilRound"_L1, 1);
        }
        const QJsonArray players = reader.array(object, path, "players"_L1);
        for (qsizetype j = 0; j < players.size(); ++j) {
            const QString at = path + QStringLiteral(".players[%1]").arg(j);
            const QJsonValue ref = players.at(j);
            // For a number that is no 32-bit integer toInt gives its default, 0, and no player has
            // ref 0 because readPlayer demands at least 1. So 2.5 is looked up as 0, not found and
            // refused under its own value, 2.5.
            if (!ref.isDouble() || known.count(ref.toInt()) == 0 ||
                static_cast<double>(ref.toInt()) != ref.toDouble()) {
                reader.fail(at, noPlayerWithRefMessage(describe(ref)));
            }
            list.playerRefs.push_back(ref.toInt());
        }
        if (list.playerRefs.size() < 2) {
            reader.fail(path + ".players"_L1, QString::fromUtf8(kShortAvoidListMessage));
        }
        lists.push_back(std::move(list));
    }
    return lists;
}

// "fixedTables": [{"player": tourPlayerRef, "tableNr"}].
std::vector<engine::FixedTable> readFixedTables(const Reader& reader, const QJsonObject& top,
                                                const std::map<std::int32_t, qsizetype>& known) {
    std::vector<engine::FixedTable> tables;
    if (!top.contains("fixedTables"_L1)) {
        return tables;
    }
    const QJsonArray items = reader.array(top, QString(), "fixedTables"_L1);
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString path = indexPath("fixedTables"_L1, i);
        const QJsonObject object = reader.object(items.at(i), path, {"player"_L1, "tableNr"_L1});
        // The members are read in the order written, so a wrong player is reported before a wrong
        // table number. Table numbers start at 1 here, while those of earlier games have no such
        // bound.
        const engine::FixedTable table{.playerRef = reader.integer(object, path, "player"_L1),
                                       .tableNr = reader.integer(object, path, "tableNr"_L1, 1)};
        if (known.count(table.playerRef) == 0) {
            reader.fail(path + ".player"_L1,
                        noPlayerWithRefMessage(QString::number(table.playerRef)));
        }
        tables.push_back(table);
    }
    return tables;
}

// A key and its number; the variant remembers whether to write it as an integer or a real. The key
// is neither copied nor escaped, so it must outlive the call and need no escaping, as the literals
// used here do.
struct Field {
    const char* key;
    std::variant<std::int32_t, double> value;
};

// One object on one line: {"key": value, ...}, reals in the shortest form that reads back.
void appendObject(QByteArray& out, std::initializer_list<Field> fields) {
    out += '{';
    const char* separator = "";
    for (const Field& field : fields) {
        out += separator;
        out += '"';
        out += field.key;
        out += "\": ";
        if (const auto* integer = std::get_if<std::int32_t>(&field.value)) {
            out += QByteArray::number(*integer);
        } else {
            // The real must be finite, because JSON has no literal for infinity or NaN; real()
            // holds values read from a file to that.
            out += QByteArray::number(std::get<double>(field.value), 'g',
                                      QLocale::FloatingPointShortest);
        }
        separator = ", ";
    }
    out += '}';
}

// The items one a line after the opening bracket, each indented by two.
template <class Item, class Write>
void appendLines(QByteArray& out, const std::vector<Item>& items, Write write) {
    // The first separator carries the line break, so an empty list adds nothing and the caller can
    // close the bracket directly. Nothing is written after the last item either; the closing line
    // is the caller's.
    const char* separator = "\n  ";
    for (const Item& item : items) {
        out += separator;
        write(item);
        separator = ",\n  ";
    }
}

// The avoid lists, fixed tables and round number, each only when set: a round state without
// them is written as before.
void appendWishes(QByteArray& out, const engine::RoundState& state) {
    // Each part starts with its own comma, which works because the text so far ends with the
    // "earlierGames" array. The closing brace is left to writeRoundState.
    if (!state.avoidLists.empty()) {
        out += ",\n \"avoid\": [";
        appendLines(out, state.avoidLists, [&](const engine::AvoidList& list) {
            // The name is free text, so it goes through Qt for escaping, with the array brackets
            // then cut off as in quoted(), but at full length.
            out += "{\"name\": " +
                   QJsonDocument(QJsonArray{QString::fromStdString(list.name)})
                       .toJson(QJsonDocument::Compact)
                       .mid(1)
                       .chopped(1) +
                   ", \"players\": [";
            for (std::size_t i = 0; i < list.playerRefs.size(); ++i) {
                out += (i == 0 ? "" : ", ") + QByteArray::number(list.playerRefs[i]);
            }
            out += "], \"untilRound\": " +
                   (list.untilRound ? QByteArray::number(*list.untilRound) : QByteArray("null")) +
                   "}";
        });
        out += "\n ]";
    }
    if (!state.fixedTables.empty()) {
        out += ",\n \"fixedTables\": [";
        appendLines(out, state.fixedTables, [&](const engine::FixedTable& table) {
            appendObject(out, {{"player", table.playerRef}, {"tableNr", table.tableNr}});
        });
        out += "\n ]";
    }
    if (state.roundNr) {
        out += ",\n \"roundNr\": " + QByteArray::number(*state.roundNr);
    }
}

} // namespace

// The order of steps matters: tournamentRef is needed by the games, and the finished indexByRef by
// the avoid lists and fixed tables. Nothing is returned from a partly wrong document, since a
// failure throws.
engine::RoundState readRoundState(const QByteArray& json, const QString& sourceName) {
    const Reader reader(sourceName);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        reader.fail(lineAndColumn(json, parseError.offset),
                    invalidJsonMessage(
                        QString::fromStdString(settings::jsonSyntaxReason(parseError.error))));
    }
    // Duplicates are sought in the raw bytes because a QJsonObject holds one value per key, so the
    // parsed document no longer shows that a field came twice.
    if (const auto duplicate = findDuplicateKey(json)) {
        reader.fail(duplicate->objectPath, fieldTwiceMessage(quoted(duplicate->key)));
    }
    // A document that parsed without error has an object or an array at its top, so whatever is
    // not an object can be named as an array outright.
    if (!document.isObject()) {
        reader.fail(QString(),
                    expectedFoundMessage(kExpectedTopObject, QString::fromUtf8(kJsonArrayWord)));
    }
    const QJsonObject top = reader.object(document.object(), QString(),
                                          {"tournamentRef"_L1, "players"_L1, "earlierGames"_L1},
                                          {"avoid"_L1, "fixedTables"_L1, "roundNr"_L1});

    engine::RoundState state;
    state.tournamentRef = reader.integer(top, QString(), "tournamentRef"_L1);

    const QJsonArray players = reader.array(top, QString(), "players"_L1);
    std::map<std::int32_t, qsizetype> indexByRef;
    for (qsizetype i = 0; i < players.size(); ++i) {
        const QString path = indexPath("players"_L1, i);
        engine::TourPlayer player = readPlayer(reader, players.at(i), path);
        // emplace leaves an existing entry alone, so on a clash `known` points at the earlier
        // player. If players[0] and players[3] both have ref 7, the error is placed at
        // players[3].tourPlayerRef and names players[0].
        const auto [known, added] = indexByRef.emplace(player.tourPlayerRef, i);
        if (!added) {
            reader.fail(
                path + ".tourPlayerRef"_L1,
                refTakenMessage(player.tourPlayerRef, indexPath("players"_L1, known->second)));
        }
        state.standings.push_back(player);
    }

    const QJsonArray games = reader.array(top, QString(), "earlierGames"_L1);
    for (qsizetype i = 0; i < games.size(); ++i) {
        state.earlierGames.push_back(
            readGame(reader, games.at(i), indexPath("earlierGames"_L1, i), state.tournamentRef));
    }
    state.avoidLists = readAvoidLists(reader, top, indexByRef);
    state.fixedTables = readFixedTables(reader, top, indexByRef);
    if (top.contains("roundNr"_L1)) {
        state.roundNr = reader.integer(top, QString(), "roundNr"_L1, 1);
    }
    return state;
}

// The field names must stay those that readRoundState lists, or its unknown-field check refuses
// the output. Players and games keep the order of their vectors.
QByteArray writeRoundState(const engine::RoundState& state) {
    QByteArray out = "{\"tournamentRef\": " + QByteArray::number(state.tournamentRef);
    out += ",\n \"players\": [";
    appendLines(out, state.standings, [&](const engine::TourPlayer& player) {
        appendObject(out, {{"tourPlayerRef", player.tourPlayerRef},
                           {"startNr", player.startNr},
                           {"rank", player.rank},
                           {"bigPoints", player.bigPoints},
                           {"smallPoints", player.smallPoints},
                           {"gamesPlayed", player.gamesPlayed},
                           {"scalps", player.scalps}});
    });
    // appendLines adds nothing for an empty list, so the bracket closes at once as "[]"; otherwise
    // it goes on a line of its own. The same holds for the games below.
    out += state.standings.empty() ? "]" : "\n ]";
    out += ",\n \"earlierGames\": [";
    appendLines(out, state.earlierGames, [&](const engine::Game& game) {
        appendObject(out, {{"roundRef", game.roundRef},
                           {"tableNr", game.tableNr},
                           {"player1Ref", game.player1Ref},
                           {"player2Ref", game.player2Ref}});
    });
    out += state.earlierGames.empty() ? "]" : "\n ]";
    appendWishes(out, state);
    out += "}\n";
    return out;
}

namespace {

// systemField: the value of "system", a JSON string or null.
QByteArray pairingDocument(const QByteArray& systemField, const engine::Pairing& pairing,
                           std::optional<std::int32_t> tournamentRef, const QByteArray& why = {}) {
    // The end is built first because both the null and the list form of the pairing close with it.
    // `why` is inserted as it stands, so it must already be a complete JSON value; an empty one
    // leaves the field out.
    QByteArray end = why.isEmpty() ? QByteArray() : ",\n\"why\": " + why;
    end += tournamentRef ? ", \"tournamentRef\": " + QByteArray::number(*tournamentRef) + "}\n"
                         : QByteArray("}\n");
    QByteArray out = "{\"system\": " + systemField + ", \"pairing\": ";
    // An empty pairing is written as null, not as an empty list: with a null system and nothing
    // else given, the line is {"system": null, "pairing": null}.
    if (pairing.empty()) {
        out += "null" + end;
        return out;
    }
    out += '[';
    appendLines(out, pairing, [&](const engine::Game& game) {
        appendObject(out, {{"tableNr", game.tableNr},
                           {"player1Ref", game.player1Ref},
                           {"player2Ref", game.player2Ref}});
    });
    out += "\n]" + end;
    return out;
}

} // namespace

QByteArray writePairing(engine::PairingSystem system, const engine::Pairing& pairing,
                        std::optional<std::int32_t> tournamentRef, const QByteArray& why) {
    // The length is passed on explicitly because a string_view need not end in a null character.
    // The name is put between quotes without escaping, so system names must hold no quote,
    // backslash or control character.
    const std::string_view name = engine::systemName(system);
    return pairingDocument('"' + QByteArray(name.data(), static_cast<qsizetype>(name.size())) + '"',
                           pairing, tournamentRef, why);
}

// These games are not attributed to a system, so "system" is null, and no "why" is written. The
// field itself stays, which gives readers the same shape as writePairing's document.
QByteArray writeRoundPairing(const engine::Pairing& games,
                             std::optional<std::int32_t> tournamentRef) {
    return pairingDocument("null", games, tournamentRef);
}

} // namespace zestawak::cli
