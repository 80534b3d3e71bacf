/*
 * Opens real message boxes through MessageBoxDisplay and checks what a user would see, then checks
 * that the wait cursor follows the lifetime of its guard object. The box tests pass a callable to
 * runAndSee, which queues an inspection, lets the call block in the modal box, and returns a plain
 * snapshot. The comparisons run on that snapshot after the box has closed, so no test holds a
 * pointer into a dead widget.
 */
#include "window/busy_cursor.h"
#include "window/message_display.h"
#include "window/start_up.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using zestawak::window::BusyCursor;
using zestawak::window::MessageBoxDisplay;

namespace {

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*>::size_type buttonCount = 0;
    bool hasOk = false;
    bool applicationModal = false;
};

} // namespace

class MessageDisplayTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests; the error caption "Zestawak" compared below is the application's
    // title.
    void initTestCase() { zestawak::window::nameApplication(); }

    void messageHasCaptionTextOneOkAndNoIcon() {
        const auto seen = runAndSee([](MessageBoxDisplay& display) {
            display.showMessage("Rozstawienie utworzone", "Ok");
        });
        QCOMPARE(seen.caption, QString("Ok"));
        QCOMPARE(seen.text, QString("Rozstawienie utworzone"));
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttonCount, 1);
        QVERIFY(seen.hasOk);
        QVERIFY(seen.applicationModal);
    }

    void errorCarriesTheApplicationTitleAndTheErrorIcon() {
        const auto seen = runAndSee([](MessageBoxDisplay& display) {
            display.showError("Połączenie z bazą danych nie powiodło się");
        });
        QCOMPARE(seen.caption, QString("Zestawak"));
        QCOMPARE(seen.text, QString("Połączenie z bazą danych nie powiodło się"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttonCount, 1);
        QVERIFY(seen.hasOk);
    }

    void markupInATextIsShownLiterally() {
        const auto seen =
            runAndSee([](MessageBoxDisplay& display) { display.showError("<b>SOPIS</b> & co"); });
        QCOMPARE(seen.text, QString("<b>SOPIS</b> & co"));
    }

    void busyCursorLastsAsLongAsItsGuard() {
        QVERIFY(QApplication::overrideCursor() == nullptr);
        {
            // The inner scope ends the guard's life before the last check, which expects the
            // override cursor stack to be empty again.
            BusyCursor busy;
            QVERIFY(QApplication::overrideCursor() != nullptr);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

private:
    template <typename Show> static SeenBox runAndSee(Show&& show) {
        SeenBox seen;
        // Queued before the box exists: a zero timer fires only once an event loop runs, and here
        // that is the box's own loop inside show.
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            seen.caption = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttonCount = box->buttons().size();
            seen.hasOk = box->button(QMessageBox::Ok) != nullptr;
            seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
            // The click ends the modal loop. Without it show would not return.
            if (seen.hasOk) {
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        MessageBoxDisplay display;
        show(display); // returns only once the box is closed
        return seen;
    }
};

QTEST_MAIN(MessageDisplayTest)
#include "message_display_test.moc"
