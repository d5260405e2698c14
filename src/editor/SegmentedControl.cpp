/*
 * Draws a row of equal segments, tracks one selected index and one pressed index, and exposes them
 * to screen readers. segmentRect() is the single source of geometry for painting, hit testing and
 * the accessible rectangles. A click that presses and releases on the same segment, or a Left or
 * Right key, goes through activate(), which selects the segment and emits segmentActivated();
 * setSelectedIndex() selects without emitting. select() also sends the accessibility state,
 * selection and focus events. The constructor installs a factory on first use; the control's
 * interface then creates one registered interface per segment as screen readers ask for them, and
 * deletes them when it is destroyed.
 */
#include "editor/SegmentedControl.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/KeyboardFocusRing.h"
#include "ui/Color.h"
#include "ui/Environment.h"
#include "ui/PointingHandCursor.h"
#include "ui/Typography.h"

namespace halvex {

namespace {

// One segment as a screen reader reads it: a page tab named by its title.
class SegmentAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The guarded pointer lets a segment outlive its control without dangling; isValid() then
    // turns false.
    SegmentAccessible(SegmentedControl *control, int index)
        : m_control(control)
        , m_index(index)
    {}

    // A segment also becomes invalid when setTitles() shrinks the list below its index.
    bool isValid() const override { return m_control && m_index < m_control->titles().size(); }
    // A segment has no QObject of its own; it is reached through the control's interface.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_control ? m_control->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_control.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_control->titles().at(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // segmentRect() is in widget coordinates, and screen readers expect global ones, so the
        // top-left corner is mapped.
        const QRect r = m_control->segmentRect(m_index);
        return {m_control->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const bool selected = m_control->selectedIndex() == m_index;
        s.selectable = true;
        s.selected = selected;
        s.focusable = true;
        // Focus is reported only on the selected segment while the control has the keyboard focus,
        // matching the focus events that select() and event() send.
        s.focused = selected && m_control->hasFocus();
        s.disabled = !m_control->isEnabled();
        s.invisible = !m_control->isVisible();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // Pressing from a screen reader acts like a click: activate() selects the segment and emits
    // segmentActivated().
    void doAction(const QString &name) override
    {
        if (name == pressAction() && isValid())
            m_control->activate(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<SegmentedControl> m_control;
    int m_index;
};

// The control as a page tab list of its segments, which it creates as they
// are asked for and removes with itself.
class SegmentedControlAccessible final : public QAccessibleWidget {
public:
    explicit SegmentedControlAccessible(SegmentedControl *control)
        : QAccessibleWidget(control, QAccessible::PageTabList)
    {}
    ~SegmentedControlAccessible() override
    {
        // Deletes every segment interface this object registered, so none outlives the control's
        // interface.
        for (QAccessible::Id id : std::as_const(m_segments))
            QAccessible::deleteAccessibleInterface(id);
    }

    // The count follows the control's titles as they are now, not the segments already created.
    int childCount() const override { return int(control()->titles().size()); }
    // Each index gets one interface, created and registered the first time it is asked for and
    // reused afterwards. Indexes out of range, including -1 for no selection, give nullptr.
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (const auto found = m_segments.constFind(index); found != m_segments.cend())
            return QAccessible::accessibleInterface(*found);
        auto *segment = new SegmentAccessible(control(), index);
        m_segments.insert(index, QAccessible::registerAccessibleInterface(segment));
        return segment;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_segments.cbegin(); it != m_segments.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key() < childCount() ? it.key() : -1;
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Screen readers pass global coordinates; a point on no segment gives -1, which child()
        // turns into nullptr.
        return child(control()->segmentAt(control()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface *focusChild() const override
    {
        return control()->hasFocus() ? child(control()->selectedIndex()) : nullptr;
    }

    static QAccessibleInterface *factory(const QString &, QObject *object)
    {
        auto *control = qobject_cast<SegmentedControl *>(object);
        // For any object that is not a SegmentedControl, the factory returns nullptr.
        return control ? new SegmentedControlAccessible(control) : nullptr;
    }

private:
    SegmentedControl *control() const { return static_cast<SegmentedControl *>(widget()); }

    mutable QHash<int, QAccessible::Id> m_segments;
};

} // namespace

SegmentedControl::SegmentedControl(const QStringList &titles, QWidget *parent)
    : QWidget(parent)
    , m_titles(titles)
{
    // The lambda runs once per process, on the first construction, so the factory is installed
    // exactly once.
    static const bool readable = [] {
        QAccessible::installFactory(&SegmentedControlAccessible::factory);
        return true;
    }();
    Q_UNUSED(readable);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setFont(Typography::body13());
    HoverPointingHandCursor::apply(this);
    KeyboardFocusRing::track(this);
}

// A selection that no longer has a title becomes -1. No signal or accessibility event is sent for
// this, and the size hint is recomputed from the new titles.
void SegmentedControl::setTitles(const QStringList &titles)
{
    m_titles = titles;
    if (m_selected >= m_titles.size())
        m_selected = -1;
    updateGeometry();
    update();
}

void SegmentedControl::setSelectedIndex(int index)
{
    // Out-of-range indexes mean no selection, and an unchanged selection does nothing.
    // segmentActivated() is never emitted from here.
    const int valid = index >= 0 && index < m_titles.size() ? index : -1;
    if (valid == m_selected)
        return;
    select(valid);
}

void SegmentedControl::select(int index)
{
    // std::exchange stores the new index and returns the previous one, which the state events
    // below need.
    const int before = std::exchange(m_selected, index);
    update();
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(this);
    QAccessible::State selected;
    selected.selected = true;
    for (int i : {before, index}) {
        // The state change is sent for both the old and the new segment, and only when they
        // differ; activate() on the already selected segment reaches this loop with before equal
        // to index. An index of -1 has no child, so it is skipped.
        if (QAccessibleInterface *segment = control->child(i); segment && before != index) {
            QAccessibleStateChangeEvent change(segment, selected);
            QAccessible::updateAccessibility(&change);
        }
    }
    if (QAccessibleInterface *segment = control->child(index)) {
        QAccessibleEvent selection(segment, QAccessible::Selection);
        QAccessible::updateAccessibility(&selection);
        if (hasFocus()) {
            QAccessibleEvent focus(segment, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
}

// Integer division spreads any remainder over the segments without gaps. For a width of 200, an
// inset of 2 and three titles, the inner width is 196; the segments run from 2 to 67, 67 to 132
// and 132 to 198, giving widths of 65, 65 and 66.
QRect SegmentedControl::segmentRect(int index) const
{
    if (index < 0 || index >= m_titles.size())
        return {};
    const int inner = width() - 2 * inset;
    const int left = inset + inner * index / int(m_titles.size());
    const int right = inset + inner * (index + 1) / int(m_titles.size());
    return {left, inset, right - left, height() - 2 * inset};
}

// Returns -1 for a point on no segment, such as the inset border. Neighbouring rectangles do not
// overlap, so at most one segment matches.
int SegmentedControl::segmentAt(const QPoint &pos) const
{
    for (int i = 0; i < m_titles.size(); ++i) {
        if (segmentRect(i).contains(pos))
            return i;
    }
    return -1;
}

// Every segment is as wide as the widest title plus 24. For titles 40 and 30 pixels wide that
// gives 2 × 64 + 4 = 132. The height is always controlHeight.
QSize SegmentedControl::sizeHint() const
{
    const QFontMetrics fm(font());
    int widest = 0;
    for (const QString &title : m_titles)
        widest = qMax(widest, fm.horizontalAdvance(title));
    return {int(m_titles.size()) * (widest + 24) + 2 * inset, controlHeight};
}

// The same calculation with only 8 pixels of padding per segment, so titles can shrink this far
// before they are elided.
QSize SegmentedControl::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    int widest = 0;
    for (const QString &title : m_titles)
        widest = qMax(widest, fm.horizontalAdvance(title));
    return {int(m_titles.size()) * (widest + 8) + 2 * inset, controlHeight};
}

// Paints in this order: track, separators, selected fill, titles, then the focus ring on top.
void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor divider = Color::divider().resolve(this);
    QColor track = divider;
    track.setAlphaF(0.6);
    // The edge marks the control's extent against the card or window.
    p.setPen(QPen(Color::inkSubtle().resolve(this), 1.0));
    p.setBrush(track);
    // Half-pixel offsets keep the 1-pixel edge on whole pixels, and shrinking the radius by the
    // same amount keeps the corners concentric.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius - 0.5,
                      cornerRadius - 0.5);

    // Thin separators between unselected neighbours.
    p.setPen(QPen(divider.darker(115), 1.0));
    for (int i = 1; i < m_titles.size(); ++i) {
        // No separator is drawn next to the selected segment. With three segments and segment 1
        // selected, both separators are skipped; with no selection, both are drawn.
        if (i == m_selected || i - 1 == m_selected)
            continue;
        const qreal x = segmentRect(i).left() - 0.5;
        p.drawLine(QPointF(x, height() * 0.3), QPointF(x, height() * 0.7));
    }

    const QColor ink = Color::ink().resolve(this);
    if (m_selected >= 0) {
        // In ink, with the title in the surface colour: a raised pill of a
        // slightly lighter grey was hard to tell from the track.
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // Reducing the radius by the inset makes the fill follow the track's corner inside the
        // inset gap.
        p.drawRoundedRect(QRectF(segmentRect(m_selected)), cornerRadius - inset,
                          cornerRadius - inset);
    }

    const QColor onInk = Color::surfaceElevated().resolve(this);
    for (int i = 0; i < m_titles.size(); ++i) {
        QFont f = font();
        if (i == m_selected)
            f.setWeight(QFont::Medium);
        p.setFont(f);
        p.setPen(i == m_selected ? onInk : ink);
        // The segment under a held mouse button is dimmed until the button is released.
        p.setOpacity(i == m_pressed ? 0.6 : 1.0);
        const QRect r = segmentRect(i);
        // Titles that do not fit are elided, leaving 2 pixels free on each side.
        p.drawText(r, Qt::AlignCenter,
                   QFontMetrics(f).elidedText(m_titles[i], Qt::ElideRight, r.width() - 4));
    }
    p.setOpacity(1.0);
    KeyboardFocusRing::paint(p, this, QRectF(rect()).adjusted(1, 1, -1, -1), cornerRadius);
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    // Other buttons go to QWidget; a press outside every segment records -1, so nothing is dimmed.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = segmentAt(event->position().toPoint());
    update();
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const int released = segmentAt(event->position().toPoint());
    const int pressed = m_pressed;
    m_pressed = -1;
    update();
    // Activation happens only when the release lands on the segment that was pressed; dragging off
    // it cancels the click.
    if (released >= 0 && released == pressed)
        activate(released);
}

// With no selection, either arrow activates segment 0. Movement is clamped and does not wrap, so
// Left on segment 0 activates 0 again and still emits. All other keys, and all keys when there are
// no titles, go to QWidget.
void SegmentedControl::keyPressEvent(QKeyEvent *event)
{
    const int count = int(m_titles.size());
    if (count == 0)
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Left:
        activate(m_selected < 0 ? 0 : qMax(0, m_selected - 1));
        return;
    case Qt::Key_Right:
        activate(m_selected < 0 ? 0 : qMin(count - 1, m_selected + 1));
        return;
    default:
        return QWidget::keyPressEvent(event);
    }
}

bool SegmentedControl::event(QEvent *event)
{
    // Any event that Environment::isChange() accepts triggers a repaint.
    if (Environment::isChange(event))
        update();
    const bool handled = QWidget::event(event);
    // The reader's focus goes on to the chosen segment, which it reads as selected.
    if (event->type() == QEvent::FocusIn && QAccessible::isActive()) {
        // Runs after the base handling. With no selection, child(-1) is nullptr and no focus event
        // is sent.
        if (QAccessibleInterface *segment =
                QAccessible::queryAccessibleInterface(this)->child(m_selected)) {
            QAccessibleEvent focus(segment, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
    return handled;
}

void SegmentedControl::activate(int index)
{
    // Out-of-range indexes are ignored. An index that is already selected still selects and emits
    // again.
    if (index < 0 || index >= m_titles.size())
        return;
    select(index);
    emit segmentActivated(index);
}

} // namespace halvex
