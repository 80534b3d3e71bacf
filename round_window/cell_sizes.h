#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QStyledItemDelegate>

class QStyle;

namespace zestawak::round_window {

// The round's tables size their columns to their contents, and a cell of theirs is text alone
// (no font, icon, check box or size of its own): its size is its text laid out in the table's
// font. A name stands in every system's table and a score in hundreds of rows, so each text is
// laid out once and its size remembered, until the font or the style changes.
class CellSizes final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    mutable QHash<QString, QSize> sizes_;
    mutable QFont font_;
    mutable const QStyle* style_ = nullptr;
};

} // namespace zestawak::round_window
