#include "pairing_layout.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>

namespace zestawak::report {

namespace {

// Polish decimals: 3.5 big points read "3,5"; a whole number has no decimals.
QString points(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data())
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

// One side of a table: the player, or null for a reference that the round's rows name but the
// tournament's players lack (a damaged row).
struct Seat {
    const engine::Game& game;
    std::int32_t ref;
    const SeatedPlayer* player;
};

enum class Part {
    Table,  // once a row, before the players
    Player, // for the player who starts, then again for the opponent
};

enum class Align { Left, Right };

// A format's heading of a column; nullptr: the format leaves the column out. A Table column has
// only the first.
struct Headings {
    const char* starting = nullptr;
    const char* opponent = nullptr;
};

// One column of every layout. A new column is one entry in kColumns.
struct Column {
    Part part = Part::Player;
    Headings text{}; // the text layout's and the HTML page's
    Headings csv{};  // the spreadsheet's
    QString (*cell)(const Seat& seat) = nullptr;
    Align align = Align::Right; // in the text layout
    const char* htmlClass = ""; // empty: none
    // A Player column at the bye, where there is no opponent: the spreadsheet's field; the page
    // spans the opponent's columns with one cell of these texts.
    const char* byeCell = "";
    // The text layout gives the bye a line of its own: each column adds its phrase, %1 its cell.
    const char* byePhrase = "";
};

constexpr std::array kColumns = {
    Column{.part = Part::Table,
           .text = {"Stół"},
           .csv = {"Stół"},
           .cell = [](const Seat& seat) { return QString::number(seat.game.tableNr); },
           .htmlClass = "table",
           .byePhrase = "Pauza (stół %1): "},
    Column{.csv = {"Nr zaczynającego", "Nr przeciwnika"},
           .cell =
               [](const Seat& seat) {
                   return seat.player ? QString::number(seat.player->startNr) : QStringLiteral("?");
               }},
    Column{.text = {"Zaczyna", "Przeciwnik"},
           .cell =
               [](const Seat& seat) {
                   if (!seat.player) {
                       return QStringLiteral("gracz %1 spoza listy").arg(seat.ref);
                   }
                   QString who = QStringLiteral("nr ") + QString::number(seat.player->startNr);
                   if (!seat.player->name.isEmpty()) {
                       who += QLatin1Char(' ') + seat.player->name;
                   }
                   return who;
               },
           .align = Align::Left,
           .byeCell = "pauza",
           .byePhrase = "%1"},
    Column{.csv = {"Zaczyna", "Przeciwnik"},
           .cell = [](const Seat& seat) { return seat.player ? seat.player->name : QString(); },
           .align = Align::Left,
           .byeCell = "pauza"},
    Column{.text = {"Duże", "Duże"},
           .csv = {"Duże pkt", "Duże pkt"},
           .cell =
               [](const Seat& seat) {
                   return seat.player ? points(seat.player->bigPoints) : QString();
               },
           .htmlClass = "points",
           .byePhrase = ", duże punkty %1"},
    Column{.text = {"Małe", "Małe"},
           .csv = {"Małe pkt", "Małe pkt"},
           .cell =
               [](const Seat& seat) {
                   return seat.player ? QString::number(seat.player->smallPoints) : QString();
               },
           .htmlClass = "points",
           .byePhrase = ", małe punkty %1"},
};

enum class Side { Starting, Opponent };

// A column as a format lays it out, for one side.
struct Slot {
    const Column* column;
    Side side;
    const char* heading;
};

// The columns a format shows, in its order: the Table columns, the starting player's, the
// opponent's.
std::vector<Slot> slotsOf(Headings Column::*format) {
    std::vector<Slot> shown;
    for (const auto& [part, side] : {std::pair{Part::Table, Side::Starting},
                                     {Part::Player, Side::Starting},
                                     {Part::Player, Side::Opponent}}) {
        for (const Column& column : kColumns) {
            const Headings& headings = column.*format;
            if (column.part == part && headings.starting) {
                shown.push_back({&column, side,
                                 side == Side::Starting ? headings.starting : headings.opponent});
            }
        }
    }
    return shown;
}

// Every column's cell of one side.
using Cells = std::vector<QString>;

struct Row {
    Cells starting;
    std::optional<Cells> opponent; // none: the bye
};

std::size_t indexOf(const Column* column) {
    return static_cast<std::size_t>(column - kColumns.data());
}

std::vector<Row> rowsOf(const PairingLayout& layout) {
    const auto cellsOf = [&](const engine::Game& game, std::int32_t ref) {
        const auto found = layout.players.find(ref);
        const Seat seat{game, ref, found == layout.players.end() ? nullptr : &found->second};
        Cells cells;
        for (const Column& column : kColumns) {
            cells.push_back(column.cell(seat));
        }
        return cells;
    };
    std::vector<Row> rows;
    for (const engine::Game& game : layout.tables) {
        Row row{cellsOf(game, game.player1Ref), std::nullopt};
        if (!game.isBye()) {
            row.opponent = cellsOf(game, game.player2Ref);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// A slot's cell in a row; the bye's opponent cells are the columns' byeCell.
QString cellAt(const Row& row, const Slot& slot) {
    const std::size_t i = indexOf(slot.column);
    if (slot.side == Side::Starting) {
        return row.starting[i];
    }
    return row.opponent ? (*row.opponent)[i] : QString::fromUtf8(slot.column->byeCell);
}

QString textLayout(const PairingLayout& layout) {
    const std::vector<Row> rows = rowsOf(layout);
    const std::vector<Slot> shown = slotsOf(&Column::text);
    // One width a column, both sides alike; the bye has a line of its own.
    std::vector<qsizetype> widths(kColumns.size(), 0);
    for (const Slot& slot : shown) {
        qsizetype& width = widths[indexOf(slot.column)];
        width = std::max(width, QString::fromUtf8(slot.heading).size());
        for (const Row& row : rows) {
            if (row.opponent) {
                width = std::max(width, cellAt(row, slot).size());
            }
        }
    }
    // Two spaces between columns, three where the opponent's begin.
    const auto line = [&](const auto& cellOf) {
        QString text;
        for (std::size_t s = 0; s < shown.size(); ++s) {
            if (s > 0) {
                text += shown[s].side != shown[s - 1].side ? QStringLiteral("   ")
                                                           : QStringLiteral("  ");
            }
            const qsizetype width = widths[indexOf(shown[s].column)];
            const QString cell = cellOf(shown[s]);
            text += shown[s].column->align == Align::Left ? cell.leftJustified(width)
                                                          : cell.rightJustified(width);
        }
        while (text.endsWith(QLatin1Char(' '))) {
            text.chop(1);
        }
        return text + QLatin1Char('\n');
    };

    QString out = layout.title + QStringLiteral(":\n");
    out += line([](const Slot& slot) { return QString::fromUtf8(slot.heading); });
    QString byes;
    for (const Row& row : rows) {
        if (row.opponent) {
            out += line([&](const Slot& slot) { return cellAt(row, slot); });
            continue;
        }
        for (const Slot& slot : shown) {
            if (slot.side == Side::Starting && *slot.column->byePhrase != '\0') {
                byes += QString::fromUtf8(slot.column->byePhrase).arg(cellAt(row, slot));
            }
        }
        byes += QLatin1Char('\n');
    }
    return out + byes;
}

// A field as a spreadsheet reads it back: quoted when it holds the separator, a quote or a
// line break; a text that would start a formula is kept as text by a leading apostrophe.
QString csvField(QString text) {
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front())) {
        text.prepend(QLatin1Char('\''));
    }
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

QString csvLayout(const PairingLayout& layout) {
    const std::vector<Slot> shown = slotsOf(&Column::csv);
    QString out = QChar(0xFEFF);
    const auto record = [&](const auto& cellOf) {
        QStringList fields;
        for (const Slot& slot : shown) {
            fields << csvField(cellOf(slot));
        }
        out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    };
    record([](const Slot& slot) { return QString::fromUtf8(slot.heading); });
    for (const Row& row : rowsOf(layout)) {
        record([&](const Slot& slot) { return cellAt(row, slot); });
    }
    return out;
}

QString htmlLayout(const PairingLayout& layout) {
    const std::vector<Slot> shown = slotsOf(&Column::text);
    const auto escaped = [](const QString& text) { return text.toHtmlEscaped(); };
    QString headings;
    for (const Slot& slot : shown) {
        headings += QStringLiteral("<th>") + escaped(QString::fromUtf8(slot.heading)) +
                    QStringLiteral("</th>");
    }
    QString out =
        QStringLiteral(
            "<!DOCTYPE html>\n"
            "<html lang=\"pl\">\n"
            "<head>\n"
            "<meta charset=\"utf-8\">\n"
            "<title>%1</title>\n"
            "<style>\n"
            "body { font-family: sans-serif; margin: 1.5em; }\n"
            "h1 { font-size: 1.6em; }\n"
            "table { border-collapse: collapse; width: 100%; font-size: 1.3em; }\n"
            "th, td { border: 1px solid #444; padding: 0.2em 0.5em; }\n"
            "th { background: #eee; }\n"
            "td.table { font-size: 2.4em; font-weight: bold; text-align: center; width: 2.5em; }\n"
            "td.points { text-align: right; }\n"
            "td.bye { font-style: italic; }\n"
            "tr { page-break-inside: avoid; }\n"
            "@media print { body { margin: 0; } th { background: none; } }\n"
            "</style>\n"
            "</head>\n"
            "<body>\n"
            "<h1>%1</h1>\n"
            "<table>\n"
            "<thead><tr>%2</tr></thead>\n"
            "<tbody>\n")
            .arg(escaped(layout.title), headings);
    for (const Row& row : rowsOf(layout)) {
        out += QStringLiteral("<tr>");
        QStringList byeTexts;
        qsizetype byeSpan = 0;
        for (const Slot& slot : shown) {
            if (slot.side == Side::Opponent && !row.opponent) {
                ++byeSpan;
                if (*slot.column->byeCell != '\0') {
                    byeTexts << escaped(QString::fromUtf8(slot.column->byeCell));
                }
                continue;
            }
            const QString htmlClass = QString::fromUtf8(slot.column->htmlClass);
            out += (htmlClass.isEmpty() ? QStringLiteral("<td>")
                                        : QStringLiteral("<td class=\"%1\">").arg(htmlClass)) +
                   escaped(cellAt(row, slot)) + QStringLiteral("</td>");
        }
        if (byeSpan > 0) {
            out += QStringLiteral("<td class=\"bye\" colspan=\"%1\">%2</td>")
                       .arg(byeSpan)
                       .arg(byeTexts.join(QLatin1Char(' ')));
        }
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</tbody>\n</table>\n</body>\n</html>\n");
    return out;
}

} // namespace

Roster rosterOf(const std::vector<engine::TourPlayer>& players,
                const std::map<std::int32_t, std::string>& names) {
    Roster roster;
    for (const engine::TourPlayer& player : players) {
        SeatedPlayer seated{player.startNr, player.bigPoints, player.smallPoints, QString()};
        if (const auto name = names.find(player.tourPlayerRef); name != names.end()) {
            seated.name = QString::fromStdString(name->second).simplified();
        }
        roster.emplace(player.tourPlayerRef, std::move(seated));
    }
    return roster;
}

std::optional<OutputFormat> outputFormatFromName(const QString& name) {
    static const std::array<std::pair<const char*, OutputFormat>, 4> kFormats = {{
        {"text", OutputFormat::Text},
        {"csv", OutputFormat::Csv},
        {"html", OutputFormat::Html},
        {"json", OutputFormat::Json},
    }};
    for (const auto& [text, format] : kFormats) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            return format;
        }
    }
    return std::nullopt;
}

QByteArray layoutPairing(const PairingLayout& layout, OutputFormat format) {
    switch (format) {
    case OutputFormat::Csv:
        return csvLayout(layout).toUtf8();
    case OutputFormat::Html:
        return htmlLayout(layout).toUtf8();
    case OutputFormat::Text:
    case OutputFormat::Json:
        break;
    }
    return textLayout(layout).toUtf8();
}

LaidOutCells layoutCells(const PairingLayout& layout) {
    const std::vector<Slot> shown = slotsOf(&Column::text);
    LaidOutCells cells;
    for (const Slot& slot : shown) {
        cells.headings << QString::fromUtf8(slot.heading);
    }
    for (const Row& row : rowsOf(layout)) {
        QStringList line;
        for (const Slot& slot : shown) {
            line << cellAt(row, slot);
        }
        cells.rows.push_back(std::move(line));
    }
    return cells;
}

} // namespace zestawak::report
