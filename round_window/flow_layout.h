#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

namespace zestawak::round_window {

// Lays its widgets out left to right and starts a new line when the next one does not fit, so a
// row of controls wraps at a large display scale instead of widening the window or cutting a
// caption. A widget keeps its size hint; one given a stretch in addWidget takes the line's
// width left over. The gaps are setSpacing()'s, or the style's when none is set.
class FlowLayout final : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;
    FlowLayout(const FlowLayout&) = delete;
    FlowLayout& operator=(const FlowLayout&) = delete;

    // `stretches`: the widget grows into what is left of its line. `keptWithNext`: it starts a
    // new line only together with the widget after it (a label and its field).
    void addWidget(QWidget* widget, bool stretches = false, bool keptWithNext = false);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (only measures when `apply` is false); the height used.
    int arrange(const QRect& rect, bool apply) const;
    int gap(QStyle::PixelMetric metric) const;

    QList<QLayoutItem*> items_;
    QList<bool> stretches_;
    QList<bool> keptWithNext_;
};

} // namespace zestawak::round_window
