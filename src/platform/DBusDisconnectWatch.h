#pragma once

#include <QDBusConnection>
#include <QObject>

namespace platform {

// Tells once when the connection to the bus ends: the session bus goes with
// the session it belongs to. QtDBus lives on without its bus and says
// nothing else. Never tells for a connection that was not connected.
class DBusDisconnectWatch final : public QObject {
    Q_OBJECT
public:
    explicit DBusDisconnectWatch(QDBusConnection bus = QDBusConnection::sessionBus(),
                                 QObject *parent = nullptr);
    ~DBusDisconnectWatch() override;
    Q_DISABLE_COPY_MOVE(DBusDisconnectWatch)

signals:
    void disconnected();

private slots:
    // The bus library's own signal for the end of the connection.
    void onLocalDisconnected();

private:
    bool m_told = false;
};

} // namespace platform
