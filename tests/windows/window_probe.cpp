// A Qt plugin that scripts/test-windows.sh loads into the window under Wine
// (QT_QPA_GENERIC_PLUGINS=zestawakwindowprobe:FILE): it writes to FILE, whenever that changes,
// what the visible windows' labels, lists and buttons show and which control has the focus.
// Qt paints its controls itself, so no Windows tool outside the program can read them.
// Lines: "window NAME TITLE", "label|list|button NAME TEXT", "text NAME TEXT" (a plain text
// box), "tab NAME CAPTION" (each tab of a tab row) and "shown NAME CAPTION" (its current one),
// "table NAME ROWS", "items NAME TEXTS" (a list's items, one a line), "focus NAME",
// tab-separated; a line break in a text is written as \n.
#include <QApplication>
#include <QComboBox>
#include <QGenericPlugin>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <memory>
#include <utility>

namespace zestawak::test {

class WindowProbe final : public QObject {
public:
    explicit WindowProbe(QString file) : file_(std::move(file)) {
        connect(&timer_, &QTimer::timeout, this, [this] { record(); });
        timer_.start(100);
    }

private:
    static QString line(const char* kind, const QObject& object, const QString& text) {
        QString oneLine = text;
        oneLine.replace('\n', "\\n");
        return QString("%1\t%2\t%3\n").arg(kind, object.objectName(), oneLine);
    }

    void record() {
        QString shown;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) {
                continue;
            }
            shown += line("window", *window, window->windowTitle());
            for (const QWidget* control : window->findChildren<QWidget*>()) {
                if (!control->isVisible()) {
                    continue;
                }
                if (const auto* label = qobject_cast<const QLabel*>(control)) {
                    shown += line("label", *label, label->text());
                } else if (const auto* list = qobject_cast<const QComboBox*>(control)) {
                    shown += line("list", *list, list->currentText());
                } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
                    shown += line("button", *button, button->text());
                } else if (const auto* text = qobject_cast<const QPlainTextEdit*>(control)) {
                    shown += line("text", *text, text->toPlainText());
                } else if (const auto* tabs = qobject_cast<const QTabWidget*>(control)) {
                    for (int tab = 0; tab < tabs->count(); ++tab) {
                        if (tabs->isTabEnabled(tab)) {
                            shown += line("tab", *tabs, tabs->tabText(tab));
                        }
                    }
                    shown += line("shown", *tabs, tabs->tabText(tabs->currentIndex()));
                } else if (const auto* items = qobject_cast<const QListWidget*>(control)) {
                    QStringList texts;
                    for (int item = 0; item < items->count(); ++item) {
                        texts << items->item(item)->text();
                    }
                    shown += line("items", *items, texts.join('\n'));
                } else if (const auto* table = qobject_cast<const QTableView*>(control)) {
                    const int rows = table->model() != nullptr ? table->model()->rowCount() : 0;
                    shown += line("table", *table, QString::number(rows));
                }
            }
        }
        if (const QWidget* focus = QApplication::focusWidget()) {
            shown += line("focus", *focus, QString());
        }
        if (shown == recorded_) {
            return;
        }
        // Whole or not at all: the test script reads the file while the program runs.
        QSaveFile out(file_);
        if (out.open(QIODevice::WriteOnly) && out.write(shown.toUtf8()) >= 0 && out.commit()) {
            recorded_ = shown;
        }
    }

    QString file_;
    QString recorded_;
    QTimer timer_;
};

class WindowProbePlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "window_probe.json")

public:
    QObject* create(const QString&, const QString& file) override {
        // The application owns what a generic plugin creates and deletes it at its end.
        return std::make_unique<WindowProbe>(file).release();
    }
};

} // namespace zestawak::test

#include "window_probe.moc"
