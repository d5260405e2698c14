#include "platform/DBusDisconnectWatch.h"

namespace platform {

DBusDisconnectWatch::DBusDisconnectWatch(QDBusConnection bus, QObject *parent)
    : QObject(parent)
{
    if (!bus.isConnected())
        return;
    // Sent by the bus library itself, not over the bus: it comes however
    // the bus went.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                SLOT(onLocalDisconnected()));
}

DBusDisconnectWatch::~DBusDisconnectWatch() = default;

void DBusDisconnectWatch::onLocalDisconnected()
{
    if (m_told)
        return;
    m_told = true;
    emit disconnected();
}

} // namespace platform
