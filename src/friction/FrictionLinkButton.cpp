/*
 * Draws a flat button in a tint colour, made of a text title optionally followed by a chevron that
 * turns to show whether something it discloses is open. One optional<bool> holds three cases: none
 * means no chevron, false means collapsed, and true means expanded. The size hint, painting and
 * accessible state all read it. Hover, read from the press style base, fades in a rounded fill and
 * raises the ink's opacity. The chevron's rotation goes through setChevronTurn, which the
 * animation drives by its property name.
 */
#include "friction/FrictionLinkButton.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

#include "ui/Color.h"
#include "ui/Motion.h"
#include "ui/Symbol.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

// The button as a screen reader meets it: a button that presses, and, with
// a chevron, one that says whether what it discloses is shown.
class LinkButtonAccessible final : public QAccessibleWidget {
public:
    // The widget is exposed with the Button role, whatever the default would be.
    explicit LinkButtonAccessible(FrictionLinkButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {}

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        // When no accessible name is set, the visible title is used as the name.
        if (t == QAccessible::Name && own.isEmpty())
            return button()->text();
        return own;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        const std::optional<bool> &expanded = button()->trailingChevronExpanded();
        // With no chevron, all three flags are false. With false, only expandable and collapsed
        // are set. With true, only expandable and expanded are set.
        state.expandable = expanded.has_value();
        state.expanded = expanded.value_or(false);
        state.collapsed = expanded.has_value() && !*expanded;
        return state;
    }
    QStringList actionNames() const override
    {
        // Press is listed first, ahead of the base class's actions.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

    static QAccessibleInterface *factory(const QString &, QObject *object)
    {
        auto *button = qobject_cast<FrictionLinkButton *>(object);
        // Returning nullptr for any other object leaves it to the other factories.
        return button ? new LinkButtonAccessible(button) : nullptr;
    }

private:
    FrictionLinkButton *button() const { return static_cast<FrictionLinkButton *>(widget()); }
};

} // namespace

FrictionLinkButton::FrictionLinkButton(const QString &title, const ThemeColor &tint,
                                       std::optional<bool> trailingChevronExpanded, Action action,
                                       QWidget *parent)
    : FrictionPressStyle(title, std::move(action), Kind::plain, parent)
    , m_tint(tint)
    , m_expanded(trailingChevronExpanded)
    , m_chevronTurn(trailingChevronExpanded.value_or(false) ? 1.0 : 0.0)
{
    // A function-local static is initialised once per process, so the factory is installed once
    // however many buttons are built.
    static const bool readable = [] {
        QAccessible::installFactory(&LinkButtonAccessible::factory);
        return true;
    }();
    Q_UNUSED(readable);
    setFont(Typography::caption11());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FrictionLinkButton::setTrailingChevronExpanded(std::optional<bool> expanded)
{
    // An unchanged value sends no accessibility event and starts no animation.
    if (expanded == m_expanded)
        return;
    const bool hadChevron = m_expanded.has_value();
    m_expanded = expanded;
    QAccessible::State changed;
    // Expandable is reported changed only when the chevron appears or disappears. Expanded and
    // collapsed are always reported, since either may have flipped.
    changed.expandable = hadChevron != expanded.has_value();
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    const qreal target = expanded.value_or(false) ? 1.0 : 0.0;
    // Only a turn between two chevron states animates. A chevron that appears or disappears jumps
    // to its target, which is 0 when it is removed.
    if (hadChevron && expanded)
        Motion::animate(this, "chevronTurn", m_chevronTurn, target, Motion::snappySpring());
    else
        setChevronTurn(target);
    // The width hint grows or shrinks with the chevron.
    updateGeometry();
}

void FrictionLinkButton::setChevronTurn(qreal turn)
{
    m_chevronTurn = turn;
    update();
}

QSize FrictionLinkButton::sizeHint() const
{
    const QFontMetrics fm(font());
    int w = 2 * horizontalPadding + fm.horizontalAdvance(text());
    if (m_expanded)
        w += spacing + chevronSize;
    // The height is the taller of the text line and the chevron, plus padding above and below.
    return {w, 2 * verticalPadding + qMax(fm.height(), chevronSize)};
}

void FrictionLinkButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // hoverLook is clamped to 0..1 so that the fill opacity and the ink alpha stay in range.
    const qreal hover = qBound(0.0, hoverLook(), 1.0);
    const QRectF body = QRectF(rect());
    if (hover > 0) {
        QPainterPath shape;
        shape.addRoundedRect(body, cornerRadius, cornerRadius);
        p.fillPath(shape, m_tint.withOpacity(hoverFillOpacity * hover).resolve(this));
    }
    QColor ink = m_tint.resolve(this);
    // Alpha rises from restingOpacity at rest to full at full hover. For a resting value r, hover
    // 0.5 gives r + (1 − r) / 2.
    ink.setAlphaF(ink.alphaF() * (restingOpacity + (1.0 - restingOpacity) * hover));

    const QFontMetrics fm(font());
    const int titleWidth = fm.horizontalAdvance(text());
    const int contentWidth = titleWidth + (m_expanded ? spacing + chevronSize : 0);
    // Title and chevron are centred together as one block of contentWidth.
    const qreal left = (width() - contentWidth) / 2.0;
    p.setFont(font());
    p.setPen(ink);
    p.drawText(QRectF(left, 0, titleWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (m_expanded) {
        const QRectF box(left + titleWidth + spacing, (height() - chevronSize) / 2.0, chevronSize,
                         chevronSize);
        p.save();
        // The chevron rotates about its own centre. A turn of 1 gives 180 degrees, so the down
        // chevron points up when expanded.
        p.translate(box.center());
        p.rotate(180.0 * m_chevronTurn);
        p.translate(-box.center());
        Symbol::paint(p, box, QStringLiteral("chevron.down"), ink);
        p.restore();
    }
    // The focus ring is painted last, over the fill and the content.
    paintFocusRing(this, p, body, cornerRadius, Color::accent().resolve(this), 1.0);
}

} // namespace halvex
