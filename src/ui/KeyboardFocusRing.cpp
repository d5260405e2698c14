/*
 * Decides and draws focus rings. track gives a widget a child KeyboardFocusRing that filters its
 * focus events and notes whether focus came by Tab, Backtab or a shortcut; shows reads that note
 * together with hasFocus. One LastInput, a child of the application filtering all its events,
 * records whether the last press was a key or a pointer or touch. focusForInput turns that into
 * the focus reason. draw strokes whatever the focus; paint strokes only when shows agrees.
 */
#include "ui/KeyboardFocusRing.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "ui/Color.h"

namespace halvex {

namespace {

// Remembers whether the last press the user made was a key or a pointer's,
// so a control that moves the focus in answer can tell which it follows.
class LastInput final : public QObject {
public:
    // Made on first use once an application exists; the QPointer turns null if the watcher is
    // destroyed, and a later call makes it again. With no application this returns null.
    static LastInput *instance()
    {
        static QPointer<LastInput> watcher;
        if (!watcher && qApp) {
            watcher = new LastInput(qApp);
            qApp->installEventFilter(watcher);
        }
        return watcher;
    }
    bool wasKey() const { return m_key; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            m_key = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            m_key = false;
            break;
        default:
            break;
        }
        // Only watches: no event is consumed.
        return QObject::eventFilter(watched, event);
    }

private:
    using QObject::QObject;
    bool m_key = false;
};

} // namespace

void KeyboardFocusRing::track(QWidget *widget)
{
    // Makes sure the last-input watcher runs before the widget can take focus.
    LastInput::instance();
    // At most one tracker per widget, looked up among direct children, so a second call adds none.
    if (!widget->findChild<KeyboardFocusRing *>(QString(), Qt::FindDirectChildrenOnly))
        new KeyboardFocusRing(widget);
}

bool KeyboardFocusRing::shows(const QWidget *widget)
{
    const auto *tracker =
        widget->findChild<KeyboardFocusRing *>(QString(), Qt::FindDirectChildrenOnly);
    // An untracked widget never shows a ring.
    return tracker && tracker->m_fromKeyboard && widget->hasFocus();
}

void KeyboardFocusRing::draw(QPainter &painter, const QRectF &rect, qreal radius,
                             const QColor &colour)
{
    painter.save();
    // Full opacity whatever the caller set, e.g. on a dimmed control; restore gives the caller its
    // state back.
    painter.setOpacity(1.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, width));
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

void KeyboardFocusRing::paint(QPainter &painter, const QWidget *widget, const QRectF &rect,
                              qreal radius, const QColor &colour)
{
    if (shows(widget))
        draw(painter, rect, radius, colour.isValid() ? colour : Color::accent().resolve(widget));
}

void KeyboardFocusRing::focusForInput(QWidget *widget)
{
    const LastInput *input = LastInput::instance();
    // ShortcutFocusReason is one the tracker counts as keyboard, so the ring shows;
    // OtherFocusReason leaves it off.
    widget->setFocus(input && input->wasKey() ? Qt::ShortcutFocusReason : Qt::OtherFocusReason);
}

KeyboardFocusRing::KeyboardFocusRing(QWidget *widget)
    : QObject(widget)
{
    widget->installEventFilter(this);
}

bool KeyboardFocusRing::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        m_fromKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                         reason == Qt::ShortcutFocusReason;
    } else if (event->type() == QEvent::FocusOut) {
        m_fromKeyboard = false;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace halvex
