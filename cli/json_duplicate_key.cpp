/*
 * Finds a key repeated within one object by a single pass over the raw bytes, keeping a stack of
 * the open objects and arrays. Strings are consumed whole, so brackets, commas and colons inside
 * them never reach the structural branches. For {"players":[{"a":1},{"a":2,"a":3}]} the comma
 * between the objects raises the array's index to 1, and the second "a" there gives the path
 * players[1] and the key a.
 */
#include "json_duplicate_key.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <set>
#include <vector>

namespace zestawak::cli {

namespace {

struct Container {
    bool isObject = false;
    QString path;
    std::set<QString> keys;
    // The key whose value is being read; childPath names a nested container by it.
    QString lastKey;
    int index = 0;
    // Tells a key from a string value: a comma sets it, a colon clears it.
    bool expectingKey = true;
};

QString childPath(const Container& parent) {
    if (!parent.isObject) {
        return parent.path + QLatin1Char('[') + QString::number(parent.index) + QLatin1Char(']');
    }
    return parent.path.isEmpty() ? parent.lastKey : parent.path + QLatin1Char('.') + parent.lastKey;
}

// token is a complete string literal, quotes included.
QString decodeString(const QByteArray& token) {
    // Without a backslash the bytes between the quotes are already the key.
    if (!token.contains('\\')) {
        return QString::fromUtf8(token.mid(1, token.size() - 2));
    }
    // Escapes: let the real parser decode them, so "\u0061" and "a" compare equal.
    return QJsonDocument::fromJson('[' + token + ']').array().at(0).toString();
}

} // namespace

std::optional<DuplicateKey> findDuplicateKey(const QByteArray& json) {
    std::vector<Container> open;
    qsizetype i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (c == '{' || c == '[') {
            Container container;
            container.isObject = c == '{';
            // Must be worked out before the push, while the parent is still on top of the stack.
            container.path = open.empty() ? QString() : childPath(open.back());
            open.push_back(std::move(container));
            ++i;
        } else if (c == '}' || c == ']') {
            if (!open.empty()) {
                open.pop_back();
            }
            ++i;
        } else if (c == ',') {
            if (!open.empty()) {
                Container& top = open.back();
                if (top.isObject) {
                    top.expectingKey = true;
                } else {
                    ++top.index;
                }
            }
            ++i;
        } else if (c == ':') {
            if (!open.empty()) {
                open.back().expectingKey = false;
            }
            ++i;
        } else if (c == '"') {
            qsizetype end = i + 1;
            while (end < json.size() && json[end] != '"') {
                // A backslash takes the next byte with it, so an escaped quote does not end the
                // string.
                end += json[end] == '\\' ? 2 : 1;
            }
            const QByteArray token = json.mid(i, end + 1 - i);
            i = end + 1;
            if (open.empty() || !open.back().isObject || !open.back().expectingKey) {
                continue;
            }
            Container& object = open.back();
            QString key = decodeString(token);
            if (!object.keys.insert(key).second) {
                return DuplicateKey{object.path, key};
            }
            object.lastKey = std::move(key);
        } else {
            ++i; // whitespace, a number or a literal
        }
    }
    return std::nullopt;
}

} // namespace zestawak::cli
