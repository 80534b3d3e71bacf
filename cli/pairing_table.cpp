/*
 * Renders a pairing as fixed-width plain text in UTF-8. Both public functions put a heading line
 * over the same tableRows output, so a made pairing and a restored one line up alike.
 */
#include "pairing_table.h"

#include <QString>

namespace zestawak::cli {

namespace {

// player1Ref starts; in the bye game player1Ref is the one who sits out.
QString tableRows(const Pairing& pairing) {
    // Eleven columns hold the longest 32-bit reference, -2147483648, so no player number pushes
    // its row out of line.
    QString out = QStringLiteral("%1  %2  %3\n")
                      .arg(QStringLiteral("table"), 5)
                      .arg(QStringLiteral("starts"), 11)
                      .arg(QStringLiteral("second"), 11);
    for (const Game& game : pairing) {
        out +=
            QStringLiteral("%1  %2  %3\n")
                .arg(game.tableNr, 5)
                .arg(game.player1Ref, 11)
                .arg(game.isBye() ? QStringLiteral("bye") : QString::number(game.player2Ref), 11);
    }
    return out;
}

} // namespace

QByteArray pairingTable(PairingSystem system, const Pairing& pairing) {
    // The length is passed along because a string view need not end in a zero byte.
    const QString name = QString::fromLatin1(systemName(system).data(),
                                             static_cast<qsizetype>(systemName(system).size()));
    if (pairing.empty()) {
        return QStringLiteral("No pairing found by the %1 system.\n").arg(name).toUtf8();
    }
    return (QStringLiteral("Pairing by the %1 system:\n").arg(name) + tableRows(pairing)).toUtf8();
}

QByteArray restoredPairingTable(const Pairing& pairing) {
    // With no games this still prints the heading and the column names.
    return (QStringLiteral("Rozstawienie rundy po cofnięciu:\n") + tableRows(pairing)).toUtf8();
}

} // namespace zestawak::cli
