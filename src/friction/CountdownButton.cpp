/*
 * Draws the firm countdown's wide button. While counting it shows a track with an eased fill and a
 * disabled label; when ready it shows an accent fill with a shadow. setState takes new numbers
 * from outside and animates two properties, shownProgress toward the computed fill and readyLook
 * toward 0 or 1. paintEvent and the shadow colour read only these values. The button is enabled
 * only when ready, and the accessible name follows the visible label.
 */
#include "friction/CountdownButton.h"

#include <cmath>

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

#include "friction/FrictionPressStyle.h"
#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/KeyboardFocusRing.h"
#include "ui/Motion.h"
#include "ui/PointingHandCursor.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

const MotionPreset &progressEase()
{
    // The preset is built once and shared by every button.
    static const MotionPreset preset = [] {
        MotionPreset p;
        p.curve = QEasingCurve(QEasingCurve::BezierSpline);
        // An ease-in-out curve, so each second's step starts and ends slowly.
        p.curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
        p.durationMs = CountdownButton::progressEaseMs;
        return p;
    }();
    return preset;
}

} // namespace

CountdownButton::CountdownButton(int secondsRemaining, int total, bool isActive,
                                 std::function<void()> onTap, QWidget *parent)
    : QAbstractButton(parent)
    , m_secondsRemaining(secondsRemaining)
    , m_total(total)
    , m_isActive(isActive)
    , m_onTap(std::move(onTap))
    , m_shownProgress(progress(secondsRemaining, total, isActive))
    , m_readyLook(isReady() ? 1.0 : 0.0)
    , m_shadow(new QGraphicsDropShadowEffect(this))
{
    setFont(Typography::body13Medium());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    KeyboardFocusRing::track(this);
    m_shadow->setBlurRadius(12);
    m_shadow->setOffset(0, 6);
    setGraphicsEffect(m_shadow);
    HoverPointingHandCursor::apply(this);
    // Disabled while counting, so Qt ignores presses and keyboard focus skips the button.
    setEnabled(isReady());
    updateShadow();
    updateAccessibleName();
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The tap is checked again here, and a missing callback is simply ignored.
        if (isEnabled() && isReady() && m_onTap)
            m_onTap();
    });
}

qreal CountdownButton::progress(int secondsRemaining, int total, bool isActive)
{
    if (!isActive || total < 1)
        return 1.0;
    // Example: total 10 with 4 remaining gives 0.6. A remaining count above total goes negative
    // and is clamped to 0.
    return qBound(0.0, double(total - secondsRemaining) / double(total), 1.0);
}

void CountdownButton::setState(int secondsRemaining, int total, bool isActive)
{
    // Readiness is read before the fields change, so a flip can be detected.
    const bool wasReady = isReady();
    m_secondsRemaining = secondsRemaining;
    m_total = total;
    m_isActive = isActive;
    const qreal target = progress(secondsRemaining, total, isActive);
    // The animation starts from the value drawn now, so a new second begins where the last one
    // visually stands.
    if (!qFuzzyCompare(target, m_shownProgress))
        Motion::animate(this, "shownProgress", m_shownProgress, target, progressEase());
    // The ready look springs only when readiness actually flips, not on every tick.
    if (wasReady != isReady())
        Motion::animate(this, "readyLook", m_readyLook, isReady() ? 1.0 : 0.0,
                        Motion::snappySpring());
    setEnabled(isReady());
    updateAccessibleName();
    update();
}

QString CountdownButton::label() const
{
    if (isCounting())
        //% "Open anyway in %1\u00a0s"
        return qtTrId("friction.button.openAnywayCountdown").arg(m_secondsRemaining);
    //% "Open anyway"
    return qtTrId("friction.button.openAnyway");
}

void CountdownButton::updateAccessibleName()
{
    // The name is all a screen reader has of the wait; each change is sent
    // to it as a name change.
    const QString name = label();
    if (accessibleName() != name)
        setAccessibleName(name);
}

void CountdownButton::setShownProgress(qreal progress)
{
    m_shownProgress = progress;
    update();
}

void CountdownButton::setReadyLook(qreal look)
{
    m_readyLook = look;
    updateShadow();
    update();
}

void CountdownButton::updateShadow()
{
    QColor colour = Color::accent().resolve(this);
    // The accent's alpha is scaled by shadowOpacity and the ready look. Example: an opaque accent
    // at readyLook 0.5 gives alpha 0.14, and while counting the shadow is invisible.
    colour.setAlphaF(colour.alphaF() * shadowOpacity * qBound(0.0, m_readyLook, 1.0));
    m_shadow->setColor(colour);
}

QSize CountdownButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // Wide enough for the longer of the two labels, so the width holds still.
    const QString counting = qtTrId("friction.button.openAnywayCountdown").arg(m_total);
    const int text = qMax(fm.horizontalAdvance(counting),
                          fm.horizontalAdvance(qtTrId("friction.button.openAnyway")));
    return {2 * horizontalPadding + text, 2 * verticalPadding + fm.height()};
}

QSize CountdownButton::minimumSizeHint() const
{
    // The width may shrink down to the padding alone, while the height stays that of the preferred
    // size.
    return {2 * horizontalPadding, sizeHint().height()};
}

bool CountdownButton::event(QEvent *event)
{
    // The shadow colour is resolved and cached, so it has to be rebuilt when the environment
    // changes.
    if (Environment::isChange(event)) {
        updateShadow();
        update();
    } else if (event->type() == QEvent::LanguageChange) {
        updateAccessibleName();
        // A new language can change the label widths, so the size hint is recomputed.
        updateGeometry();
        update();
    }
    return QAbstractButton::event(event);
}

void CountdownButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(body, cornerRadius, cornerRadius);
    // Clipping to the rounded shape keeps the fill and both layers inside the corners.
    p.setClipPath(shape);

    const qreal ready = qBound(0.0, m_readyLook, 1.0);
    // Counting: the track with its fill and border, fading out as the
    // accent fill of the ready button fades in.
    if (ready < 1.0) {
        p.save();
        p.setOpacity(1.0 - ready);
        p.fillPath(shape, Color::ink().withOpacity(trackOpacity).resolve(this));
        // The fill's width follows the eased value, not the target, so it glides between seconds.
        const qreal fillWidth = qMax(0.0, body.width() * qBound(0.0, m_shownProgress, 1.0));
        if (fillWidth > 0) {
            QPainterPath fill;
            fill.addRoundedRect(QRectF(0, 0, fillWidth, body.height()), cornerRadius, cornerRadius);
            p.fillPath(fill, Color::accent().withOpacity(fillOpacity).resolve(this));
        }
        p.setPen(QPen(Color::divider().resolve(this), 1.0));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the 1-pixel border fully inside the clip.
        p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5,
                          cornerRadius - 0.5);
        p.restore();
    }
    if (ready > 0.0) {
        p.save();
        p.setOpacity(ready);
        p.fillPath(shape, Color::accent().resolve(this));
        p.restore();
    }

    // The text switches to on-accent as soon as counting stops, while the fill is still fading in.
    const QColor ink = isCounting() ? Color::ink().resolve(this) : Color::onAccent().resolve(this);
    p.setFont(font());
    p.setPen(ink);
    p.drawText(body, Qt::AlignCenter, label());
    // Only the ready button takes the focus; it is accent-filled then.
    FrictionPressStyle::paintFocusRing(this, p, body, cornerRadius,
                                       Color::onAccent().resolve(this));
}

} // namespace halvex
