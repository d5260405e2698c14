#include <QTemporaryDir>
#include <QTest>

#include "LogCapture.h"
#include "NotificationFixture.h"
#include "app/MilestoneScheduler.h"
#include "engine/StreakEngine.h"
#include "platform/UserDefaults.h"

using halvex::MilestoneScheduler;
using Status = platform::NotificationAuthorizationStatus;

namespace {

constexpr qint64 day = 86400;
const QUuid someId = QUuid::fromString(QStringLiteral("1b4e28ba-2fa1-11d2-883f-0016d3cca427"));

struct Fixture : testing::NotificationFixture {
    MilestoneScheduler milestones{manager, clock(), sound()};

    Fixture() { follow(milestones); }

    // The days of the streak's pending milestone requests, in day order.
    QList<int> plannedDays(const QUuid &id) const
    {
        QList<int> days;
        for (const int d : MilestoneScheduler::milestoneDays) {
            if (pending(MilestoneScheduler::milestoneIdentifier(id, d)))
                days << d;
        }
        return days;
    }
    QList<int> plannedDays(const std::shared_ptr<halvex::Streak> &streak) const
    {
        return plannedDays(streak->id());
    }
};

} // namespace

class tst_MilestoneScheduler : public QObject {
    Q_OBJECT
private slots:
    void identifiers_data();
    void identifiers();
    void bounds_data();
    void bounds();
    void plansTheMilestonesAhead_data();
    void plansTheMilestonesAhead();
    void requestTexts();
    void plansOnlyWhenAuthorized_data();
    void plansOnlyWhenAuthorized();
    void followsResetAndDelete_data();
    void followsResetAndDelete();
    void aHeldMilestoneIsBuiltAnewWhenItGoes_data();
    void aHeldMilestoneIsBuiltAnewWhenItGoes();
    void owedMilestonesAreAddedOnce_data();
    void owedMilestonesAreAddedOnce();
    void rescheduleAllPrunesOrphansFirst_data();
    void rescheduleAllPrunesOrphansFirst();
    void streakDeletedWhilePlanningGetsNoRequests_data();
    void streakDeletedWhilePlanningGetsNoRequests();
    void missedWhileNotRunningIsSentOnce_data();
    void missedWhileNotRunningIsSentOnce();
    void aMilestoneOnItsWayGoesOutOnce_data();
    void aMilestoneOnItsWayGoesOutOnce();
};

void tst_MilestoneScheduler::identifiers_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QUuid>("streakId"); // null: not a milestone of any streak

    const QString upper = QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
    QTest::newRow("upper case") << u"halvex.milestone." + upper + u".14" << someId;
    QTest::newRow("lower case") << u"halvex.milestone." + upper.toLower() + u".7" << someId;
    QTest::newRow("weekly digest") << QStringLiteral("halvex.weeklyDigest") << QUuid();
    QTest::newRow("no day") << u"halvex.milestone." + upper << QUuid();
    QTest::newRow("braces") << u"halvex.milestone.{" + upper + u"}.7" << QUuid();
    QTest::newRow("not an id") << QStringLiteral("halvex.milestone.someone.7") << QUuid();
}

void tst_MilestoneScheduler::identifiers()
{
    QFETCH(QString, identifier);
    QFETCH(QUuid, streakId);

    QCOMPARE(MilestoneScheduler::milestoneIdentifier(someId, 14),
             QStringLiteral("halvex.milestone.1B4E28BA-2FA1-11D2-883F-0016D3CCA427.14"));
    QCOMPARE(MilestoneScheduler::streakId(identifier).value_or(QUuid()), streakId);
}

void tst_MilestoneScheduler::bounds_data()
{
    QTest::addColumn<qint64>("days");
    QTest::addColumn<int>("previous"); // -1: none
    QTest::addColumn<int>("next");

    QTest::newRow("-3") << qint64(-3) << 0 << 7;
    QTest::newRow("0") << qint64(0) << 0 << 7;
    QTest::newRow("6") << qint64(6) << 0 << 7;
    QTest::newRow("7") << qint64(7) << 7 << 14;
    QTest::newRow("29") << qint64(29) << 14 << 30;
    QTest::newRow("180") << qint64(180) << 180 << 365;
    QTest::newRow("364") << qint64(364) << 180 << 365;
    QTest::newRow("365") << qint64(365) << -1 << -1;
}

void tst_MilestoneScheduler::bounds()
{
    QFETCH(qint64, days);
    QFETCH(int, previous);
    QFETCH(int, next);

    const auto bounds = MilestoneScheduler::milestoneBounds(days);
    QCOMPARE(bounds.has_value(), previous >= 0);
    if (bounds) {
        QCOMPARE(bounds->previous, previous);
        QCOMPARE(bounds->next, next);
    }
}

void tst_MilestoneScheduler::plansTheMilestonesAhead_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<bool>("notificationsEnabled");
    QTest::addColumn<QList<int>>("days");

    const QList<int> all{7, 14, 30, 60, 90, 180, 365};
    QTest::newRow("started now") << qint64(0) << true << all;
    // A clock set back behind the start: all seven, counted from the start.
    QTest::newRow("an hour ahead") << qint64(-3600) << true << all;
    QTest::newRow("seven days ago to the second") << 7 * day << true << all.mid(1);
    QTest::newRow("ten days ago") << 10 * day << true << all.mid(1);
    QTest::newRow("400 days ago") << 400 * day << true << QList<int>{};
    QTest::newRow("notifications off") << qint64(0) << false << QList<int>{};
}

void tst_MilestoneScheduler::plansTheMilestonesAhead()
{
    QFETCH(qint64, secondsAgo);
    QFETCH(bool, notificationsEnabled);
    QFETCH(QList<int>, days);

    Fixture f;
    const auto streak = f.addStreak(QStringLiteral("Social"), f.now.addSecs(-secondsAgo));
    streak->setNotificationsEnabled(notificationsEnabled);
    // Planned before: every one of its milestones, and another streak's.
    for (const int d : MilestoneScheduler::milestoneDays)
        f.addStale(MilestoneScheduler::milestoneIdentifier(streak->id(), d));
    const QString others = MilestoneScheduler::milestoneIdentifier(someId, 7);
    f.addStale(others);

    QVERIFY(testing::finishes(f.milestones.schedule(streak)));

    QCOMPARE(f.plannedDays(streak), days);
    for (const int d : days) {
        const auto *request = f.pending(MilestoneScheduler::milestoneIdentifier(streak->id(), d));
        // Elapsed seconds from the start, whatever the wall clock does.
        QCOMPARE(request->deliveryDate, streak->startedAt().addSecs(d * day));
        QVERIFY(request->title != u"stale");
        QVERIFY(request->playsSound);
        // One thread per streak: come due together, they are one notification.
        QCOMPARE(request->threadIdentifier,
                 u"halvex.milestone." + streak->id().toString(QUuid::WithoutBraces).toUpper());
    }
    QVERIFY(f.pending(others));
}

void tst_MilestoneScheduler::requestTexts()
{
    Fixture f;
    f.soundEnabled = false;
    const auto streak = f.addStreak(QStringLiteral("Social media"), f.now.addSecs(-20 * day));
    QVERIFY(testing::finishes(f.milestones.schedule(streak)));

    const auto *request = f.pending(MilestoneScheduler::milestoneIdentifier(streak->id(), 30));
    QVERIFY(request);
    QCOMPARE(request->title, QStringLiteral("30\u00a0days strong"));
    QCOMPARE(request->body, QStringLiteral("Social media reached a new milestone. Keep going!"));
    QVERIFY(!request->playsSound);
}

void tst_MilestoneScheduler::plansOnlyWhenAuthorized_data()
{
    QTest::addColumn<Status>("status");
    QTest::addColumn<bool>("notificationsEnabled");
    QTest::addColumn<QList<int>>("days"); // pending afterwards, all timed for the current run

    const QList<int> ahead{14, 30, 60, 90, 180, 365};
    QTest::newRow("provisional") << Status::provisional << true << ahead;
    QTest::newRow("provisional, notifications off") << Status::provisional << false << QList<int>{};
    // Nothing added; what was planned for the run that goes on stays, an
    // ended run's request goes.
    QTest::newRow("denied") << Status::denied << true << QList<int>{30};
    QTest::newRow("ephemeral") << Status::ephemeral << true << QList<int>{30};
    QTest::newRow("denied, notifications off") << Status::denied << false << QList<int>{};
}

void tst_MilestoneScheduler::plansOnlyWhenAuthorized()
{
    QFETCH(Status, status);
    QFETCH(bool, notificationsEnabled);
    QFETCH(QList<int>, days);

    Fixture f;
    f.center.status = status;
    const auto streak = f.addStreak(QStringLiteral("Social"), f.now.addSecs(-10 * day));
    streak->setNotificationsEnabled(notificationsEnabled);
    // Planned before: day 30 for this run, day 14 for a start since given up.
    const QString current = MilestoneScheduler::milestoneIdentifier(streak->id(), 30);
    f.center.pending << platform::NotificationRequest{
        current, QStringLiteral("planned"), {}, streak->startedAt().addSecs(30 * day), true};
    f.addStale(MilestoneScheduler::milestoneIdentifier(streak->id(), 14));

    QVERIFY(testing::finishes(f.milestones.schedule(streak)));
    QCOMPARE(f.plannedDays(streak), days);
    for (const int d : days) {
        QCOMPARE(f.pending(MilestoneScheduler::milestoneIdentifier(streak->id(), d))->deliveryDate,
                 streak->startedAt().addSecs(d * day));
    }
}

void tst_MilestoneScheduler::followsResetAndDelete_data()
{
    QTest::addColumn<Status>("status"); // at the reset
    QTest::newRow("authorized") << Status::authorized;
    QTest::newRow("denied") << Status::denied;
}

void tst_MilestoneScheduler::followsResetAndDelete()
{
    QFETCH(Status, status);

    Fixture f;
    halvex::StreakEngine engine(f.persistence, f.dayClock, nullptr, f.scheduler);
    f.milestones.bind(engine);
    const auto streak = f.addStreak(QStringLiteral("Social"), f.now.addSecs(-10 * day));
    QVERIFY(f.save());
    engine.reload();
    QVERIFY(testing::finishes(f.milestones.schedule(streak)));
    QCOMPARE(f.plannedDays(streak).size(), 6);

    f.center.status = status;
    f.now = f.now.addSecs(3600);
    const int queries = f.center.pendingQueries;
    engine.resetStreak(streak->id());
    // At once, whatever the authorization: nothing of the ended run is left.
    QVERIFY(f.plannedDays(streak).isEmpty());
    if (status == Status::authorized) {
        QTRY_COMPARE(f.plannedDays(streak).size(), 7);
        const auto *first = f.pending(MilestoneScheduler::milestoneIdentifier(streak->id(), 7));
        QCOMPARE(first->deliveryDate, f.now.addSecs(7 * day));
    } else {
        // The new run's plan, refused, adds nothing.
        QTRY_COMPARE(f.center.pendingQueries, queries + 1);
        QVERIFY(f.plannedDays(streak).isEmpty());
    }

    // At once, in the deletion itself.
    QVERIFY(engine.deleteStreak(streak->id()));
    QVERIFY(f.plannedDays(streak).isEmpty());
}

// A week is up with no server to take the milestone: whatever plans again
// meanwhile, it waits, and goes out in the words of the moment it goes.
void tst_MilestoneScheduler::aHeldMilestoneIsBuiltAnewWhenItGoes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("sent"); // title / body; empty: dropped

    const QString body = QStringLiteral("Alpha reached a new milestone. Keep going!");
    QTest::newRow("the sound switched") << "sound"
                                        << "One week strong/" + body;
    QTest::newRow("the language switched")
        << "de"
        << "Eine Woche durchgehalten/Alpha hat einen neuen Meilenstein erreicht. Weiter so!";
    QTest::newRow("renamed")
        << "rename"
        << "One week strong/Alpha Renamed reached a new milestone. Keep going!";
    QTest::newRow("a plan refused, then one allowed") << "refused"
                                                      << "One week strong/" + body;
    QTest::newRow("its notifications switched off") << "off"
                                                    << "";
    QTest::newRow("reset") << "reset"
                           << "";
}

void tst_MilestoneScheduler::aHeldMilestoneIsBuiltAnewWhenItGoes()
{
    QFETCH(QString, change);
    QFETCH(QString, sent);

    Fixture f;
    halvex::StreakEngine engine(f.persistence, f.dayClock, nullptr, f.scheduler);
    f.milestones.bind(engine);
    const auto streak = f.addStreak(QStringLiteral("Alpha"), f.now.addSecs(60 - 7 * day));
    QVERIFY(f.save());
    engine.reload();
    QVERIFY(testing::finishes(f.milestones.schedule(streak)));
    f.now = f.now.addSecs(120);
    const QString week = MilestoneScheduler::milestoneIdentifier(streak->id(), 7);

    if (change == u"reset") {
        engine.resetStreak(streak->id());
        QTRY_VERIFY(!f.plannedDays(streak).isEmpty());
    } else {
        if (change == u"refused") {
            f.center.status = Status::denied;
            QVERIFY(testing::finishes(f.milestones.schedule(streak)));
            f.center.status = Status::authorized;
        }
        f.soundEnabled = change != u"sound";
        if (change == u"de")
            f.texts.load(QStringLiteral("de"));
        if (change == u"rename")
            streak->setName(QStringLiteral("Alpha Renamed"));
        streak->setNotificationsEnabled(change != u"off");
        QVERIFY(testing::finishes(f.milestones.schedule(streak)));
    }
    const auto *due = f.pending(week);
    QCOMPARE(due && due->deliveryDate <= f.now ? due->title + u'/' + due->body : QString(), sent);
    if (due && change == u"sound")
        QVERIFY(!due->playsSound);
    QCOMPARE(f.deliverDue().size(), sent.isEmpty() ? 0 : 1);
    // Gone out once: planned again, nothing is due.
    QVERIFY(testing::finishes(f.milestones.schedule(streak)));
    QVERIFY(f.deliverDue().isEmpty());
}

// A server that comes after the application, or after a while away: what
// fell due of a run meanwhile goes out once it is there, if the run stands,
// and once. The centre sends a request past its time at once, and keeps one
// whose time came without a server until one comes.
void tst_MilestoneScheduler::owedMilestonesAreAddedOnce_data()
{
    QTest::addColumn<bool>("plannedBefore"); // while authorized, before the refused plan
    QTest::addColumn<qint64>("age");         // of the run at the refused plan, in seconds
    QTest::addColumn<bool>("reset");         // while refused
    QTest::addColumn<QList<int>>("past");    // added past their time by the next plan

    constexpr qint64 almostAWeek = 6 * day + 3600;
    QTest::newRow("refused from the start, due meanwhile")
        << false << almostAWeek << false << QList<int>{7};
    QTest::newRow("refused from the start, reset meanwhile")
        << false << almostAWeek << true << QList<int>{};
    QTest::newRow("due before the refused plan") << false << 7 * day + 60 << false << QList<int>{};
    // Held by the centre through the refusal: built anew, the one request.
    QTest::newRow("planned before") << true << almostAWeek << false << QList<int>{7};
}

void tst_MilestoneScheduler::owedMilestonesAreAddedOnce()
{
    QFETCH(bool, plannedBefore);
    QFETCH(qint64, age);
    QFETCH(bool, reset);
    QFETCH(QList<int>, past);

    Fixture f;
    halvex::StreakEngine engine(f.persistence, f.dayClock, nullptr, f.scheduler);
    f.milestones.bind(engine);
    const auto streak = f.addStreak(QStringLiteral("Social"), f.now.addSecs(-age));
    QVERIFY(f.save());
    engine.reload();
    if (plannedBefore)
        QVERIFY(testing::finishes(f.milestones.schedule(streak)));
    const QList<int> before = f.plannedDays(streak);

    f.center.status = Status::denied;
    QVERIFY(testing::finishes(f.milestones.schedule(streak)));
    QCOMPARE(f.plannedDays(streak), before);
    if (reset) {
        const int queries = f.center.pendingQueries;
        engine.resetStreak(streak->id());
        QTRY_COMPARE(f.center.pendingQueries, queries + 1);
    }
    f.now = f.now.addSecs(day);

    f.center.status = Status::authorized;
    const auto pastDays = [&] {
        QList<int> days;
        for (const int d : f.plannedDays(streak)) {
            const auto *request =
                f.pending(MilestoneScheduler::milestoneIdentifier(streak->id(), d));
            // Timed for the run that stands.
            if (request->deliveryDate != streak->startedAt().addSecs(d * day))
                return QList<int>{-d};
            if (request->deliveryDate <= f.now)
                days << d;
        }
        return days;
    };
    QVERIFY(testing::finishes(f.milestones.schedule(streak)));
    QCOMPARE(pastDays(), past);
    f.deliverDue();
    QVERIFY(testing::finishes(f.milestones.schedule(streak)));
    QCOMPARE(pastDays(), QList<int>{});
}

void tst_MilestoneScheduler::rescheduleAllPrunesOrphansFirst_data()
{
    QTest::addColumn<bool>("keepLiving");
    QTest::addColumn<QString>("logged");

    // Pending: the living streak's one, the gone streak's two, the digest
    // and a milestone identifier whose id does not read.
    QTest::newRow("keeping the living streak") << true << "milestone prune: 5 pending, 2 orphaned";
    QTest::newRow("keeping nothing") << false << "milestone prune: 5 pending, 3 orphaned";
}

void tst_MilestoneScheduler::rescheduleAllPrunesOrphansFirst()
{
    QFETCH(bool, keepLiving);
    QFETCH(QString, logged);

    Fixture f;
    const auto living = f.addStreak(QStringLiteral("Social"), f.now);
    const QUuid gone = QUuid::createUuid();
    f.addStale(MilestoneScheduler::milestoneIdentifier(living->id(), 7));
    f.addStale(MilestoneScheduler::milestoneIdentifier(gone, 7));
    f.addStale(MilestoneScheduler::milestoneIdentifier(gone, 14).toLower());
    f.addStale(QStringLiteral("halvex.weeklyDigest"));
    f.addStale(QStringLiteral("halvex.milestone.unreadable.7"));

    testing::LogCapture log;
    const MilestoneScheduler::StreakList keep =
        keepLiving ? MilestoneScheduler::StreakList{living} : MilestoneScheduler::StreakList{};
    QVERIFY(testing::finishes(f.milestones.rescheduleAll(keep)));

    QVERIFY(log.contains(QStringLiteral("com.fennimar.halvex.app"), logged));
    QVERIFY(f.plannedDays(gone).isEmpty());
    QVERIFY(!f.pending(MilestoneScheduler::milestoneIdentifier(gone, 14).toLower()));
    QVERIFY(f.pending(QStringLiteral("halvex.weeklyDigest")));
    QVERIFY(f.pending(QStringLiteral("halvex.milestone.unreadable.7")));
    QCOMPARE(f.plannedDays(living).size(), keepLiving ? 7 : 0);
}

// A streak deleted while planning waits for the centre must not be left
// with requests: nothing would ever take them back.
void tst_MilestoneScheduler::streakDeletedWhilePlanningGetsNoRequests_data()
{
    QTest::addColumn<bool>("duringAnAdd"); // otherwise during the authorization read
    QTest::newRow("waiting for authorization") << false;
    QTest::newRow("waiting for an add") << true;
}

void tst_MilestoneScheduler::streakDeletedWhilePlanningGetsNoRequests()
{
    QFETCH(bool, duringAnAdd);

    Fixture f;
    const auto streak = f.addStreak(QStringLiteral("Social"), f.now);
    QVERIFY(f.save());
    f.center.holdStatusReads = !duringAnAdd;
    f.center.holdAdds = duringAnAdd;

    const QFuture<void> planned = f.milestones.schedule(streak);
    if (duringAnAdd)
        QTRY_COMPARE(f.center.pending.size(), 1);
    f.context().remove(streak);
    QVERIFY(f.save());
    f.center.answerStatusReads();
    f.center.answerAdds();

    QVERIFY(testing::finishes(planned));
    QVERIFY(f.plannedDays(streak).isEmpty());
}

// Halvex stopped when a milestone fell due: the next start sends the latest
// one reached at once, and no later start sends it again. Each run plans as
// at a start and, unless it ends without quitting ("!"), quits an hour
// later by the clock it reads.
void tst_MilestoneScheduler::missedWhileNotRunningIsSentOnce_data()
{
    QTest::addColumn<QList<qint64>>("starts"); // the clock at each start, from the run's start
    QTest::addColumn<QStringList>("sent");     // the days due at once at each start

    constexpr qint64 years = 5 * 365 * day;
    QTest::newRow("due 10 min before the start")
        << QList<qint64>{0, 7 * day + 600, 8 * day} << QStringList{"", "7", ""};
    QTest::newRow("two due while away: the latest")
        << QList<qint64>{0, 15 * day, 16 * day} << QStringList{"", "14", ""};
    QTest::newRow("due while running")
        << QList<qint64>{7 * day - 600, 8 * day} << QStringList{"", ""};
    // Nothing tells when Halvex stopped: nothing is owed, nothing sent twice.
    QTest::newRow("a first start") << QList<qint64>{8 * day, 9 * day} << QStringList{"", ""};
    QTest::newRow("ended without quitting")
        << QList<qint64>{0, 8 * day, 9 * day} << QStringList{"", "7!", ""};
    QTest::newRow("clock years ahead at a start, then corrected")
        << QList<qint64>{0, years, 2 * day} << QStringList{"", "365", ""};
    QTest::newRow("clock years behind at a start, then corrected")
        << QList<qint64>{0, -years, 8 * day} << QStringList{"", "", "7"};
    // Its week is up while no server runs: it waits, and the quit leaves it owed.
    QTest::newRow("held for a server, then a quit")
        << QList<qint64>{7 * day - 600, 7 * day + 3600, 8 * day} << QStringList{"?", "7", ""};
    QTest::newRow("sent with the clock days ahead, then a quit on the corrected clock")
        << QList<qint64>{0, 15 * day, 11 * day, 16 * day} << QStringList{"", "14", "", ""};
    // "~": the run ends while a plan built again waits for the centre.
    QTest::newRow("a quit while a rebuilt plan waits")
        << QList<qint64>{0, 8 * day, 9 * day} << QStringList{"~", "7", ""};
}

void tst_MilestoneScheduler::missedWhileNotRunningIsSentOnce()
{
    QFETCH(QList<qint64>, starts);
    QFETCH(QStringList, sent);

    Fixture f;
    QTemporaryDir folder;
    platform::UserDefaults memory(folder.filePath(QStringLiteral("defaults.ini")));
    const QDateTime began = f.now;
    const auto streak = f.addStreak(QStringLiteral("Reddit"), began);
    QVERIFY(f.save());
    QStringList read;
    for (qsizetype run = 0; run < starts.size(); ++run) {
        f.now = began.addSecs(starts[run]);
        MilestoneScheduler milestones(f.manager, f.clock(), f.sound(), &memory);
        f.follow(milestones);
        QVERIFY(testing::finishes(milestones.rescheduleAll({streak})));
        // "?": no server takes anything in that run.
        const bool served = !sent[run].endsWith(u'?');
        QStringList due;
        for (const QString &identifier : served ? f.deliverDue() : QStringList{})
            due << identifier.section(u'.', -1);
        const bool quits = !sent[run].endsWith(u'!');
        const bool rebuilding = sent[run].endsWith(u'~');
        read << due.join(u',') + (quits ? "" : "!") + (served ? "" : "?") + (rebuilding ? "~" : "");
        f.now = f.now.addSecs(3600);
        if (served)
            f.deliverDue();
        f.center.holdStatusReads = rebuilding;
        if (rebuilding)
            milestones.rescheduleAll({streak});
        if (quits)
            milestones.runEnded();
        f.center.holdStatusReads = false;
        f.manager.removeAllPending();
    }
    QCOMPARE(read, sent);
}

// The desktop's centre as the application has it, and a server of the
// test's own: a week is up, and the streak is planned again while the
// milestone's Notify is on its way. It goes out once, as it was sent.
void tst_MilestoneScheduler::aMilestoneOnItsWayGoesOutOnce_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("the language switched") << "de";
    QTest::newRow("renamed") << "rename";
    QTest::newRow("a start's second plan") << "";
}

void tst_MilestoneScheduler::aMilestoneOnItsWayGoesOutOnce()
{
    QFETCH(QString, change);

    Fixture f;
    testing::LiveNotificationCentre live(f);
    QVERIFY(live.isReady());
    auto &server = *live.server;
    auto &center = *live.center;
    MilestoneScheduler milestones(*live.manager, f.clock(), f.sound());
    live.follow(milestones);
    const auto streak = f.addStreak(QStringLiteral("Alpha"), f.now.addSecs(60 - 7 * 86400));
    QVERIFY(f.save());
    QVERIFY(testing::finishes(milestones.rescheduleAll({streak})));

    f.now = f.now.addSecs(120);
    server.answersLate = true;
    center.deliverDueRequests();
    QTRY_COMPARE(server.shown.size(), 1);
    if (change == u"de")
        f.texts.load(QStringLiteral("de"));
    if (change == u"rename")
        streak->setName(QStringLiteral("Alpha Renamed"));
    QVERIFY(testing::finishes(milestones.rescheduleAll({streak})));
    server.answersLate = false;
    server.answerLateCalls();
    QVERIFY(live.answered());
    QTRY_COMPARE(server.shown.size(), 1);
    QCOMPARE(server.shown.first().summary, QStringLiteral("One week strong"));
    QCOMPARE(server.shown.first().body,
             QStringLiteral("Alpha reached a new milestone. Keep going!"));
    // Gone out: planned again, nothing more goes.
    QVERIFY(testing::finishes(milestones.rescheduleAll({streak})));
    QVERIFY(live.answered());
    QCOMPARE(server.shown.size(), 1);
}

QTEST_GUILESS_MAIN(tst_MilestoneScheduler)
#include "tst_MilestoneScheduler.moc"
