/*
 * A button drawn as a symbol centred in a fixed-size widget, in its colour or, while hovered with
 * a hover colour set, in that one. Pressed, it draws at 0.6 opacity. Its focus ring comes from
 * KeyboardFocusRing, tracked from construction, so only keyboard focus shows it. Enter, leave,
 * hover-colour and environment changes each repaint.
 */
#include "ui/SymbolButton.h"

#include <QPainter>

#include "ui/KeyboardFocusRing.h"
#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/PointingHandCursor.h"
#include "ui/Symbol.h"

namespace halvex {

SymbolButton::SymbolButton(const QString &symbol, int symbolSize, int frame,
                           const ThemeColor &color, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_symbolSize(symbolSize)
    , m_frame(frame)
    , m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    HoverPointingHandCursor::apply(this);
    KeyboardFocusRing::track(this);
}

void SymbolButton::setHoverColor(const std::optional<ThemeColor> &color)
{
    m_hoverColor = color;
    update();
}

const ThemeColor &SymbolButton::currentColor() const
{
    // Without a hover colour, hovering changes nothing.
    return m_hovering && m_hoverColor ? *m_hoverColor : m_color;
}

void SymbolButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred in the widget: e.g. a width of 32 and a symbol of 16 put the box from x 8 to 24.
    const QRectF box((width() - m_symbolSize) / 2.0, (height() - m_symbolSize) / 2.0, m_symbolSize,
                     m_symbolSize);
    p.setOpacity(isDown() ? 0.6 : 1.0);
    Symbol::paint(p, box, m_symbol, currentColor().resolve(this));
    // Drawn over the symbol, inset by 1 with radius 4, and only while keyboard focus holds.
    KeyboardFocusRing::paint(p, this, QRectF(rect()).adjusted(1, 1, -1, -1), 4);
}

void SymbolButton::enterEvent(QEnterEvent *event)
{
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SymbolButton::leaveEvent(QEvent *event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

bool SymbolButton::event(QEvent *event)
{
    if (Environment::isChange(event))
        update();
    return QAbstractButton::event(event);
}

} // namespace halvex
