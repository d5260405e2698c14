/*
 * Builds the settings window's left column: one SidebarRow per entry of allSettingsTabs, then a
 * tip row at the foot. The sidebar and the SettingsRouter work in a loop. A row's click or a
 * keyboard step writes the router's selected tab, and the router's selectedTabChanged signal calls
 * back into showSelection. showSelection marks one row selected and makes it the only section row
 * that Tab can reach. Each row paints itself from its hover state, its eased selection look and
 * its accent flag, and section rows get a page-tab accessible interface from a factory installed
 * once per program run.
 */
#include "settings/HalvexSettingsSidebar.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

#include "kit/TipJar.h"
#include "settings/SettingsRouter.h"
#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/KeyboardFocusRing.h"
#include "ui/Motion.h"
#include "ui/PointingHandCursor.h"
#include "ui/Symbol.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

// Width of the square slot the symbol sits in; the 14-pixel symbol is centred in it, (18 - 14) / 2
// = 2 pixels in from each side.
constexpr int symbolFrame = 18;
constexpr int symbolSize = 14;
// Gap between the symbol slot and the title, counted the same way in sizeHint and paintEvent so
// the two agree.
constexpr int spacing = 8;

// A section's row as a screen reader meets it: a page tab that says whether
// it is the one shown, and that its press action chooses.
class SectionRowAccessible final : public QAccessibleWidget {
public:
    // Reports the row to assistive tools in the page-tab role instead of the button role.
    explicit SectionRowAccessible(SidebarRow *row)
        : QAccessibleWidget(row, QAccessible::PageTab)
    {}

    // Adds selectable and the row's current selection to the widget's own state, so a screen
    // reader can tell the shown page from the others.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = row()->isSelected();
        return state;
    }
    QStringList actionNames() const override
    {
        // Press is listed first, ahead of whatever actions the base class already offers.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        // Press goes through click(), so it runs the same clicked connections as a mouse press;
        // any other action is left to the base class.
        if (action == pressAction())
            row()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    SidebarRow *row() const { return static_cast<SidebarRow *>(widget()); }
};

// Factory handed to QAccessible. Qt calls it with each class name up an object's class chain, and
// it answers only for SidebarRow's own name on a row marked as a section; nullptr lets Qt build
// its usual button interface.
QAccessibleInterface *sectionRowAccessible(const QString &className, QObject *object)
{
    // Any other row falls through to the button it is.
    auto *row = qobject_cast<SidebarRow *>(object);
    if (className != QLatin1String(SidebarRow::staticMetaObject.className()) || !row ||
        !row->isSection())
        return nullptr;
    return new SectionRowAccessible(row);
}

} // namespace

SidebarRow::SidebarRow(const QString &symbol, QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
{
    // A function-local static, so the first row built installs the factory and later rows never
    // install it again.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(sectionRowAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setFont(Typography::body13());
    // NoFocus by default, so a mouse click never moves the focus here; showSelection later makes
    // the selected section row a Tab stop.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    HoverPointingHandCursor::apply(this);
    KeyboardFocusRing::track(this);
}

void SidebarRow::setSelected(bool selected)
{
    // A repeated value returns at once, so no announcement and no animation run.
    if (selected == m_selected)
        return;
    m_selected = selected;
    // Only the selected flag is set in this state, which tells assistive tools which property
    // changed on the row.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent announcement(this, changed);
    QAccessible::updateAccessibility(&announcement);
    const qreal target = selected ? 1.0 : 0.0;
    // A row that is not visible jumps straight to the target look. A visible row hands
    // Motion::animate the selectionLook property, the current look and the target, eased over
    // selectionChangeMs (140 ms).
    if (isVisible())
        Motion::animate(this, "selectionLook", m_selectionLook, target,
                        {QEasingCurve::OutQuad, selectionChangeMs});
    else
        setSelectionLook(target);
}

// Setter of the selectionLook property; every value written, animated or not, repaints the row.
void SidebarRow::setSelectionLook(qreal look)
{
    m_selectionLook = look;
    update();
}

void SidebarRow::setMinimumTextScale(qreal scale)
{
    m_minimumTextScale = scale;
    update();
}

void SidebarRow::setAccentForeground(bool accent)
{
    m_accentForeground = accent;
    update();
}

QColor SidebarRow::fillColor() const
{
    // The base is a faint ink tint while hovered and transparent otherwise; the selected accent
    // tint is mixed over it with m_selectionLook as the weight.
    const QColor plain = m_hovering ? Color::ink().withOpacity(hoverFillOpacity).resolve(this)
                                    : QColor(Qt::transparent);
    return Color::mix(plain, Color::accent().withOpacity(selectedFillOpacity).resolve(this),
                      m_selectionLook);
}

QColor SidebarRow::foregroundColor() const
{
    const QColor accent = Color::accent().resolve(this);
    // A row with accent foreground starts from the accent itself, so for it the selection look
    // leaves the foreground colour unchanged.
    return Color::mix(m_accentForeground ? accent : Color::ink().resolve(this), accent,
                      m_selectionLook);
}

QSize SidebarRow::sizeHint() const
{
    const QFontMetrics fm(font());
    // Padding, symbol slot, gap and the whole title: a 100-pixel title gives 16 + 18 + 8 + 100 =
    // 142. The height is the taller of slot and font line, plus 12.
    return {2 * horizontalPadding + symbolFrame + spacing + fm.horizontalAdvance(text()),
            qMax(symbolFrame, fm.height()) + 2 * verticalPadding};
}

QSize SidebarRow::minimumSizeHint() const
{
    // The narrowest row keeps only padding and the symbol slot, 34 pixels; in paint the title then
    // shrinks or elides.
    return {2 * horizontalPadding + symbolFrame, sizeHint().height()};
}

// Shrinks the font just enough for the title to fit, but not below m_minimumTextScale. Example: a
// 120-pixel title in 100 pixels with a minimum of 0.9 takes max(0.9, 0.83) = 0.9, so a 13-pixel
// font becomes int(11.7) = 11 pixels.
QFont SidebarRow::fittedFont(int width) const
{
    QFont fitted = font();
    const int natural = QFontMetrics(fitted).horizontalAdvance(text());
    // The font comes back unchanged when the title fits, when shrinking is off (scale 1 or more,
    // the default) or when the title is empty. That last case also keeps the division below from
    // dividing by zero.
    if (natural <= width || m_minimumTextScale >= 1.0 || natural == 0)
        return fitted;
    const qreal scale = qMax(m_minimumTextScale, qreal(width) / natural);
    // A font set in pixels stays in whole pixels, never below 1; a font set in points scales by
    // fractions.
    if (fitted.pixelSize() > 0)
        fitted.setPixelSize(qMax(1, int(fitted.pixelSize() * scale)));
    else
        fitted.setPointSizeF(fitted.pointSizeF() * scale);
    return fitted;
}

void SidebarRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF shape(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    p.drawRoundedRect(shape, cornerRadius, cornerRadius);
    // The leading bar fades in with the look instead of growing; opacity is reset afterwards so
    // later drawing is not faded.
    if (m_selectionLook > 0) {
        // A 3 by 16 bar at the left edge, centred vertically, with fully rounded ends (radius half
        // its width).
        const QRectF bar(0, (height() - selectionBar.height()) / 2.0, selectionBar.width(),
                         selectionBar.height());
        p.setOpacity(m_selectionLook);
        p.setBrush(Color::accent().resolve(this));
        p.drawRoundedRect(bar, bar.width() / 2, bar.width() / 2);
        p.setOpacity(1.0);
    }

    const QColor foreground = foregroundColor();
    const QRect content = rect().adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    const QRect symbol(content.left() + (symbolFrame - symbolSize) / 2, (height() - symbolSize) / 2,
                       symbolSize, symbolSize);
    Symbol::paint(p, symbol, m_symbol, foreground);
    const QRect textRect = content.adjusted(symbolFrame + spacing, 0, 0, 0);
    // The title is fitted first and then elided to the same width, so it only gains an ellipsis
    // once it can shrink no further.
    const QFont fitted = fittedFont(textRect.width());
    p.setFont(fitted);
    p.setPen(foreground);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(fitted).elidedText(text(), Qt::ElideRight, textRect.width()));

    if (KeyboardFocusRing::shows(this)) {
        // A pen straddles its path, so an inset of half its width keeps the whole 2-pixel ring
        // inside the row; the radius shrinks by the same amount to stay parallel with the fill's
        // corner.
        const qreal inset = focusRingWidth / 2;
        p.setPen(QPen(Color::accent().resolve(this), focusRingWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(shape.adjusted(inset, inset, -inset, -inset), cornerRadius - inset,
                          cornerRadius - inset);
    }
}

void SidebarRow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter press the row only with no modifier, or the keypad flag alone; any
        // other combination falls through to the base class.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            click();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // A plain button would pass the focus on; the sidebar decides.
        event->ignore();
        return;
    default:
        break;
    }
    // Every other key, Space included, keeps QAbstractButton's handling.
    QAbstractButton::keyPressEvent(event);
}

void SidebarRow::enterEvent(QEnterEvent *event)
{
    m_hovering = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarRow::leaveEvent(QEvent *event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

bool SidebarRow::event(QEvent *event)
{
    // Repaints when Environment::isChange reports the event, since every colour is resolved afresh
    // in paintEvent.
    if (Environment::isChange(event))
        update();
    return QAbstractButton::event(event);
}

HalvexSettingsSidebar::HalvexSettingsSidebar(SettingsRouter &selection,
                                             const fennimar::TipJar &tipJar, QWidget *parent)
    : QWidget(parent)
    , m_selection(selection)
{
    setObjectName(QStringLiteral("settings.sidebar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 12, 8, 8);
    layout->setSpacing(2);
    // Rows are created in allSettingsTabs order and appended to m_rows in that order; row()
    // depends on this pairing of indices.
    for (SettingsTab tab : allSettingsTabs) {
        auto *row = new SidebarRow(symbolName(tab), this);
        row->setObjectName(u"settings.sidebar." + raw(tab));
        row->setSection(true);
        // A click only writes the router; the selected look comes back through selectedTabChanged
        // and showSelection.
        connect(row, &QAbstractButton::clicked, this,
                [this, tab] { m_selection.setSelectedTab(tab); });
        layout->addWidget(row);
        m_rows << row;
    }
    // The stretch pushes the tip row to the bottom, with 12 pixels clear of the last section.
    layout->addStretch(1);
    layout->addSpacing(12);

    m_tipRow = new SidebarRow(QStringLiteral("cup.and.saucer.fill"), this);
    m_tipRow->setObjectName(QStringLiteral("settings.sidebar.tip"));
    // A second band and bar would read as a second selection.
    m_tipRow->setAccentForeground(true);
    m_tipRow->setMinimumTextScale(0.9);
    // The tooltip shows the tip page's address.
    m_tipRow->setToolTip(fennimar::TipJar::url().toString());
    // A Tab stop of its own, apart from the single stop the section rows share.
    m_tipRow->setFocusPolicy(Qt::TabFocus);
    connect(m_tipRow, &QAbstractButton::clicked, this,
            [&tipJar] { tipJar.open(QStringLiteral("sidebar")); });
    layout->addWidget(m_tipRow);

    // Makes one window-wide shortcut per key sequence, each stepping round the ends in the given
    // direction, so these keys work wherever the focus is in the window.
    const auto onKeys = [this](const QList<QKeySequence> &keys, int direction) {
        for (const QKeySequence &key : keys) {
            auto *shortcut = new QShortcut(key, this);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this,
                    [this, direction] { step(direction, true, Qt::ShortcutFocusReason); });
        }
    };
    onKeys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1);
    // X delivers Ctrl+Shift+Tab as Backtab with both; the shortcut map
    // matches it to this, not to Ctrl+Shift+Backtab.
    onKeys(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        -1);

    connect(&m_selection, &SettingsRouter::selectedTabChanged, this,
            &HalvexSettingsSidebar::showSelection);
    retranslate();
    // Applied once here for the router's current tab; the connection above covers the changes that
    // come after.
    showSelection();
}

// Finds the selected tab's position and moves by from it. With round and count 3: index 2 + 1 = 3
// gives (3 % 3 + 3) % 3 = 0, and 0 - 1 = -1 gives (-1 % 3 + 3) % 3 = 2, the added count undoing
// C++'s negative remainder. Without round, qBound holds the index at 0 or count - 1.
void HalvexSettingsSidebar::step(int by, bool round, Qt::FocusReason reason)
{
    const int count = int(allSettingsTabs.size());
    const auto at =
        std::find(allSettingsTabs.cbegin(), allSettingsTabs.cend(), m_selection.selectedTab());
    int index = int(at - allSettingsTabs.cbegin()) + by;
    index = round ? (index % count + count) % count : qBound(0, index, count - 1);
    const SettingsTab tab = allSettingsTabs[size_t(index)];
    // The focus first, so the row shows where the keys left it, and the
    // page that goes holds none.
    row(tab)->setFocus(reason);
    m_selection.setSelectedTab(tab);
}

void HalvexSettingsSidebar::keyPressEvent(QKeyEvent *event)
{
    // Arrows only step while a section row holds the focus; SidebarRow ignores them so they
    // propagate up to here.
    const bool onSection = std::any_of(m_rows.cbegin(), m_rows.cend(),
                                       [](const SidebarRow *r) { return r->hasFocus(); });
    const bool plain =
        event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (onSection && plain && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        // As a list's arrows: choose as they move, stopping at the ends.
        step(event->key() == Qt::Key_Down ? 1 : -1, false, Qt::TabFocusReason);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Pairs tabs with rows by index and returns nullptr for a tab with no row.
SidebarRow *HalvexSettingsSidebar::row(SettingsTab tab) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (allSettingsTabs[size_t(i)] == tab)
            return m_rows[i];
    }
    return nullptr;
}

void HalvexSettingsSidebar::showSelection()
{
    // Only the chosen row is a Tab stop, so Tab passes the sidebar in one
    // step; a focus on another row (a click, a section chosen from outside)
    // goes along to it, ring and all.
    SidebarRow *chosen = row(m_selection.selectedTab());
    for (SidebarRow *r : std::as_const(m_rows)) {
        r->setSelected(r == chosen);
        r->setFocusPolicy(r == chosen ? Qt::TabFocus : Qt::NoFocus);
        // A row that loses its Tab stop while focused passes the focus to the chosen row, with
        // TabFocusReason when its own ring was showing and OtherFocusReason otherwise.
        if (r != chosen && r->hasFocus())
            chosen->setFocus(KeyboardFocusRing::shows(r) ? Qt::TabFocusReason
                                                         : Qt::OtherFocusReason);
    }
}

void HalvexSettingsSidebar::retranslate()
{
    for (SettingsTab tab : allSettingsTabs) {
        // Both the visible text and the accessible name take the tab's title.
        row(tab)->setText(title(tab));
        row(tab)->setAccessibleName(title(tab));
    }
    //% "Buy me a coffee"
    m_tipRow->setText(qtTrId("settings.sidebar.tip"));
}

void HalvexSettingsSidebar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Color::background().resolve(this));
}

void HalvexSettingsSidebar::changeEvent(QEvent *event)
{
    // On LanguageChange every title is set again, the tip row's included.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

bool HalvexSettingsSidebar::event(QEvent *event)
{
    if (Environment::isChange(event))
        update();
    return QWidget::event(event);
}

} // namespace halvex
