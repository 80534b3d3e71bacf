/*
 * Turns the texts typed in the dialog's two tables into a tournament's wishes, and wishes back
 * into texts. On the way in the avoid rows come before the table rows, each table from the top,
 * and the first fault ends the work, so the caller gets whole wishes or one fault and never a
 * part. Faults carry the row's index with blank rows counted, so it matches the row on screen. On
 * the way out start numbers are joined with a space, which the way in splits on again.
 */
#include "wishes_rows.h"

#include "round_window/messages.h"

#include <QRegularExpression>
#include <optional>

namespace zestawak::round_window {

namespace {

// Gives none for an empty text, stray letters, zero, a negative number or one too big for int, so
// callers need only one test: " 12 " gives 12, while "0" and "12a" give none.
std::optional<std::int32_t> positive(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 1 ? std::optional<std::int32_t>(value) : std::nullopt;
}

RowFault avoidFault(int row, int column, const QString& text) {
    return {RowFault::Rows::Avoid, row, column, text};
}

RowFault tableFault(int row, int column, const QString& text) {
    return {RowFault::Rows::Tables, row, column, text};
}

std::variant<seeding::AvoidWish, RowFault> avoidWishOf(const AvoidRow& row, int at,
                                                       const std::set<std::int32_t>& known) {
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    seeding::AvoidWish wish;
    wish.name = row.name.simplified().toStdString();
    // A run of separators counts as one and empty parts are dropped, so "3, 5;8," yields 3, 5 and
    // 8.
    for (const QString& word : row.startNrs.split(separators, Qt::SkipEmptyParts)) {
        const std::optional<std::int32_t> startNr = positive(word);
        if (!startNr) {
            return avoidFault(at, kAvoidStartNrsColumn, notAStartNumberMessage(word));
        }
        // Only numbers that passed the check below are in the wish by now, so "4 7 4" faults at
        // the second 4, while an unknown number is reported as unknown at its first appearance.
        if (std::ranges::count(wish.startNrs, *startNr) > 0) {
            return avoidFault(at, kAvoidStartNrsColumn, startNumberTwiceMessage(*startNr));
        }
        if (known.count(*startNr) == 0) {
            return avoidFault(at, kAvoidStartNrsColumn, unknownStartNumberMessage(*startNr));
        }
        wish.startNrs.push_back(*startNr);
    }
    // A single number ends here, and so does a cell holding only commas, which blank() does not
    // count as empty.
    if (wish.startNrs.size() < 2) {
        return avoidFault(at, kAvoidStartNrsColumn, QString::fromUtf8(kTooFewOnAvoidListMessage));
    }
    // An empty cell leaves untilRound unset, and avoidRowsOf shows that as an empty cell again.
    if (!row.untilRound.trimmed().isEmpty()) {
        wish.untilRound = positive(row.untilRound);
        if (!wish.untilRound) {
            return avoidFault(at, kAvoidUntilColumn, notARoundMessage(row.untilRound.trimmed()));
        }
    }
    return wish;
}

// The start number is fully checked before the table number, so a row wrong in both cells is
// reported at its start number.
std::variant<seeding::TableWish, RowFault> tableWishOf(const TableRow& row, int at,
                                                       const std::set<std::int32_t>& known) {
    const std::optional<std::int32_t> startNr = positive(row.startNr);
    if (!startNr) {
        return tableFault(at, kTableStartNrColumn, notAStartNumberMessage(row.startNr.trimmed()));
    }
    if (known.count(*startNr) == 0) {
        return tableFault(at, kTableStartNrColumn, unknownStartNumberMessage(*startNr));
    }
    const std::optional<std::int32_t> tableNr = positive(row.tableNr);
    if (!tableNr) {
        return tableFault(at, kTableNrColumn, notATableMessage(row.tableNr.trimmed()));
    }
    return seeding::TableWish{*startNr, *tableNr};
}

bool blank(const AvoidRow& row) {
    return row.name.trimmed().isEmpty() && row.startNrs.trimmed().isEmpty() &&
           row.untilRound.trimmed().isEmpty();
}

} // namespace

std::variant<seeding::TournamentWishes, RowFault>
wishesFromRows(const std::vector<AvoidRow>& avoid, const std::vector<TableRow>& tables,
               const std::set<std::int32_t>& known) {
    seeding::TournamentWishes wishes;
    for (int at = 0; at < static_cast<int>(avoid.size()); ++at) {
        const AvoidRow& row = avoid[static_cast<std::size_t>(at)];
        if (blank(row)) {
            continue;
        }
        auto wish = avoidWishOf(row, at, known);
        if (auto* fault = std::get_if<RowFault>(&wish)) {
            return *fault;
        }
        wishes.avoid.push_back(std::get<seeding::AvoidWish>(std::move(wish)));
    }
    std::vector<int> rowOfTable; // the row each table wish came from, to name a second one
    for (int at = 0; at < static_cast<int>(tables.size()); ++at) {
        const TableRow& row = tables[static_cast<std::size_t>(at)];
        if (row.startNr.trimmed().isEmpty() && row.tableNr.trimmed().isEmpty()) {
            continue;
        }
        auto wish = tableWishOf(row, at, known);
        if (auto* fault = std::get_if<RowFault>(&wish)) {
            return *fault;
        }
        const seeding::TableWish table = std::get<seeding::TableWish>(wish);
        // Blank rows make a wish's index differ from its row. With rows 5, blank, 7 and 7 again,
        // the last matches at i = 1, and rowOfTable[1] + 1 names row 3, counted from one.
        for (std::size_t i = 0; i < wishes.tables.size(); ++i) {
            if (wishes.tables[i].startNr == table.startNr) {
                return tableFault(at, kTableStartNrColumn,
                                  fixedTwiceMessage(table.startNr, rowOfTable[i] + 1));
            }
        }
        wishes.tables.push_back(table);
        rowOfTable.push_back(at);
    }
    return wishes;
}

std::vector<AvoidRow> avoidRowsOf(const seeding::TournamentWishes& wishes) {
    std::vector<AvoidRow> rows;
    for (const seeding::AvoidWish& wish : wishes.avoid) {
        QStringList numbers;
        for (const std::int32_t startNr : wish.startNrs) {
            numbers << QString::number(startNr);
        }
        // The values follow the members of AvoidRow, name first, not the column constants, which
        // put the start numbers first.
        rows.push_back({QString::fromStdString(wish.name), numbers.join(QLatin1Char(' ')),
                        wish.untilRound ? QString::number(*wish.untilRound) : QString()});
    }
    return rows;
}

std::vector<TableRow> tableRowsOf(const seeding::TournamentWishes& wishes) {
    std::vector<TableRow> rows;
    for (const seeding::TableWish& wish : wishes.tables) {
        rows.push_back({QString::number(wish.startNr), QString::number(wish.tableNr)});
    }
    return rows;
}

} // namespace zestawak::round_window
