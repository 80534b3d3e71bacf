#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zestawak::cli {

// Where a key appears twice in one object: the object's path (players[2], empty for the top
// level) and the key.
struct DuplicateKey {
    QString objectPath;
    QString key;
};

// The first key given twice within one object of a well-formed JSON document, if any.
// QJsonDocument silently keeps the last of two equal keys, so this scan runs beside it; it
// assumes the document has already parsed cleanly and only tracks structure and keys.
std::optional<DuplicateKey> findDuplicateKey(const QByteArray& json);

} // namespace zestawak::cli
