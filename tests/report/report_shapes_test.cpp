// What the referee reads, over one table of round shapes: the explanation of a round no
// system pairs (names known and not), the marks of repeats and of starts, the Polish order.
#include "engine/bye_and_starts.h"
#include "engine/no_pairing_explanation.h"
#include "report/no_pairing_report.h"
#include "report/pairing_layout.h"
#include "report/polish_order.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace zestawak::report {
namespace {

// Players 1..n by start number, ref = 100 + start number, in standings order; earlier games
// as (round, first, second) by start number.
struct Shape {
    const char* name;
    int players;
    std::vector<std::array<int, 3>> earlier;
    engine::PairingSystem system;
    // Compared as one joined text, so a missing, extra or moved line fails the shape.
    std::vector<const char*> linesWithoutNames; // every line of the explanation, in order
    // Looked up one at a time in the named text, so neither their order nor the lines between them
    // are checked here.
    std::vector<const char*> withNames;         // lines that must be there with names known
};

// Rank and big points both fall strictly with the start number, so place and number agree: among
// five players nr 1 has rank 99 and 4 points, nr 5 has rank 95 and 0 points. The odd shape depends
// on this, since its rule's bye must land on nr 5 as the lowest.
engine::RoundState roundOf(const Shape& shape) {
    engine::RoundState round;
    round.tournamentRef = 1;
    for (int nr = 1; nr <= shape.players; ++nr) {
        round.standings.push_back(engine::TourPlayer{.tourPlayerRef = 100 + nr,
                                                     .startNr = nr,
                                                     .rank = 100.0 - nr,
                                                     .bigPoints = double(shape.players - nr)});
    }
    // Counts on through the whole history instead of starting again with each round, so no two
    // earlier games share a table number.
    int table = 0;
    for (const auto& [roundRef, first, second] : shape.earlier) {
        // A second number of 0 stays 0, the mark of a bye; adding 100 to it would give the
        // reference 100, which belongs to nobody in the standings.
        round.earlierGames.push_back(engine::Game{.tournamentRef = 1,
                                                  .roundRef = roundRef,
                                                  .tableNr = ++table,
                                                  .player1Ref = 100 + first,
                                                  .player2Ref = second == 0 ? 0 : 100 + second});
    }
    return round;
}

// Names made of letters only, never a person's: "Ąna5 Żółć5".
std::map<std::int32_t, std::string> namesOf(int players) {
    std::map<std::int32_t, std::string> names;
    for (int nr = 1; nr <= players; ++nr) {
        // The key is the same 100 + nr that roundOf gives the standings; with a bare start number
        // as key the name would not belong to any player of the round.
        names.emplace(100 + nr, "Ąna" + std::to_string(nr) + " Żółć" + std::to_string(nr));
    }
    return names;
}

// Runs the whole path a referee's message takes: the shape becomes a round, the engine explains
// why it has no pairing, and the report words that explanation. The result is split into lines, so
// that a test can compare the full list or look for single lines in it.
QStringList explanation(const Shape& shape, bool withNames) {
    const engine::RoundState round = roundOf(shape);
    const engine::NoPairingExplanation explained = engine::explainNoPairing(round, shape.system);
    // Without names the map is empty but the roster still holds the players, so the text falls
    // back to "Nr 1" where it would otherwise say "Nr 1 Ąna1 Żółć1".
    const Roster roster =
        rosterOf(round.standings,
                 withNames ? namesOf(shape.players) : std::map<std::int32_t, std::string>{});
    // The expected advice is built from these parts: the command's beginning, then --system with
    // the Polish spelling (duńczyk, szwajcar), then --dry-run at the end. The closing sentence
    // about running again without --dry-run belongs to the DryRun value.
    const CommandToRepeat repeat{QStringLiteral("zestawak-cli seed"),
                                 {QStringLiteral("--dry-run")},
                                 SystemSpelling::Polish,
                                 WhatItWrites::DryRun};
    // Blank lines are dropped, so the spacing between paragraphs can change without touching the
    // expected lines.
    return QString::fromUtf8(noPairingText(shape.system, round, explained, repeat, roster))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Four who all met, and 1..4 of six who met everyone while 5 and 6 have not met: even closed
// sets, where no odd group is to be spoken of.
const std::vector<std::array<int, 3>> kFourAllMet = {{1, 1, 2}, {1, 3, 4}, {2, 1, 3},
                                                     {2, 2, 4}, {3, 1, 4}, {3, 2, 3}};

// In OnePlayerMetEveryone nr 1 has met 2, 3 and 4, while 3 and 4 have each met all but nr 2, so
// both need the same opponent; nr 2 still has two choices and gets no line. In the odd shape a bye
// for 4 leaves 1–5 and 2–3, a bye for 2 leaves 1–5 and 3–4, and a bye for 1 leaves 2–3 and 4–5. A
// bye for 3 would force 2–4, already played, so it is not among the advice. The offered byes run
// from the lowest place upwards.
const Shape kShapes[] = {
    {"FourWhoAllMet",
     4,
     kFourAllMet,
     engine::PairingSystem::Swiss,
     {"Nie udało się znaleźć rozstawienia wskazanym systemem (Szwajcar).",
      "Nr 1 ma już za sobą partie ze wszystkimi: w tej rundzie nie ma z kim zagrać.",
      "Nr 2 ma już za sobą partie ze wszystkimi: w tej rundzie nie ma z kim zagrać.",
      "Nr 3 ma już za sobą partie ze wszystkimi: w tej rundzie nie ma z kim zagrać.",
      "Nr 4 ma już za sobą partie ze wszystkimi: w tej rundzie nie ma z kim zagrać.",
      "Tej rundy nie da się rozstawić bez powtórzenia pary.", "Co zrobić:",
      "  system Duńczyk (dopuszcza powtórzenie pary): zestawak-cli seed --system duńczyk "
      "--dry-run",
      "Z --dry-run te polecenia tylko pokazują rozstawienie; to samo polecenie bez --dry-run "
      "zapisze je w bazie."},
     {"Nr 1 Ąna1 Żółć1 ma już za sobą partie ze wszystkimi: w tej rundzie nie ma z kim "
      "zagrać."}},
    {"OnePlayerMetEveryone",
     4,
     {{1, 1, 2}, {1, 3, 4}, {2, 3, 1}, {3, 1, 4}},
     engine::PairingSystem::Halves,
     {"Nie udało się znaleźć rozstawienia wskazanym systemem (Połówkowy).",
      "Nr 1 ma już za sobą partie ze wszystkimi: w tej rundzie nie ma z kim zagrać.",
      "Nr 3 ma już za sobą partie ze wszystkimi poza nr 2: w tej rundzie może zagrać tylko z "
      "nr 2.",
      "Nr 4 ma już za sobą partie ze wszystkimi poza nr 2: w tej rundzie może zagrać tylko z "
      "nr 2.",
      "Każdy z 2 wierszy wyżej potrzebuje więc partii z nr 2, a w jednej rundzie gra się tylko "
      "jedną partię.",
      "Tej rundy nie da się rozstawić bez powtórzenia pary.", "Co zrobić:",
      "  system Duńczyk (dopuszcza powtórzenie pary): zestawak-cli seed --system duńczyk "
      "--dry-run",
      "Z --dry-run te polecenia tylko pokazują rozstawienie; to samo polecenie bez --dry-run "
      "zapisze je w bazie."},
     {"Nr 3 Ąna3 Żółć3 ma już za sobą partie ze wszystkimi poza nr 2 Ąna2 Żółć2: w tej "
      "rundzie może zagrać tylko z nr 2 Ąna2 Żółć2."}},
    // Five: the rule's bye (nr 5) leaves nr 1 without an opponent; the bye is named where
    // "everyone" leaves them out.
    {"OddFieldWithTheRulesByeBlocked",
     5,
     {{1, 1, 2}, {1, 3, 5}, {2, 3, 1}, {2, 4, 2}, {3, 1, 4}, {3, 2, 5}},
     engine::PairingSystem::Swiss,
     {"Nie udało się znaleźć rozstawienia wskazanym systemem (Szwajcar).",
      "Pauzuje gracz nr 5 (najmniej pauz, najniżej w tabeli).",
      "Nr 1 ma już za sobą partie ze wszystkimi poza nr 5 (pauzuje): w tej rundzie nie ma z kim "
      "zagrać.",
      "Nr 2 ma już za sobą partie ze wszystkimi poza nr 3: w tej rundzie może zagrać tylko z "
      "nr 3.",
      "Nr 4 ma już za sobą partie ze wszystkimi poza nr 3 i nr 5 (pauzuje): w tej rundzie może "
      "zagrać tylko z nr 3.",
      "Każdy z 2 wierszy wyżej potrzebuje więc partii z nr 3, a w jednej rundzie gra się tylko "
      "jedną partię.",
      "Tej rundy nie da się rozstawić bez powtórzenia pary.", "Co zrobić:",
      "  system Duńczyk (dopuszcza powtórzenie pary): zestawak-cli seed --system duńczyk "
      "--dry-run",
      "  pauza dla gracza nr 4: zestawak-cli seed --system szwajcar --bye 4 --dry-run",
      "  pauza dla gracza nr 2: zestawak-cli seed --system szwajcar --bye 2 --dry-run",
      "  pauza dla gracza nr 1: zestawak-cli seed --system szwajcar --bye 1 --dry-run",
      "Z --dry-run te polecenia tylko pokazują rozstawienie; to samo polecenie bez --dry-run "
      "zapisze je w bazie."},
     {"Pauzuje gracz nr 5 Ąna5 Żółć5 (najmniej pauz, najniżej w tabeli).",
      "  pauza dla gracza nr 4 Ąna4 Żółć4: zestawak-cli seed --system szwajcar --bye 4 "
      "--dry-run"}},
};

// Each shape is explained twice, since the wording without names and with names must tell the same
// facts. The first text is compared in full, the second by selected lines.
TEST(NoPairingText, EveryShapeIsToldTrulyByNumberAndByName) {
    for (const Shape& shape : kShapes) {
        const QStringList lines = explanation(shape, false);
        QStringList expected;
        for (const char* line : shape.linesWithoutNames) {
            expected << QString::fromUtf8(line);
        }
        // Joined into one string, a failure shows both complete texts side by side, with the
        // shape's name after them.
        EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(),
                  expected.join(QLatin1Char('\n')).toStdString())
            << shape.name;
        const QStringList named = explanation(shape, true);
        for (const char* line : shape.withNames) {
            EXPECT_TRUE(named.contains(QString::fromUtf8(line)))
                << shape.name << ": " << line << "\n"
                << named.join(QLatin1Char('\n')).toStdString();
        }
        // No word that needs a definition, nothing false about odd groups.
        for (const QString& line : lines + named) {
            // The stem matches any inflected form of the Polish word for group. Both texts are
            // searched, because an even closed set, such as the four who all met, must not be
            // explained by an odd group.
            EXPECT_FALSE(line.contains(QStringLiteral("grup")))
                << shape.name << ": " << line.toStdString();
        }
    }
}

// Marks of a pairing over earlier games by start number, as (round, first, second).
struct MarksCase {
    const char* name;
    std::vector<std::array<int, 3>> earlier;
    std::vector<std::array<int, 2>> tables; // first, second, at tables 1, 2, ...
    // Counts tables, not earlier meetings: a pair that met in rounds 1 and 2 adds one.
    std::size_t repeats;
    // A table without a mark has no entry, so an unexpected mark fails the comparison just as a
    // missing one does.
    std::map<std::int32_t, const char*> marks; // by table number
    // The layout's own title is plain "Rozstawienie"; the count in brackets is added by the layout
    // and is left out when there are no repeats.
    const char* title;
};

// The last case separates the two marks about starts. Nr 1 started rounds 1 and 3 with a bye
// between, so this start is the third in a row. Nr 5 went second in round 3 and does so again,
// which is no run of three but makes 0 starts against 2, so the balance is told instead. Nr 3 went
// second once and starts now, one of each, and is not mentioned. Players with a run get the run
// mark alone, although nr 1 is at 3 against 0.
const MarksCase kMarks[] = {
    // Every player starts once and goes second once: nothing to say.
    {"DanishWithoutRepeats", {{1, 1, 2}, {1, 4, 3}}, {{3, 1}, {2, 4}}, 0, {}, "Rozstawienie"},
    {"DanishWithOneRepeat",
     {{1, 1, 2}, {1, 3, 4}, {1, 5, 6}},
     {{2, 1}, {4, 5}, {6, 3}},
     1,
     {{1, "powtórka (runda 1)"}},
     "Rozstawienie (1 powtórka)"},
    {"DanishWithThreeRepeatsOneOfThemTwice",
     {{1, 1, 2}, {1, 3, 4}, {1, 6, 5}, {2, 2, 1}, {2, 4, 5}, {2, 3, 6}},
     {{1, 2}, {4, 3}, {5, 6}},
     3,
     {{1, "powtórka (runda 1, runda 2)"}, {2, "powtórka (runda 1)"}, {3, "powtórka (runda 1)"}},
     "Rozstawienie (3 powtórki)"},
    // 1 started both earlier games and starts again (the bye between breaks no run); 2 goes
    // second a third time; 5 and 6 are two apart after it.
    {"AThirdStartInARow",
     {{1, 1, 2}, {2, 1, 0}, {3, 1, 3}, {3, 4, 2}, {3, 6, 5}},
     {{1, 5}, {3, 2}, {6, 4}},
     0,
     {{1, "nr 1 zaczyna 3. raz z rzędu; nr 5: zaczyna 0 razy, drugi 2 razy"},
      {2, "nr 2 gra drugi 3. raz z rzędu"},
      {3, "nr 6: zaczyna 2 razy, drugi 0 razy"}},
     "Rozstawienie"},
};

// Every case goes through the repeat count, the marks themselves and the three output formats, so
// a mark that is worked out correctly but lost in one format is caught too.
TEST(TableMarks, RepeatsAndStartsAreMarkedAndCounted) {
    for (const MarksCase& c : kMarks) {
        PairingLayout layout{.title = QStringLiteral("Rozstawienie")};
        for (int nr = 1; nr <= 6; ++nr) {
            // Names are left empty and points at 0, because the expected marks speak of players by
            // start number alone.
            layout.players.emplace(100 + nr, SeatedPlayer{nr, 0, 0, QString()});
        }
        for (const auto& [roundRef, first, second] : c.earlier) {
            // The conditional keeps a bye at reference 0. AThirdStartInARow needs it in round 2,
            // where nr 1 has no opponent and the run of starts must carry on across the gap.
            layout.earlierGames.push_back(engine::Game{.roundRef = roundRef,
                                                       .player1Ref = 100 + first,
                                                       .player2Ref = second ? 100 + second : 0});
        }
        for (const auto& [first, second] : c.tables) {
            // The size is read before the new game is added, so the tables are numbered 1, 2, 3 in
            // the order of the case, matching the keys of its marks.
            layout.tables.push_back(
                engine::Game{.tableNr = static_cast<std::int32_t>(layout.tables.size() + 1),
                             .player1Ref = 100 + first,
                             .player2Ref = 100 + second});
        }
        EXPECT_EQ(repeatCount(layout), c.repeats) << c.name;
        std::map<std::int32_t, std::string> marks;
        for (const auto& [table, text] : tableMarks(layout)) {
            marks.emplace(table, text.toStdString());
        }
        std::map<std::int32_t, std::string> expected;
        for (const auto& [table, text] : c.marks) {
            expected.emplace(table, text);
        }
        EXPECT_EQ(marks, expected) << c.name;
        // A count the caller shares between its layouts marks every format alike.
        PairingLayout shared = layout;
        // Built from the same earlier games that the unshared layout holds, so the two must agree
        // in all outputs. The copy is made first, which leaves the original without a history and
        // keeps both ways of counting under test.
        shared.history = std::make_shared<const engine::GameHistory>(layout.earlierGames);
        for (const OutputFormat format :
             {OutputFormat::Text, OutputFormat::Csv, OutputFormat::Html}) {
            EXPECT_EQ(layoutPairing(shared, format), layoutPairing(layout, format)) << c.name;
        }
        // The cells are compared separately from the three text formats, as they come from a
        // function of their own.
        EXPECT_EQ(layoutCells(shared).rows, layoutCells(layout).rows) << c.name;
        const std::string text = layoutPairing(layout, OutputFormat::Text).toStdString();
        // The title ends at the first colon before a line break. If there were none, find would
        // give npos and the whole text would be compared, which fails as it should.
        EXPECT_EQ(text.substr(0, text.find(":\n")), c.title) << c.name;
        // The column is there exactly when a table has a mark; the spreadsheet always has it.
        EXPECT_EQ(text.find("Uwagi") != std::string::npos, !expected.empty()) << c.name;
        const std::string csv = layoutPairing(layout, OutputFormat::Csv).toStdString();
        // The line end right after the header pins Uwagi as the last column, with semicolons
        // between fields and CRLF line ends.
        EXPECT_NE(csv.find(";Uwagi\r\n"), std::string::npos) << c.name;
        for (const auto& [table, mark] : expected) {
            // A search for the text inside the file, not for a whole field, so it holds for a mark
            // that has a semicolon of its own, as at table 1 of the last case.
            EXPECT_NE(csv.find(mark), std::string::npos) << c.name;
            const std::string html = layoutPairing(layout, OutputFormat::Html).toStdString();
            // The full cell is matched with its tags, so the mark has to stand alone in the marks
            // column.
            EXPECT_NE(html.find("<td class=\"marks\">" + mark + "</td>"), std::string::npos)
                << c.name;
        }
    }
}

TEST(RepeatsPhrase, PolishPlurals) {
    // Polish has three forms: one for 1, one for numbers ending in 2 to 4, one for the rest, with
    // 12 to 14 counted among the rest. So 22 takes the form of 2 but 12 does not, and 112 shows
    // that the last two digits decide, not the size of the number.
    const std::pair<std::size_t, const char*> cases[] = {
        {1, "1 powtórka"},   {2, "2 powtórki"},   {4, "4 powtórki"},   {5, "5 powtórek"},
        {12, "12 powtórek"}, {22, "22 powtórki"}, {25, "25 powtórek"}, {112, "112 powtórek"}};
    for (const auto& [count, phrase] : cases) {
        EXPECT_EQ(repeatsPhrase(count).toStdString(), phrase);
    }
}

// Letters with marks are letters of their own, placed after the plain one: Az comes before ąb
// although b precedes z, and ź comes before ż. The space sorts before letters, so Nowak Ala
// precedes Nowakowski.
TEST(PolishOrder, TheAlphabetCaseInsensitivelyNotTheLocale) {
    // Shuffled; sorted they read in the Polish alphabet's order.
    QStringList words = {
        QStringLiteral("żaba"),      QStringLiteral("Źrebię"), QStringLiteral("zebra"),
        QStringLiteral("Łoś"),       QStringLiteral("lis"),    QStringLiteral("ćma"),
        QStringLiteral("Cis"),       QStringLiteral("ąb"),     QStringLiteral("Az"),
        QStringLiteral("óma"),       QStringLiteral("Osa"),    QStringLiteral("śruba"),
        QStringLiteral("Sowa"),      QStringLiteral("Ńa"),     QStringLiteral("nos"),
        QStringLiteral("ęb"),        QStringLiteral("Ew"),     QStringLiteral("Nowak Ala"),
        QStringLiteral("Nowakowski")};
    // std::sort needs a strict ordering, hence the test for less than zero; two equal words must
    // not each claim to come first.
    std::sort(words.begin(), words.end(),
              [](const QString& a, const QString& b) { return comparePolish(a, b) < 0; });
    EXPECT_EQ(words.join(QLatin1Char(' ')).toStdString(),
              "Az ąb Cis ćma Ew ęb lis Łoś nos Nowak Ala Nowakowski Ńa Osa óma Sowa śruba zebra "
              "Źrebię żaba");
    // Case matters only when the letters are the same, and then the small letter goes first. Words
    // that differ only in case therefore still have a fixed order, and 0 is left for identical
    // text.
    EXPECT_LT(comparePolish(QStringLiteral("ala"), QStringLiteral("Ala")), 0);
    EXPECT_EQ(comparePolish(QStringLiteral("Ala"), QStringLiteral("Ala")), 0);
}

TEST(WhereEveryonePlays, BySurnameThenFirstNameWithTheByeAndUnnamedLast) {
    PairingLayout layout{.title = QStringLiteral("Rozstawienie")};
    const std::pair<std::int32_t, const char*> players[] = {
        {1, "Ćma Żółć"}, {2, "Ala Łada"}, {3, "Ola Lada"}, {4, "Ąb Łada"}, {5, ""}};
    for (const auto& [nr, name] : players) {
        layout.players.emplace(100 + nr, SeatedPlayer{nr, 0, 0, QString::fromUtf8(name)});
    }
    // Nr 5, who has no name, sits at table 2, and nr 4 is alone at table 3 with the bye. This puts
    // a missing name and a missing table into the same list.
    layout.tables = {engine::Game{.tableNr = 1, .player1Ref = 101, .player2Ref = 102},
                     engine::Game{.tableNr = 2, .player1Ref = 103, .player2Ref = 105},
                     engine::Game{.tableNr = 3, .player1Ref = 104}};
    // Sets the column count on the shared layout before each listing, so the two calls differ in
    // that number alone. An entry reads name/start number/table, with "pauza" where the place has
    // no table.
    const auto listed = [&](std::size_t columns) {
        layout.nameColumns = columns;
        QStringList entries;
        for (const PlayerPlace& place : whereEveryonePlays(layout)) {
            entries << QStringLiteral("%1/%2/%3")
                           .arg(place.name)
                           .arg(place.startNr)
                           .arg(place.tableNr ? QString::number(*place.tableNr)
                                              : QStringLiteral("pauza"));
        }
        return entries.join(QStringLiteral(", ")).toStdString();
    };
    // With two columns the last word moves to the front and leads the order: Lada before Łada,
    // then Ala before Ąb within the same surname. The bye is sorted by name like the others. The
    // empty name comes last, though as plain text it would sort first.
    EXPECT_EQ(listed(2), "Lada Ola/3/2, Łada Ala/2/1, Łada Ąb/4/pauza, Żółć Ćma/1/1, /5/2");
    // One column: the text as it stands.
    EXPECT_EQ(listed(1), "Ala Łada/2/1, Ąb Łada/4/pauza, Ćma Żółć/1/1, Ola Lada/3/2, /5/2");
}

} // namespace
} // namespace zestawak::report
