/*
 * Holds the fixed names that reports write for kinds and severities, and the two questions a
 * RoundCheck answers about its own findings.
 */
#include "findings.h"

#include <algorithm>
#include <array>

namespace zestawak::round_check {

std::string_view kindName(FindingKind kind) {
    // In the order of FindingKind, whose value is the index.
    static constexpr std::array names = {"missing_player", "seated_twice",  "unknown_player",
                                         "table_numbers",  "bye_count",     "rematch",
                                         "bye_rule",       "start_streak",  "avoided_pair",
                                         "fixed_table",    "results_typed", "systems"};
    // Catches a kind added without a name, but not two names swapped.
    static_assert(names.size() == static_cast<std::size_t>(FindingKind::Systems) + 1);
    return names[static_cast<std::size_t>(kind)];
}

std::string_view severityName(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Departure:
        return "departure";
    case Severity::Info:
        break;
    }
    return "info";
}

bool RoundCheck::departsFromRules() const {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& finding) { return finding.severity != Severity::Info; });
}

std::vector<const Finding*> RoundCheck::atTable(std::int32_t tableNr) const {
    std::vector<const Finding*> found;
    for (const Finding& finding : findings) {
        // The Systems finding speaks of the whole round, so it marks no row.
        if (finding.kind != FindingKind::Systems &&
            std::find(finding.tables.begin(), finding.tables.end(), tableNr) !=
                finding.tables.end()) {
            // Points into findings; changing that vector can leave the pointer dangling.
            found.push_back(&finding);
        }
    }
    return found;
}

} // namespace zestawak::round_check
