/*
 * Decodes the text to UTF-16 and replaces control units in place, one for one; surrogates lie
 * outside both ranges, so characters beyond the basic plane survive.
 */
#include "display_text.h"

#include <QString>

namespace zestawak::report {

std::string displayText(std::string_view text) {
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (QChar& character : shown) {
        const char16_t unit = character.unicode();
        if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F)) {
            character = QChar(QChar::ReplacementCharacter);
        }
    }
    return shown.toStdString();
}

} // namespace zestawak::report
