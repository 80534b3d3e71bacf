/*
 * Compares what layoutPairing returns with complete expected strings, so a changed space,
 * separator, tag or word fails a test. A layout with awkward names and numbers goes through text,
 * CSV and HTML, then a layout holding just a bye and one holding nothing go the same way. The HTML
 * is first cut to the part being compared, which leaves the page head out. The tests share no
 * state, so they can run in any order.
 */
#include "report/pairing_layout.h"

#include <gtest/gtest.h>

namespace zestawak::report {
namespace {

// Every format's whole document: a named and an unnamed player, a name a spreadsheet would read
// as a formula, one with the separator, quotes and markup, a reference missing from the roster
// at a table, and widths that two- and five-digit cells set.
PairingLayout layoutTables() {
    // Games point at players by reference, the key of the roster, while the output shows the
    // number stored under it: reference 11 prints as "nr 1". Reference 999 has no entry and so no
    // number, which is why the reference itself is printed. Player 11 sits at tables 1 and 12 to
    // show one player listed twice.
    return {.title = QString::fromUtf8("Runda <3> & więcej"),
            .tables = {engine::Game{.tableNr = 1, .player1Ref = 11, .player2Ref = 12},
                       engine::Game{.tableNr = 2, .player1Ref = 13, .player2Ref = 999},
                       engine::Game{.tableNr = 12, .player1Ref = 15, .player2Ref = 11}},
            .players = {{11, {1, 2.5, 1200, QString::fromUtf8("Ąna")}},
                        {12, {22, 2, 1100, QString()}},
                        {13, {3, 0, 0, QString::fromUtf8("@cmd")}},
                        {15, {105, 10.5, 12345, QString::fromUtf8("Nowak; \"Anna\" <b>")}}}};
}

// Runs from the body tag to the end of the document. If the tag is missing, find gives npos and
// substr throws std::out_of_range, so the test fails with an exception instead of a text
// difference.
std::string bodyOf(const QByteArray& html) {
    const std::string page = html.toStdString();
    return page.substr(page.find("<body>"));
}

// The search text leaves the tag open because a class attribute follows. The heading before the
// table is dropped, but everything after the table stays in the comparison.
std::string tableOf(const QByteArray& html) {
    const std::string page = html.toStdString();
    return page.substr(page.find("<table"));
}

// The expected HTML list also fixes the sort order: Ąna stands before Nowak, which plain code
// point order would reverse. The missing reference 999 gets no entry there.
TEST(PairingLayoutFormats, EachFormatWholeDocument) {
    // Both name columns share one width, here the 24 characters of the entry for number 105, and
    // both small points columns take five from 12345. The row with the missing opponent ends after
    // its text, without padding.
    EXPECT_EQ(
        layoutPairing(layoutTables(), OutputFormat::Text).toStdString(),
        "Runda <3> & więcej:\n"
        "Stół  Zaczyna                   Duże   Małe   Przeciwnik                Duże   Małe\n"
        "   1  nr 1 Ąna                   2,5   1200   nr 22                        2   1100\n"
        "   2  nr 3 @cmd                    0      0   gracz 999 spoza listy\n"
        "  12  nr 105 Nowak; \"Anna\" <b>  10,5  12345   nr 1 Ąna                   2,5   1200\n");
    // Each row keeps ten fields, so the missing opponent is a question mark followed by four empty
    // ones. The decimal comma needs no quotes because the separator is a semicolon.
    EXPECT_EQ(layoutPairing(layoutTables(), OutputFormat::Csv).toStdString(),
              "\xEF\xBB\xBF"
              "Stół;Nr zaczynającego;Zaczyna;Duże pkt zaczynającego;Małe pkt zaczynającego;Nr "
              "przeciwnika;Przeciwnik;Duże pkt przeciwnika;Małe pkt przeciwnika;Uwagi\r\n"
              "1;1;Ąna;2,5;1200;22;;2;1100;\r\n"
              "2;3;'@cmd;0;0;?;;;;\r\n"
              "12;105;\"Nowak; \"\"Anna\"\" <b>\";10,5;12345;1;Ąna;2,5;1200;\r\n");
    // The page's style is the printout's: tests/report/print_pages_test.sh prints it.
    EXPECT_EQ(bodyOf(layoutPairing(layoutTables(), OutputFormat::Html)),
              "<body>\n"
              "<h1>Runda &lt;3&gt; &amp; więcej</h1>\n"
              "<table class=\"tables\">\n"
              "<thead><tr><th>Stół</th><th>Zaczyna</th><th>Duże</th><th>Małe</th><th>Przeciwnik</"
              "th><th>Duże</th><th>Małe</th></tr></thead>\n"
              "<tbody>\n"
              "<tr><td class=\"table\">1</td><td class=\"name\">nr 1 Ąna</td><td "
              "class=\"points\">2,5</td><td class=\"points\">1200</td><td class=\"name\">nr "
              "22</td><td class=\"points\">2</td><td class=\"points\">1100</td></tr>\n"
              "<tr><td class=\"table\">2</td><td class=\"name\">nr 3 @cmd</td><td "
              "class=\"points\">0</td><td class=\"points\">0</td><td class=\"name\">gracz 999 "
              "spoza listy</td><td class=\"points\"></td><td class=\"points\"></td></tr>\n"
              "<tr><td class=\"table\">12</td><td class=\"name\">nr 105 Nowak; &quot;Anna&quot; "
              "&lt;b&gt;</td><td class=\"points\">10,5</td><td class=\"points\">12345</td><td "
              "class=\"name\">nr 1 Ąna</td><td class=\"points\">2,5</td><td "
              "class=\"points\">1200</td></tr>\n"
              "</tbody>\n"
              "</table>\n"
              "<h2>Gdzie kto gra</h2>\n"
              "<ol class=\"where\" style=\"columns: 2\">\n"
              "<li>@cmd (nr 3) <span class=\"place\">— stół 2</span></li>\n"
              "<li>Ąna (nr 1) <span class=\"place\">— stół 1</span></li>\n"
              "<li>Ąna (nr 1) <span class=\"place\">— stół 12</span></li>\n"
              "<li>Nowak; &quot;Anna&quot; &lt;b&gt; (nr 105) <span class=\"place\">— stół "
              "12</span></li>\n"
              "<li>nr 22 <span class=\"place\">— stół 1</span></li>\n"
              "</ol>\n"
              "</body>\n"
              "</html>\n");
}

TEST(PairingLayoutFormats, OnlyTheByeAndNoTablesAtAll) {
    // An opponent reference of 0 marks the bye, unlike 999 above, which is merely absent from the
    // roster.
    const PairingLayout bye{
        .title = QStringLiteral("Pauza"),
        .tables = {engine::Game{.tableNr = 1, .player1Ref = 14, .player2Ref = 0}},
        .players = {{14, {4, 1, 950, QString()}}}};
    // The bye becomes a line of its own below the header, so the headings alone set the widths:
    // ten characters for a name, from "Przeciwnik".
    EXPECT_EQ(layoutPairing(bye, OutputFormat::Text).toStdString(),
              "Pauza:\n"
              "Stół  Zaczyna     Duże  Małe   Przeciwnik  Duże  Małe\n"
              "Pauza (stół 1): nr 4, duże punkty 1, małe punkty 950\n");
    // Here the bye stays an ordinary row, with "pauza" as the opponent's name and an empty number
    // instead of the question mark.
    EXPECT_EQ(layoutPairing(bye, OutputFormat::Csv).toStdString(),
              "\xEF\xBB\xBF"
              "Stół;Nr zaczynającego;Zaczyna;Duże pkt zaczynającego;Małe pkt zaczynającego;Nr "
              "przeciwnika;Przeciwnik;Duże pkt przeciwnika;Małe pkt przeciwnika;Uwagi\r\n"
              "1;4;;1;950;;pauza;;;\r\n");
    EXPECT_EQ(tableOf(layoutPairing(bye, OutputFormat::Html)),
              "<table class=\"tables\">\n"
              "<thead><tr><th>Stół</th><th>Zaczyna</th><th>Duże</th><th>Małe</th><th>Przeciwnik</"
              "th><th>Duże</th><th>Małe</th></tr></thead>\n"
              "<tbody>\n"
              "</tbody>\n"
              "</table>\n"
              "<p class=\"bye\">Pauza: nr 4, duże punkty 1, małe punkty 950</p>\n"
              "<h2>Gdzie kto gra</h2>\n"
              "<ol class=\"where\" style=\"columns: 3\">\n"
              "<li>nr 4 <span class=\"place\">— pauza</span></li>\n"
              "</ol>\n"
              "</body>\n"
              "</html>\n");

    const PairingLayout empty{.title = QStringLiteral("Pusto")};
    EXPECT_EQ(layoutPairing(empty, OutputFormat::Text).toStdString(),
              "Pusto:\n"
              "Stół  Zaczyna     Duże  Małe   Przeciwnik  Duże  Małe\n");
    EXPECT_EQ(layoutPairing(empty, OutputFormat::Csv).toStdString(),
              "\xEF\xBB\xBF"
              "Stół;Nr zaczynającego;Zaczyna;Duże pkt zaczynającego;Małe pkt zaczynającego;Nr "
              "przeciwnika;Przeciwnik;Duże pkt przeciwnika;Małe pkt przeciwnika;Uwagi\r\n");
    // The second heading and its list are written even with nobody to list; just the bye paragraph
    // disappears.
    EXPECT_EQ(tableOf(layoutPairing(empty, OutputFormat::Html)),
              "<table class=\"tables\">\n"
              "<thead><tr><th>Stół</th><th>Zaczyna</th><th>Duże</th><th>Małe</th><th>Przeciwnik</"
              "th><th>Duże</th><th>Małe</th></tr></thead>\n"
              "<tbody>\n"
              "</tbody>\n"
              "</table>\n"
              "<h2>Gdzie kto gra</h2>\n"
              "<ol class=\"where\" style=\"columns: 3\">\n"
              "</ol>\n"
              "</body>\n"
              "</html>\n");
}

} // namespace
} // namespace zestawak::report
