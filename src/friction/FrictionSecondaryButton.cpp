/*
 * Draws the panel's outlined secondary button, whose title wraps onto as many lines as its width
 * needs. titleLines alone decides the wrapping. heightForWidth and paintEvent both call it with
 * the width they work with, so the measured height and the drawn lines agree. The size hints range
 * from the one-line width down to the widest word. A disabled button fades as a whole, hover adds
 * a faint ink fill, and the base class's press scale shrinks everything.
 */
#include "friction/FrictionSecondaryButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "ui/Color.h"
#include "ui/Typography.h"

namespace halvex {

FrictionSecondaryButton::FrictionSecondaryButton(const QString &title, Action action,
                                                 QWidget *parent)
    : FrictionPressStyle(title, std::move(action), Kind::pressStyle, parent)
{
    setFont(Typography::body13Medium());
    // Its height follows its width, where the title wraps.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

QSize FrictionSecondaryButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // The preferred size is the title on one line with full padding.
    return {2 * horizontalPadding + fm.horizontalAdvance(text()),
            2 * verticalPadding + fm.height()};
}

QSize FrictionSecondaryButton::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    // The least width fits the widest word with full padding, capped at the tight one-line width.
    // For a one-word title of 80 with padding 16 and tight padding 8, this is min(96, 112) = 96.
    int widest = 0;
    for (const QString &word : text().split(u' ', Qt::SkipEmptyParts))
        widest = qMax(widest, fm.horizontalAdvance(word));
    return {qMin(oneLineWidth(), 2 * horizontalPadding + widest), sizeHint().height()};
}

int FrictionSecondaryButton::oneLineWidth() const
{
    // Tight padding: titleLines keeps the title on one line down to this width, below the
    // preferred width.
    return 2 * tightHorizontalPadding + QFontMetrics(font()).horizontalAdvance(text());
}

int FrictionSecondaryButton::heightForWidth(int width) const
{
    const QFontMetrics fm(font());
    // At least one line even for an empty title, so the height never drops below one line.
    const auto lines = qMax<qsizetype>(1, titleLines(width).size());
    return 2 * verticalPadding + fm.height() + int(lines - 1) * fm.lineSpacing();
}

QStringList FrictionSecondaryButton::titleLines(int width) const
{
    // Down to oneLineWidth the title stays whole, even where full padding would not fit around it.
    if (width >= oneLineWidth())
        return {text()};
    // A word too long for the room breaks where it must: a title is never cut.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text(), font());
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Lines are measured inside full padding. qMax keeps the line width at least 1 when the
        // button is narrower than its padding.
        line.setLineWidth(qMax(1, width - 2 * horizontalPadding));
        // Spaces left at a wrap are trimmed, so they do not shift the centred line.
        lines << text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

void FrictionSecondaryButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    applyPressScale(p);
    const qreal enabled = qBound(0.0, enabledLook(), 1.0);
    // Opacity runs from disabledOpacity to 1 as the enabled look goes from 0 to 1. With
    // disabledOpacity 0.4, halfway gives 0.4 + 0.6·0.5 = 0.7.
    p.setOpacity(disabledOpacity + (1.0 - disabledOpacity) * enabled);

    const QRectF body = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(body, cornerRadius, cornerRadius);
    const qreal hover = qBound(0.0, hoverLook(), 1.0);
    if (hover > 0)
        p.fillPath(shape, Color::ink().withOpacity(hoverFillOpacity * hover).resolve(this));
    // Stroked inside the edge: the line lies wholly within the shape.
    p.setPen(QPen(Color::divider().resolve(this), 1.0));
    p.setBrush(Qt::NoBrush);
    // Inset by half the 1-point pen, with the radius reduced by the same amount, so the stroke
    // follows the outer curve.
    p.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5, cornerRadius - 0.5);

    p.setFont(font());
    p.setPen(Color::ink().resolve(this));
    const QFontMetrics fm(font());
    const QStringList lines = titleLines(width());
    // The block is one line's height plus a line spacing for each further line, centred vertically
    // in the body.
    const int block = fm.height() + int(lines.size() - 1) * fm.lineSpacing();
    qreal top = (body.height() - block) / 2.0;
    for (const QString &line : lines) {
        p.drawText(QRectF(0, top, body.width(), fm.height()), Qt::AlignCenter, line);
        top += fm.lineSpacing();
    }
    // Inset 1 rather than the default 2, in the accent colour, since the button has no solid fill.
    paintFocusRing(this, p, body, cornerRadius, Color::accent().resolve(this), 1.0);
}

} // namespace halvex
