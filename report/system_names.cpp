#include "system_names.h"

namespace zestawak::report {

namespace {

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString polishSystemName(engine::PairingSystem system) {
    return utf8(engine::describe(system).caption);
}

QString englishSystemName(engine::PairingSystem system) {
    return utf8(engine::describe(system).name);
}

} // namespace zestawak::report
