/*
 * Writes each stale note on a line of its own, then the problem after the warning words, unless it
 * is empty.
 */
#include "wish_notes.h"

#include "messages.h"

namespace zestawak::cli {

void sayWishNotes(const seeding::RoundWishes& wishes, QTextStream& err) {
    for (const std::string& note : wishes.staleNotes) {
        err << QString::fromStdString(note) << '\n';
    }
    if (!wishes.problem.empty()) {
        err << kWarningWords << QString::fromStdString(wishes.problem) << '\n';
    }
}

} // namespace zestawak::cli
