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

QString avoidListsInForceMessage(int binding) {
    return QStringLiteral("Listy unikania w tej rundzie: %1; gracze jednej listy nie grają ze "
                          "sobą (system Duńczyk tylko oznacza taką parę).")
        .arg(binding);
}

QString fixedTableLeftOutMessage(const Roster& players, const engine::FixedTableNote& note) {
    QString why;
    switch (note.problem) {
    case engine::FixedTableProblem::NotInRound:
        why = QStringLiteral("gracz nie gra w tej rundzie");
        break;
    case engine::FixedTableProblem::ByePlayer:
        why = QStringLiteral("gracz pauzuje, a pauza ma swój stół po parach");
        break;
    case engine::FixedTableProblem::BeyondTables:
        why = QStringLiteral("runda nie ma takiego stołu");
        break;
    case engine::FixedTableProblem::AlreadyMoved:
        why = QStringLiteral("tę grę (albo grę przy tym stole) przeniósł już inny stały stół");
        break;
    }
    return QStringLiteral("Stały stół pominięty w tej rundzie: %1 przy stole %2, bo %3.")
        .arg(playerLabel(players, note.entry.playerRef))
        .arg(note.entry.tableNr)
        .arg(why);
}

QString blockingAvoidListsMessage(const QStringList& blocking, const QString& alternative) {
    return QStringLiteral("Rozstawienia nie dopuszczają listy unikania: %1. Bez nich runda się "
                          "rozstawia: %2")
        .arg(blocking.join(QStringLiteral("; ")), alternative);
}

std::vector<engine::AvoidList> bindingAvoidLists(const engine::RoundState& state) {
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
    return QStringLiteral("para z listy unikania: %1")
        .arg(list.name.empty() ? QStringLiteral("nr %1").arg(index + 1) : listName(list));
}

} // namespace zestawak::report
