/*
 * Passes a word through when it matches a short set of characters and wraps it in the platform's
 * quotes otherwise; an empty word fails the match and becomes two quotes.
 */
#include "shell_word.h"

#include <QRegularExpression>

namespace zestawak::report {

QString shellWord(const QString& word) {
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}0-9_./:=+-]+$"));
    if (plain.match(word).hasMatch()) {
        return word;
    }
    QString quoted = word;
#ifdef _WIN32
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
#else
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
#endif
}

} // namespace zestawak::report
