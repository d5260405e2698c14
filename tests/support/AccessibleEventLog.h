#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>

namespace testing {

// Records the accessibility events the application sends while it lives.
// Qt drops every event while accessibility is not active, and only a
// platform bridge with a screen reader's bus behind it can make it active
// (offscreen, or on X without the accessibility bus, it stays off): hears()
// says whether the log can hear anything at all.
class AccessibleEventLog {
public:
    struct Entry {
        QAccessible::Event type;
        QPointer<QObject> object;
        // State changes: which states changed.
        QAccessible::State changed;
        // Value changes: the new value; text updates: the text put in.
        QString value;
    };

    AccessibleEventLog()
    {
        s_log = this;
        s_previous = QAccessible::installUpdateHandler(&record);
        QAccessible::setActive(true);
    }
    ~AccessibleEventLog()
    {
        QAccessible::setActive(m_wasActive);
        QAccessible::installUpdateHandler(s_previous);
        s_log = nullptr;
    }
    AccessibleEventLog(const AccessibleEventLog &) = delete;
    AccessibleEventLog &operator=(const AccessibleEventLog &) = delete;

    // The events of `type` sent about `object`, oldest first.
    QList<Entry> of(const QObject *object, QAccessible::Event type) const
    {
        QList<Entry> found;
        for (const Entry &entry : m_entries) {
            if (entry.type == type && entry.object == object)
                found << entry;
        }
        return found;
    }
    void clear() { m_entries.clear(); }
    static bool hears() { return QAccessible::isActive(); }

private:
    static void record(QAccessibleEvent *event)
    {
        if (!s_log)
            return;
        Entry entry{event->type(), event->object(), {}, {}};
        if (event->type() == QAccessible::StateChanged)
            entry.changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        else if (event->type() == QAccessible::ValueChanged)
            entry.value = static_cast<QAccessibleValueChangeEvent *>(event)->value().toString();
        else if (event->type() == QAccessible::TextUpdated)
            entry.value = static_cast<QAccessibleTextUpdateEvent *>(event)->textInserted();
        s_log->m_entries << entry;
    }

    inline static AccessibleEventLog *s_log = nullptr;
    inline static QAccessible::UpdateHandler s_previous = nullptr;
    bool m_wasActive = QAccessible::isActive();
    QList<Entry> m_entries;
};

} // namespace testing
