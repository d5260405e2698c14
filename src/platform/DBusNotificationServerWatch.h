#pragma once

#include <QDBusConnection>

#include "platform/NotificationServerWatch.h"

class QDBusServiceWatcher;

namespace platform {

// Follows the owner of "org.freedesktop.Notifications" on the bus. Built
// before the first question to the server, so that a server coming in
// between is told. Without a bus it never tells anything.
class DBusNotificationServerWatch final : public NotificationServerWatch {
    Q_OBJECT
public:
    explicit DBusNotificationServerWatch(QDBusConnection bus = QDBusConnection::sessionBus(),
                                         QObject *parent = nullptr);
    ~DBusNotificationServerWatch() override;
    Q_DISABLE_COPY_MOVE(DBusNotificationServerWatch)

private:
    QDBusServiceWatcher *m_watcher;
};

} // namespace platform
