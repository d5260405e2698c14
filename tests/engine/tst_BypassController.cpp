/*
 * Tests a controller for the three bypasses: a one-hour pause that resumes itself, a free pass
 * once per calendar day, and a count of today's open-anyway choices. Each test gets a fresh
 * StoreFixture, whose clock f->now and ManualScheduler the controller uses, with Berlin as its
 * calendar. Time moves in two separate steps, setting f->now and advancing the scheduler, and
 * tests set both so a fired resume sees the matching time. local(month, day, hour, minute[,
 * second]) gives Berlin times, and the fixture's clock starts at local(3, 6, 10, 0), as the first
 * pause's usedAt shows.
 */
#include <QTest>

#include "LogCapture.h"
#include "StoreFixture.h"
#include "engine/BypassController.h"
#include "model/BypassUsage.h"
#include "model/TriggerEvent.h"

using namespace halvex;
using namespace testing;

class tst_BypassController : public QObject {
    Q_OBJECT
private slots:
    void init();
    void pauseLastsAnHourAndEndsItself();
    void endPauseIfExpired_data();
    void endPauseIfExpired();
    void secondPauseOutlastsTheFirstAutoResume();
    void freePassOncePerCalendarDay_data();
    void freePassOncePerCalendarDay();
    void openAnywayCountsOnlyTodaysOfThisStreak();
    void failedSaveReportsFalseAndArmsNothing();

private:
    std::vector<std::shared_ptr<BypassUsage>> usages()
    {
        // Every stored usage, ordered by usedAt so earlier ones come first.
        return f->context()
            .fetch<BypassUsage>(FetchDescriptor<BypassUsage>({}, {{"usedAt"}}))
            .value();
    }
    std::unique_ptr<StoreFixture> f;
    std::unique_ptr<BypassController> bypass;
};

void tst_BypassController::init()
{
    // The old controller refers to the old fixture's persistence, clock and scheduler, so it is
    // destroyed before the fixture is replaced.
    bypass.reset();
    f = std::make_unique<StoreFixture>();
    bypass = std::make_unique<BypassController>(f->persistence, f->dayClock, berlin, f->scheduler);
}

void tst_BypassController::pauseLastsAnHourAndEndsItself()
{
    auto s = f->addStreak();
    QVERIFY(f->save());
    QVERIFY(bypass->pauseOneHour(s->id()));
    // The pause is saved at once: no changes are left pending.
    QVERIFY(s->isPaused() && !f->context().hasChanges());
    QCOMPARE(s->pausedUntil(), std::optional(local(3, 6, 11, 0)));
    QCOMPARE(usages().size(), size_t(1));
    QCOMPARE(usages()[0]->kindRaw(), QStringLiteral("pauseOneHour"));
    QCOMPARE(usages()[0]->usedAt(), local(3, 6, 10, 0));
    QCOMPARE(usages()[0]->expiresAt(), std::optional(local(3, 6, 11, 0)));
    // Exactly one auto-resume is scheduled, 3600 s ahead.
    QCOMPARE(f->scheduler.requestedDelays(), std::vector<double>{3600.0});

    f->now = local(3, 6, 11, 0);
    f->scheduler.advance(3600);
    // The auto-resume clears the pause and saves it, but leaves updatedAt at the pause time of
    // 10:00.
    QVERIFY(!s->isPaused() && !s->pausedUntil() && !f->context().hasChanges());
    QCOMPARE(s->updatedAt(), local(3, 6, 10, 0));
    f->now = local(3, 6, 12, 0);
    // An explicit resume saves even when nothing is paused, and it moves updatedAt to 12:00.
    QVERIFY(bypass->resume(s->id())); // not paused: saved all the same, and an edit
    QCOMPARE(s->updatedAt(), local(3, 6, 12, 0));
}

void tst_BypassController::endPauseIfExpired_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("hasEnd");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("pausedAfter");
    // The end is inclusive of its instant: at 10:59:59 the pause holds, at 11:00 it ends.
    QTest::newRow("one second early") << true << true << local(3, 6, 10, 59, 59) << true;
    QTest::newRow("at the end") << true << true << local(3, 6, 11, 0) << false;
    QTest::newRow("without end lasts") << true << false << local(3, 9, 8, 0) << true;
    QTest::newRow("not paused") << false << true << local(3, 9, 8, 0) << false;
}

void tst_BypassController::endPauseIfExpired()
{
    QFETCH(bool, paused);
    QFETCH(bool, hasEnd);
    QFETCH(QDateTime, now);
    QFETCH(bool, pausedAfter);
    auto s = f->addStreak();
    s->setIsPaused(paused);
    if (hasEnd)
        s->setPausedUntil(local(3, 6, 11, 0));
    QVERIFY(f->save());
    f->now = now;
    bypass->endPauseIfExpired(*s);
    QCOMPARE(s->isPaused(), pausedAfter);
    // The end time is cleared only when the pause ends. For "not paused", pausedUntil stays set
    // because nothing changed.
    QCOMPARE(s->pausedUntil().has_value(), hasEnd && paused == pausedAfter);
    // endPauseIfExpired only changes the streak; saving is left to its caller.
    QCOMPARE(f->context().hasChanges(), paused != pausedAfter); // the caller saves
}

void tst_BypassController::secondPauseOutlastsTheFirstAutoResume()
{
    auto s = f->addStreak();
    auto deleted = f->addStreak();
    QVERIFY(f->save());
    QVERIFY(bypass->pauseOneHour(s->id()) && bypass->pauseOneHour(deleted->id()));
    // The removed streak's auto-resume still fires at 11:00 and must cope with finding no streak.
    f->context().remove(deleted); // its auto-resume finds nothing
    f->now = local(3, 6, 10, 30);
    f->scheduler.advance(1800);
    // Pausing again at 10:30 moves the end to 11:30, so the first resume at 11:00 leaves s paused.
    QVERIFY(bypass->pauseOneHour(s->id()));
    f->now = local(3, 6, 11, 0);
    f->scheduler.advance(1800);
    QVERIFY(s->isPaused());
    f->now = local(3, 6, 11, 30);
    f->scheduler.advance(1800);
    QVERIFY(!s->isPaused());

    QVERIFY(bypass->pauseOneHour(s->id()));
    // A resume scheduled by a destroyed controller does nothing, so s stays paused at 13:00.
    bypass.reset(); // nor does one whose controller is gone
    f->now = local(3, 6, 13, 0);
    f->scheduler.advance(3600);
    QVERIFY(s->isPaused());
}

void tst_BypassController::freePassOncePerCalendarDay_data()
{
    QTest::addColumn<QDateTime>("usedAt"); // invalid: none used
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QByteArray>("usedIn"); // the zone then; empty: Berlin
    QTest::newRow("none used") << QDateTime() << local(3, 6, 10, 0) << true << QByteArray();
    QTest::newRow("yesterday 23:59")
        << local(3, 5, 23, 59) << local(3, 6, 10, 0) << true << QByteArray();
    QTest::newRow("today 00:00") << local(3, 6, 0, 0) << local(3, 6, 23, 59, 59) << false
                                 << QByteArray();
    QTest::newRow("next midnight")
        << local(3, 6, 0, 0) << local(3, 7, 0, 0) << true << QByteArray();
    // 29 March has 23 hours, 25 October 25: today ends at the next midnight.
    QTest::newRow("short day") << local(3, 30, 0, 30) << local(3, 29, 23, 30) << true
                               << QByteArray();
    QTest::newRow("long day, late")
        << local(10, 25, 23, 20) << local(10, 25, 23, 10) << false << QByteArray();
    // On the 25-hour day, 00:10 to 23:50 is 24 h 40 min, yet both fall on one day, so no second
    // pass.
    QTest::newRow("long day, early")
        << local(10, 25, 0, 10) << local(10, 25, 23, 50) << false << QByteArray();
    // 18:00 in Tokyo, then 01:00 there: back in Berlin it is still the day of the pass.
    QTest::newRow("used in Tokyo, then Berlin")
        << local(3, 6, 10, 0) << local(3, 6, 17, 0) << false << QByteArray("Asia/Tokyo");
}

void tst_BypassController::freePassOncePerCalendarDay()
{
    QFETCH(QDateTime, usedAt);
    QFETCH(QDateTime, now);
    QFETCH(bool, available);
    QFETCH(QByteArray, usedIn);
    auto s = f->addStreak();
    auto other = f->addStreak();
    QVERIFY(f->save());
    // The passes are used at usedAt, or at now when none is used.
    f->now = usedAt.isValid() ? usedAt : now;
    if (!usedIn.isEmpty())
        bypass->setCalendar(QTimeZone(usedIn));
    if (usedAt.isValid())
        QVERIFY(bypass->useFreePass(s->id()));
    // These two usages are stored in every row, hence the 2 in the count below.
    QVERIFY(bypass->useFreePass(other->id())); // another streak's pass never counts
    QVERIFY(bypass->useExternalLink(s->id())); // nor does another kind
    // Availability is judged in the calendar set now, Berlin, not the zone the pass was used in.
    bypass->setCalendar(berlin);
    f->now = now;
    QCOMPARE(bypass->canUseFreePass(s->id()), available);
    // Checked again at its use: a refused one stores nothing.
    QCOMPARE(bypass->useFreePass(s->id()), available);
    // For example "none used" stores 2 + 0 + 1 = 3 usages, and "today 00:00" stores 2 + 1 + 0 = 3.
    QCOMPARE(usages().size(), size_t(2 + usedAt.isValid() + available));
    QVERIFY(!bypass->canUseFreePass(s->id()));
    // With the daily pass turned off it stays refused even on the next day.
    s->setAllowDailyFreePass(false);
    f->now = now.addDays(1);
    QVERIFY(!bypass->canUseFreePass(s->id()));
    QVERIFY(!bypass->useFreePass(s->id()));
}

void tst_BypassController::openAnywayCountsOnlyTodaysOfThisStreak()
{
    auto s = f->addStreak();
    auto other = f->addStreak();
    auto event = [&](const std::shared_ptr<Streak> &streak, const QDateTime &at,
                     const char *outcome) {
        // Each event is an app trigger for "code"; only the outcome and the time vary.
        auto e = std::make_shared<TriggerEvent>(QUuid::createUuid(), at, TriggerSource::app,
                                                std::nullopt, QStringLiteral("code"));
        e->setOutcomeRaw(QString::fromLatin1(outcome));
        e->setStreak(streak);
        f->context().insert(e);
    };
    event(s, local(3, 6, 0, 0), "openAnyway");
    // An empty outcome, a step back and yesterday's open-anyway are not counted.
    event(s, local(3, 6, 9, 0), "");
    event(s, local(3, 6, 9, 1), "stepBack");
    event(s, local(3, 5, 23, 59), "openAnyway");
    event(other, local(3, 6, 9, 0), "openAnyway");
    QVERIFY(f->save());
    event(s, local(3, 6, 9, 30), "openAnyway"); // unsaved events count too
    // s counts 00:00 and the unsaved 09:30; other's single event counts only for other.
    QCOMPARE(bypass->openAnywayCountToday(s->id()), 2);
    QCOMPARE(bypass->openAnywayCountToday(other->id()), 1);
    f->now = local(3, 7, 0, 0);
    // Midnight starts a new day, so none are counted.
    QCOMPARE(bypass->openAnywayCountToday(s->id()), 0);
}

void tst_BypassController::failedSaveReportsFalseAndArmsNothing()
{
    auto s = f->addStreak();
    QVERIFY(f->save());
    // Inserts of BypassUsage now fail with a full-disk error.
    QVERIFY(f->failInsertsInto(QStringLiteral("BypassUsage")));
    testing::LogCapture log;
    QVERIFY(!bypass->pauseOneHour(s->id()));
    QVERIFY(!bypass->useExternalLink(s->id()));
    // Each failed operation logs one line in the persistence category, naming the operation and
    // the error.
    const QStringList lines = log.messages(QStringLiteral("com.fennimar.halvex.persistence"));
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(u"pauseOneHour save failed: disk is full"));
    QVERIFY(lines[1].startsWith(u"useExternalLink save failed: disk is full"));
    // Nothing is rolled back, and an unsaved pause arms no auto-resume.
    QVERIFY(s->isPaused() && f->context().hasChanges());
    QCOMPARE(usages().size(), size_t(2));
    // The unsaved pause scheduled no auto-resume.
    QCOMPARE(f->scheduler.pendingCount(), 0);
}

QTEST_GUILESS_MAIN(tst_BypassController)
#include "tst_BypassController.moc"
