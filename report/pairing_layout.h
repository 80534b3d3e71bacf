#pragma once

#include "engine/game.h"
#include "engine/tour_player.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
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

// One round's tables as the command line shows them: seed, seed --dry-run, pair, show, undo.
struct PairingLayout {
    QString title; // "Rozstawienie systemem Połówkowy", "turniej: …, runda 5"
    std::vector<engine::Game> tables; // by table number; player1Ref starts, a bye has player2Ref 0
    Roster players;
};

enum class OutputFormat { Text, Csv, Html, Json };

// "text", "csv", "html" or "json".
std::optional<OutputFormat> outputFormatFromName(const QString& name);

// The layout for the referee, in UTF-8:
//   Text  the title, then one table a line: table number; the player who starts and the
//         opponent, each "nr START_NR" and the name, with big and small points; the bye on a
//         line of its own after the pairs.
//   Csv   one header row and one row a table, ';' between fields and ',' in decimals, as a
//         spreadsheet set to Polish opens it; begins with a byte-order mark so that the Polish
//         letters read right; the bye's opponent fields say "pauza".
//   Html  a self-contained page for the notice board: large table numbers, every text escaped.
// Json is not a layout: the caller writes the pairing document.
QByteArray layoutPairing(const PairingLayout& layout, OutputFormat format);

// The text layout's columns and cells, for a table on screen: one row a table, in the layout's
// order, the bye's row with the opponent's cells as the spreadsheet says them ("pauza").
struct LaidOutCells {
    QStringList headings;
    std::vector<QStringList> rows;
};
LaidOutCells layoutCells(const PairingLayout& layout);

} // namespace zestawak::report
