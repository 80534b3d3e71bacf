#include "report/pairing_layout.h"

#include <gtest/gtest.h>

namespace zestawak::report {
namespace {

// Every format's whole document: a named and an unnamed player, a name a spreadsheet would read
// as a formula, one with the separator, quotes and markup, a reference missing from the roster
// at a table, and widths that two- and five-digit cells set.
PairingLayout layoutTables() {
    return {QString::fromUtf8("Runda <3> & więcej"),
            {engine::Game{.tableNr = 1, .player1Ref = 11, .player2Ref = 12},
             engine::Game{.tableNr = 2, .player1Ref = 13, .player2Ref = 999},
             engine::Game{.tableNr = 12, .player1Ref = 15, .player2Ref = 11}},
            {{11, {1, 2.5, 1200, QString::fromUtf8("Ąna")}},
             {12, {22, 2, 1100, QString()}},
             {13, {3, 0, 0, QString::fromUtf8("@cmd")}},
             {15, {105, 10.5, 12345, QString::fromUtf8("Nowak; \"Anna\" <b>")}}}};
}

TEST(PairingLayoutFormats, EachFormatWholeDocument) {
    EXPECT_EQ(
        layoutPairing(layoutTables(), OutputFormat::Text).toStdString(),
        "Runda <3> & więcej:\n"
        "Stół  Zaczyna                   Duże   Małe   Przeciwnik                Duże   Małe\n"
        "   1  nr 1 Ąna                   2,5   1200   nr 22                        2   1100\n"
        "   2  nr 3 @cmd                    0      0   gracz 999 spoza listy\n"
        "  12  nr 105 Nowak; \"Anna\" <b>  10,5  12345   nr 1 Ąna                   2,5   1200\n");
    EXPECT_EQ(layoutPairing(layoutTables(), OutputFormat::Csv).toStdString(),
              "\xEF\xBB\xBF"
              "Stół;Nr zaczynającego;Zaczyna;Duże pkt;Małe pkt;Nr przeciwnika;Przeciwnik;Duże "
              "pkt;Małe pkt\r\n"
              "1;1;Ąna;2,5;1200;22;;2;1100\r\n"
              "2;3;'@cmd;0;0;?;;;\r\n"
              "12;105;\"Nowak; \"\"Anna\"\" <b>\";10,5;12345;1;Ąna;2,5;1200\r\n");
    EXPECT_EQ(
        layoutPairing(layoutTables(), OutputFormat::Html).toStdString(),
        "<!DOCTYPE html>\n"
        "<html lang=\"pl\">\n"
        "<head>\n"
        "<meta charset=\"utf-8\">\n"
        "<title>Runda &lt;3&gt; &amp; więcej</title>\n"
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
        "<h1>Runda &lt;3&gt; &amp; więcej</h1>\n"
        "<table>\n"
        "<thead><tr><th>Stół</th><th>Zaczyna</th><th>Duże</th><th>Małe</th><th>Przeciwnik</"
        "th><th>Duże</th><th>Małe</th></tr></thead>\n"
        "<tbody>\n"
        "<tr><td class=\"table\">1</td><td>nr 1 Ąna</td><td class=\"points\">2,5</td><td "
        "class=\"points\">1200</td><td>nr 22</td><td class=\"points\">2</td><td "
        "class=\"points\">1100</td></tr>\n"
        "<tr><td class=\"table\">2</td><td>nr 3 @cmd</td><td class=\"points\">0</td><td "
        "class=\"points\">0</td><td>gracz 999 spoza listy</td><td class=\"points\"></td><td "
        "class=\"points\"></td></tr>\n"
        "<tr><td class=\"table\">12</td><td>nr 105 Nowak; &quot;Anna&quot; &lt;b&gt;</td><td "
        "class=\"points\">10,5</td><td class=\"points\">12345</td><td>nr 1 Ąna</td><td "
        "class=\"points\">2,5</td><td class=\"points\">1200</td></tr>\n"
        "</tbody>\n"
        "</table>\n"
        "</body>\n"
        "</html>\n");
}

std::string tableOf(const QByteArray& html) {
    const std::string page = html.toStdString();
    return page.substr(page.find("<table>"));
}

TEST(PairingLayoutFormats, OnlyTheByeAndNoTablesAtAll) {
    const PairingLayout bye{QStringLiteral("Pauza"),
                            {engine::Game{.tableNr = 1, .player1Ref = 14, .player2Ref = 0}},
                            {{14, {4, 1, 950, QString()}}}};
    EXPECT_EQ(layoutPairing(bye, OutputFormat::Text).toStdString(),
              "Pauza:\n"
              "Stół  Zaczyna     Duże  Małe   Przeciwnik  Duże  Małe\n"
              "Pauza (stół 1): nr 4, duże punkty 1, małe punkty 950\n");
    EXPECT_EQ(layoutPairing(bye, OutputFormat::Csv).toStdString(),
              "\xEF\xBB\xBF"
              "Stół;Nr zaczynającego;Zaczyna;Duże pkt;Małe pkt;Nr przeciwnika;Przeciwnik;Duże "
              "pkt;Małe pkt\r\n"
              "1;4;;1;950;;pauza;;\r\n");
    EXPECT_EQ(tableOf(layoutPairing(bye, OutputFormat::Html)),
              "<table>\n"
              "<thead><tr><th>Stół</th><th>Zaczyna</th><th>Duże</th><th>Małe</th>"
              "<th>Przeciwnik</th><th>Duże</th><th>Małe</th></tr></thead>\n"
              "<tbody>\n"
              "<tr><td class=\"table\">1</td><td>nr 4</td><td class=\"points\">1</td>"
              "<td class=\"points\">950</td><td class=\"bye\" colspan=\"3\">pauza</td></tr>\n"
              "</tbody>\n</table>\n</body>\n</html>\n");

    const PairingLayout empty{QStringLiteral("Pusto"), {}, {}};
    EXPECT_EQ(layoutPairing(empty, OutputFormat::Text).toStdString(),
              "Pusto:\n"
              "Stół  Zaczyna     Duże  Małe   Przeciwnik  Duże  Małe\n");
    EXPECT_EQ(layoutPairing(empty, OutputFormat::Csv).toStdString(),
              "\xEF\xBB\xBF"
              "Stół;Nr zaczynającego;Zaczyna;Duże pkt;Małe pkt;Nr przeciwnika;Przeciwnik;Duże "
              "pkt;Małe pkt\r\n");
    EXPECT_EQ(tableOf(layoutPairing(empty, OutputFormat::Html)),
              "<table>\n"
              "<thead><tr><th>Stół</th><th>Zaczyna</th><th>Duże</th><th>Małe</th>"
              "<th>Przeciwnik</th><th>Duże</th><th>Małe</th></tr></thead>\n"
              "<tbody>\n</tbody>\n</table>\n</body>\n</html>\n");
}

} // namespace
} // namespace zestawak::report
