/*
 * A compact drop-down button that shows the text of its current value and, when clicked, pops up a
 * QMenu listing every choice. Choices are value/text pairs kept in insertion order. The current
 * value is stored as a value string, and its text is looked up again on each paint. Picking a menu
 * entry sets the current value and then emits picked; setting the value from code emits nothing.
 */
#include "settings/MenuPicker.h"

#include <QActionGroup>
#include <QMenu>
#include <QPainter>

#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/KeyboardFocusRing.h"
#include "ui/PointingHandCursor.h"
#include "ui/Symbol.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

constexpr int sidePadding = 10;
constexpr int chevronSize = 10;
constexpr int chevronSpacing = 8;

} // namespace

MenuPicker::MenuPicker(QWidget *parent)
    : QAbstractButton(parent)
{
    setFont(Typography::body13());
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    HoverPointingHandCursor::apply(this);
    KeyboardFocusRing::track(this);
    connect(this, &QAbstractButton::clicked, this, &MenuPicker::openMenu);
}

void MenuPicker::addChoice(const QString &value, const QString &text)
{
    // Duplicates are not checked; updateGeometry lets layouts ask for the width again, since
    // sizeHint depends on the widest text.
    m_choices.append({value, text});
    updateGeometry();
    update();
}

void MenuPicker::setChoiceText(const QString &value, const QString &text)
{
    // Every choice carrying that value takes the new text.
    for (Choice &choice : m_choices) {
        if (choice.value == value)
            choice.text = text;
    }
    updateGeometry();
    update();
}

QStringList MenuPicker::values() const
{
    QStringList values;
    for (const Choice &choice : m_choices)
        values << choice.value;
    return values;
}

void MenuPicker::setCurrentValue(const QString &value)
{
    // A value that is not among the choices is still stored; currentText then returns an empty
    // string and the button shows no text.
    if (value == m_current)
        return;
    m_current = value;
    // The accessible description carries the text shown for the value.
    setAccessibleDescription(currentText());
    update();
}

QString MenuPicker::currentText() const
{
    for (const Choice &choice : m_choices) {
        if (choice.value == m_current)
            return choice.text;
    }
    return {};
}

void MenuPicker::openMenu()
{
    // While m_menu still holds a menu, a further click opens no second one.
    if (m_menu)
        return;
    auto *menu = new QMenu(this);
    // The menu deletes itself once closed, and the action group and actions it parents go with it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // QActionGroup is exclusive by default, so checking one entry unchecks the others.
    auto *group = new QActionGroup(menu);
    for (const Choice &choice : std::as_const(m_choices)) {
        QAction *action = menu->addAction(choice.text);
        action->setCheckable(true);
        action->setChecked(choice.value == m_current);
        action->setData(choice.value);
        group->addAction(action);
        // Each action's lambda holds its own copy of the value, taken at the moment the menu is
        // built.
        connect(action, &QAction::triggered, this, [this, value = choice.value] {
            setCurrentValue(value);
            emit picked(value);
        });
    }
    m_menu = menu;
    // popup does not block; the menu opens height + 2 pixels below the button's top-left corner.
    menu->popup(mapToGlobal(QPoint(0, height + 2)));
}

QSize MenuPicker::sizeHint() const
{
    const QFontMetrics fm(font());
    int widest = 0;
    // The width fits the widest choice, not only the current one, so the button keeps one size as
    // the value changes. Widest 80 gives 10 + 80 + 2 + 8 + 10 + 10 = 120.
    for (const Choice &choice : m_choices)
        widest = qMax(widest, fm.horizontalAdvance(choice.text));
    // A pixel either side of the widest text: painting measures in fractions
    // and would otherwise elide it.
    return {sidePadding + widest + 2 + chevronSpacing + chevronSize + sidePadding, height};
}

void MenuPicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on whole pixels so it draws sharp.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Color::divider().resolve(this), 1.0));
    p.setBrush(Color::surface().resolve(this));
    p.drawRoundedRect(shape, cornerRadius, cornerRadius);
    // Hover lays a 0.05 ink wash over the surface, and pressing lays a stronger 0.1 one.
    if (m_hovering || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(Color::ink().withOpacity(isDown() ? 0.1 : 0.05).resolve(this));
        p.drawRoundedRect(shape, cornerRadius, cornerRadius);
    }

    const QRect content = rect().adjusted(sidePadding, 0, -sidePadding, 0);
    // QRect's right() is left + width - 1, so the + 1 makes the chevron end exactly at the
    // content's right edge.
    const QRect chevron(content.right() - chevronSize + 1, (height - chevronSize) / 2, chevronSize,
                        chevronSize);
    p.setFont(font());
    p.setPen(Color::ink().resolve(this));
    const QRect text = content.adjusted(0, 0, -(chevronSize + chevronSpacing), 0);
    // The text is elided in the room left of the chevron and its gap.
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(currentText(), Qt::ElideRight, text.width()));
    Symbol::paint(p, chevron, QStringLiteral("chevron.down"), Color::inkMuted().resolve(this));

    KeyboardFocusRing::paint(p, this, QRectF(rect()).adjusted(1, 1, -1, -1), cornerRadius);
}

void MenuPicker::enterEvent(QEnterEvent *event)
{
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MenuPicker::leaveEvent(QEvent *event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

bool MenuPicker::event(QEvent *event)
{
    if (Environment::isChange(event))
        update();
    return QAbstractButton::event(event);
}

} // namespace halvex
