/*
 * Checks the text, CSV and HTML that layoutPairing makes from one small sample round, and how
 * format names are read. Each layout test builds the sample afresh, so no state passes between
 * them. The text is compared whole, the CSV and HTML only by the pieces that matter.
 */
#include "report/pairing_layout.h"

#include <gtest/gtest.h>

namespace zestawak::report {
namespace {

// Two tables and the bye, one of the players not on the roster (a damaged row).
PairingLayout sampleLayout() {
    // Players 12 and 14 have empty names, so the layouts must fall back on the start number. The
    // title holds characters that HTML must escape.
    return {.title = QString::fromUtf8("Runda <3> & więcej"),
            .tables = {engine::Game{.tableNr = 1, .player1Ref = 11, .player2Ref = 12},
                       engine::Game{.tableNr = 2, .player1Ref = 13, .player2Ref = 999},
                       engine::Game{.tableNr = 10, .player1Ref = 14, .player2Ref = 0}},
            .players = {{11, {1, 2.5, 1200, QString::fromUtf8("Ąna")}},
                        {12, {22, 2, 1100, QString()}},
                        {13, {3, 0, 0, QString::fromUtf8("@cmd")}},
                        {14, {4, 1, 950, QString()}}}};
}

TEST(PairingLayout, TextKeepsColumnsAndPutsTheByeOnItsOwnLine) {
    // Comparing the whole text pins column widths too: 2.5 is printed as 2,5, and table 10 leaves
    // the grid for its own line because its second player is 0.
    EXPECT_EQ(layoutPairing(sampleLayout(), OutputFormat::Text).toStdString(),
              "Runda <3> & więcej:\n"
              "Stół  Zaczyna                Duże  Małe   Przeciwnik             Duże  Małe\n"
              "   1  nr 1 Ąna                2,5  1200   nr 22                     2  1100\n"
              "   2  nr 3 @cmd                 0     0   gracz 999 spoza listy\n"
              "Pauza (stół 10): nr 4, duże punkty 1, małe punkty 950\n");
}

TEST(PairingLayout, CsvKeepsFormulasAsTextAndHtmlEscapesEveryText) {
    const std::string csv = layoutPairing(sampleLayout(), OutputFormat::Csv).toStdString();
    // The row is matched from line end to line end: the apostrophe keeps @cmd from being read as a
    // formula, and player 999 gives a question mark with empty fields after it.
    EXPECT_NE(csv.find("\r\n2;3;'@cmd;0;0;?;;;;\r\n"), std::string::npos) << csv;
    const std::string html = layoutPairing(sampleLayout(), OutputFormat::Html).toStdString();
    EXPECT_NE(html.find("<title>Runda &lt;3&gt; &amp; więcej</title>"), std::string::npos);
    EXPECT_NE(html.find("<h1>Runda &lt;3&gt; &amp; więcej</h1>"), std::string::npos);
    // Looks for the raw title anywhere on the page, beyond the two places checked above.
    EXPECT_EQ(html.find("<3>"), std::string::npos);
}

TEST(OutputFormat, NamedInAnyCase) {
    EXPECT_EQ(outputFormatFromName("csv"), OutputFormat::Csv);
    EXPECT_EQ(outputFormatFromName("HTML"), OutputFormat::Html);
    EXPECT_EQ(outputFormatFromName("json"), OutputFormat::Json);
    EXPECT_EQ(outputFormatFromName("text"), OutputFormat::Text);
    // An unknown name gives no value instead of a default format.
    EXPECT_EQ(outputFormatFromName("pdf"), std::nullopt);
}

} // namespace
} // namespace zestawak::report
