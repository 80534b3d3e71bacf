#pragma once

#include "round_window/round_saving.h"
#include "round_window/round_work.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zestawak::round_window {

// The referee's avoid lists and fixed tables of one tournament, edited in two tables and written
// back whole on "Zapisz" once every row is right; a wrong row is said under the tables with the
// cursor in its cell, and the dialog stays open. A file changed meanwhile is replaced only when
// the referee says so.
class WishesDialog final : public QDialog {
    Q_OBJECT

public:
    WishesDialog(WishesToEdit edit, Confirmation confirm, const QString& tournament,
                 QWidget* parent = nullptr);

    // What the file holds once the dialog has ended.
    const seeding::TournamentWishes& wishes() const { return edit_.wishes; }
    // The file was written (changed() was sent).
    bool written() const { return written_; }

signals:
    // The file was written and holds other wishes than before.
    void changed();

private:
    void buildForm(const QString& tournament);
    void placeTable(QVBoxLayout& layout, QLabel& label, QTableWidget& table, QPushButton& add,
                    QPushButton& remove, QShortcut& addKey, QShortcut& removeKey);
    void fillRows();
    void addRow(QTableWidget& table);
    void removeRow(QTableWidget& table);
    void save();
    void sayFault(const QString& text, QTableWidget* table = nullptr, int row = 0, int column = 0);

    WishesToEdit edit_;
    Confirmation confirm_;
    bool written_ = false;

    // In tab order.
    QLabel intro{this};
    QLabel avoidLabel{this};
    QTableWidget avoidTable{this};
    QPushButton addAvoid{this};
    QPushButton removeAvoid{this};
    QLabel tablesLabel{this};
    QTableWidget tablesTable{this};
    QPushButton addTable{this};
    QPushButton removeTable{this};
    QLabel fault{this};
    QDialogButtonBox buttons{this};
    // Insert and Delete in a table add and remove its rows, as its buttons do.
    QShortcut addAvoidKey{QKeySequence(Qt::Key_Insert), &avoidTable};
    QShortcut removeAvoidKey{QKeySequence(QKeySequence::Delete), &avoidTable};
    QShortcut addTableKey{QKeySequence(Qt::Key_Insert), &tablesTable};
    QShortcut removeTableKey{QKeySequence(QKeySequence::Delete), &tablesTable};
};

} // namespace zestawak::round_window
