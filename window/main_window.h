#pragma once

#include "database/connection.h"
#include "settings/settings.h"
#include "store/program_state.h"
#include "window/focus_frame_style.h"
#include "window/message_display.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <cstdint>

namespace zestawak::window {

// The tool's one window: the tournament header, the system choice, the seed button and the
// hidden panel that changes the tournament. Creating it reads the database (the newest
// tournament, its header, the tournament list) and throws when that fails.
class TForm1 final : public QWidget {
    Q_OBJECT

public:
    // connection: closed, pointed at the configured database; the window owns it for the run.
    TForm1(settings::Settings settings, database::Connection connection, MessageDisplay& messages,
           QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void buildFrame(); // the form itself: title, font, colour, place and size
    void buildLabels();
    void buildControls(); // the system, the button and the tournament panel, in tab order
    void selectTournament(std::int32_t position);
    void showTournamentHeader();
    void fillTournamentList();
    void btSeedClick();
    void ChangeTourClick();
    void lbTourNameDblClick();
    void lbRoundDblClick();

    // An error that leaves a command goes to the error display; the window goes on running.
    template <typename Command> void runCommand(Command&& command);

    settings::Settings settings_;
    database::Connection connection_;
    store::ProgramState programState_;
    MessageDisplay& messages_;
    FocusFrameStyle focusFrameStyle_; // outlives the controls that use it

    // Declared in creation order, which is also the tab order.
    QLabel lbTourName{this};
    QLabel Label1{this};
    QLabel Label2{this};
    QLabel Label3{this};
    QLabel lbRound{this};
    QComboBox cbSystem{this};
    QPushButton btSeed{this};
    QFrame panTourChange{this};
    QPushButton ChangeTour{&panTourChange};
    QComboBox cbTours{&panTourChange};
};

} // namespace zestawak::window
