#include "main_window.h"

#include "engine/pairing_system.h"
#include "seeding/seeding.h"
#include "seeding/seeding_journal.h"
#include "store/tournament_picker.h"
#include "window/busy_cursor.h"
#include "window/message_display.h"
#include "window/messages.h"

#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <exception>
#include <utility>

namespace zestawak::window {

namespace {

// Fonts are given by their character height in pixels, as designed at 96 dpi; where the face
// is not installed, the font matcher picks the nearest sans-serif one.
QFont designFont(const QString& family, int pixelHeight, bool bold = false) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// The design's outer size, frame and caption included.
constexpr QSize kOuterSize(400, 344);
constexpr QPoint kDesignPosition(192, 121);

// The design's position, moved only as far as it takes to keep the whole window on the
// screen's free area: at 150 % or 200 % a small screen has room for the form, but not where
// the design puts it. Both are device-independent, like every size here; Qt scales them.
QPoint positionOnScreen(const QScreen* screen) {
    QRect frame(kDesignPosition, kOuterSize);
    if (screen == nullptr) {
        return frame.topLeft();
    }
    const QRect available = screen->availableGeometry();
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    return frame.topLeft();
}

void place(QWidget& widget, int left, int top, int width, int height) {
    widget.setGeometry(left, top, width, height);
}

// Tournament names come from the manager's database: shown as they are, never as markup.
void makePlainText(std::initializer_list<QLabel*> labels) {
    for (QLabel* label : labels) {
        label->setTextFormat(Qt::PlainText);
    }
}

} // namespace

TForm1::TForm1(settings::Settings settings, database::Connection connection,
               MessageDisplay& messages, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), connection_(std::move(connection)),
      messages_(messages) {
    buildForm();
    // Errors here end the window's creation; the program entry shows them.
    selectTournament(0); // the newest tournament
    showTournamentHeader();
    fillTournamentList();
}

void TForm1::buildForm() {
    buildFrame();
    buildLabels();
    buildControls();
}

void TForm1::buildFrame() {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(kApplicationTitle));
    setFont(designFont("MS Sans Serif", 11));
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    // The design's outer size is 400 x 344 with a sizeable frame of 4 pixels and a caption of
    // 19; the window manager adds its own frame around this client area.
    move(positionOnScreen(screen()));
    resize(392, 317);
    // The focus frame shows from the start, as on Windows, not only once Tab has been pressed.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void TForm1::buildLabels() {
    makePlainText({&lbTourName, &Label1, &Label2, &Label3, &lbRound});
    const QFont header = designFont("Tahoma", 15);
    const QFont credit = designFont("Tahoma", 13);

    lbTourName.setObjectName("lbTourName");
    lbTourName.setText("lbTourName");
    lbTourName.setFont(header);
    lbTourName.setWordWrap(true);
    lbTourName.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lbTourName, 16, 72, 345, 57);
    lbTourName.installEventFilter(this);

    Label1.setObjectName("Label1");
    Label1.setText(QString::fromUtf8(kVersionCaption));
    Label1.setFont(designFont("Tahoma", 24, true));
    Label1.move(16, 16);
    Label1.adjustSize();

    Label2.setObjectName("Label2");
    Label2.setText(QString::fromUtf8(kSubtitleCaption));
    Label2.setFont(credit);
    Label2.move(256, 16);
    Label2.adjustSize();

    Label3.setObjectName("Label3");
    Label3.setText(QString::fromUtf8(kHelpCaption));
    Label3.setFont(credit);
    Label3.move(256, 32);
    Label3.adjustSize();

    lbRound.setObjectName("lbRound");
    lbRound.setText("lbRound");
    lbRound.setFont(header);
    lbRound.setWordWrap(true);
    lbRound.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lbRound, 16, 144, 353, 25);
    lbRound.installEventFilter(this);
}

void TForm1::buildControls() {
    cbSystem.setObjectName("cbSystem");
    for (const engine::PairingSystemDescriptor& system : engine::kPairingSystems) {
        cbSystem.addItem(QString::fromUtf8(system.caption.data(),
                                           static_cast<qsizetype>(system.caption.size())));
    }
    cbSystem.setCurrentIndex(static_cast<int>(engine::PairingSystem::Halves));
    place(cbSystem, 8, 176, 225, 21);
    cbSystem.setStyle(&focusFrameStyle_);

    btSeed.setObjectName("btSeed");
    btSeed.setText(QString::fromUtf8(kSeedCaption));
    place(btSeed, 240, 176, 129, 25);
    // Enter presses the focused button, as on Windows; Space does anyway.
    btSeed.setAutoDefault(true);
    connect(&btSeed, &QPushButton::clicked, this, [this] { btSeedClick(); });

    panTourChange.setObjectName("panTourChange");
    panTourChange.setFrameStyle(QFrame::Panel | QFrame::Raised);
    place(panTourChange, 8, 208, 353, 41);
    panTourChange.hide();

    ChangeTour.setObjectName("ChangeTour");
    ChangeTour.setText(QString::fromUtf8(kChangeTournamentCaption));
    place(ChangeTour, 8, 8, 105, 25);
    ChangeTour.setAutoDefault(true);
    connect(&ChangeTour, &QPushButton::clicked, this, [this] { ChangeTourClick(); });

    cbTours.setObjectName("cbTours");
    place(cbTours, 120, 12, 225, 21);
    cbTours.setStyle(&focusFrameStyle_);

    setTabOrder(&cbSystem, &btSeed);
    setTabOrder(&btSeed, &ChangeTour);
    setTabOrder(&ChangeTour, &cbTours);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == &lbTourName) {
            lbTourNameDblClick();
            return true;
        }
        if (watched == &lbRound) {
            lbRoundDblClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

template <typename Command> void TForm1::runCommand(Command&& command) {
    try {
        command();
    } catch (const std::exception& error) {
        messages_.showError(QString::fromStdString(error.what()));
    } catch (...) {
        messages_.showError(QString());
    }
}

void TForm1::selectTournament(std::int32_t position) {
    store::SelectTournament(connection_, programState_, position,
                            [this] { return cbTours.currentIndex(); });
}

void TForm1::showTournamentHeader() {
    // Each line is set as soon as it is read: an error in the second leaves the first shown.
    const store::HeaderSink sink{
        [this](const std::string& line) { lbTourName.setText(QString::fromStdString(line)); },
        [this](const std::string& line) { lbRound.setText(QString::fromStdString(line)); },
    };
    store::ShowTournamentHeader(connection_, programState_, sink);
}

void TForm1::fillTournamentList() {
    // The first item appended becomes the current one, as the list wants after filling.
    store::FillTournamentList(connection_, [this](const std::string& name) {
        cbTours.addItem(QString::fromStdString(name));
    });
}

void TForm1::btSeedClick() {
    runCommand([this] {
        seeding::SeedingOutcome outcome;
        {
            const BusyCursor busy;
            // Journalled for undo; a journal that fails leaves the seeding written, and says so.
            outcome = seeding::runSeedingAttempt(
                connection_, programState_, settings_,
                {.system = engine::systemFromIndex(cbSystem.currentIndex())},
                seeding::SeedingJournal(seeding::SeedingJournal::defaultPath()));
        }
        // The attempt's lists went with it; the header stays as it was.
        messages_.showMessage(QString::fromStdString(outcome.message),
                              QString::fromStdString(outcome.caption));
        if (!outcome.journalWarning.empty()) {
            messages_.showMessage(QString::fromUtf8(kNotUndoableMessage) +
                                      QString::fromStdString(outcome.journalWarning),
                                  QString::fromUtf8(seeding::kErrorCaption));
        }
    });
}

void TForm1::ChangeTourClick() {
    runCommand([this] {
        selectTournament(-1); // the tournament of the current item of cbTours
        showTournamentHeader();
        panTourChange.hide();
    });
}

void TForm1::lbTourNameDblClick() {
    panTourChange.show();
}

void TForm1::lbRoundDblClick() {
    runCommand([this] { showTournamentHeader(); });
}

} // namespace zestawak::window
