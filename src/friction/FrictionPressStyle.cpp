/*
 * Gives the friction panel's buttons their shared behaviour. A click runs the stored action only
 * while the button is enabled. Hover and enabled states are kept as looks from 0 to 1 that Motion
 * eases, and press-style kinds shrink toward pressedScale while held. Every look setter stores the
 * value, calls looksChanged so a subclass can update derived state, then asks for a repaint.
 * Subclasses call applyPressScale before drawing and paintFocusRing last.
 */
#include "friction/FrictionPressStyle.h"

#include <QEvent>
#include <QPainter>

#include "ui/Environment.h"
#include "ui/KeyboardFocusRing.h"
#include "ui/Motion.h"
#include "ui/PointingHandCursor.h"

namespace halvex {

FrictionPressStyle::FrictionPressStyle(const QString &title, Action action, Kind kind,
                                       QWidget *parent)
    : QAbstractButton(parent)
    , m_action(std::move(action))
    , m_kind(kind)
{
    setText(title);
    // Tab focus only: a mouse click leaves the focus where it was, so the button gains focus just
    // from keyboard navigation.
    setFocusPolicy(Qt::TabFocus);
    KeyboardFocusRing::track(this);
    setAttribute(Qt::WA_Hover);
    HoverPointingHandCursor::apply(this);
    // Checks isEnabled and a non-empty action again, since calling an empty std::function throws
    // bad_function_call.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (isEnabled() && m_action)
            m_action();
    });
    // Only press-style kinds connect press and release, so plain kinds never start the press
    // animation.
    if (m_kind == Kind::pressStyle) {
        connect(this, &QAbstractButton::pressed, this, [this] {
            // Starts from the current scale rather than 1, so a press during the release easing
            // carries on from where it is.
            Motion::animate(this, "pressScale", m_pressScale, pressedScale, Motion::snappySpring());
        });
        connect(this, &QAbstractButton::released, this, [this] {
            Motion::animate(this, "pressScale", m_pressScale, 1.0, Motion::snappySpring());
        });
    }
}

void FrictionPressStyle::setHoverLook(qreal look)
{
    m_hoverLook = look;
    // looksChanged runs before update, so a subclass can adjust what it draws, or its effect,
    // before the repaint it asks for.
    looksChanged();
    update();
}

void FrictionPressStyle::setEnabledLook(qreal look)
{
    m_enabledLook = look;
    looksChanged();
    update();
}

void FrictionPressStyle::setPressScale(qreal scale)
{
    m_pressScale = scale;
    looksChanged();
    update();
}

void FrictionPressStyle::applyPressScale(QPainter &painter) const
{
    // At rest the painter is left untouched, and the fuzzy compare treats a value a hair from 1 as
    // rest.
    if (qFuzzyCompare(m_pressScale, 1.0))
        return;
    // Translate, scale, translate back shrinks the drawing about the centre. On a 200-wide button
    // at 0.97, x=0 maps to 100 + (0−100)·0.97 = 3, leaving 3 points clear at each side.
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(m_pressScale, m_pressScale);
    painter.translate(-centre);
}

void FrictionPressStyle::paintFocusRing(const QWidget *button, QPainter &painter,
                                        const QRectF &body, qreal radius, const QColor &colour,
                                        qreal inset)
{
    // The ring is inset on all sides, and its radius shrinks by half the inset, floored at 0. With
    // radius 8 and inset 2, the ring gets radius 7.
    KeyboardFocusRing::paint(painter, button, body.adjusted(inset, inset, -inset, -inset),
                             qMax(0.0, radius - inset / 2), colour);
}

void FrictionPressStyle::setHovering(bool hovering)
{
    // Enter and HoverEnter both arrive for one entry, so this guard keeps the second call from
    // restarting the easing.
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    Motion::animate(this, "hoverLook", m_hoverLook, hovering ? 1.0 : 0.0, Motion::snappySpring());
}

bool FrictionPressStyle::event(QEvent *event)
{
    switch (event->type()) {
    // Both ends are the target and the preset is empty, so here the look jumps even when
    // m_animatesEnabledLook is set.
    case QEvent::Polish:
        // Built inside a disabled row, a button starts with the disabled look.
        Motion::animate(this, "enabledLook", isEnabled() ? 1.0 : 0.0, isEnabled() ? 1.0 : 0.0,
                        MotionPreset{});
        break;
    case QEvent::Enter:
    case QEvent::HoverEnter:
        setHovering(true);
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        setHovering(false);
        break;
    default:
        // Other events that Environment::isChange accepts may change sizes or colours, so the
        // geometry is recomputed and the button repainted.
        if (Environment::isChange(event)) {
            updateGeometry();
            update();
        }
        break;
    }
    // Every event still reaches QAbstractButton, which turns press and release into clicked.
    return QAbstractButton::event(event);
}

void FrictionPressStyle::changeEvent(QEvent *event)
{
    // Sent also when an ancestor's enabled state changes, since isEnabled reflects ancestors.
    if (event->type() == QEvent::EnabledChange) {
        const qreal target = isEnabled() ? 1.0 : 0.0;
        // Without the flag the look jumps: start and end are the same target.
        if (m_animatesEnabledLook)
            Motion::animate(this, "enabledLook", m_enabledLook, target, Motion::snappySpring());
        else
            Motion::animate(this, "enabledLook", target, target, MotionPreset{});
    }
    QAbstractButton::changeEvent(event);
}

} // namespace halvex
