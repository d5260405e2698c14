#pragma once

#include <functional>
#include <memory>

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include "platform/TimerScheduler.h"
#include "platform/UserNotificationCenter.h"

namespace platform {

// Notifications through the desktop's notification server
// ("org.freedesktop.Notifications" on the session bus). The desktop asks no
// permission of its own: posting is allowed exactly when a server answers.
// The server knows nothing of later delivery, so the requests are kept here
// and each is posted with Notify when its time comes; they live as long as
// the process. A request that finds no server when it is posted stays
// pending, due, and goes out at the next deliverDueRequests() (the
// application calls it when a server comes), unless it is taken back or
// replaced before: a request added once it is due goes out alone, so that
// whoever plans can build anew what waits before it is sent. Once posted, a
// request is the server's to answer: taking it back then only keeps it from
// waiting for a server, should none be there. Of the requests of one thread
// found due together, only the latest is posted. Main thread only.
class DBusUserNotificationCenter final : public QObject, public UserNotificationCenter {
    Q_OBJECT
public:
    static constexpr const char *service = "org.freedesktop.Notifications";
    static constexpr const char *path = "/org/freedesktop/Notifications";
    static constexpr const char *interface = "org.freedesktop.Notifications";
    // QtDBus would wait 25 s for a server that never answers.
    static constexpr int defaultTimeoutMs = 2000;
    // The freedesktop sound theme's name for a new message.
    static constexpr const char *defaultSoundName = "message-new-instant";

    struct Options {
        // The wall clock; the system's when empty.
        std::function<QDateTime()> clock = {};
        // The event loop's when null.
        TimerScheduler *scheduler = nullptr;
        // Whether this application is the active one; the GUI application's
        // state when empty.
        std::function<bool()> isApplicationActive = {};
        // No timer runs longer than this before the wall clock is read again,
        // so a clock set by hand or by time sync is followed within it.
        double recheckSeconds = 300.0;
    };

    explicit DBusUserNotificationCenter(QDBusConnection connection = QDBusConnection::sessionBus(),
                                        int timeoutMs = defaultTimeoutMs,
                                        QObject *parent = nullptr);
    explicit DBusUserNotificationCenter(Options options,
                                        QDBusConnection connection = QDBusConnection::sessionBus(),
                                        int timeoutMs = defaultTimeoutMs,
                                        QObject *parent = nullptr);
    ~DBusUserNotificationCenter() override;
    Q_DISABLE_COPY_MOVE(DBusUserNotificationCenter)

    // Authorized when a server answers GetServerInformation in time; denied
    // when none is there, none can be started or the bus is unreachable.
    QFuture<NotificationAuthorizationStatus> authorizationStatus() override;
    // The same question: there is nothing to grant beyond a running server.
    QFuture<bool> requestAuthorization(NotificationAuthorizationOptions options) override;

    QFuture<Added> add(const NotificationRequest &request) override;
    void removePendingNotificationRequests(const QStringList &identifiers) override;
    QList<NotificationRequest> requestsOnTheirWay() const override;
    void removeAllPendingNotificationRequests() override;
    void getPendingNotificationRequests(
        std::function<void(const QList<NotificationRequest> &)> completion) override;
    void deliverDueRequests() override;

    void setDeliveryObserver(std::function<void(const NotificationRequest &)> observer) override
    {
        m_observer = std::move(observer);
    }
    void setDelegate(UserNotificationCenterDelegate *delegate) override { m_delegate = delegate; }
    UserNotificationCenterDelegate *delegate() const override { return m_delegate; }

private:
    QFuture<bool> serverAnswers();
    // Arms the one timer for the earliest request, read from the wall clock.
    void arm();
    // Posts what is due; with `held`, also what found no server before.
    void deliver(bool held);
    void present(const NotificationRequest &request);
    // The request has left the centre, shown or given up on.
    void delivered(const NotificationRequest &request);
    // Posts the request of this number with Notify, unless it was taken back.
    void send(quint64 post, bool withSound);
    // Takes back what is due but not posted yet; what is posted is marked.
    void takeBack(const std::function<bool(const NotificationRequest &)> &which);

    QDBusConnection m_connection;
    int m_timeoutMs;
    std::function<QDateTime()> m_clock;
    TimerScheduler &m_scheduler;
    std::function<bool()> m_isApplicationActive;
    double m_recheckSeconds;
    QList<NotificationRequest> m_pending;
    // Due, and found no server: no timer waits for them.
    QList<NotificationRequest> m_held;
    // Due and not yet answered by the server, by the number of the post: one
    // that finds no server is held again, unless it was taken back meanwhile.
    struct Posting {
        NotificationRequest request;
        // Notify has gone: only the server's answer ends it.
        bool sent = false;
        bool takenBack = false;
    };
    QHash<quint64, Posting> m_posting;
    quint64 m_posts = 0;
    std::shared_ptr<ScheduledTimer> m_timer;
    UserNotificationCenterDelegate *m_delegate = nullptr;
    std::function<void(const NotificationRequest &)> m_observer;
};

} // namespace platform
