#include "platform/DBusNotificationServerWatch.h"

#include <QDBusServiceWatcher>

#include "platform/DBusUserNotificationCenter.h"

namespace platform {

DBusNotificationServerWatch::DBusNotificationServerWatch(QDBusConnection bus, QObject *parent)
    : NotificationServerWatch(parent)
    , m_watcher(new QDBusServiceWatcher(QString::fromLatin1(DBusUserNotificationCenter::service),
                                        bus, QDBusServiceWatcher::WatchForOwnerChange, this))
{
    // One signal for all three changes: a new owner is a server that came,
    // an empty one a server that went.
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) {
                if (newOwner.isEmpty())
                    emit serverVanished();
                else
                    emit serverAppeared();
            });
}

DBusNotificationServerWatch::~DBusNotificationServerWatch() = default;

} // namespace platform
