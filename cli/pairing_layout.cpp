/*
 * Lays a pairing out as aligned text, csv or a printable html page. rosterOf joins players with
 * their names, rowsOf turns each table into ready-made cells, and the three layouts differ only in
 * how they arrange and escape those cells. layoutPairing picks the layout and returns UTF-8 bytes.
 * Points are formatted once, in cellsOf, so the layouts agree on them.
 */
#include "pairing_layout.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>

namespace zestawak::cli {

namespace {

// Polish decimals: 3.5 big points read "3,5"; a whole number has no decimals.
QString points(double value) {
    // Without a precision to_chars writes the shortest form that reads back as the same value,
    // whatever the locale: 3.5 gives "3.5" and then "3,5", 4.0 gives "4". The shortest form of a
    // double fits well within 32 characters.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data())
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

// One side of a table, as each layout shows it.
struct PlayerCells {
    QString who; // "nr 12 Kowalski Jan", or "nr 12" without a name
    // Empty when no name is known; who then holds the number alone.
    QString name;
    QString startNr;
    // Both points cells are empty for a player outside the roster, which is not the same as zero
    // points.
    QString big;
    QString small;
};

// A ref missing from the roster still gets a row, naming the ref itself and "?" as the start
// number, so one unknown player does not stop the printout.
PlayerCells cellsOf(const Roster& players, std::int32_t ref) {
    const auto found = players.find(ref);
    if (found == players.end()) {
        // A reference the round's rows name but the tournament's players lack.
        return {QStringLiteral("gracz %1 spoza listy").arg(ref), QString(), QStringLiteral("?"),
                QString(), QString()};
    }
    const SeatedPlayer& player = found->second;
    const QString number = QString::number(player.startNr);
    QString who = QStringLiteral("nr ") + number;
    if (!player.name.isEmpty()) {
        who += QLatin1Char(' ') + player.name;
    }
    return {who, player.name, number, points(player.bigPoints),
            QString::number(player.smallPoints)};
}

struct Row {
    QString table;
    PlayerCells first;
    std::optional<PlayerCells> second; // none: the bye
};

std::vector<Row> rowsOf(const PairingLayout& layout) {
    std::vector<Row> rows;
    for (const engine::Game& game : layout.tables) {
        Row row{QString::number(game.tableNr), cellsOf(layout.players, game.player1Ref),
                std::nullopt};
        // The bye is checked before the second player is looked up; otherwise it would come out as
        // an opponent outside the list.
        if (!game.isBye()) {
            row.second = cellsOf(layout.players, game.player2Ref);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Works in two passes: the first measures the widest cell of each column, the second pads to those
// widths. Both sides share their widths, so the columns of the first player and the opponent
// match.
QString textLayout(const PairingLayout& layout) {
    const std::vector<Row> rows = rowsOf(layout);
    const QString tableHeading = QStringLiteral("Stół");
    const QString firstHeading = QStringLiteral("Zaczyna");
    const QString secondHeading = QStringLiteral("Przeciwnik");
    const QString bigHeading = QStringLiteral("Duże");
    const QString smallHeading = QStringLiteral("Małe");
    // Widths start from the headings, so a column is never narrower than its title: under "Stół",
    // four characters wide, table 12 is written with two spaces before it.
    qsizetype tableWidth = tableHeading.size();
    qsizetype whoWidth = std::max(firstHeading.size(), secondHeading.size());
    qsizetype bigWidth = bigHeading.size();
    qsizetype smallWidth = smallHeading.size();
    for (const Row& row : rows) {
        // Measuring the bye as well would widen the columns for a row that is not in them.
        if (!row.second) {
            continue; // the bye has a line of its own
        }
        tableWidth = std::max(tableWidth, row.table.size());
        for (const PlayerCells* cells : {&row.first, &*row.second}) {
            whoWidth = std::max(whoWidth, cells->who.size());
            bigWidth = std::max(bigWidth, cells->big.size());
            smallWidth = std::max(smallWidth, cells->small.size());
        }
    }
    const auto side = [&](const QString& who, const QString& big, const QString& small) {
        return who.leftJustified(whoWidth) + QStringLiteral("  ") + big.rightJustified(bigWidth) +
               QStringLiteral("  ") + small.rightJustified(smallWidth);
    };
    const auto line = [&](const QString& table, const QString& left, const QString& right) {
        QString text = table.rightJustified(tableWidth) + QStringLiteral("  ") + left +
                       QStringLiteral("   ") + right;
        // Padding can leave spaces at the end, for instance when an opponent outside the roster
        // has empty points.
        while (text.endsWith(QLatin1Char(' '))) {
            text.chop(1);
        }
        return text + QLatin1Char('\n');
    };

    QString out = layout.title + QStringLiteral(":\n");
    out += line(tableHeading, side(firstHeading, bigHeading, smallHeading),
                side(secondHeading, bigHeading, smallHeading));
    // Bye lines are held back so that they follow the whole table, wherever the bye stands among
    // the rows.
    QStringList byes;
    for (const Row& row : rows) {
        if (!row.second) {
            // The four values go in together, so a percent sign in a name is not read as a place
            // marker.
            byes << QStringLiteral("Pauza (stół %1): %2, duże punkty %3, małe punkty %4\n")
                        .arg(row.table, row.first.who, row.first.big, row.first.small);
            continue;
        }
        out += line(row.table, side(row.first.who, row.first.big, row.first.small),
                    side(row.second->who, row.second->big, row.second->small));
    }
    return out + byes.join(QString());
}

// A field as a spreadsheet reads it back: quoted when it holds the separator, a quote or a
// line break; a text that would start a formula is kept as text by a leading apostrophe.
QString csvField(QString text) {
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // The apostrophe goes in before the quoting, so it ends up inside the quotes: =A;B becomes
    // "'=A;B".
    if (!text.isEmpty() && formulaStarts.contains(text.front())) {
        text.prepend(QLatin1Char('\''));
    }
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer ones are added, or the outer ones would be
        // doubled too.
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

QString csvLayout(const PairingLayout& layout) {
    // The byte-order mark, which becomes EF BB BF in UTF-8, lets a spreadsheet recognise the
    // encoding and show the Polish letters. It must stay the very first character.
    QString out = QChar(0xFEFF);
    const auto record = [&](const QStringList& fields) {
        QStringList written;
        for (const QString& field : fields) {
            written << csvField(field);
        }
        out += written.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    };
    record({QStringLiteral("Stół"), QStringLiteral("Nr zaczynającego"), QStringLiteral("Zaczyna"),
            QStringLiteral("Duże pkt"), QStringLiteral("Małe pkt"),
            QStringLiteral("Nr przeciwnika"), QStringLiteral("Przeciwnik"),
            QStringLiteral("Duże pkt"), QStringLiteral("Małe pkt")});
    for (const Row& row : rowsOf(layout)) {
        const PlayerCells& a = row.first;
        if (row.second) {
            const PlayerCells& b = *row.second;
            record(
                {row.table, a.startNr, a.name, a.big, a.small, b.startNr, b.name, b.big, b.small});
        } else {
            // A bye fills the same nine fields as a game, with "pauza" in place of the opponent's
            // name, so the columns stay in line.
            record({row.table, a.startNr, a.name, a.big, a.small, QString(),
                    QStringLiteral("pauza"), QString(), QString()});
        }
    }
    return out;
}

QString htmlLayout(const PairingLayout& layout) {
    const auto escaped = [](const QString& text) { return text.toHtmlEscaped(); };
    // Escaped once and used for both %1 markers, in the page title and the heading. A percent sign
    // followed by a digit anywhere in the template would be taken for a marker as well; the one in
    // "100%;" is not.
    const QString title = escaped(layout.title);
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
            "<thead><tr><th>Stół</th><th>Zaczyna</th><th>Duże</th><th>Małe</th>"
            "<th>Przeciwnik</th><th>Duże</th><th>Małe</th></tr></thead>\n"
            "<tbody>\n")
            .arg(title);
    // Gives the three cells of one side. Names come from the database, so they are escaped before
    // they enter the markup.
    const auto side = [&](const PlayerCells& cells) {
        return QStringLiteral("<td>%1</td><td class=\"points\">%2</td><td class=\"points\">%3</td>")
            .arg(escaped(cells.who), escaped(cells.big), escaped(cells.small));
    };
    for (const Row& row : rowsOf(layout)) {
        out += QStringLiteral("<tr><td class=\"table\">") + escaped(row.table) +
               QStringLiteral("</td>") + side(row.first);
        // The bye's single cell spans the opponent's three columns, keeping the row at seven.
        out += row.second ? side(*row.second)
                          : QStringLiteral("<td class=\"bye\" colspan=\"3\">pauza</td>");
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
            // Line breaks and runs of spaces in a stored name become single spaces, so a name
            // cannot break a line of the text layout. A player without a name keeps an empty one.
            seated.name = QString::fromStdString(name->second).simplified();
        }
        roster.emplace(player.tourPlayerRef, std::move(seated));
    }
    return roster;
}

// The whole name has to match, in either case: "CSV" gives Csv, while an unknown or empty name
// gives nullopt.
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

// Json has no layout here and yields the same text as Text, so a caller that wants JSON has to
// build it before coming here.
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

} // namespace zestawak::cli
