/*
 * Matches what the referee typed for a pairing system against engine::kPairingSystems, and builds
 * the suggestions, refusals and help from that same table. A system added to the table therefore
 * shows up in all of them. Each entry offers three spellings: caption, unaccented and name.
 */
#include "system_names.h"

#include <QStringList>

namespace zestawak::cli {

namespace {

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "a, b albo c"
QString alternatives(const QStringList& words) {
    // With no words, last() below would have nothing to return, and one word needs no "albo".
    if (words.size() < 2) {
        return words.join(QString());
    }
    return words.first(words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" albo ") +
           words.last();
}

} // namespace

// Case is ignored but accents are not: "POŁÓWKOWY" matches "połówkowy", while a half-accented
// "połowkowy" matches neither that nor "polowkowy". The first match in table order wins.
std::optional<engine::PairingSystem> systemFromCommandLine(const QString& name) {
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        for (std::string_view accepted : {system.caption, system.unaccented, system.name}) {
            if (name.compare(utf8(accepted), Qt::CaseInsensitive) == 0) {
                return system.system;
            }
        }
    }
    return std::nullopt;
}

QStringList systemSpellings() {
    QStringList spellings;
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        // These must stay the same three fields that systemFromCommandLine tries, or a suggestion
        // could be refused.
        for (std::string_view accepted : {system.caption, system.unaccented, system.name}) {
            spellings << utf8(accepted).toLower();
        }
    }
    // A system spelled alike in several fields, such as "dubov", would otherwise be suggested more
    // than once.
    spellings.removeDuplicates();
    return spellings;
}

QString systemChoices() {
    QStringList captions;
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        captions << utf8(system.caption).toLower();
    }
    return alternatives(captions);
}

QString systemOptionHelp(int indent) {
    // Only the spellings that differ from the lower-case caption are worth naming again.
    QStringList unaccented;
    QStringList english;
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        const QString caption = utf8(system.caption).toLower();
        // The comparison is exact: "dunczyk" differs from "duńczyk" and is listed, while a
        // spelling equal to the caption is left out.
        if (utf8(system.unaccented) != caption) {
            unaccented << utf8(system.unaccented);
        }
        if (utf8(system.name) != caption) {
            english << utf8(system.name);
        }
    }
    return systemChoices() + QStringLiteral(" (także bez polskich liter:\n") +
           QString(indent, QLatin1Char(' ')) + unaccented.join(QStringLiteral(", ")) +
           QStringLiteral(", albo po angielsku: ") + english.join(QStringLiteral(", ")) +
           QStringLiteral(")\n");
}

} // namespace zestawak::cli
