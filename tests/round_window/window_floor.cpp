// Not a test: the least a round window's start can cost on this machine. A Qt Widgets process
// with the libraries zestawak-runda loads, showing a window with tabs and one table of ROWS rows
// (default 0), painted once, then ended: what round_window_start_bench costs beyond it is ours.
// Time it as a whole process beside round_window_start_bench and `zestawak-cli seed --dry-run`.
#include <QApplication>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 0;
    constexpr int kColumns = 8;
    QWidget window;
    auto* layout = new QVBoxLayout(&window); // the window owns its layout and the tabs
    auto* tabs = new QTabWidget;
    layout->addWidget(tabs);
    auto* table = new QTableWidget(rows, kColumns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            table->setItem(row, column, new QTableWidgetItem(QString::number(row * column)));
        }
    }
    tabs->addTab(table, QStringLiteral("Runda"));
    for (const char* name : {"Szwajcar", "Połówkowy", "Dubov", "Duńczyk"}) {
        tabs->addTab(new QWidget, QString::fromUtf8(name));
    }
    window.resize(1000, 700);
    window.show();
    QTimer::singleShot(0, &application, [&] {
        window.repaint();
        QApplication::quit();
    });
    return QApplication::exec();
}
