/*
 * Lays out a paired round as text, CSV, an HTML page, or as plain cells and strings for a caller
 * to draw. The tables of all of them come from kColumns: rowsOf runs each column's cell function
 * for a seat, slotsOf picks the columns and headings a format shows, and cellAt joins the two by
 * the column's position. notesOf comes first, because the marks fill cells and also decide whether
 * the marks column appears. The list of where everyone plays is built and sorted separately from
 * the same layout.
 */
#include "pairing_layout.h"

#include "echo/counted.h"
#include "polish_order.h"
#include "report/avoid_report.h"
#include "report/messages.h"
#include "system_names.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>

namespace zestawak::report {

namespace {

// Polish decimals: 3.5 big points read "3,5"; a whole number has no decimals.
QString points(double value) {
    // to_chars without a precision writes the shortest form that reads back as the same double and
    // ignores the locale: 3.5 gives "3.5", 3.0 gives "3". The buffer holds any double in this
    // form, so the error code is not read.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data())
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

// One side of a table: the player, or null for a reference that the round's rows name but the
// tournament's players lack (a damaged row).
struct Seat {
    // The game and the marks are references, so a Seat is good only while both live; rowsOf makes
    // one for a single round of cell calls.
    const engine::Game& game;
    std::int32_t ref;
    const SeatedPlayer* player;
    const QString& marks; // the table's, from tableMarks
};

enum class Part {
    Table,  // once a row, before the players
    Player, // for the player who starts, then again for the opponent
    Marks,  // once a row, after the players; left out of text and page when no table has one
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
    // A cell function has no default that can be called: rowsOf calls `cell` for each column
    // without a null test, so every entry must set it.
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

// The order here is the order of columns within a part, and a column's position is also its index
// in Cells and in the text widths. Start number and name share one column in text and page but
// have a column each in the spreadsheet. For the bye the phrases run on in this order: "Pauza
// (stół 5): nr 9, duże punkty 3,5, małe punkty 120".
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
                   // An unlisted player still gets a label with the reference, so a damaged row
                   // stays visible in the table; the points columns leave that player's cells
                   // empty.
                   if (!seat.player) {
                       return unlistedPlayerLabel(seat.ref);
                   }
                   QString who = QStringLiteral("nr ") + QString::number(seat.player->startNr);
                   if (!seat.player->name.isEmpty()) {
                       who += QLatin1Char(' ') + seat.player->name;
                   }
                   return who;
               },
           .align = Align::Left,
           .htmlClass = "name",
           .byeCell = "pauza",
           .byePhrase = "%1"},
    Column{.csv = {"Zaczyna", "Przeciwnik"},
           .cell = [](const Seat& seat) { return seat.player ? seat.player->name : QString(); },
           .align = Align::Left,
           .byeCell = "pauza"},
    Column{.text = {"Duże", "Duże"},
           .csv = {"Duże pkt zaczynającego", "Duże pkt przeciwnika"},
           .cell =
               [](const Seat& seat) {
                   return seat.player ? points(seat.player->bigPoints) : QString();
               },
           .htmlClass = "points",
           .byePhrase = ", duże punkty %1"},
    Column{.text = {"Małe", "Małe"},
           .csv = {"Małe pkt zaczynającego", "Małe pkt przeciwnika"},
           .cell =
               [](const Seat& seat) {
                   return seat.player ? QString::number(seat.player->smallPoints) : QString();
               },
           .htmlClass = "points",
           .byePhrase = ", małe punkty %1"},
    Column{.part = Part::Marks,
           .text = {"Uwagi"},
           .csv = {"Uwagi"},
           .cell = [](const Seat& seat) { return seat.marks; },
           .align = Align::Left,
           .htmlClass = "marks"},
};

enum class Side { Starting, Opponent };

// A column as a format lays it out, for one side.
struct Slot {
    // Points into kColumns, which lives as long as the program, so slots may be copied and kept
    // freely.
    const Column* column;
    Side side;
    const char* heading;
};

// The columns a format shows, in its order: the Table columns, the starting player's, the
// opponent's, the Marks columns when `withMarks`.
std::vector<Slot> slotsOf(Headings Column::*format, bool withMarks) {
    std::vector<Slot> shown;
    // The order of these pairs is the order across the table. For the text format with marks the
    // result is eight slots: Stół; Zaczyna, Duże, Małe; Przeciwnik, Duże, Małe; Uwagi.
    for (const auto& [part, side] : {std::pair{Part::Table, Side::Starting},
                                     {Part::Player, Side::Starting},
                                     {Part::Player, Side::Opponent},
                                     {Part::Marks, Side::Starting}}) {
        if (part == Part::Marks && !withMarks) {
            continue;
        }
        for (const Column& column : kColumns) {
            const Headings& headings = column.*format;
            // Only the starting heading decides whether the format shows the column. The
            // opponent's heading is used below without a test, so a Player column needs both or
            // neither.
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
    // Valid only for a pointer to an element of kColumns itself; a pointer to a copy of a Column
    // would give a meaningless index.
    return static_cast<std::size_t>(column - kColumns.data());
}

std::vector<Row> rowsOf(const PairingLayout& layout, const std::map<std::int32_t, QString>& marks) {
    // A Seat refers to its marks, so a table without any needs an empty string that lives as long
    // as the seat.
    const QString none;
    const auto cellsOf = [&](const engine::Game& game, std::int32_t ref) {
        const auto found = layout.players.find(ref);
        const auto marked = marks.find(game.tableNr);
        const Seat seat{game, ref, found == layout.players.end() ? nullptr : &found->second,
                        marked == marks.end() ? none : marked->second};
        Cells cells;
        // Cells are made for every column, even those the format leaves out, so that indexOf finds
        // the right one whichever slots are shown.
        for (const Column& column : kColumns) {
            cells.push_back(column.cell(seat));
        }
        return cells;
    };
    std::vector<Row> rows;
    for (const engine::Game& game : layout.tables) {
        Row row{cellsOf(game, game.player1Ref), std::nullopt};
        // At a bye the player who sits out is player1Ref, and the missing opponent is what later
        // code takes as the sign of a bye.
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

// A player's starts and second moves with this round's game counted in.
struct StartRecord {
    std::int32_t starts = 0;
    std::int32_t seconds = 0;
    // Positive for starts in a row, negative for second moves in a row: 2 is two starts running,
    // -3 three second moves.
    std::int32_t streak = 0; // as UpdateStartStats counts it
};

QString times(std::int32_t count) {
    return count == 1 ? QStringLiteral("1 raz") : QStringLiteral("%1 razy").arg(count);
}

// The count of the layout's earlier games: the one its caller shares, or one made now.
std::shared_ptr<const engine::GameHistory> historyOf(const PairingLayout& layout) {
    // The shared pointer keeps a count made here alive for as long as the caller holds it. Handing
    // out a reference instead would leave it dangling when the layout brings no history.
    return layout.history ? layout.history
                          : std::make_shared<const engine::GameHistory>(layout.earlierGames);
}

// One player's mark at a table, if the run or the balance asks for one.
std::optional<QString> startMark(const PairingLayout& layout, const engine::GameHistory& history,
                                 std::int32_t ref, bool starts) {
    const engine::PlayerHistory& earlier = history.of(ref);
    StartRecord record{earlier.starts, earlier.seconds, earlier.startStreak};
    // This round's game extends a run of the same kind or begins a new one: after a streak of 2, a
    // start gives 3 and a second move gives -1.
    if (starts) {
        ++record.starts;
        record.streak = record.streak > 0 ? record.streak + 1 : 1;
    } else {
        ++record.seconds;
        record.streak = record.streak < 0 ? record.streak - 1 : -1;
    }
    // Keeps the first two words of the label, so "nr 4" stays and the name goes. It depends on
    // playerLabel putting "nr", a space and the number first.
    const QString who = playerLabel(layout.players, ref).section(QLatin1Char(' '), 0, 1);
    // A run of three outranks the balance, so a player gets one mark at most. An earlier streak of
    // 2 with one more start gives "nr 4 zaczyna 3. raz z rzędu".
    if (record.streak >= 3) {
        return QStringLiteral("%1 zaczyna %2. raz z rzędu").arg(who).arg(record.streak);
    }
    if (record.streak <= -3) {
        return QStringLiteral("%1 gra drugi %2. raz z rzędu").arg(who).arg(-record.streak);
    }
    // A difference of one is unavoidable after an odd number of games, so marks begin at two: 4
    // starts and 2 second moves give "nr 4: zaczyna 4 razy, drugi 2 razy".
    if (std::abs(record.starts - record.seconds) > 1) {
        return QStringLiteral("%1: zaczyna %2, drugi %3")
            .arg(who, times(record.starts), times(record.seconds));
    }
    return std::nullopt;
}

std::map<std::int32_t, QString> marksFrom(const PairingLayout& layout,
                                          const engine::GameHistory& history) {
    std::map<std::int32_t, QString> marks;
    // Without earlier games and avoid lists no table can earn a mark, and the empty map makes text
    // and page drop the marks column.
    if (history.empty() && layout.avoidLists.empty()) {
        return marks;
    }
    for (const engine::Game& table : layout.tables) {
        if (table.isBye()) {
            continue;
        }
        QStringList notes;
        QStringList rounds;
        for (const std::int32_t round : history.roundsMet(table.player1Ref, table.player2Ref)) {
            rounds << QStringLiteral("runda %1").arg(round);
        }
        if (!rounds.isEmpty()) {
            notes << QStringLiteral("powtórka (%1)").arg(rounds.join(QStringLiteral(", ")));
        }
        for (std::size_t list = 0; list < layout.avoidLists.size(); ++list) {
            const std::vector<std::int32_t>& refs = layout.avoidLists[list].playerRefs;
            // Both players must be on the same list; one on each of two lists is no avoided pair.
            // The list's position goes along to avoidedPairMark, so the order of avoidLists
            // matters to the mark.
            if (std::ranges::count(refs, table.player1Ref) > 0 &&
                std::ranges::count(refs, table.player2Ref) > 0) {
                notes << avoidedPairMark(layout.avoidLists[list], list);
            }
        }
        // Without earlier games a single start gives a run of 1 and a difference of 1, below both
        // thresholds, so the players are not looked up at all.
        for (const std::int32_t ref : history.empty()
                                          ? std::vector<std::int32_t>{}
                                          : std::vector{table.player1Ref, table.player2Ref}) {
            if (auto mark = startMark(layout, history, ref, ref == table.player1Ref)) {
                notes << *mark;
            }
        }
        // A table without notes gets no entry. The formats rely on this: they test whether the
        // whole map is empty to decide on the marks column.
        if (!notes.isEmpty()) {
            marks.emplace(table.tableNr, notes.join(QStringLiteral("; ")));
        }
    }
    return marks;
}

std::size_t repeatsFrom(const PairingLayout& layout, const engine::GameHistory& history) {
    return static_cast<std::size_t>(
        std::count_if(layout.tables.begin(), layout.tables.end(), [&](const engine::Game& table) {
            // Counts tables, not earlier meetings: a pair that has already met twice adds one. The
            // bye is ruled out first because it has no second player to ask about.
            return !table.isBye() && history.havePlayed(table.player1Ref, table.player2Ref);
        }));
}

// What a layout marks: the tables' marks and the count of repeats, from one count of the games.
struct Notes {
    std::map<std::int32_t, QString> marks;
    std::size_t repeats = 0;
};

Notes notesOf(const PairingLayout& layout) {
    // Held in a local so that marks and repeats read the same count and it lives through both
    // calls.
    const auto history = historyOf(layout);
    return {marksFrom(layout, *history), repeatsFrom(layout, *history)};
}

// The title with the count of repeats, when there are any.
QString titleOf(const PairingLayout& layout, std::size_t repeats) {
    return repeats == 0
               ? layout.title
               : layout.title + QStringLiteral(" (") + repeatsPhrase(repeats) + QLatin1Char(')');
}

QString textLayout(const PairingLayout& layout) {
    const Notes notes = notesOf(layout);
    const std::map<std::int32_t, QString>& marks = notes.marks;
    const std::vector<Row> rows = rowsOf(layout, marks);
    const std::vector<Slot> shown = slotsOf(&Column::text, !marks.empty());
    // One width a column, both sides alike; the bye has a line of its own.
    std::vector<qsizetype> widths(kColumns.size(), 0);
    for (const Slot& slot : shown) {
        qsizetype& width = widths[indexOf(slot.column)];
        width = std::max(width, QString::fromUtf8(slot.heading).size());
        for (const Row& row : rows) {
            // The bye is left out of the widths, since its long phrase line does not follow the
            // columns.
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
                // The marks column carries Side::Starting, so the step from the opponent's columns
                // to it is also a change of side and gets three spaces.
                text += shown[s].side != shown[s - 1].side ? QStringLiteral("   ")
                                                           : QStringLiteral("  ");
            }
            const qsizetype width = widths[indexOf(shown[s].column)];
            const QString cell = cellOf(shown[s]);
            text += shown[s].column->align == Align::Left ? cell.leftJustified(width)
                                                          : cell.rightJustified(width);
        }
        // Padding of the last column would leave blanks at the end of a line, above all where a
        // table has no marks.
        while (text.endsWith(QLatin1Char(' '))) {
            text.chop(1);
        }
        return text + QLatin1Char('\n');
    };

    QString out = titleOf(layout, notes.repeats) + QStringLiteral(":\n");
    out += line([](const Slot& slot) { return QString::fromUtf8(slot.heading); });
    // Collected apart so that byes come below all tables, wherever they stand in the layout.
    QString byes;
    for (const Row& row : rows) {
        if (row.opponent) {
            out += line([&](const Slot& slot) { return cellAt(row, slot); });
            continue;
        }
        for (const Slot& slot : shown) {
            // Only the starting side has cells at a bye. Columns with an empty phrase, such as the
            // marks, add nothing to the line.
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
    // The apostrophe goes in before the quoting so that it ends up inside the quotes: =a;b becomes
    // "'=a;b".
    if (!text.isEmpty() && formulaStarts.contains(text.front())) {
        text.prepend(QLatin1Char('\''));
    }
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added; the other way round the outer
        // ones would be doubled too.
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

QString csvLayout(const PairingLayout& layout) {
    const Notes notes = notesOf(layout);
    const std::map<std::int32_t, QString>& marks = notes.marks;
    // The marks column is always present here, even when empty, so the spreadsheet has the same
    // ten columns in every round.
    const std::vector<Slot> shown = slotsOf(&Column::csv, true);
    // A byte order mark, by which spreadsheet programs recognise the file as UTF-8 and show Polish
    // letters properly.
    QString out = QChar(0xFEFF);
    const auto record = [&](const auto& cellOf) {
        QStringList fields;
        for (const Slot& slot : shown) {
            fields << csvField(cellOf(slot));
        }
        // The semicolon separates fields because points are written with a decimal comma, which
        // would otherwise need quoting in every such field.
        out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    };
    record([](const Slot& slot) { return QString::fromUtf8(slot.heading); });
    for (const Row& row : rowsOf(layout, marks)) {
        // The bye stays a record of full length: its opponent fields come from byeCell, "pauza"
        // for the name and empty for number and points.
        record([&](const Slot& slot) { return cellAt(row, slot); });
    }
    return out;
}

// The head's lines: tournament, round and system where known, and when the page was printed.
QString headLine(const PrintHead& head) {
    // Each part is optional and the separators come from join, so any combination reads well. With
    // nothing known the result is empty, and callers then leave the line out.
    QStringList parts;
    if (!head.tournament.isEmpty()) {
        parts << QStringLiteral("Turniej „%1”").arg(head.tournament);
    }
    if (head.roundNumber) {
        parts << QStringLiteral("runda %1").arg(*head.roundNumber);
    }
    if (head.system) {
        parts << QStringLiteral("system %1")
                     .arg(QString::fromUtf8(
                         engine::describe(*head.system).caption.data(),
                         static_cast<qsizetype>(engine::describe(*head.system).caption.size())));
    }
    return parts.join(QStringLiteral(", "));
}

// A4 portrait at the browser's own margins: 50 tables on two pages with names of 30 characters
// on one line, the header row on every page, no row split by a page break.
constexpr const char* kPageStyle =
    "@page { size: A4 portrait; }\n"
    "body { font-family: sans-serif; font-size: 10pt; margin: 1.5em; }\n"
    "h1 { font-size: 14pt; margin: 0 0 2pt 0; }\n"
    "p.head { margin: 0 0 6pt 0; }\n"
    "p.preview { font-size: 13pt; font-weight: bold; border: 2pt solid #000; padding: 2pt 6pt;"
    " margin: 0 0 6pt 0; text-align: center; }\n"
    "table.tables { border-collapse: collapse; width: 100%; }\n"
    "thead { display: table-header-group; }\n"
    "tr { break-inside: avoid; page-break-inside: avoid; }\n"
    "th, td { border: 1px solid #444; padding: 1pt 4pt; }\n"
    "th { background: #eee; text-align: left; }\n"
    "td.table { font-size: 15pt; font-weight: bold; text-align: center; width: 2.2em; }\n"
    "td.name { white-space: nowrap; }\n"
    "td.points { text-align: right; white-space: nowrap; }\n"
    "td.marks { font-size: 9pt; min-width: 10em; }\n"
    "p.bye { font-size: 11pt; margin: 6pt 0; }\n"
    "h2 { font-size: 13pt; margin: 10pt 0 4pt 0; break-after: avoid; }\n"
    "ol.where { list-style: none; padding: 0; margin: 0; column-gap: 1.5em; }\n"
    "ol.where li { break-inside: avoid; }\n"
    "ol.where .place { font-weight: bold; white-space: nowrap; }\n"
    "@media print { body { margin: 0; } th { background: none; } }\n";

// The bye's line below the tables: its player's cells, each with its phrase.
QString byeLine(const Row& row, const std::vector<Slot>& shown) {
    QString bye;
    for (const Slot& slot : shown) {
        // The Table phrase is skipped because it already says "Pauza" with the table's number, and
        // the callers put their own "Pauza: " in front.
        if (slot.side == Side::Starting && slot.column->part != Part::Table &&
            *slot.column->byePhrase != '\0') {
            bye += QString::fromUtf8(slot.column->byePhrase).arg(cellAt(row, slot));
        }
    }
    return bye;
}

// One entry of "Gdzie kto gra" as every format says it: who ("Kołodziej Zofia (nr 19)", "nr 4";
// `name` as the format writes it) and where ("stół 3", "pauza").
QString placeWho(const PlayerPlace& place, const QString& name) {
    // Whether there is a name is judged by the entry, while the text printed is `name`, so the
    // page can pass an escaped form and the other caller the plain one.
    return place.name.isEmpty() ? QStringLiteral("nr %1").arg(place.startNr)
                                : QStringLiteral("%1 (nr %2)").arg(name).arg(place.startNr);
}

QString placeWhere(const PlayerPlace& place) {
    return place.tableNr ? QStringLiteral("stół %1").arg(*place.tableNr) : QStringLiteral("pauza");
}

// Three columns of short names, two of longer ones: an entry stays on one line.
int placeColumns(const std::vector<PlayerPlace>& places) {
    qsizetype longest = 0;
    for (const PlayerPlace& place : places) {
        longest = std::max(longest, place.name.size());
    }
    // The longest name decides for the whole list: 14 characters still give three columns, 15 give
    // two. An empty list gives three.
    return longest > 14 ? 2 : 3;
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The document's head and the page's own: the preview's banner, the title, the head line.
QString htmlTop(const PairingLayout& layout, const QString& title) {
    const QString preview = QString::fromUtf8(kPreviewBanner);
    QString style = QString::fromUtf8(kPageStyle);
    // The margin text serves print and the paragraph below serves the screen. The paragraph is
    // hidden in print so that the first page does not carry the banner twice.
    if (layout.head.preview) {
        // In the page's top margin, so every printed page says it.
        style += QStringLiteral("@page { @top-center { content: \"%1\"; font-family: sans-serif;"
                                " font-size: 12pt; font-weight: bold; } }\n"
                                "@media print { p.preview { display: none; } }\n")
                     .arg(preview);
    }
    // Title and style go into one arg() call, so a "%2" in a tournament's name stays as text
    // instead of pulling in the style sheet. The title is escaped for HTML here and again at the
    // heading below.
    QString out = QStringLiteral("<!DOCTYPE html>\n"
                                 "<html lang=\"pl\">\n"
                                 "<head>\n"
                                 "<meta charset=\"utf-8\">\n"
                                 "<title>%1</title>\n"
                                 "<style>\n%2</style>\n"
                                 "</head>\n"
                                 "<body>\n")
                      .arg(escaped(title), style);
    if (layout.head.preview) {
        out += QStringLiteral("<p class=\"preview\">%1</p>\n").arg(preview);
    }
    out += QStringLiteral("<h1>%1</h1>\n").arg(escaped(title));
    QStringList head;
    if (const QString line = headLine(layout.head); !line.isEmpty()) {
        head << escaped(line);
    }
    if (!layout.head.printedAt.isEmpty()) {
        // The time is escaped before it enters the phrase, and the joined head is not escaped
        // again; anything added to `head` must already be HTML.
        head << printedAtPhrase(escaped(layout.head.printedAt));
    }
    if (!head.isEmpty()) {
        out += QStringLiteral("<p class=\"head\">%1</p>\n").arg(head.join(QStringLiteral("; ")));
    }
    return out;
}

// The tables, then the bye's line below them: the bye is no table.
QString htmlTables(const PairingLayout& layout, const std::map<std::int32_t, QString>& marks,
                   const std::vector<Slot>& shown) {
    QString headings;
    for (const Slot& slot : shown) {
        headings += QStringLiteral("<th>") + escaped(QString::fromUtf8(slot.heading)) +
                    QStringLiteral("</th>");
    }
    QString out = QStringLiteral("<table class=\"tables\">\n<thead><tr>%1</tr></thead>\n<tbody>\n")
                      .arg(headings);
    QStringList byes;
    for (const Row& row : rowsOf(layout, marks)) {
        // A bye becomes a paragraph after the table and no row, so the body holds only tables with
        // two players.
        if (!row.opponent) {
            byes << QStringLiteral("<p class=\"bye\">Pauza: %1</p>\n")
                        .arg(escaped(byeLine(row, shown)));
            continue;
        }
        out += QStringLiteral("<tr>");
        for (const Slot& slot : shown) {
            const QString htmlClass = QString::fromUtf8(slot.column->htmlClass);
            // The class picks the column's rule in kPageStyle; a column without one gets a plain
            // cell. The cell's text is escaped here, so cell functions must return plain text.
            out += (htmlClass.isEmpty() ? QStringLiteral("<td>")
                                        : QStringLiteral("<td class=\"%1\">").arg(htmlClass)) +
                   escaped(cellAt(row, slot)) + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\n");
    }
    return out + QStringLiteral("</tbody>\n</table>\n") + byes.join(QString());
}

QString htmlWhereEveryonePlays(const PairingLayout& layout) {
    const std::vector<PlayerPlace> places = whereEveryonePlays(layout);
    QString out = QStringLiteral("<h2>%1</h2>\n<ol class=\"where\" style=\"columns: %2\">\n")
                      .arg(QString::fromUtf8(kWhereEveryonePlaysTitle))
                      .arg(placeColumns(places));
    for (const PlayerPlace& place : places) {
        // Only the name needs escaping; the rest of an entry is numbers and fixed words. One arg()
        // call keeps a "%2" in a name from being filled with the place.
        out += QStringLiteral("<li>%1 <span class=\"place\">— %2</span></li>\n")
                   .arg(placeWho(place, escaped(place.name)), placeWhere(place));
    }
    return out + QStringLiteral("</ol>\n");
}

QString htmlLayout(const PairingLayout& layout) {
    const Notes notes = notesOf(layout);
    const std::vector<Slot> shown = slotsOf(&Column::text, !notes.marks.empty());
    // The order is fixed by the markup: htmlTop opens the body, which is closed only after the
    // tables and the list.
    return htmlTop(layout, titleOf(layout, notes.repeats)) +
           htmlTables(layout, notes.marks, shown) + htmlWhereEveryonePlays(layout) +
           QStringLiteral("</body>\n</html>\n");
}

// A player's name split for sorting: surname and first name.
struct SortName {
    QString surname;
    QString first;
};

SortName sortNameOf(const QString& name, std::size_t nameColumns) {
    // A name from a single column is kept whole as the surname, because nothing tells which word
    // is which; it then sorts by its beginning.
    if (nameColumns < 2) {
        return {name, QString()};
    }
    // Everything before the last space is the first name: "A B C" gives surname "C" and first name
    // "A B". A name of one word sorts as a surname.
    const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
    if (space < 0) {
        return {name, QString()};
    }
    return {name.mid(space + 1), name.left(space)};
}

} // namespace

Roster rosterOf(const std::vector<engine::TourPlayer>& players,
                const std::map<std::int32_t, std::string>& names) {
    Roster roster;
    for (const engine::TourPlayer& player : players) {
        SeatedPlayer seated{player.startNr, player.bigPoints, player.smallPoints, QString()};
        if (const auto name = names.find(player.tourPlayerRef); name != names.end()) {
            // simplified() trims the ends and turns each run of white space, line breaks included,
            // into one space, so a name stays on one line and splits cleanly in sortNameOf.
            seated.name = QString::fromStdString(name->second).simplified();
        }
        // emplace keeps the first entry if a reference comes twice.
        roster.emplace(player.tourPlayerRef, std::move(seated));
    }
    return roster;
}

QString playerLabel(const Roster& players, std::int32_t ref) {
    const auto found = players.find(ref);
    if (found == players.end()) {
        return unlistedPlayerLabel(ref);
    }
    // startMark cuts this label after its second word, so the number must stay there, with single
    // spaces.
    QString who = QStringLiteral("nr ") + QString::number(found->second.startNr);
    if (!found->second.name.isEmpty()) {
        who += QLatin1Char(' ') + found->second.name;
    }
    return who;
}

std::map<std::int32_t, QString> tableMarks(const PairingLayout& layout) {
    // The pointer from historyOf is a temporary that lives to the end of this statement; marksFrom
    // returns its own strings, so nothing refers to the history afterwards.
    return marksFrom(layout, *historyOf(layout));
}

std::size_t repeatCount(const PairingLayout& layout) {
    return repeatsFrom(layout, *historyOf(layout));
}

QString repeatsPhrase(std::size_t count) {
    return QString::fromStdString(
        echo::counted(static_cast<std::int64_t>(count), echo::CountedNoun::Rematch));
}

std::vector<PlayerPlace> whereEveryonePlays(const PairingLayout& layout) {
    struct Entry {
        PlayerPlace place;
        // Kept beside the name as shown, because once surname and first name are joined, the point
        // of the split cannot be told again.
        SortName sortName;
    };
    std::vector<Entry> entries;
    for (const engine::Game& table : layout.tables) {
        for (const std::int32_t ref : {table.player1Ref, table.player2Ref}) {
            const auto found = layout.players.find(ref);
            // Skips the empty seat and also players missing from the roster, who do appear in the
            // tables with their reference but have no name or start number to list here.
            if (ref == 0 || found == layout.players.end()) {
                continue;
            }
            const SortName sortName = sortNameOf(found->second.name, layout.nameColumns);
            // The surname goes first, as in the sorting; without a first name no trailing space is
            // left.
            const QString shown = sortName.first.isEmpty()
                                      ? sortName.surname
                                      : sortName.surname + QLatin1Char(' ') + sortName.first;
            entries.push_back(
                {{shown, found->second.startNr,
                  table.isBye() ? std::nullopt : std::optional<std::int32_t>(table.tableNr)},
                 sortName});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Named players come before those without a name. When exactly one name is empty, `a` goes
        // first if the empty one is `b`.
        if (a.place.name.isEmpty() != b.place.name.isEmpty()) {
            return b.place.name.isEmpty();
        }
        if (const int bySurname = comparePolish(a.sortName.surname, b.sortName.surname)) {
            return bySurname < 0;
        }
        if (const int byFirst = comparePolish(a.sortName.first, b.sortName.first)) {
            return byFirst < 0;
        }
        // Start numbers settle equal names and put the nameless in order. Without this step their
        // order could differ between runs of std::sort on differently ordered tables.
        return a.place.startNr < b.place.startNr;
    });
    std::vector<PlayerPlace> places;
    for (Entry& entry : entries) {
        places.push_back(std::move(entry.place));
    }
    return places;
}

std::optional<OutputFormat> outputFormatFromName(const QString& name) {
    static const std::array<std::pair<const char*, OutputFormat>, 4> kFormats = {{
        {"text", OutputFormat::Text},
        {"csv", OutputFormat::Csv},
        {"html", OutputFormat::Html},
        {"json", OutputFormat::Json},
    }};
    for (const auto& [text, format] : kFormats) {
        // Case is ignored, so "CSV" and "csv" are the same format; a name outside the table gives
        // nullopt and leaves the complaint to the caller.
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
    // Json has no layout of its own here and comes out as text. With no default label, a compiler
    // can point out a new format that this switch does not handle.
    case OutputFormat::Json:
        break;
    }
    return textLayout(layout).toUtf8();
}

LaidOutCells layoutCells(const PairingLayout& layout) {
    const Notes notes = notesOf(layout);
    const std::map<std::int32_t, QString>& marks = notes.marks;
    const std::vector<Slot> shown = slotsOf(&Column::text, !marks.empty());
    LaidOutCells cells;
    for (const Slot& slot : shown) {
        cells.headings << QString::fromUtf8(slot.heading);
    }
    // The bye stays a row like the others, with "pauza" in the opponent's name cell, so each row
    // has as many cells as there are headings.
    for (const Row& row : rowsOf(layout, marks)) {
        QStringList line;
        for (const Slot& slot : shown) {
            line << cellAt(row, slot);
        }
        cells.rows.push_back(std::move(line));
    }
    return cells;
}

// Gathers the same content as the HTML page but as plain strings: nothing is escaped, and the
// caller does the drawing.
PrintedRound printedRound(const PairingLayout& layout) {
    const Notes notes = notesOf(layout);
    const std::map<std::int32_t, QString>& marks = notes.marks;
    const std::vector<Slot> shown = slotsOf(&Column::text, !marks.empty());
    PrintedRound printed;
    if (layout.head.preview) {
        printed.preview = QString::fromUtf8(kPreviewBanner);
    }
    printed.title = titleOf(layout, notes.repeats);
    QStringList head;
    if (const QString line = headLine(layout.head); !line.isEmpty()) {
        head << line;
    }
    if (!layout.head.printedAt.isEmpty()) {
        head << printedAtPhrase(layout.head.printedAt);
    }
    printed.head = head.join(QStringLiteral("; "));
    for (const Slot& slot : shown) {
        printed.headings << QString::fromUtf8(slot.heading);
        // Part is tested before alignment because the table number is right-aligned too and would
        // otherwise pass for a Number. One kind is added for each heading, so the two lists stay
        // in step.
        printed.kinds.push_back(slot.column->part == Part::Table     ? PrintedColumn::Table
                                : slot.column->part == Part::Marks   ? PrintedColumn::Marks
                                : slot.column->align == Align::Right ? PrintedColumn::Number
                                                                     : PrintedColumn::Name);
    }
    for (const Row& row : rowsOf(layout, marks)) {
        // Byes go to a list of their own, so `rows` has only full tables and may be shorter than
        // the layout's list.
        if (!row.opponent) {
            printed.byes << QStringLiteral("Pauza: ") + byeLine(row, shown);
            continue;
        }
        QStringList line;
        for (const Slot& slot : shown) {
            line << cellAt(row, slot);
        }
        printed.rows.push_back(std::move(line));
    }
    printed.listTitle = QString::fromUtf8(kWhereEveryonePlaysTitle);
    const std::vector<PlayerPlace> places = whereEveryonePlays(layout);
    for (const PlayerPlace& place : places) {
        printed.places.push_back(
            {placeWho(place, place.name), QStringLiteral("— ") + placeWhere(place)});
    }
    // Taken from the same places as the entries, so this list breaks into as many columns as the
    // one on the HTML page.
    printed.listColumns = placeColumns(places);
    return printed;
}

QString roundTitle(const QString& tournament, std::optional<std::int32_t> roundNumber) {
    // Without a name the general word takes its place, so round 3 reads "Turniej, runda 3";
    // without a round number the title ends there.
    QString title = tournament.isEmpty() ? QStringLiteral("Turniej") : tournament;
    if (roundNumber) {
        title += QStringLiteral(", runda %1").arg(*roundNumber);
    }
    return title;
}

QString systemTitle(engine::PairingSystem system) {
    return QStringLiteral("Rozstawienie systemem ") + polishSystemName(system);
}

QString printedAt(const QDateTime& when) {
    // Written in the time zone that `when` itself carries; nothing is converted here.
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace zestawak::report
