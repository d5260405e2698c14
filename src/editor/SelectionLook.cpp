/*
 * Keeps a 0-to-1 selection value for the widget that owns it; the owner is also its QObject
 * parent. setSelected() runs Motion on the "value" property, and each step goes through
 * setValue(), which repaints the owner. The owner's painting passes that value to strokeOutline(),
 * which blends the divider colour towards ink and widens the stroke.
 */
#include "editor/SelectionLook.h"

#include <QPainter>
#include <QWidget>

#include "ui/Color.h"
#include "ui/KeyboardFocusRing.h"
#include "ui/Motion.h"

namespace halvex {

SelectionLook::SelectionLook(QWidget *owner, bool selected)
    : QObject(owner)
    , m_owner(owner)
    , m_selected(selected)
    , m_value(selected ? 1.0 : 0.0)
{}

void SelectionLook::setSelected(bool selected, bool animated)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    const qreal target = selected ? 1.0 : 0.0;
    // Without animation, the start and end values are both the target, so the value jumps straight
    // there.
    Motion::animate(this, "value", animated ? m_value : target, target,
                    animated ? Motion::snappySpring() : MotionPreset{});
}

void SelectionLook::setValue(qreal value)
{
    m_value = value;
    m_owner->update();
}

void SelectionLook::strokeOutline(QPainter &p, const QWidget *owner, qreal look, qreal cornerRadius)
{
    // A look of 0 draws a 1-pixel outline in the divider colour, 1 a 2-pixel ink outline, and 0.5
    // a 1.5-pixel outline in an even mix of the two.
    const qreal t = qBound(0.0, look, 1.0);
    const qreal width = 1.0 + t;
    p.setPen(
        QPen(Color::mix(Color::divider().resolve(owner), Color::ink().resolve(owner), t), width));
    p.setBrush(Qt::NoBrush);
    const qreal inset = width / 2;
    p.drawRoundedRect(QRectF(owner->rect()).adjusted(inset, inset, -inset, -inset), cornerRadius,
                      cornerRadius);
}

void SelectionLook::paintFocusRing(QPainter &p, const QWidget *owner, qreal cornerRadius)
{
    KeyboardFocusRing::paint(p, owner, QRectF(owner->rect()).adjusted(3, 3, -3, -3),
                             cornerRadius - 2);
}

} // namespace halvex
