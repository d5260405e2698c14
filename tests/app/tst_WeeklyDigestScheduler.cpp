/*
 * Tests for the scheduler that plans the weekly recap notification for Sunday 18:00 in a given
 * zone, and for the text that recap carries. Each test moves the fixture's clock `now`, calls
 * `reschedule`, `rescheduleIfStale`, `setTimeZone` or `runEnded`, and then reads the fake centre's
 * `pending` and `delivered` requests. Tests that span several starts of the application build a
 * new scheduler for each start over one `UserDefaults` file, so what one run remembers reaches the
 * next. The last test swaps the fake centre for a live one with a server of its own, to cover a
 * recap already on its way to the server.
 */
#include <QTemporaryDir>
#include <QTest>

#include "NotificationFixture.h"
#include "app/WeeklyDigestScheduler.h"
#include "engine/StreakEngine.h"
#include "model/TriggerEvent.h"
#include "platform/UserDefaults.h"

using halvex::WeeklyDigestContent;
using halvex::WeeklyDigestScheduler;
using Status = platform::NotificationAuthorizationStatus;

namespace {

// Seconds in an hour, used to move `now` and to set the staleness threshold in the data rows.
constexpr qint64 hour = 3600;
// Seconds in a day; `addListed` multiplies it by the streak's age in days.
constexpr qint64 day = 86400;
// Identifier of the planned weekly request; `pending(digest)` looks it up among the centre's
// pending requests.
const QString digest = QStringLiteral("halvex.weeklyDigest");

// The engine is declared before `digests`, so it is built first; the scheduler takes a reference
// to it in its initializer.
struct Fixture : testing::NotificationFixture {
    // Read through the lambda at each reschedule, so a test can switch the recap off between two
    // calls.
    bool digestEnabled = true;
    halvex::StreakEngine engine{persistence, dayClock, nullptr, scheduler};
    WeeklyDigestScheduler digests{manager,
                                  persistence,
                                  engine,
                                  clock(),
                                  testing::berlin,
                                  sound(),
                                  [this] { return digestEnabled; }};

    // Every test starts from this instant unless it moves `now`; the coming Sunday is 8 March.
    Fixture() { now = testing::local(3, 5, 10, 0); } // a Thursday

    // Adds a streak begun `daysAgo` days before `now` and reloads the engine so the engine sees
    // it. For example, `addListed("Social", 12)` reads as "Social: 12 days" on Thursday 5 March.
    std::shared_ptr<halvex::Streak> addListed(const QString &name, qint64 daysAgo)
    {
        auto streak = addStreak(name, now.addSecs(-daysAgo * day));
        engine.reload();
        return streak;
    }
    // Inserts one trigger event an hour before `now`, tied to the streak and marked as a step
    // back. It is inserted into the context but not saved here.
    void stepBack(const std::shared_ptr<halvex::Streak> &streak)
    {
        auto event = std::make_shared<halvex::TriggerEvent>(QUuid::createUuid(), now.addSecs(-hour),
                                                            halvex::TriggerSource::app,
                                                            std::nullopt, QStringLiteral("code"));
        event->setStreak(streak);
        event->setOutcome(halvex::TriggerOutcome::stepBack);
        context().insert(event);
    }
};

// A whole hour in UTC in 2026, for expectations that fall after a summer-time change, where a
// local wall time would hide the offset.
QDateTime utc(int month, int day, int hour)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, 0), Qt::UTC);
}

} // namespace

class tst_WeeklyDigestScheduler : public QObject {
    Q_OBJECT
private slots:
    void nextFireDate_data();
    void nextFireDate();
    void reschedulePlansTheComingSunday();
    void body_data();
    void body();
    void nothingPending_data();
    void nothingPending();
    void rescheduleIfStale_data();
    void rescheduleIfStale();
    void latestRescheduleDecides();
    void followsDeletes();
    void missedByLessThanADayIsSentOnce_data();
    void missedByLessThanADayIsSentOnce();
    void aHeldDigestIsBuiltAnewWhenItGoes_data();
    void aHeldDigestIsBuiltAnewWhenItGoes();
    void oneDigestAWeekWhateverTheZone_data();
    void oneDigestAWeekWhateverTheZone();
    void aRecapOnItsWayGoesOutOnce_data();
    void aRecapOnItsWayGoesOutOnce();
};

// Fire dates are strictly after `after`: at exactly 18:00 on a Sunday the next one is a week
// later.
void tst_WeeklyDigestScheduler::nextFireDate_data()
{
    QTest::addColumn<QDateTime>("after");
    QTest::addColumn<QDateTime>("expected");

    using testing::local;
    QTest::newRow("thursday") << local(3, 5, 10, 0) << local(3, 8, 18, 0);
    QTest::newRow("sunday 17:59") << local(3, 8, 17, 59) << local(3, 8, 18, 0);
    QTest::newRow("sunday 18:00") << local(3, 8, 18, 0) << local(3, 15, 18, 0);
    QTest::newRow("sunday 18:00:01") << local(3, 8, 18, 0, 1) << local(3, 15, 18, 0);
    // Summer time begins that Sunday at 02:00, and ends on 25 October.
    QTest::newRow("into summer time") << local(3, 26, 10, 0) << utc(3, 29, 16);
    QTest::newRow("out of summer time") << local(10, 24, 12, 0) << utc(10, 25, 17);
}

void tst_WeeklyDigestScheduler::nextFireDate()
{
    QFETCH(QDateTime, after);
    QFETCH(QDateTime, expected);
    // Static, so it needs no fixture: only the instant and the zone decide the result.
    QCOMPARE(WeeklyDigestScheduler::nextDigestFireDate(after, testing::berlin), expected);
}

void tst_WeeklyDigestScheduler::reschedulePlansTheComingSunday()
{
    Fixture f;
    const auto streak = f.addListed(QStringLiteral("Social"), 12);
    f.stepBack(streak);
    f.stepBack(streak);
    // A stale request under the same identifier is added first; the count of one below shows that
    // reschedule replaces it rather than adding a second.
    f.addStale(digest);

    QVERIFY(testing::finishes(f.digests.reschedule()));

    QCOMPARE(f.center.pending.size(), 1);
    const auto *request = f.pending(digest);
    QVERIFY(request);
    QCOMPARE(request->deliveryDate, testing::local(3, 8, 18, 0));
    QCOMPARE(request->title, QStringLiteral("Your week in streaks"));
    // The days and their unit are joined by a no-break space. The two step backs from `stepBack`
    // become "2 steps back".
    QCOMPARE(request->body,
             QStringLiteral("Social: 12\u00a0days\nMost resisted: Social (2 steps back)"));
    QVERIFY(request->playsSound);
    // The time of the last reschedule is recorded; `rescheduleIfStale` compares against it.
    QCOMPARE(f.digests.lastScheduledAt(), std::optional<QDateTime>(f.now));

    // Moved to Tokyo, the same Sunday evening comes nine hours earlier.
    f.digests.setTimeZone(QTimeZone("Asia/Tokyo"));
    // Tokyo is UTC+9, so Sunday 18:00 there is 09:00 UTC. QTRY is used because the zone change
    // reschedules without a future the test could wait on.
    QTRY_COMPARE(f.pending(digest) ? f.pending(digest)->deliveryDate : QDateTime(), utc(3, 8, 9));
    // The move replaces the plan: there is still one pending request.
    QCOMPARE(f.center.pending.size(), 1);
}

void tst_WeeklyDigestScheduler::body_data()
{
    QTest::addColumn<qint64>("days");
    QTest::addColumn<QString>("resistedName"); // empty: none
    QTest::addColumn<qint64>("resistedCount");
    QTest::addColumn<QString>("expected");

    // One day takes the singular, zero and two the plural.
    QTest::newRow("one day") << qint64(1) << "" << qint64(0) << "Social: 1\u00a0day";
    QTest::newRow("no day") << qint64(0) << "" << qint64(0) << "Social: 0\u00a0days";
    QTest::newRow("two days") << qint64(2) << "" << qint64(0) << "Social: 2\u00a0days";
    QTest::newRow("resisted once") << qint64(2) << "Video" << qint64(1)
                                   << "Social: 2\u00a0days\nMost resisted: Video (1 step back)";
    QTest::newRow("resisted twice") << qint64(2) << "Video" << qint64(2)
                                    << "Social: 2\u00a0days\nMost resisted: Video (2 steps back)";
    // With a count of zero, the "Most resisted" line is left out even though a name is set.
    QTest::newRow("name without count")
        << qint64(2) << "Video" << qint64(0) << "Social: 2\u00a0days";
}

void tst_WeeklyDigestScheduler::body()
{
    QFETCH(qint64, days);
    QFETCH(QString, resistedName);
    QFETCH(qint64, resistedCount);
    QFETCH(QString, expected);

    // English texts are loaded so that `digestBody` words its lines in English.
    halvex::TranslationLoader texts;
    texts.load(QStringLiteral("en"));
    WeeklyDigestContent::Result result;
    result.topStreaks = {{QStringLiteral("Social"), days}};
    if (!resistedName.isEmpty())
        result.mostResistedName = resistedName;
    result.mostResistedCount = resistedCount;
    QCOMPARE(WeeklyDigestScheduler::digestBody(result), expected);
}

void tst_WeeklyDigestScheduler::nothingPending_data()
{
    QTest::addColumn<bool>("digestEnabled");
    QTest::addColumn<Status>("status");
    QTest::addColumn<qint64>("streakDays");

    // Each row plans nothing, for a different reason, yet still records `lastScheduledAt` (checked
    // at the end).
    QTest::newRow("digest off") << false << Status::authorized << qint64(12);
    QTest::newRow("not authorized") << true << Status::denied << qint64(12);
    QTest::newRow("nothing to say") << true << Status::authorized << qint64(0);
}

void tst_WeeklyDigestScheduler::nothingPending()
{
    QFETCH(bool, digestEnabled);
    QFETCH(Status, status);
    QFETCH(qint64, streakDays);

    Fixture f;
    f.digestEnabled = digestEnabled;
    f.center.status = status;
    f.addListed(QStringLiteral("Social"), streakDays);
    // A stale request is added so the empty `pending` afterwards shows it was removed, not merely
    // never added.
    f.addStale(digest);

    QVERIFY(testing::finishes(f.digests.reschedule()));
    QVERIFY(f.center.pending.isEmpty());
    QCOMPARE(f.digests.lastScheduledAt(), std::optional<QDateTime>(f.now));
}

void tst_WeeklyDigestScheduler::rescheduleIfStale_data()
{
    QTest::addColumn<bool>("rescheduledBefore");
    QTest::addColumn<qint64>("secondsLater");
    QTest::addColumn<bool>("reschedules");

    // Without an earlier reschedule in this run, any call counts as stale.
    QTest::newRow("first of the run") << false << qint64(0) << true;
    // The threshold is six hours: one minute short of it leaves the plan alone.
    QTest::newRow("5 h 59 min later") << true << 6 * hour - 60 << false;
    QTest::newRow("6 h later") << true << 6 * hour << true;
    // A clock that moved back an hour does not count as stale.
    QTest::newRow("clock set back") << true << -hour << false;
}

void tst_WeeklyDigestScheduler::rescheduleIfStale()
{
    QFETCH(bool, rescheduledBefore);
    QFETCH(qint64, secondsLater);
    QFETCH(bool, reschedules);

    Fixture f;
    f.addListed(QStringLiteral("Social"), 12);
    if (rescheduledBefore)
        QVERIFY(testing::finishes(f.digests.reschedule()));
    const auto before = f.digests.lastScheduledAt();
    // Cleared so that the last check shows only what this call planned.
    f.center.pending.clear();

    f.now = f.now.addSecs(secondsLater);
    QVERIFY(testing::finishes(f.digests.rescheduleIfStale()));
    QCOMPARE(f.digests.lastScheduledAt(), reschedules ? std::optional<QDateTime>(f.now) : before);
    QCOMPARE(f.pending(digest) != nullptr, reschedules);
}

// The digest switched off while an earlier reschedule still waits for the
// centre stays off.
void tst_WeeklyDigestScheduler::latestRescheduleDecides()
{
    Fixture f;
    f.addListed(QStringLiteral("Social"), 12);
    // Status reads wait until `answerStatusReads`, so both reschedules are in flight when the
    // recap is switched off.
    f.center.holdStatusReads = true;
    const QFuture<void> earlier = f.digests.reschedule();
    f.digestEnabled = false;
    const QFuture<void> later = f.digests.reschedule();
    f.center.answerStatusReads();

    QVERIFY(testing::finishes(earlier) && testing::finishes(later));
    // The later reschedule, made with the recap off, decides the outcome: nothing stays pending.
    QVERIFY(f.center.pending.isEmpty());
}

void tst_WeeklyDigestScheduler::followsDeletes()
{
    Fixture f;
    // Bound to the engine, so deleting a streak reschedules without the test calling it.
    f.digests.bind(f.engine);
    const auto social = f.addListed(QStringLiteral("Social"), 12);
    f.addListed(QStringLiteral("Video"), 3);
    QVERIFY(f.save());
    f.engine.reload();
    QVERIFY(testing::finishes(f.digests.reschedule()));
    QCOMPARE(f.pending(digest)->body, QStringLiteral("Social: 12\u00a0days\nVideo: 3\u00a0days"));

    QVERIFY(f.engine.deleteStreak(social->id()));
    // QTRY because the rebuild after the delete finishes asynchronously.
    QTRY_COMPARE(f.pending(digest) ? f.pending(digest)->body : QString(),
                 QStringLiteral("Video: 3\u00a0days"));
}

// Halvex stopped over Sunday 18:00 (8 March): the next start within a day
// sends that digest at once, as it read then, and no later start sends it
// again. Each run quits an hour after its start.
void tst_WeeklyDigestScheduler::missedByLessThanADayIsSentOnce_data()
{
    // Each run in `run` below quits an hour after its start, so "running at 18:00" means a run
    // that started at 17:30.
    QTest::addColumn<QDateTime>("before"); // the start of the run before; none: no quit seen
    QTest::addColumn<bool>("served");      // a server took what fell due in that run
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<bool>("sent");

    using testing::local;
    QTest::newRow("sunday 18:30") << local(3, 7, 21, 0) << true << local(3, 8, 18, 30) << true;
    QTest::newRow("monday 17:59") << local(3, 8, 9, 0) << true << local(3, 9, 17, 59) << true;
    // Exactly a day after the missed 18:00 is too late: a start at Monday 18:00 sends nothing.
    QTest::newRow("monday 18:00") << local(3, 8, 9, 0) << true << local(3, 9, 18, 0) << false;
    QTest::newRow("running at 18:00") << local(3, 8, 17, 30) << true << local(3, 8, 20, 0) << false;
    // The recap fell due in that run, but no server took it, so the next start sends it.
    QTest::newRow("running at 18:00 with no server")
        << local(3, 8, 17, 30) << false << local(3, 8, 20, 0) << true;
    // The clock jumps to 17:00, and Halvex quits while the plan it then
    // rebuilds waits for the centre's answer.
    QTest::newRow("quit while a rebuilt plan waits")
        << local(3, 7, 10, 1) << true << local(3, 8, 20, 0) << true;
    // With no earlier run remembered, nothing counts as missed.
    QTest::newRow("a first start") << QDateTime() << true << local(3, 8, 18, 30) << false;
}

void tst_WeeklyDigestScheduler::missedByLessThanADayIsSentOnce()
{
    QFETCH(QDateTime, before);
    QFETCH(bool, served);
    QFETCH(QDateTime, start);
    QFETCH(bool, sent);

    Fixture f;
    QTemporaryDir folder;
    // Shared by every run's scheduler, so what one run records at its end is read by the next
    // run's start.
    platform::UserDefaults memory(folder.filePath(QStringLiteral("defaults.ini")));
    f.addListed(QStringLiteral("Social"), 12);
    QVERIFY(f.save());
    // The titles and bodies of what goes out at once at a start then.
    const bool rebuilding = QByteArray(QTest::currentDataTag()).startsWith("quit while");
    // Simulates one start of the application. It returns the title and body of each non-weekly
    // request due at once, or "unfinished" if the reschedule did not complete. It delivers what
    // falls due when a server is present, moves the clock on, and calls `runEnded` to record the
    // quit.
    const auto run = [&](const QDateTime &at, bool server = true) {
        f.now = at;
        WeeklyDigestScheduler digests(
            f.manager, f.persistence, f.engine, f.clock(), testing::berlin, f.sound(),
            [] { return true; }, &memory);
        f.follow(digests);
        QStringList due{testing::finishes(digests.reschedule()) ? "" : "unfinished"};
        for (const auto &request : std::as_const(f.center.pending)) {
            if (request.deliveryDate <= f.now && request.identifier != digest)
                due << request.title + u'/' + request.body;
        }
        if (server)
            f.deliverDue();
        // For the rebuilding row only, the clock is set to 17:00 on Sunday, before the recap falls
        // due, rather than one hour later.
        f.now = rebuilding && at == before ? testing::local(3, 8, 17, 0) : f.now.addSecs(hour);
        if (server)
            f.deliverDue();
        if (rebuilding && at == before) {
            f.center.holdStatusReads = true;
            // Started with status reads held, so this plan is still waiting for the centre when
            // `runEnded` follows.
            digests.reschedule();
            f.now = f.now.addSecs(3);
        }
        digests.runEnded();
        f.center.holdStatusReads = false;
        // Pending requests go with the run, as they do for a process that quits.
        f.manager.removeAllPending();
        return due.join(QString());
    };
    if (before.isValid())
        QCOMPARE(run(before, served), QString());
    // As it read on Sunday at 18:00.
    QCOMPARE(run(start),
             sent ? QStringLiteral("Your week in streaks/Social: 15\u00a0days") : QString());
    // A later start the same day sends nothing: the missed recap goes out once.
    QCOMPARE(run(start.addSecs(2 * hour)), QString());
}

// The digest of Sunday 8 March fell due at 18:00 with no server to take it:
// whatever plans again meanwhile, it waits, and goes out as the week read,
// in the words of the moment it goes.
void tst_WeeklyDigestScheduler::aHeldDigestIsBuiltAnewWhenItGoes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("sent"); // its title; empty: dropped

    QTest::newRow("the hourly rebuild") << "stale"
                                        << "Your week in streaks";
    QTest::newRow("another streak reset") << "reset"
                                          << "Your week in streaks";
    QTest::newRow("the language switched") << "de"
                                           << "Deine Woche in Serien";
    QTest::newRow("a plan refused, then one allowed") << "refused"
                                                      << "Your week in streaks";
    QTest::newRow("the digest switched off") << "off"
                                             << "";
}

void tst_WeeklyDigestScheduler::aHeldDigestIsBuiltAnewWhenItGoes()
{
    QFETCH(QString, change);
    QFETCH(QString, sent);
    // The held recap has its own identifier, separate from `digest`, which holds the next Sunday's
    // plan.
    const QString missed = WeeklyDigestScheduler::missedDigestIdentifier;

    Fixture f;
    f.digests.bind(f.engine);
    f.follow(f.digests);
    f.addListed(QStringLiteral("Social"), 12);
    const auto video = f.addListed(QStringLiteral("Video"), 3);
    QVERIFY(f.save());
    f.engine.reload();
    // Planned at 17:00 for 18:00 that day; at 18:05 it is due but not delivered.
    f.now = testing::local(3, 8, 17, 0);
    QVERIFY(testing::finishes(f.digests.reschedule()));
    // Its time comes, and nothing takes it.
    f.now = testing::local(3, 8, 18, 5);

    if (change == u"stale") {
        // Six hours on makes the plan stale, so `rescheduleIfStale` rebuilds it.
        f.now = f.now.addSecs(6 * hour);
        QVERIFY(testing::finishes(f.digests.rescheduleIfStale()));
    } else if (change == u"reset") {
        f.engine.resetStreak(video->id());
        // The reset reschedules through the binding; QTRY waits until the held recap is planned
        // again.
        QTRY_VERIFY(f.pending(missed));
    } else if (change == u"refused") {
        // A reschedule while authorization is denied must not lose the held recap for the
        // authorized one that follows.
        f.center.status = Status::denied;
        QVERIFY(testing::finishes(f.digests.reschedule()));
        f.center.status = Status::authorized;
        QVERIFY(testing::finishes(f.digests.reschedule()));
    } else {
        if (change == u"de")
            f.texts.load(QStringLiteral("de"));
        // Only "off" switches the recap off; the language row keeps it on.
        f.digestEnabled = change != u"off";
        QVERIFY(testing::finishes(f.digests.reschedule()));
    }
    const auto *due = f.pending(missed);
    QCOMPARE(due ? due->title : QString(), sent);
    if (due)
        QCOMPARE(due->deliveryDate, testing::local(3, 8, 18, 0));
    // `deliverDue` returns what it delivered: one recap, or none when it was dropped.
    QCOMPARE(f.deliverDue().size(), sent.isEmpty() ? 0 : 1);
    // Gone out once: planned again, only the next Sunday's waits.
    f.digestEnabled = true;
    QVERIFY(testing::finishes(f.digests.reschedule()));
    // After being delivered, the held recap is not planned again.
    QVERIFY(!f.pending(missed));
    QCOMPARE(f.pending(digest) ? f.pending(digest)->deliveryDate : QDateTime(),
             testing::local(3, 15, 18, 0));
}

// A change of zone around Sunday 8 March, 18:00, while Halvex runs or while
// it is off: that Sunday's digest goes out once, and the next one waits for
// the next Sunday 18:00 in the new zone.
void tst_WeeklyDigestScheduler::oneDigestAWeekWhateverTheZone_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QTime>("start"); // that Sunday, in `from`
    QTest::addColumn<qint64>("changeAfter");
    QTest::addColumn<QByteArray>("to");
    // Either the scheduler's zone changes while it runs (-1), or the application quits at the
    // change and starts again in `to` after this many seconds.
    QTest::addColumn<qint64>(
        "offFor"); // Halvex quits at the change and starts again after; -1: runs

    QTest::newRow("Berlin to London after the digest")
        << QByteArray("Europe/Berlin") << QTime(17, 0) << qint64(61 * 60)
        << QByteArray("Europe/London") << qint64(-1);
    QTest::newRow("Berlin to London before 18:00")
        << QByteArray("Europe/Berlin") << QTime(17, 0) << qint64(30 * 60)
        << QByteArray("Europe/London") << qint64(-1);
    QTest::newRow("Kathmandu to Kolkata after the digest")
        << QByteArray("Asia/Kathmandu") << QTime(17, 0) << qint64(61 * 60)
        << QByteArray("Asia/Kolkata") << qint64(-1);
    // 17:00 plus 60 min 15 s is 18:00:15 in Kathmandu, so that recap is delivered. 945 s later it
    // is 18:01 in Kolkata, past that zone's 18:00, and it must not go out a second time.
    QTest::newRow("Kathmandu to Kolkata while off")
        << QByteArray("Asia/Kathmandu") << QTime(17, 0) << qint64(60 * 60 + 15)
        << QByteArray("Asia/Kolkata") << qint64(945);
    // 17:58:35 in Kolkata is 18:13:35 in Kathmandu, so 18:00 passes in the new zone without ever
    // passing in the old one.
    QTest::newRow("Kolkata to Kathmandu over 18:00")
        << QByteArray("Asia/Kolkata") << QTime(17, 58, 30) << qint64(5)
        << QByteArray("Asia/Kathmandu") << qint64(-1);
    // Its 18:00 had not come where Halvex quit; where it starts, it has.
    QTest::newRow("Kolkata to Kathmandu while off over 18:00")
        << QByteArray("Asia/Kolkata") << QTime(17, 0) << qint64(58 * 60 + 30)
        << QByteArray("Asia/Kathmandu") << qint64(60);
    // 17:31 in London (UTC in early March) is 18:31 in Berlin, so Berlin's 18:00 has passed by the
    // start two minutes later.
    QTest::newRow("London to Berlin while off over 18:00")
        << QByteArray("Europe/London") << QTime(17, 0) << qint64(31 * 60)
        << QByteArray("Europe/Berlin") << qint64(120);
    QTest::newRow("New York to Berlin, a flight over Sunday evening")
        << QByteArray("America/New_York") << QTime(12, 0) << qint64(2 * 3600)
        << QByteArray("Europe/Berlin") << qint64(8 * 3600);
}

void tst_WeeklyDigestScheduler::oneDigestAWeekWhateverTheZone()
{
    QFETCH(QByteArray, from);
    QFETCH(QTime, start);
    QFETCH(qint64, changeAfter);
    QFETCH(QByteArray, to);
    QFETCH(qint64, offFor);

    Fixture f;
    QTemporaryDir folder;
    platform::UserDefaults memory(folder.filePath(QStringLiteral("defaults.ini")));
    f.addListed(QStringLiteral("Social"), 12);
    QVERIFY(f.save());
    // Each start gets a new scheduler in the given zone over the same `memory`.
    const auto startIn = [&](const QTimeZone &zone) {
        auto digests = std::make_unique<WeeklyDigestScheduler>(
            f.manager, f.persistence, f.engine, f.clock(), zone, f.sound(), [] { return true; },
            &memory);
        f.follow(*digests);
        return digests;
    };
    // `now` is that Sunday at `start` in `from`, held in UTC.
    f.now = QDateTime(QDate(2026, 3, 8), start, QTimeZone(from)).toUTC();
    auto digests = startIn(QTimeZone(from));
    QVERIFY(testing::finishes(digests->reschedule()));

    // A server takes whatever falls due.
    f.now = f.now.addSecs(changeAfter);
    f.deliverDue();
    if (offFor < 0) {
        digests->setTimeZone(QTimeZone(to));
    } else {
        // Records the quit before pending requests are dropped and the clock moves over the time
        // the application is off.
        digests->runEnded();
        f.manager.removeAllPending();
        f.now = f.now.addSecs(offFor);
        digests = startIn(QTimeZone(to));
    }
    QVERIFY(testing::finishes(digests->reschedule()));
    f.deliverDue();
    // The rest of the week, planned again on Saturday.
    f.now = QDateTime(QDate(2026, 3, 14), QTime(23, 0), QTimeZone(to)).toUTC();
    f.deliverDue();
    QVERIFY(testing::finishes(digests->reschedule()));
    f.deliverDue();

    QStringList sent;
    for (const auto &request : std::as_const(f.center.delivered))
        sent << request.deliveryDate.toTimeZone(QTimeZone(to)).toString("ddd HH:mm");
    // Only the count is checked; `sent` formats each delivery in the new zone so a failure shows
    // when it went out.
    QCOMPARE(sent.size(), 1);
    // The next recap waits for Sunday 15 March 18:00 in the new zone.
    QCOMPARE(f.pending(digest) ? f.pending(digest)->deliveryDate : QDateTime(),
             QDateTime(QDate(2026, 3, 15), QTime(18, 0), QTimeZone(to)).toUTC());
}

// The desktop's centre as the application has it, and a server of the
// test's own: the recap of Sunday 8 March falls due, and the plan is built
// again while its Notify is on the way.
void tst_WeeklyDigestScheduler::aRecapOnItsWayGoesOutOnce_data()
{
    QTest::addColumn<QTime>("planned"); // on Sunday, in Berlin
    QTest::addColumn<QDateTime>("woke");
    QTest::addColumn<QString>("replan");
    QTest::addColumn<QString>("shown");

    using testing::local;
    QTest::newRow("a wake the morning after, 15 h after the plan")
        << QTime(17, 0) << local(3, 9, 8, 0) << "stale"
        << "Your week in streaks";
    QTest::newRow("an hour's sleep over 18:00") << QTime(17, 30) << local(3, 8, 18, 30) << "stale"
                                                << "Your week in streaks";
    QTest::newRow("the language switched") << QTime(17, 0) << local(3, 8, 18, 0, 30) << "de"
                                           << "Your week in streaks";
    QTest::newRow("moved to London") << QTime(17, 0) << local(3, 8, 18, 5) << "London"
                                     << "Your week in streaks";
}

void tst_WeeklyDigestScheduler::aRecapOnItsWayGoesOutOnce()
{
    QFETCH(QTime, planned);
    QFETCH(QDateTime, woke);
    QFETCH(QString, replan);
    QFETCH(QString, shown);

    Fixture f;
    // A real centre and manager with a server of the test's own; the scheduler is built on
    // `live.manager`, not the fixture's fake.
    testing::LiveNotificationCentre live(f);
    QVERIFY(live.isReady());
    auto &server = *live.server;
    auto &center = *live.center;
    WeeklyDigestScheduler digests(*live.manager, f.persistence, f.engine, f.clock(),
                                  testing::berlin, f.sound(), [] { return true; });
    live.follow(digests);
    f.addListed(QStringLiteral("Social"), 12);
    QVERIFY(f.save());
    f.now = QDateTime(QDate(2026, 3, 8), planned, testing::berlin).toUTC();
    QVERIFY(testing::finishes(digests.reschedule()));

    // As the application wakes: what fell due goes, then the plan is built again.
    f.now = woke;
    // What fell due is sent before the replan, so the recap's Notify can still be in flight while
    // the plan is rebuilt.
    center.deliverDueRequests();
    if (replan == u"stale") {
        QVERIFY(testing::finishes(digests.rescheduleIfStale()));
    } else if (replan == u"London") {
        digests.setTimeZone(QTimeZone("Europe/London"));
        QVERIFY(testing::finishes(digests.reschedule()));
    } else {
        // Only the "de" row reaches here. The recap already went out at 18:00 in English, which is
        // why `shown` expects the English title.
        f.texts.load(replan);
        QVERIFY(testing::finishes(digests.reschedule()));
    }
    // Sunday evening passes in every zone.
    f.now = testing::local(3, 9, 10, 0);
    center.deliverDueRequests();
    QVERIFY(live.answered());
    // QTRY because the server receives the Notify asynchronously.
    QTRY_COMPARE(server.shown.size(), 1);
    QCOMPARE(server.shown.first().summary, shown);
    // Gone out: the next plan is for the next Sunday alone.
    QVERIFY(testing::finishes(digests.reschedule()));
    QVERIFY(live.answered());
    QCOMPARE(server.shown.size(), 1);
}

// No GUI is needed: the tests run on a core application.
QTEST_GUILESS_MAIN(tst_WeeklyDigestScheduler)
#include "tst_WeeklyDigestScheduler.moc"
