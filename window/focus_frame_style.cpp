/*
 * Lets the base style paint first, then lays a focus rectangle over a focused, non-editable combo
 * box when that style is Fusion.
 */
#include "focus_frame_style.h"

#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>

namespace zestawak::window {

void FocusFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const auto* comboBox = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    // The null test comes before option is read, since the cast yields null for a null option too.
    if (control != CC_ComboBox || comboBox == nullptr || comboBox->editable ||
        !(option->state & State_HasFocus) ||
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        return;
    }
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(*option);
    // Drawn whenever the list has the focus, as Fusion draws its buttons' focus.
    focus.state |= State_KeyboardFocusChange;
    // One pixel in on each side: a list of 225 x 21 gets a frame of 223 x 19.
    focus.rect = option->rect.adjusted(1, 1, -1, -1);
    focus.backgroundColor = option->palette.button().color();
    baseStyle()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
}

} // namespace zestawak::window
