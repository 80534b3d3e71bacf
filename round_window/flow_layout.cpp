/*
 * Breaks a row of items into lines and tells how high the result is. Measuring and placing share
 * one routine, arrange: heightForWidth runs it without moving anything and setGeometry runs it for
 * real, so both follow the same line breaks. Three parallel lists hold the items and their two
 * flags, and whatever adds or removes an item must change all three at the same index.
 */
#include "flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace zestawak::round_window {

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) {
        delete item; // a layout owns its items, as Qt's own do
    }
}

void FlowLayout::addWidget(QWidget* widget, bool stretches, bool keptWithNext) {
    // The base class calls addItem, which appends the item with both flags false, so the last
    // entries belong to this widget.
    QLayout::addWidget(widget);
    stretches_.back() = stretches;
    keptWithNext_.back() = keptWithNext;
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    stretches_.append(false);
    keptWithNext_.append(false);
}

int FlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) {
        return nullptr;
    }
    stretches_.removeAt(index);
    keptWithNext_.removeAt(index);
    return items_.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

bool FlowLayout::hasHeightForWidth() const {
    return true;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    // Any item may end up alone on a line, so the widest and the tallest single item set the
    // minimum.
    for (const QLayoutItem* item : items_) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
    int width = 0;
    for (const QLayoutItem* item : items_) {
        width += item->sizeHint().width() + gap(QStyle::PM_LayoutHorizontalSpacing);
    }
    return {width, heightForWidth(width)};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::gap(QStyle::PixelMetric metric) const {
    if (spacing() >= 0) {
        return spacing();
    }
    const QWidget* parent = parentWidget();
    const int spacing =
        parent != nullptr ? parent->style()->pixelMetric(metric, nullptr, parent) : -1;
    // A style may answer -1 when it has no uniform spacing; 6 pixels serve then and when there is
    // no parent.
    return spacing >= 0 ? spacing : 6;
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int across = gap(QStyle::PM_LayoutHorizontalSpacing);
    const int down = gap(QStyle::PM_LayoutVerticalSpacing);
    // Items that stay on one line together (a label and its field); hidden widgets take no room.
    QList<QList<qsizetype>> groups;
    bool glued = false;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        if (items_[i]->isEmpty()) {
            continue;
        }
        if (!glued || groups.isEmpty()) {
            groups.append(QList<qsizetype>());
        }
        groups.back().append(i);
        // The tie acts on the next visible item: with A tied to B and C free, the groups are {A,
        // B} and {C}.
        glued = keptWithNext_[i];
    }
    const auto widthOf = [&](const QList<qsizetype>& group) {
        // Starting one gap below zero leaves gaps only between items: widths 40 and 60 with a gap
        // of 6 give -6 + 46 + 66 = 106.
        int width = -across;
        for (const qsizetype i : group) {
            width += across + items_[i]->sizeHint().width();
        }
        return width;
    };
    int top = area.y();
    qsizetype first = 0;
    while (first < groups.size()) {
        // One line: as many groups as fit (at least one); the stretching items share the rest.
        QList<qsizetype> line = groups[first];
        int used = widthOf(groups[first]);
        qsizetype end = first + 1;
        // In an area 200 wide with a gap of 6, groups of 106 and 80 need 192 and share a line; a
        // third of 30 would need 228 and moves down.
        while (end < groups.size() && used + across + widthOf(groups[end]) <= area.width()) {
            used += across + widthOf(groups[end]);
            line += groups[end];
            ++end;
        }
        int height = 0;
        int stretching = 0;
        for (const qsizetype i : line) {
            height = std::max(height, items_[i]->sizeHint().height());
            stretching += stretches_[i] ? 1 : 0;
        }
        // With 200 wide, 150 used and two stretching items, each gains 25. An overfull line gives
        // 0, so stretching never shrinks an item.
        const int spare = stretching == 0 ? 0 : std::max(0, area.width() - used) / stretching;
        int left = area.x();
        for (const qsizetype i : line) {
            // QRect::right() is the last pixel inside, hence the + 1. An item wider than the room
            // left is cut at the area's edge.
            const int width = std::min(items_[i]->sizeHint().width() + (stretches_[i] ? spare : 0),
                                       area.right() + 1 - left);
            if (apply) {
                items_[i]->setGeometry(QRect(left, top, std::max(width, 0), height));
            }
            left += width + across;
        }
        top += height + down;
        first = end;
    }
    // The gap added after the last line is taken off again: lines of 20 and 24 with a gap of 6
    // advance top by 56 and use 50.
    const int used = groups.isEmpty() ? 0 : top - down - area.y();
    return used + contentsMargins().top() + contentsMargins().bottom();
}

} // namespace zestawak::round_window
