/*
 * Puts player labels, list names and table notes together into the phrases that messages.cpp
 * words, and works out which avoid lists count in the round being paired.
 */
#include "report/avoid_report.h"

#include "report/display_text.h"

namespace zestawak::report {

namespace {

QString listName(const engine::AvoidList& list) {
    return QString::fromStdString(displayText(list.name));
}

} // namespace

QString avoidListText(const Roster& players, const engine::AvoidList& list) {
    QStringList who;
    for (const std::int32_t ref : list.playerRefs) {
        who << playerLabel(players, ref);
    }
    QString text = who.join(QStringLiteral(", "));
    if (!list.name.empty()) {
        text += QStringLiteral(" (%1)").arg(listName(list));
    }
    return text;
}

QString fixedTableLeftOutMessage(const Roster& players, const engine::FixedTableNote& note) {
    return fixedTableLeftOutMessage(playerLabel(players, note.entry.playerRef), note.entry.tableNr,
                                    note.problem);
}

std::vector<engine::AvoidList> bindingAvoidLists(const engine::RoundState& state) {
    // A copy, so emptying a list leaves the round state as it was. Lists are emptied rather than
    // erased because avoidedPairMark() numbers a nameless list by its position: index 1 reads "nr
    // 2", and erasing an earlier list would shift that.
    std::vector<engine::AvoidList> lists = state.avoidLists;
    const std::int32_t round = state.roundBeingPaired();
    for (engine::AvoidList& list : lists) {
        if (!list.bindsIn(round)) {
            list.playerRefs.clear();
        }
    }
    return lists;
}

QString avoidedPairMark(const engine::AvoidList& list, std::size_t index) {
    return avoidedPairMark(list.name.empty() ? QStringLiteral("nr %1").arg(index + 1)
                                             : listName(list));
}

} // namespace zestawak::report
