#pragma once

#include <QObject>

namespace platform {

// Tells when the desktop's notification server comes, is replaced or goes.
// At login it may start after this application, and it may end and start
// again while we run. Nothing is told of a server already there.
class NotificationServerWatch : public QObject {
    Q_OBJECT
public:
    explicit NotificationServerWatch(QObject *parent = nullptr)
        : QObject(parent)
    {}
    ~NotificationServerWatch() override = default;
    Q_DISABLE_COPY_MOVE(NotificationServerWatch)

signals:
    // A server took the name, where none or another one had it.
    void serverAppeared();
    // No server has the name any more.
    void serverVanished();
};

} // namespace platform
