/*
 * Decides whether a command may ask the referee for confirmation, and asks. Reading goes through
 * an AnswerReader, so askYes works with any source of answers, not just standard input.
 */
#include "terminal_question.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <iostream>
#include <string>

namespace zestawak::cli {

namespace {

bool isTerminal(int descriptor) {
#ifdef _WIN32
    return _isatty(descriptor) != 0;
#else
    return isatty(descriptor) != 0;
#endif
}

} // namespace

bool onTerminal() {
    return isTerminal(0) && isTerminal(1);
}

bool asksBeforeWriting(const ParsedArguments& arguments) {
    return !arguments.has("--dry-run") && !arguments.has("--yes") && onTerminal();
}

bool isYes(const QString& answer) {
    // The whole trimmed word must match: " TAK " is yes, "takt" is no.
    const QString word = answer.trimmed();
    return word.compare(QLatin1String("t"), Qt::CaseInsensitive) == 0 ||
           word.compare(QLatin1String("tak"), Qt::CaseInsensitive) == 0;
}

AnswerReader standardInputAnswer() {
    return []() -> std::optional<QString> {
        std::string line;
        // A last line without a line break still counts as an answer; only input that ends before
        // any character gives none.
        if (!std::getline(std::cin, line)) {
            return std::nullopt;
        }
        return QString::fromUtf8(line);
    };
}

bool askYes(QTextStream& out, const char* question, const AnswerReader& read) {
    out << QString::fromUtf8(question);
    // Without the flush the question could stay in the buffer while the program already waits for
    // its answer.
    out.flush();
    const std::optional<QString> answer = read();
    if (!answer) {
        out << '\n'; // the terminal's line was left open by the question
        return false;
    }
    return isYes(*answer);
}

} // namespace zestawak::cli
