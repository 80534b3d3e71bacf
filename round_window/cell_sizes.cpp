/*
 * Answers size requests from a cache keyed by the cell's text, and empties it when the font or
 * style differs from the previous call's.
 */
#include "cell_sizes.h"

#include <QApplication>
#include <QWidget>

namespace zestawak::round_window {

QSize CellSizes::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Without a widget the application's style counts, as in QStyledItemDelegate itself.
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    if (option.font != font_ || style != style_) {
        sizes_.clear();
        font_ = option.font;
        style_ = style;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (const auto known = sizes_.constFind(text); known != sizes_.constEnd()) {
        return *known;
    }
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    sizes_.insert(text, size);
    return size;
}

} // namespace zestawak::round_window
