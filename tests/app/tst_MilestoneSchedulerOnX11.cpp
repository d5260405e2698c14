/*
 * Drives the application's milestone path against a real desktop notification server, with timers
 * moved on by hand through a manual scheduler. Each test builds a D-Bus notification center over a
 * clock and plans a streak's milestone through MilestoneScheduler and NotificationManager. It then
 * asks dunstctl how many notifications are displayed and checks what the harness recorded as
 * shown. The second test builds the scheduler three times over one UserDefaults file, standing for
 * three starts of the application.
 */
#include <QTemporaryDir>
#include <QTest>

#include "DesktopHarness.h"
#include "ManualScheduler.h"
#include "StoreFixture.h"
#include "app/MilestoneScheduler.h"
#include "app/NotificationManager.h"
#include "app/NotificationService.h"
#include "platform/DBusUserNotificationCenter.h"
#include "platform/UserDefaults.h"
#include "ui/TranslationLoader.h"

using halvex::MilestoneScheduler;

// The application's own road for a milestone, from planning to the desktop's
// notification server, with time moved on by hand.
class tst_MilestoneSchedulerOnX11 : public QObject {
    Q_OBJECT
private slots:
    void dueMilestoneReachesTheServer();
    void missedMilestoneReachesTheServerOnce();

private:
    testing::DesktopHarness m_desktop;
};

void tst_MilestoneSchedulerOnX11::dueMilestoneReachesTheServer()
{
    const QString why = m_desktop.startNotificationServer();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    halvex::TranslationLoader texts;
    QVERIFY(texts.load(QStringLiteral("en")));

    testing::StoreFixture store;
    testing::ManualScheduler timers;
    const QDateTime start = store.now;
    // The clock follows the manual timers: after advance(59) and advance(1) it reads start plus 60
    // s, the moment a streak started a week less a minute ago turns seven days old.
    const auto clock = [&] { return start.addMSecs(qint64(timers.now() * 1000)); };
    platform::DBusUserNotificationCenter center(
        {.clock = clock, .scheduler = &timers, .isApplicationActive = [] { return false; }});
    halvex::NotificationManager manager(center);
    MilestoneScheduler milestones(manager, clock, [] { return true; });

    // A week old in a minute.
    auto streak = store.addStreak();
    streak->setName(QStringLiteral("Social media"));
    streak->setStartedAt(start.addSecs(-7 * 86400 + 60));
    QVERIFY(store.save());
    const QFuture<void> planned = milestones.schedule(streak);
    // Time is only moved on once planning has finished, so the milestone's timer already exists
    // when it is due.
    QTRY_VERIFY_WITH_TIMEOUT(planned.isFinished(), 10000);

    // At 59 s the milestone is still one second away, so the server must show nothing yet.
    timers.advance(59);
    QCOMPARE(m_desktop.runTool(QStringLiteral("dunstctl"),
                               {QStringLiteral("count"), QStringLiteral("displayed")}),
             std::optional<QByteArray>("0\n"));
    timers.advance(1);
    // Waits up to 10 s for the one notification to appear once the timer has fired.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_desktop.runTool(QStringLiteral("dunstctl"),
                          {QStringLiteral("count"), QStringLiteral("displayed")}),
        std::optional<QByteArray>("1\n"), 10000);
    m_desktop.screenshot(QStringLiteral("milestone-notification"));

    const auto shown = m_desktop.notificationsShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].application, QStringLiteral("Halvex"));
    QCOMPARE(shown[0].summary, QStringLiteral("One week strong"));
    QCOMPARE(shown[0].body, QStringLiteral("Social media reached a new milestone. Keep going!"));
}

// Halvex quit a few minutes before a week was up, and starts ten minutes
// after: the milestone reaches the server once, though a start plans twice,
// and no later start sends it again.
void tst_MilestoneSchedulerOnX11::missedMilestoneReachesTheServerOnce()
{
    // The server is stopped and started again before this test; either call's message fails the
    // test.
    for (const QString &why :
         {m_desktop.stopNotificationServer(), m_desktop.startNotificationServer()})
        QVERIFY2(why.isEmpty(), qPrintable(why));
    halvex::TranslationLoader texts;
    QVERIFY(texts.load(QStringLiteral("en")));
    QTemporaryDir folder;
    // The defaults file outlives each MilestoneScheduler built in the loop, so what one start
    // records is there for the next.
    platform::UserDefaults memory(folder.filePath(QStringLiteral("defaults.ini")));

    testing::StoreFixture store;
    testing::ManualScheduler timers;
    QDateTime now = store.now;
    // This clock stands still except where the loop moves now on by ten minutes.
    const auto clock = [&] { return now; };
    // Halvex in front: the application's delegate decides from the event loop.
    platform::DBusUserNotificationCenter center(
        {.clock = clock, .scheduler = &timers, .isApplicationActive = [] { return true; }});
    halvex::NotificationService service(center, nullptr, [] { return true; });
    service.installAsDelegate();
    halvex::NotificationManager manager(center);
    auto streak = store.addStreak();
    streak->setName(QStringLiteral("Reddit"));
    // Started a week less five minutes ago: start 0 comes before the milestone, and start 1, ten
    // minutes later, comes five minutes after it.
    streak->setStartedAt(now.addSecs(-7 * 86400 + 300));
    QVERIFY(store.save());

    const auto displayed = [&] {
        return m_desktop
            .runTool(QStringLiteral("dunstctl"),
                     {QStringLiteral("count"), QStringLiteral("displayed")})
            .value_or("no answer");
    };
    // Start 0 is before the week is up, start 1 must show the missed milestone, and start 2 must
    // not show it again.
    for (int start = 0; start < 3; ++start) {
        MilestoneScheduler milestones(
            manager, clock, [] { return true; }, &memory);
        // Told of what went, as the application's is.
        QObject::connect(&manager, &halvex::NotificationManager::delivered, &milestones,
                         &MilestoneScheduler::notificationDelivered);
        const QFuture<void> first = milestones.rescheduleAll({streak});
        // Planning twice in one start checks that overlapping reschedules send the milestone only
        // once.
        const QFuture<void> second = milestones.rescheduleAll({streak});
        QTRY_VERIFY_WITH_TIMEOUT(first.isFinished() && second.isFinished(), 10000);
        if (start == 1)
            QTRY_COMPARE_WITH_TIMEOUT(displayed(), QByteArray("1\n"), 10000);
        // Quits, and starts again ten minutes later.
        milestones.runEnded();
        // Pending requests are dropped as on quitting, so only what the next start plans can reach
        // the server.
        center.removeAllPendingNotificationRequests();
        now = now.addSecs(600);
    }
    const auto shown = m_desktop.notificationsShown();
    // One notification over all three starts.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].summary, QStringLiteral("One week strong"));
    QCOMPARE(shown[0].body, QStringLiteral("Reddit reached a new milestone. Keep going!"));
}

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_MilestoneSchedulerOnX11>(argc, argv);
}

#include "tst_MilestoneSchedulerOnX11.moc"
