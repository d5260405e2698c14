/*
 * Tests DBusUserNotificationCenter: pending requests, delivery by a wall clock, sound choice,
 * waiting for a server, thread merging and authorization. TimedCenter wires a centre to a
 * ManualScheduler and a clock that the test controls. Timers fire only through timers.advance, and
 * slept moves the wall clock alone, as if the machine had slept. Delivery is observed through
 * RecordingNotificationServer or BusServiceStub, registered on the harness's bus. Slots before
 * authorizedExactlyWhenAServerAnswers assume that no notification server exists yet, because that
 * slot starts the session's server, so declaration order matters.
 */
#include <tuple>

#include <QSignalSpy>
#include <QTest>

#include "BusServiceStub.h"
#include "DesktopHarness.h"
#include "ManualScheduler.h"
#include "RecordingNotificationServer.h"
#include "kit/NotificationAuthorizationCenter.h"
#include "platform/DBusNotificationServerWatch.h"
#include "platform/DBusUserNotificationCenter.h"

using fennimar::NotificationAuthorizationCenter;
using platform::DBusUserNotificationCenter;
using platform::NotificationPresentationOption;
using platform::NotificationRequest;
using Status = platform::NotificationAuthorizationStatus;

namespace {

template <class T> T answerOf(const QFuture<T> &future)
{
    // QTRY macros return with no value on failure, so they run inside a void lambda. After a
    // timeout, a default T is returned.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(future.isFinished(), 10000); }();
    return future.isFinished() && future.resultCount() > 0 ? future.result() : T{};
}

using RecordingServer = testing::RecordingNotificationServer;

// A centre on a clock of the test's own: the timers' clock plus the time the
// computer slept, when the timers stood still.
struct TimedCenter {
    // now() counts seconds, scaled by 1000 for the milliseconds of the clock.
    testing::ManualScheduler timers;
    // Seconds that only the wall clock has moved. With now() at 60 and slept at 7200, the clock
    // reads start plus 2 h 1 min.
    double slept = 0.0;
    bool active = false;
    // A fixed start makes every computed due time repeatable.
    const QDateTime start = QDateTime(QDate(2026, 3, 6), QTime(9, 0), Qt::UTC);
    // Declared after the members its lambdas and scheduler pointer use, so they are built before
    // it and destroyed after it.
    DBusUserNotificationCenter center{
        {.clock = [this] { return start.addMSecs(qint64((timers.now() + slept) * 1000)); },
         .scheduler = &timers,
         .isApplicationActive = [this] { return active; }}};

    QList<NotificationRequest> pending()
    {
        QList<NotificationRequest> listed;
        bool answered = false;
        // The callback runs later, not during this call, so the loop below waits for it.
        center.getPendingNotificationRequests([&](const QList<NotificationRequest> &requests) {
            listed = requests;
            answered = true;
        });
        [&] { QTRY_VERIFY(answered); }();
        return listed;
    }
    QStringList pendingIdentifiers()
    {
        QStringList identifiers;
        for (const auto &request : pending())
            identifiers << request.identifier;
        return identifiers;
    }
    // Due inSeconds after the current wall clock, which includes slept; a negative value gives a
    // request already past due. Titles read "<id> title" so that tests can find them.
    NotificationRequest request(const QString &identifier, double inSeconds, bool sound = false)
    {
        return {identifier, identifier + u" title", identifier + u" body",
                start.addMSecs(qint64((timers.now() + slept + inSeconds) * 1000)), sound};
    }
};

// Answers at once with the options it was given, and counts the questions.
struct FixedDelegate final : platform::UserNotificationCenterDelegate {
    platform::NotificationPresentationOptions options;
    int asked = 0;
    void
    willPresent(const NotificationRequest &,
                std::function<void(platform::NotificationPresentationOptions)> completion) override
    {
        ++asked;
        // Answers synchronously, inside willPresent.
        completion(options);
    }
};

} // namespace

// The process's session bus is the harness's own, without service folders:
// no notification server is there until the test starts one.
class tst_DBusUserNotificationCenter : public QObject {
    Q_OBJECT
private slots:
    // Before the real server is started: these run against a recording one.
    void keepsReplacesAndRemovesRequests();
    void deliversByTheWallClock_data();
    void deliversByTheWallClock();
    void soundWhileActiveIsTheDelegates_data();
    void soundWhileActiveIsTheDelegates();
    void aRequestDueWithoutAServerWaitsForOne_data();
    void aRequestDueWithoutAServerWaitsForOne();
    void aThreadDueTogetherIsOneNotification_data();
    void aThreadDueTogetherIsOneNotification();

    void authorizedExactlyWhenAServerAnswers();
    void unreachableBusIsDenied();
    void pendingRequestsAnswerLater();

private:
    testing::DesktopHarness m_desktop;
};

void tst_DBusUserNotificationCenter::keepsReplacesAndRemovesRequests()
{
    TimedCenter t;
    // Request a is due in 2 h and b in 1 h. The replacement re-adds a for 3 h with a new title.
    QVERIFY(answerOf(t.center.add(t.request(QStringLiteral("a"), 7200))).hasValue());
    QVERIFY(answerOf(t.center.add(t.request(QStringLiteral("b"), 3600))).hasValue());
    auto replacement = t.request(QStringLiteral("a"), 10800);
    replacement.title = QStringLiteral("again");
    QVERIFY(answerOf(t.center.add(replacement)).hasValue());
    // An empty identifier is refused.
    const auto invalid = answerOf(t.center.add(t.request(QString(), 60)));
    QVERIFY(!invalid.hasValue());
    QCOMPARE(invalid.error(), platform::NotificationError::invalidRequest);

    // The replacement did not add a second a; b lists before it.
    QCOMPARE(t.pendingIdentifiers(), (QStringList{"b", "a"}));
    QCOMPARE(t.pending().last().title, QStringLiteral("again"));
    // An unknown identifier such as none is ignored.
    t.center.removePendingNotificationRequests({QStringLiteral("b"), QStringLiteral("none")});
    QCOMPARE(t.pendingIdentifiers(), QStringList{"a"});
    t.center.removeAllPendingNotificationRequests();
    QVERIFY(t.pending().isEmpty());
    // Emptying the list also cancels every scheduled timer.
    QCOMPARE(t.timers.pendingCount(), 0);
}

void tst_DBusUserNotificationCenter::deliversByTheWallClock_data()
{
    QTest::addColumn<double>("dueIn");
    QTest::addColumn<double>("asleep");    // the wall clock moves, the timers do not
    QTest::addColumn<bool>("wake");        // told of the wake
    QTest::addColumn<double>("timersRun"); // then the timers run this long
    QTest::addColumn<bool>("delivered");

    // Rows model a sleep: slept moves the wall clock without timers firing. In the recheck rows,
    // due is at 3600 s and the wall clock jumps to 7200 s. With no wake, the 300 s recheck finds
    // it past due, while 299 s is too early.
    constexpr double day = 86400;
    QTest::newRow("before its time") << 90.0 << 0.0 << false << 89.0 << false;
    QTest::newRow("at its time") << 90.0 << 0.0 << false << 90.0 << true;
    QTest::newRow("forty days ahead") << 40 * day << 0.0 << false << 40 * day << true;
    QTest::newRow("fell due asleep, on wake") << 3600.0 << 7200.0 << true << 0.0 << true;
    QTest::newRow("fell due asleep, before the recheck")
        << 3600.0 << 7200.0 << false << 299.0 << false;
    QTest::newRow("fell due asleep, at the recheck") << 3600.0 << 7200.0 << false << 300.0 << true;
}

void tst_DBusUserNotificationCenter::deliversByTheWallClock()
{
    QFETCH(double, dueIn);
    QFETCH(double, asleep);
    QFETCH(bool, wake);
    QFETCH(double, timersRun);
    QFETCH(bool, delivered);

    RecordingServer server(m_desktop.bus()->connection());
    QVERIFY(server.isRegistered());
    TimedCenter t;
    // later is due a day after due, so exactly one request should leave.
    QVERIFY(answerOf(t.center.add(t.request(QStringLiteral("later"), dueIn + 86400))).hasValue());
    QVERIFY(answerOf(t.center.add(t.request(QStringLiteral("due"), dueIn))).hasValue());

    t.slept = asleep;
    // Stands for the wake notice, making the centre compare against the jumped clock at once.
    if (wake)
        t.center.deliverDueRequests();
    t.timers.advance(timersRun);

    QCOMPARE(t.pendingIdentifiers(),
             delivered ? QStringList{"later"} : (QStringList{"later", "due"}));
    if (delivered) {
        QTRY_COMPARE(server.shown.size(), 1);
        QCOMPARE(server.shown[0].summary, QStringLiteral("due title"));
        QCOMPARE(server.shown[0].body, QStringLiteral("due body"));
    }
    // No timer outlives the recheck, whatever QTimer's range.
    for (const double delay : t.timers.requestedDelays())
        QVERIFY(delay >= 0.0 && delay <= 300.0);
}

// A streak's milestones are one thread: come due together, as when the clock
// is set forward by years, they are one notification, the latest.
void tst_DBusUserNotificationCenter::aThreadDueTogetherIsOneNotification_data()
{
    QTest::addColumn<double>("setForward"); // the wall clock, the timers standing
    QTest::addColumn<QStringList>("shown");

    // Each is shown at its own time, in due order: s7 at 60, t at 90, own at 100, s14 at 120, s30
    // at 86400.
    QTest::newRow("each at its time") << 0.0 << QStringList{"s7", "t", "own", "s14", "s30"};
    // All fall due at once. Thread s keeps only its latest, s30, while own, with an empty thread,
    // stands alone.
    QTest::newRow("a clock set forward by years")
        << 3 * 365 * 86400.0 << QStringList{"t", "own", "s30"};
}

void tst_DBusUserNotificationCenter::aThreadDueTogetherIsOneNotification()
{
    QFETCH(double, setForward);
    QFETCH(QStringList, shown);

    RecordingServer server(m_desktop.bus()->connection());
    QVERIFY(server.isRegistered());
    TimedCenter t;
    for (const auto &[id, dueIn, thread] :
         {std::tuple("s14", 120.0, "s"), std::tuple("s7", 60.0, "s"), std::tuple("t", 90.0, "t"),
          std::tuple("own", 100.0, ""), std::tuple("s30", 86400.0, "s")}) {
        NotificationRequest request = t.request(QString::fromLatin1(id), dueIn);
        request.threadIdentifier = QString::fromLatin1(thread);
        QVERIFY(answerOf(t.center.add(request)).hasValue());
    }
    if (setForward > 0) {
        // A clock jump with an immediate delivery round, versus letting the timers run a full day.
        t.slept = setForward;
        t.center.deliverDueRequests();
    } else {
        t.timers.advance(86400);
    }
    const auto summaries = [&] {
        QStringList read;
        for (const auto &notification : std::as_const(server.shown))
            read << notification.summary.section(u' ', 0, 0);
        return read;
    };
    // Waits for the count first, then compares the order.
    QTRY_COMPARE_WITH_TIMEOUT(summaries().size(), shown.size(), 10000);
    QCOMPARE(summaries(), shown);
    QVERIFY(t.pending().isEmpty());
}

void tst_DBusUserNotificationCenter::soundWhileActiveIsTheDelegates_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("hasDelegate");
    QTest::addColumn<bool>("delegateSound");
    QTest::addColumn<bool>("requestSound");
    QTest::addColumn<bool>("sound");

    QTest::newRow("inactive: the request's sound") << false << true << false << true << true;
    QTest::newRow("inactive: the request's silence") << false << true << true << false << false;
    QTest::newRow("active without delegate") << true << false << false << true << true;
    QTest::newRow("active: the delegate's sound") << true << true << true << false << true;
    QTest::newRow("active: the delegate's silence") << true << true << false << true << false;
}

void tst_DBusUserNotificationCenter::soundWhileActiveIsTheDelegates()
{
    QFETCH(bool, active);
    QFETCH(bool, hasDelegate);
    QFETCH(bool, delegateSound);
    QFETCH(bool, requestSound);
    QFETCH(bool, sound);

    RecordingServer server(m_desktop.bus()->connection());
    QVERIFY(server.isRegistered());
    TimedCenter t;
    t.active = active;
    FixedDelegate delegate;
    // Always asks for a banner; sound is added only when the row calls for the delegate's sound.
    delegate.options = NotificationPresentationOption::banner;
    if (delegateSound)
        delegate.options |= NotificationPresentationOption::sound;
    if (hasDelegate)
        t.center.setDelegate(&delegate);

    QVERIFY(answerOf(t.center.add(t.request(QStringLiteral("due"), 0, requestSound))).hasValue());
    // Fires the timer of a request due now.
    t.timers.advance(0);
    QTRY_COMPARE(server.shown.size(), 1);

    // The delegate is consulted only while the application is active and a delegate is set.
    QCOMPARE(delegate.asked, active && hasDelegate ? 1 : 0);
    const QVariantMap &hints = server.shown[0].hints;
    // Sound is asked for by the sound-name hint and refused by suppress-sound; exactly one of the
    // two applies.
    QCOMPARE(hints.value(QStringLiteral("sound-name")).toString(),
             sound ? QStringLiteral("message-new-instant") : QString());
    QCOMPARE(hints.value(QStringLiteral("suppress-sound")).toBool(), !sound);
}

void tst_DBusUserNotificationCenter::aRequestDueWithoutAServerWaitsForOne_data()
{
    QTest::addColumn<QString>("meanwhile"); // while it waits: "withdrawn", "built anew"
    // Empty: no one has the name, and the bus says so. Else the error the
    // Notify call gets, as the bus words it when it cannot start a server.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("kept"); // sent once a server comes
    const QString error = QStringLiteral("org.freedesktop.DBus.Error.");
    QTest::newRow("sent once a server comes") << "" << QString() << true;
    QTest::newRow("taken back meanwhile") << "withdrawn" << QString() << true;
    // Its planner adds it again, due, in the words of now: that one goes.
    QTest::newRow("built anew meanwhile") << "built anew" << QString() << true;
    QTest::newRow("no server could be started (dbus-broker)")
        << "" << error + u"NameHasNoOwner" << true;
    QTest::newRow("no unit to start it (dbus-daemon, systemd)")
        << "" << QStringLiteral("org.freedesktop.systemd1.NoSuchUnit") << true;
    QTest::newRow("the bus could not be reached") << "" << error + u"NoServer" << true;
    // It may have been shown: never again.
    QTest::newRow("no reply") << "" << error + u"NoReply" << false;
    // Taken back once posted, it has gone if a server took it; none did.
    QTest::newRow("taken back on its way")
        << "withdrawn on its way" << error + u"NameHasNoOwner" << false;
}

void tst_DBusUserNotificationCenter::aRequestDueWithoutAServerWaitsForOne()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, answer);
    QFETCH(bool, kept);
    // withdrawn covers both the withdrawn and the withdrawn-on-its-way rows.
    const bool onItsWay = meanwhile == u"withdrawn on its way";
    const bool withdrawn = meanwhile.startsWith(u"withdrawn");

    TimedCenter t;
    // Told of what leaves the centre, in order.
    QStringList told;
    // Records each identifier the centre counts as delivered or dropped, in order.
    t.center.setDeliveryObserver(
        [&](const NotificationRequest &request) { told << request.identifier; });
    // As the application does: what waits goes out when a server comes.
    platform::DBusNotificationServerWatch watch;
    QObject::connect(&watch, &platform::NotificationServerWatch::serverAppeared, &t.center,
                     [&] { t.center.deliverDueRequests(); });
    QSignalSpy appeared(&watch, &platform::NotificationServerWatch::serverAppeared);
    QSignalSpy vanished(&watch, &platform::NotificationServerWatch::serverVanished);
    // due falls due at 60 s and later at 120 s.
    QVERIFY(answerOf(t.center.add(t.request(QStringLiteral("due"), 60))).hasValue());
    QVERIFY(answerOf(t.center.add(t.request(QStringLiteral("later"), 120))).hasValue());

    // What answers in the bus's place, gone before a server comes.
    std::unique_ptr<testing::BusServiceStub> refusing;
    if (!answer.isEmpty()) {
        // The stub owns the service name and answers Notify with the row's error.
        refusing = std::make_unique<testing::BusServiceStub>(
            m_desktop.bus()->address(), QString::fromLatin1(DBusUserNotificationCenter::service),
            testing::BusServiceStub::Answer::refuse, answer);
        QVERIFY(refusing->isRegistered());
        QTRY_COMPARE(appeared.size(), 1);
        // The watch sees the stub as a server, so the spy is cleared before the real appearance is
        // counted.
        appeared.clear();
    }

    // Its time comes and no server takes it: it stays, due.
    t.timers.advance(60);
    if (onItsWay)
        t.center.removePendingNotificationRequests({QStringLiteral("due")});
    if (refusing)
        QTRY_COMPARE(refusing->calls(QStringLiteral("Notify")), 1);
    // A kept request stays pending; a dropped one leaves only later.
    QTRY_COMPARE(t.pendingIdentifiers(),
                 kept ? (QStringList{"due", "later"}) : QStringList{"later"});
    // A request dropped after a possible delivery, as in the no-reply row, is reported; a
    // withdrawn one is not.
    QTRY_COMPARE(told, kept || onItsWay ? QStringList{} : QStringList{"due"});
    // Nothing is left in flight once the answer is handled.
    QCOMPARE(t.center.requestsOnTheirWay().size(), 0);
    if (withdrawn)
        t.center.removePendingNotificationRequests({QStringLiteral("due")});
    if (meanwhile == u"built anew") {
        // A due time of -1 s makes it already due; the same identifier replaces the waiting one.
        NotificationRequest anew = t.request(QStringLiteral("due"), -1);
        anew.title = QStringLiteral("anew title");
        QVERIFY(answerOf(t.center.add(anew)).hasValue());
        // Still no server: it waits in its new words, alone.
        QTRY_COMPARE(t.pendingIdentifiers(), (QStringList{"due", "later"}));
        QCOMPARE(t.pending().first().title, QStringLiteral("anew title"));
    }
    if (refusing) {
        // The stub leaves the name, which the watch reports as vanished.
        refusing.reset();
        QTRY_COMPARE(vanished.size(), 1);
        vanished.clear();
    }

    auto server = std::make_unique<RecordingServer>(m_desktop.bus()->connection());
    QVERIFY(server->isRegistered());
    QTRY_COMPARE(appeared.size(), 1);
    // A request is owed when it was kept and never withdrawn.
    const bool owed = kept && !withdrawn;
    if (owed)
        QTRY_COMPARE(server->shown.size(), 1);
    // The next one, in its time, comes after whatever was sent before.
    t.timers.advance(60);
    QTRY_VERIFY(!server->shown.isEmpty() && server->shown.last().summary == u"later title");
    QCOMPARE(server->shown.size(), owed ? 2 : 1);
    // The first shown is due, or its rebuilt version, when owed; otherwise it is later.
    QCOMPARE(server->shown.first().summary, !owed ? QStringLiteral("later title")
                                            : meanwhile == u"built anew"
                                                ? QStringLiteral("anew title")
                                                : QStringLiteral("due title"));
    QVERIFY(t.pending().isEmpty());
    // Told on the server's answer, which may come after it shows; one told
    // too early would stand before these.
    QTRY_COMPARE(told, withdrawn ? QStringList{"later"} : (QStringList{"due", "later"}));

    // Once: neither a later round nor the next server brings it again.
    t.center.deliverDueRequests();
    server.reset();
    QTRY_COMPARE(vanished.size(), 1);
    RecordingServer next(m_desktop.bus()->connection());
    QVERIFY(next.isRegistered());
    QTRY_COMPARE(appeared.size(), 2);
    // A fresh request at 0 s shows that the new server receives deliveries, and only this one.
    QVERIFY(answerOf(t.center.add(t.request(QStringLiteral("now"), 0))).hasValue());
    QTRY_COMPARE(next.shown.size(), 1);
    QCOMPARE(next.shown[0].summary, QStringLiteral("now title"));
}

void tst_DBusUserNotificationCenter::authorizedExactlyWhenAServerAnswers()
{
    DBusUserNotificationCenter center;
    // The support library's centre as the application builds it, over the
    // session's own notification centre.
    NotificationAuthorizationCenter::Configuration configuration;
    configuration.refreshOnForeground = false;
    NotificationAuthorizationCenter authorization(std::move(configuration));

    // No notification server is on the bus yet, so status is denied and a request fails.
    QCOMPARE(answerOf(center.authorizationStatus()), Status::denied);
    QCOMPARE(answerOf(center.requestAuthorization({})), false);
    // The support library's centre reaches the same answer on its own.
    QTRY_COMPARE(authorization.status(), Status::denied);

    const QString why = m_desktop.startNotificationServer();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // With a server answering, status and requests turn to authorized.
    QCOMPARE(answerOf(center.authorizationStatus()), Status::authorized);
    QCOMPARE(
        answerOf(center.requestAuthorization(platform::NotificationAuthorizationOption::alert)),
        true);
    QCOMPARE(
        answerOf(authorization.request(NotificationAuthorizationCenter::standardOptions(),
                                       NotificationAuthorizationCenter::standardRequestTimeout)),
        Status::authorized);
    QCOMPARE(authorization.status(), Status::authorized);
}

void tst_DBusUserNotificationCenter::unreachableBusIsDenied()
{
    // A connection under a name that was never connected counts as unreachable, and the status is
    // denied.
    DBusUserNotificationCenter center(QDBusConnection(QStringLiteral("never-connected")));
    QCOMPARE(answerOf(center.authorizationStatus()), Status::denied);
}

void tst_DBusUserNotificationCenter::pendingRequestsAnswerLater()
{
    DBusUserNotificationCenter center;
    int answers = 0;
    center.removeAllPendingNotificationRequests();
    center.getPendingNotificationRequests([&](const QList<platform::NotificationRequest> &pending) {
        ++answers;
        QVERIFY(pending.isEmpty());
    });
    // The answer is never synchronous; it arrives on the event loop.
    QCOMPARE(answers, 0);
    QTRY_COMPARE(answers, 1);
}

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_DBusUserNotificationCenter>(argc, argv);
}

#include "tst_DBusUserNotificationCenter.moc"
