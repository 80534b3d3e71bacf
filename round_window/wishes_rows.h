#pragma once

#include "seeding/tournament_wishes.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <set>
#include <variant>
#include <vector>

namespace zestawak::round_window {

// The rows of the wishes dialog as the referee typed them, one text a cell.
struct AvoidRow {
    QString name;
    QString startNrs; // separated by spaces or commas
    QString untilRound;
};
struct TableRow {
    QString startNr;
    QString tableNr;
};

// The columns of the dialog's two tables, as the rows hold them.
inline constexpr int kAvoidStartNrsColumn = 0;
inline constexpr int kAvoidNameColumn = 1;
inline constexpr int kAvoidUntilColumn = 2;
inline constexpr int kTableStartNrColumn = 0;
inline constexpr int kTableNrColumn = 1;

// The first fault of the rows: where it is (the cell to put the cursor in) and what is wrong.
struct RowFault {
    enum class Rows { Avoid, Tables };
    Rows rows = Rows::Avoid;
    int row = 0;
    int column = 0;
    QString text; // Polish, for the referee
};

// The rows as the tournament's wishes, checked against the tournament's start numbers (`known`):
// a row left blank is dropped, names keep single spaces (the file is one line a wish), and the
// first fault is returned in place of the wishes.
std::variant<seeding::TournamentWishes, RowFault>
wishesFromRows(const std::vector<AvoidRow>& avoid, const std::vector<TableRow>& tables,
               const std::set<std::int32_t>& known);

// The wishes as rows, for the dialog to show.
std::vector<AvoidRow> avoidRowsOf(const seeding::TournamentWishes& wishes);
std::vector<TableRow> tableRowsOf(const seeding::TournamentWishes& wishes);

} // namespace zestawak::round_window
