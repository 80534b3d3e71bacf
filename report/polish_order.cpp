#include "polish_order.h"

#include <vector>

namespace zestawak::report {

namespace {

constexpr int kPunctuation = 1;
constexpr int kDigits = 10;
constexpr int kLetters = 100;
constexpr int kOthers = 1000;

// A character's place: letters of the Polish alphabet four apart, so a foreign letter with a
// mark fits right after its base.
int weightOf(QChar character) {
    static const QString alphabet = QString::fromUtf8("aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż");
    const QChar lower = character.toLower();
    if (const qsizetype at = alphabet.indexOf(lower); at >= 0) {
        return kLetters + static_cast<int>(at) * 4;
    }
    if (lower.isLetter()) {
        const QString decomposed = lower.decomposition();
        if (!decomposed.isEmpty()) {
            if (const qsizetype at = alphabet.indexOf(decomposed.front().toLower()); at >= 0) {
                return kLetters + static_cast<int>(at) * 4 + 1;
            }
        }
    }
    if (lower.isDigit()) {
        return kDigits + lower.digitValue();
    }
    if (lower.isSpace() || lower.isPunct()) {
        return kPunctuation;
    }
    return kOthers + lower.unicode();
}

std::vector<int> weights(const QString& text) {
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar character : text) {
        out.push_back(weightOf(character));
    }
    return out;
}

} // namespace

int comparePolish(const QString& a, const QString& b) {
    const std::vector<int> left = weights(a);
    const std::vector<int> right = weights(b);
    if (left != right) {
        return left < right ? -1 : 1;
    }
    // Equal but for case: lower case first ("ala" before "Ala"), then code units.
    const int cased = QString::compare(b, a, Qt::CaseSensitive);
    return cased < 0 ? -1 : (cased > 0 ? 1 : 0);
}

} // namespace zestawak::report
