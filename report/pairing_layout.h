#pragma once

#include "engine/avoid_lists.h"
#include "engine/game.h"
#include "engine/game_history.h"
#include "engine/pairing_system.h"
#include "engine/tour_player.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zestawak::report {

// A player as the referee knows them: the start number, the points, and a name when the
// database has one.
struct SeatedPlayer {
    std::int32_t startNr = 0;
    double bigPoints = 0.0;
    std::int32_t smallPoints = 0;
    QString name; // empty: no name known
};

// The players a pairing names, by tourPlayerRef.
using Roster = std::map<std::int32_t, SeatedPlayer>;

// names: by tourPlayerRef, as the store read them; players without one are shown by number.
Roster rosterOf(const std::vector<engine::TourPlayer>& players,
                const std::map<std::int32_t, std::string>& names = {});

// A player as every text names them: "nr 4 Paweł Grabowski", "nr 4" without a name, "gracz 999
// spoza listy" for a reference the roster lacks.
QString playerLabel(const Roster& players, std::int32_t ref);

// What a printed page says above the tables.
struct PrintHead {
    QString tournament{};                          // empty: not known
    std::optional<std::int32_t> roundNumber{};     // none: not known
    std::optional<engine::PairingSystem> system{}; // none: not known (a round as stored)
    QString printedAt{};                           // "2025-03-14 18:05"; empty: not said
    bool preview = false; // a dry run: headed, on every page, as nothing written
};

// One round's tables as the command line shows them: seed, seed --dry-run, pair, show, undo.
struct PairingLayout {
    QString title{}; // "Rozstawienie systemem Połówkowy", "turniej: …, runda 5"
    std::vector<engine::Game>
        tables{}; // by table number; player1Ref starts, a bye has player2Ref 0
    Roster players{};
    // The tournament's games before this round, by round then table, rounds numbered from 1 in
    // the order of their references: the repeats and the starts are marked from them. Empty:
    // nothing to mark.
    std::vector<engine::Game> earlierGames{};
    PrintHead head{};
    // How many columns the names are made of (the alias file's PlayerName=): with two or more
    // the last word is the surname. 0: no names.
    std::size_t nameColumns = 0;
    // The count of earlierGames, when the caller already has one for this load and shares it
    // between its layouts (it must count exactly these games); none: counted when marked.
    std::shared_ptr<const engine::GameHistory> history{};
    // The avoid lists binding in this round, as indexed in the round state (a list that does
    // not bind has no players here): a pair from one is marked. Empty: none.
    std::vector<engine::AvoidList> avoidLists{};
};

// What a table's players should know at a glance: "powtórka (runda 2)" for every earlier round
// of a pair that meets again, and for a player "nr 5 zaczyna 3. raz z rzędu", "nr 5 gra drugi
// 3. raz z rzędu" or, when starts and second moves differ by more than one after this round,
// "nr 5: zaczyna 6 razy, drugi 3 razy". By table number; tables without a mark are left out.
std::map<std::int32_t, QString> tableMarks(const PairingLayout& layout);

// How many tables of the layout repeat an earlier game.
std::size_t repeatCount(const PairingLayout& layout);

// "1 powtórka", "2 powtórki", "5 powtórek".
QString repeatsPhrase(std::size_t count);

// One player of "Gdzie kto gra": as listed, with start number and table (none: the bye).
struct PlayerPlace {
    QString name; // surname first when the names have a surname; "nr 4" without a name
    std::int32_t startNr = 0;
    std::optional<std::int32_t> tableNr;
};

// Every player of the layout's tables in the Polish alphabet's order of surname, then first
// name (nameColumns says what is the surname); players without a name after them, by start
// number.
std::vector<PlayerPlace> whereEveryonePlays(const PairingLayout& layout);

enum class OutputFormat { Text, Csv, Html, Json };

// "text", "csv", "html" or "json".
std::optional<OutputFormat> outputFormatFromName(const QString& name);

// The layout for the referee, in UTF-8:
//   Text  the title (with the count of repeats), then one table a line: table number; the
//         player who starts and the opponent, each "nr START_NR" and the name, with big and
//         small points; the marks of tableMarks when a table has any; the bye on a line of its
//         own after the pairs.
//   Csv   one header row of distinct names and one row a table, ';' between fields and ',' in
//         decimals, as a spreadsheet set to Polish opens it; begins with a byte-order mark so
//         that the Polish letters read right; the bye's opponent fields say "pauza"; the marks
//         in the last column, "Uwagi", always there.
//   Html  a self-contained page to print on A4 for the notice board: the head (tournament,
//         round, system, time printed; a dry run headed as such on every page), the tables
//         with their header row on every page, the bye on its own line, then "Gdzie kto gra";
//         every text escaped.
// Json is not a layout: the caller writes the pairing document.
QByteArray layoutPairing(const PairingLayout& layout, OutputFormat format);

// The text layout's columns and cells, for a table on screen: one row a table, in the layout's
// order, the bye's row with the opponent's cells as the spreadsheet says them ("pauza").
struct LaidOutCells {
    QStringList headings;
    std::vector<QStringList> rows;
};
LaidOutCells layoutCells(const PairingLayout& layout);

// What a printed round says, in the HTML page's order and words, for a printout that lays out
// its own pages: the dry run's banner, the title, the head, the tables without the bye, the bye
// on its own line, then "Gdzie kto gra".
enum class PrintedColumn { Table, Name, Number, Marks };
struct PrintedPlace {
    QString who;   // "Kołodziej Zofia (nr 19)", "nr 4"
    QString where; // "— stół 3", "— pauza"
};
struct PrintedRound {
    QString preview; // "PODGLĄD — nic nie zostało zapisane"; empty: not a dry run
    QString title;
    QString head; // "Turniej „…”, runda 5, system Szwajcar; wydrukowano 2025-03-14 18:05"
    QStringList headings;
    std::vector<PrintedColumn> kinds; // one a heading
    std::vector<QStringList> rows;    // the tables, one cell a heading
    QStringList byes;                 // "Pauza: nr 19 Zofia Kołodziej, duże punkty 1, …"
    QString listTitle;
    int listColumns = 3; // as the page takes them: three of short names, two of longer ones
    std::vector<PrintedPlace> places;
};
PrintedRound printedRound(const PairingLayout& layout);

// The titles the command line gives its layouts: `show`'s "Puchar, runda 5" ("Turniej" without
// a name), `seed`'s "Rozstawienie systemem Szwajcar".
QString roundTitle(const QString& tournament, std::optional<std::int32_t> roundNumber);
QString systemTitle(engine::PairingSystem system);

// When a page is printed, as its head says it: "2025-03-14 18:05".
QString printedAt(const QDateTime& when);

} // namespace zestawak::report
