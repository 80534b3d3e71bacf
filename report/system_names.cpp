/*
 * Reads the systems' names from the engine's descriptors and keeps none of its own, so a caption
 * changed there changes both what is printed here and what spellingOf recognises.
 */
#include "system_names.h"

namespace zestawak::report {

namespace {

QString utf8(std::string_view text) {
    // The length goes along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString polishSystemName(engine::PairingSystem system) {
    return utf8(engine::describe(system).caption);
}

QString englishSystemName(engine::PairingSystem system) {
    return utf8(engine::describe(system).name);
}

SystemSpelling spellingOf(const QString& typed) {
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        // Checked in this order: a name the same in every spelling ("dubov") counts as Polish.
        if (typed.compare(utf8(system.caption), Qt::CaseInsensitive) == 0) {
            return SystemSpelling::Polish;
        }
        if (typed.compare(utf8(system.unaccented), Qt::CaseInsensitive) == 0) {
            return SystemSpelling::PolishUnaccented;
        }
        if (typed.compare(utf8(system.name), Qt::CaseInsensitive) == 0) {
            return SystemSpelling::English;
        }
    }
    return SystemSpelling::Polish;
}

QString systemNameIn(engine::PairingSystem system, SystemSpelling spelling) {
    const engine::PairingSystemDescriptor& descriptor = engine::describe(system);
    switch (spelling) {
    case SystemSpelling::Polish:
        // Lowered here because the caption is written for the window, with a capital: "Połówkowy"
        // becomes "połówkowy". The other two spellings are returned as the descriptor has them, so
        // they must be lower case there.
        return utf8(descriptor.caption).toLower();
    case SystemSpelling::PolishUnaccented:
        return utf8(descriptor.unaccented);
    case SystemSpelling::English:
        return utf8(descriptor.name);
    }
    // Reached just for a value outside the enumerators.
    return utf8(descriptor.name);
}

} // namespace zestawak::report
