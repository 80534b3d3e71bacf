#pragma once

#include <QProxyStyle>

namespace zestawak::window {

// The application's style, with the focus frame also on a closed drop-down list: Fusion marks
// the focused button but draws nothing on a combo box that is not editable, so Tab would move
// the focus there unseen. Drawn whenever the list has the focus, as Fusion draws its buttons'
// focus. Styles that draw their own frame (the Windows ones) are left alone.
class FocusFrameStyle final : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

} // namespace zestawak::window
