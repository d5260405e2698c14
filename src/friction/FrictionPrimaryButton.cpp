/*
 * Draws the panel's main accent button: a rounded fill, a white glow that grows with hover, an
 * icon and title centred as one block, and a drop shadow tinted with the accent. The shadow is a
 * graphics effect parented to the button. looksChanged recomputes the shadow's colour and blur
 * from the hover and enabled looks whenever either changes, at construction and on environment
 * changes. Painting applies the press scale first, so the fill, the content and the focus ring
 * shrink together.
 */
#include "friction/FrictionPrimaryButton.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/PrimaryButton.h"
#include "ui/Symbol.h"
#include "ui/Typography.h"

namespace halvex {

FrictionPrimaryButton::FrictionPrimaryButton(const QString &title, const QString &systemImage,
                                             Action action, QWidget *parent)
    : FrictionPressStyle(title, std::move(action), Kind::pressStyle, parent)
    , m_systemImage(systemImage)
    , m_shadow(new QGraphicsDropShadowEffect(this))
{
    setFont(Typography::body13Medium());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Enabling and disabling ease the fill, title and shadow instead of jumping.
    setAnimatesEnabledLook(true);
    m_shadow->setOffset(0, shadowOffsetY);
    setGraphicsEffect(m_shadow);
    // Sets the shadow's first colour and blur, since no look setter has run yet.
    looksChanged();
}

qreal FrictionPrimaryButton::currentShadowOpacity() const
{
    // Both looks are clamped to 0..1, so the interpolations below never extrapolate.
    const qreal hover = qBound(0.0, hoverLook(), 1.0);
    const qreal enabled = qBound(0.0, enabledLook(), 1.0);
    // Interpolates from the rest opacity to the hovered one, then scales by the enabled look, so a
    // disabled button casts no shadow. With rest 0.2, hovered 0.4, hover 0.5 and enabled 1, this
    // gives 0.3.
    return enabled * (shadowOpacity + (hoveredShadowOpacity - shadowOpacity) * hover);
}

qreal FrictionPrimaryButton::currentShadowRadius() const
{
    // The radius follows the pointer whether or not the button is enabled.
    return shadowRadius + (hoveredShadowRadius - shadowRadius) * qBound(0.0, hoverLook(), 1.0);
}

void FrictionPrimaryButton::looksChanged()
{
    QColor colour = Color::accent().resolve(this);
    // Multiplies the alpha rather than replacing it, so the accent's own transparency is kept.
    colour.setAlphaF(colour.alphaF() * currentShadowOpacity());
    m_shadow->setColor(colour);
    m_shadow->setBlurRadius(currentShadowRadius());
}

bool FrictionPrimaryButton::event(QEvent *event)
{
    // The shadow holds a resolved colour, so an environment change that alters the accent must
    // recompute it.
    if (Environment::isChange(event))
        looksChanged();
    return FrictionPressStyle::event(event);
}

QSize FrictionPrimaryButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // Wide enough for the padding, icon, gap and the whole title on one line.
    const int w = 2 * horizontalPadding + symbolSize + spacing + fm.horizontalAdvance(text());
    return {w, 2 * verticalPadding + qMax(fm.height(), symbolSize)};
}

QSize FrictionPrimaryButton::minimumSizeHint() const
{
    // The least width leaves no room for the title; paintEvent elides it to fit.
    return {2 * horizontalPadding + symbolSize, sizeHint().height()};
}

void FrictionPrimaryButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Applied before any drawing, so everything below shrinks about the centre while pressed.
    applyPressScale(p);
    const QRectF body = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(body, cornerRadius, cornerRadius);

    const qreal enabled = qBound(0.0, enabledLook(), 1.0);
    p.fillPath(shape, PrimaryButtonStyle::fill(this, enabled));
    // The glow is zero at rest or when disabled, and then the second fill is skipped.
    const qreal glow = hoverOverlayOpacity * qBound(0.0, hoverLook(), 1.0) * enabled;
    if (glow > 0)
        p.fillPath(shape, QColor::fromRgbF(1, 1, 1, glow));

    const QFontMetrics fm(font());
    // Room for the title after the padding, icon and gap. It can be negative on a narrow button,
    // hence qMax before eliding.
    const int room = width() - 2 * horizontalPadding - symbolSize - spacing;
    const QString title = fm.horizontalAdvance(text()) <= room
                              ? text()
                              : fm.elidedText(text(), Qt::ElideRight, qMax(0, room));
    const int contentWidth = symbolSize + spacing + fm.horizontalAdvance(title);
    // Icon and title are centred together using the elided width. With width 300 and content 120,
    // left is 90.
    const qreal left = (width() - contentWidth) / 2.0;
    const QColor ink = PrimaryButtonStyle::title(this, enabled);
    Symbol::paint(p, QRectF(left, (height() - symbolSize) / 2.0, symbolSize, symbolSize),
                  m_systemImage, ink);
    p.setFont(font());
    p.setPen(ink);
    p.drawText(QRectF(left + symbolSize + spacing, 0, width(), height()),
               Qt::AlignVCenter | Qt::AlignLeft, title);
    // Drawn last, in the on-accent colour, so the ring shows over the accent fill.
    paintFocusRing(this, p, body, cornerRadius, Color::onAccent().resolve(this));
}

} // namespace halvex
