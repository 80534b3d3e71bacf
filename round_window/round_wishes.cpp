// The round window's avoid lists and fixed tables: the dialog that edits them, and the preview
// of a system without the lists that block it.

#include "round_window.h"
#include "round_window/messages.h"
#include "round_window/wishes_dialog.h"

namespace zestawak::round_window {

void RoundWindow::editWishes() {
    const std::optional<std::int32_t> tournament = chosenTournament();
    if (!tournament) {
        return;
    }
    start(QString::fromUtf8(kReadingWishesLine), [this, place = place_, tournament] {
        WishesToEdit edit = readWishesToEdit(place, *tournament);
        return std::function<void()>(
            [this, edit = std::move(edit)]() mutable { openWishesDialog(std::move(edit)); });
    });
}

void RoundWindow::openWishesDialog(WishesToEdit edit) {
    // A damaged file is never replaced unasked: the referee mends it, or starts afresh.
    if (!edit.damage.isEmpty() && !confirm_(damagedWishesQuestion(edit.damage))) {
        say(edit.damage + QLatin1Char('\n') + QString::fromUtf8(kWishesLeftAsTheyAreLine));
        return;
    }
    say(QString::fromUtf8(kWishesOpenLine));
    wishesDialog_ =
        std::make_unique<WishesDialog>(std::move(edit), confirm_, tournamentName(), this);
    connect(wishesDialog_.get(), &WishesDialog::changed, this, [this] {
        withoutAvoid_.clear(); // asked of the lists as they were
        say(QString::fromUtf8(kWishesSavedLine));
        refreshRound();
    });
    connect(wishesDialog_.get(), &QDialog::finished, this, [this] {
        if (!wishesDialog_->written()) {
            say(QString::fromUtf8(kWishesUnchangedLine));
        }
    });
    wishesDialog_->setWindowModality(Qt::WindowModal);
    wishesDialog_->open();
}

void RoundWindow::previewWithoutAvoid(engine::PairingSystem system) {
    withoutAvoid_.insert(system);
    showAfterRefresh_ = system;
    refreshRound();
}

} // namespace zestawak::round_window
