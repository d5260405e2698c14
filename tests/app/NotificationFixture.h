#pragma once

#include <memory>

#include <QFuture>
#include <QTest>

#include "FakeUserNotificationCenter.h"
#include "RecordingNotificationServer.h"
#include "SessionBus.h"
#include "StoreFixture.h"
#include "app/NotificationManager.h"
#include "platform/DBusUserNotificationCenter.h"
#include "ui/TranslationLoader.h"

namespace testing {

// The store fixture, a notification centre the test answers (authorized),
// the application's manager over it, and the English texts.
struct NotificationFixture : StoreFixture {
    FakeUserNotificationCenter center;
    halvex::NotificationManager manager{center};
    bool soundEnabled = true;
    halvex::TranslationLoader texts;

    NotificationFixture()
    {
        center.status = platform::NotificationAuthorizationStatus::authorized;
        texts.load(QStringLiteral("en"));
    }

    std::function<QDateTime()> clock()
    {
        return [this] { return now; };
    }
    std::function<bool()> sound()
    {
        return [this] { return soundEnabled; };
    }

    std::shared_ptr<halvex::Streak> addStreak(const QString &name, const QDateTime &startedAt)
    {
        auto streak = StoreFixture::addStreak();
        streak->setName(name);
        streak->setStartedAt(startedAt);
        return streak;
    }

    const platform::NotificationRequest *pending(const QString &identifier) const
    {
        for (const auto &request : center.pending) {
            if (request.identifier == identifier)
                return &request;
        }
        return nullptr;
    }
    // The server takes every pending request whose time has come, as the
    // desktop's centre posts them.
    QStringList deliverDue()
    {
        QStringList due;
        for (const auto &request : std::as_const(center.pending)) {
            if (request.deliveryDate <= now)
                due << request.identifier;
        }
        for (const QString &identifier : std::as_const(due))
            center.deliver(identifier);
        return due;
    }
    // Tells the planner of what the centre delivers, as the application does.
    template <class Planner> void follow(Planner &planner)
    {
        QObject::connect(&manager, &halvex::NotificationManager::delivered, &planner,
                         &Planner::notificationDelivered);
    }
    // Any request, as a stand-in for one planned earlier.
    void addStale(const QString &identifier)
    {
        center.pending << platform::NotificationRequest{
            identifier, QStringLiteral("stale"), {}, now.addDays(1), false};
    }
};

// The desktop's centre as the application has it, on a bus of the test's
// own with a server that records what it shows, over the fixture's clock
// and timers; its manager tells a planner of what the server takes.
struct LiveNotificationCentre {
    static inline const QString serverConnection = QStringLiteral("recording-server");

    SessionBus bus;
    std::unique_ptr<RecordingNotificationServer> server;
    std::unique_ptr<platform::DBusUserNotificationCenter> center;
    std::unique_ptr<halvex::NotificationManager> manager;

    explicit LiveNotificationCentre(NotificationFixture &f)
    {
        if (!bus.start().isEmpty())
            return;
        server = std::make_unique<RecordingNotificationServer>(
            QDBusConnection::connectToBus(bus.address(), serverConnection));
        center = std::make_unique<platform::DBusUserNotificationCenter>(
            platform::DBusUserNotificationCenter::Options{
                .clock = f.clock(),
                .scheduler = &f.scheduler,
                .isApplicationActive = [] { return false; }},
            bus.connection());
        manager = std::make_unique<halvex::NotificationManager>(*center);
    }
    ~LiveNotificationCentre()
    {
        manager.reset();
        center.reset();
        server.reset();
        QDBusConnection::disconnectFromBus(serverConnection);
    }
    LiveNotificationCentre(const LiveNotificationCentre &) = delete;
    LiveNotificationCentre &operator=(const LiveNotificationCentre &) = delete;

    bool isReady() const { return server && server->isRegistered(); }
    template <class Planner> void follow(Planner &planner)
    {
        QObject::connect(manager.get(), &halvex::NotificationManager::delivered, &planner,
                         &Planner::notificationDelivered);
    }
    // The server answers in order: once this is answered, every Notify before it is.
    [[nodiscard]] bool answered()
    {
        auto status = center->authorizationStatus();
        return QTest::qWaitFor([&] { return status.isFinished(); }, 5000);
    }
};

// Waits, bounded, for an asynchronous operation to end: its steps run from
// the event loop.
template <class T> [[nodiscard]] bool finishes(const QFuture<T> &future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, 5000);
}

} // namespace testing
