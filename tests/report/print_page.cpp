// Writes the HTML layout of a round of N tables to standard output, as print_pages_test.sh
// prints it: names of 30 characters, a dry run's head, every table marked as a repeat, and a
// bye, so that each part of the page takes its widest form.
#include "report/pairing_layout.h"

#include <cstdio>
#include <string>

using namespace zestawak;

int main(int argc, char** argv) {
    const int tables = argc > 1 ? std::stoi(argv[1]) : 50;
    report::PairingLayout layout{.title = QStringLiteral("Rozstawienie systemem Duńczyk")};
    layout.head = {.tournament = QStringLiteral("Mistrzostwa Okręgu w Scrabble 2025"),
                   .roundNumber = 7,
                   .system = engine::PairingSystem::Danish,
                   .printedAt = QStringLiteral("2025-03-14 18:05"),
                   .preview = true};
    layout.nameColumns = 2;
    const int players = tables * 2 + 1;
    for (int ref = 1; ref <= players; ++ref) {
        // A first name and a double surname, 30 characters in all.
        const QString first = QStringLiteral("Pierwszeimię");
        const QString surname =
            QStringLiteral("Wiśniewska-Zarzycka%1").arg(ref, 3, 10, QChar(u'0'));
        QString name = first + QLatin1Char(' ') + surname;
        name = name.leftJustified(30, QChar(u'x')).left(30);
        layout.players.emplace(ref, report::SeatedPlayer{ref, 12.5, 10345, name});
    }
    for (int table = 1; table <= tables; ++table) {
        const engine::Game game{
            .tableNr = table, .player1Ref = 2 * table - 1, .player2Ref = 2 * table};
        layout.tables.push_back(game);
        layout.earlierGames.push_back(engine::Game{.roundRef = 1,
                                                   .tableNr = table,
                                                   .player1Ref = game.player2Ref,
                                                   .player2Ref = game.player1Ref});
    }
    layout.tables.push_back(engine::Game{.tableNr = tables + 1, .player1Ref = players});
    const QByteArray page = report::layoutPairing(layout, report::OutputFormat::Html);
    std::fwrite(page.constData(), 1, static_cast<std::size_t>(page.size()), stdout);
    return 0;
}
