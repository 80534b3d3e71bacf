// Qt's own dialogs in Polish whatever the locale: the test runs under LANG=C.
#include "window/qt_in_polish.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSet>
#include <QTest>

namespace {

// Every text a dialog shows in its labels, buttons, group titles, actions and tooltips,
// without the accelerator marks.
QSet<QString> shownTexts(const QWidget& dialog) {
    QSet<QString> texts;
    // Accelerator marks go, so "&Save" is stored as "Save". The set is later searched for whole
    // strings, so "Print Preview" does not count as "Print".
    const auto add = [&texts](QString text) {
        text.remove(QLatin1Char('&'));
        // Blank texts are dropped, but what is kept is not trimmed: a label padded with spaces
        // would not match the plain word.
        if (!text.trimmed().isEmpty()) {
            texts << text;
        }
    };
    add(dialog.windowTitle());
    // findChildren goes down through all nested widgets and takes hidden ones too, so a text
    // counts even if the dialog does not show it at the moment.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        add(label->text());
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        add(button->text());
        add(button->toolTip());
    }
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        add(group->title());
    }
    for (const QAction* action : dialog.findChildren<QAction*>()) {
        add(action->text());
    }
    return texts;
}

} // namespace

// The translation is loaded once, before the first row, and stays in place while the dialogs are
// built. Each data row then builds one dialog and looks for texts that must be absent and texts
// that must be present.
class QtInPolishTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        translation_.emplace();
        // A failure here makes Qt Test skip the rows, so a missing translation file is reported
        // once and not as a string of English labels.
        QVERIFY2(!translation_->loadedFile().isEmpty(),
                 "qtbase_pl.qm not found (Debian's qt6-translations-l10n)");
    }

    void dialogsSpeakPolish_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("english");
        QTest::addColumn<QStringList>("polish");
        QTest::newRow("save as") << "file"
                                 << QStringList{"Look in:", "File name:", "Files of type:", "Save",
                                                "Cancel"}
                                 << QStringList{"Nazwa pliku:", "Zachowaj", "Anuluj"};
        QTest::newRow("print") << "print" << QStringList{"Print", "Cancel", "Properties", "Copies"}
                               << QStringList{"Drukarka", "Wydrukuj", "Anuluj"};
        QTest::newRow("print preview")
            << "preview"
            << QStringList{"Print Preview", "Next page", "Previous page", "Print", "Close"}
            << QStringList{"Podgląd wydruku", "Następna strona"};
        // The key "box" has no branch of its own in the test: whatever is not "file", "print" or
        // "preview" becomes the message box.
        QTest::newRow("message box")
            << "box" << QStringList{"Cancel", "Save"} << QStringList{"Zachowaj", "Anuluj"};
    }

    // The labels the referee reads on the way to a saved or printed round.
    void dialogsSpeakPolish() {
        QFETCH(QString, dialog);
        QFETCH(QStringList, english);
        QFETCH(QStringList, polish);
        QPrinter printer;
        // Declared after the printer, so the dialog is destroyed first; the two print dialogs hold
        // a pointer to that printer.
        std::unique_ptr<QWidget> shown;
        if (dialog == "file") {
            auto file = std::make_unique<QFileDialog>();
            // A native dialog has no child widgets of Qt's to read the texts from.
            file->setOption(QFileDialog::DontUseNativeDialog);
            file->setAcceptMode(QFileDialog::AcceptSave);
            shown = std::move(file);
        } else if (dialog == "print") {
            shown = std::make_unique<QPrintDialog>(&printer);
        } else if (dialog == "preview") {
            shown = std::make_unique<QPrintPreviewDialog>(&printer);
        } else {
            shown = std::make_unique<QMessageBox>(QMessageBox::Question, "Zestawak", "?",
                                                  QMessageBox::Save | QMessageBox::Cancel);
        }
        const QSet<QString> texts = shownTexts(*shown);
        for (const QString& text : english) {
            QVERIFY2(!texts.contains(text), qPrintable(dialog + ": English \"" + text + "\""));
        }
        for (const QString& text : polish) {
            QVERIFY2(texts.contains(text), qPrintable(dialog + ": no \"" + text + "\""));
        }
    }

private:
    // Optional, so that loading waits for initTestCase, where a failure can be reported.
    std::optional<zestawak::window::QtInPolish> translation_;
};

QTEST_MAIN(QtInPolishTest)
#include "qt_in_polish_test.moc"
