/*
 * Tests for UsageSessionRecorder, each run against a fresh StoreFixture whose `now` the tests move
 * by hand. The recorder reads that field as its clock. A QSignalSpy counts NotificationHub's
 * didCommitSession signals, and the tests compare that count with the UsageSession rows that land
 * in the store. The cases check that short trigger sessions are dropped, that an equal session
 * keeps the open one, the order rows are inserted in, the 8-hour staleness limit, and that the
 * recorder ends up idle after either failure.
 */
#include <QSignalSpy>
#include <QTest>

#include "LogCapture.h"
#include "StoreFixture.h"
#include "engine/NotificationHub.h"
#include "engine/UsageSessionRecorder.h"
#include "model/UsageSession.h"

using namespace halvex;
using namespace testing;

class tst_UsageSessionRecorder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void shortTriggerSessionsAreDropped_data();
    void shortTriggerSessionsAreDropped();
    void equalSessionIsKeptOtherIsCommitted();
    void rowsFollowTheChosenStreakThenUuidText();
    void staleSessions_data();
    void staleSessions();
    void failuresLeaveTheRecorderIdle();

private:
    // Opens a trigger session, never an allowance, matched by a bundle id rather than a domain,
    // with the streak as both the chosen streak and its only candidate.
    void beginTrigger(const std::shared_ptr<Streak> &s, TriggerSource source = TriggerSource::app)
    {
        recorder->begin(s->id(), std::nullopt, QStringLiteral("code"), source, false, {s->id()});
    }
    std::vector<std::shared_ptr<UsageSession>> rows()
    {
        return f->context().fetch<UsageSession>().value();
    }
    std::unique_ptr<StoreFixture> f;
    std::unique_ptr<UsageSessionRecorder> recorder;
    std::unique_ptr<QSignalSpy> commits;
};

// The old recorder goes first because its clock lambda reads `f->now` through `this`, and it holds
// the old fixture's persistence. The spy is rebuilt so its count starts at zero in each test.
void tst_UsageSessionRecorder::init()
{
    recorder.reset();
    f = std::make_unique<StoreFixture>();
    recorder = std::make_unique<UsageSessionRecorder>(f->persistence, [this] { return f->now; });
    commits = std::make_unique<QSignalSpy>(&NotificationHub::shared(),
                                           &NotificationHub::didCommitSession);
}

void tst_UsageSessionRecorder::shortTriggerSessionsAreDropped_data()
{
    QTest::addColumn<bool>("isAllowance");
    QTest::addColumn<int>("msecs");
    // When the visit ended, told at the close: that long after it began; -1: at the close.
    QTest::addColumn<int>("endedMsecs");
    QTest::addColumn<double>("duration"); // -1: no row
    // Trigger sessions under 3 s leave no row, while allowances are kept at any length.
    QTest::newRow("trigger 2.9 s") << false << 2900 << -1 << -1.0;
    QTest::newRow("trigger 3.0 s") << false << 3000 << -1 << 3.0;
    QTest::newRow("allowance 0.5 s") << true << 500 << -1 << 0.5;
    // The clock moves 10 minutes before the start, so the expected end is max(now, start), which
    // is the start, giving 0 s.
    QTest::newRow("allowance, clock set back") << true << -600000 << -1 << 0.0;
    QTest::newRow("trigger ended at 4 s, closed at 25 s") << false << 25000 << 4000 << 4.0;
    // The length comes from the given end, not the close time, so 2.9 s is dropped even though the
    // close came 25 s in.
    QTest::newRow("trigger ended at 2.9 s, closed at 25 s") << false << 25000 << 2900 << -1.0;
    QTest::newRow("allowance ended at 20 s, closed at 21 s") << true << 21000 << 20000 << 20.0;
}

void tst_UsageSessionRecorder::shortTriggerSessionsAreDropped()
{
    QFETCH(bool, isAllowance);
    QFETCH(int, msecs);
    QFETCH(int, endedMsecs);
    QFETCH(double, duration);
    auto s = f->addStreak();
    QVERIFY(f->save());
    const QDateTime start = f->now;
    recorder->begin(s->id(), QStringLiteral("x.com"), std::nullopt, TriggerSource::url, isAllowance,
                    {s->id()});
    QCOMPARE(recorder->openAllowance().has_value(), isAllowance);
    f->now = f->now.addMSecs(msecs);
    // Mirrors the clamp the recorder is expected to apply: an end earlier than the start becomes
    // the start.
    const QDateTime end = endedMsecs < 0 ? std::max(f->now, start) : start.addMSecs(endedMsecs);
    if (endedMsecs < 0)
        recorder->closeOpen();
    else
        recorder->closeOpen(end);
    recorder->closeOpen(); // nothing open: nothing more

    QVERIFY(!recorder->open());
    const auto written = rows();
    // With one candidate streak, each committed session is one row and one signal, so the two
    // counts match.
    QCOMPARE(commits->count(), int(written.size()));
    QCOMPARE(written.size(), size_t(duration < 0 ? 0 : 1));
    if (duration >= 0) {
        QCOMPARE(written[0]->durationSec(), duration);
        QCOMPARE(written[0]->endedAt(), end);
        QVERIFY(written[0]->isAllowance() == isAllowance && !written[0]->matchedBundleId());
        QCOMPARE(written[0]->matchedDomain(), std::optional(QStringLiteral("x.com")));
        QCOMPARE(written[0]->triggerSourceRaw(), QStringLiteral("url"));
    }
}

void tst_UsageSessionRecorder::equalSessionIsKeptOtherIsCommitted()
{
    auto s = f->addStreak();
    QVERIFY(f->save());
    const QDateTime start = f->now;
    recorder->begin(s->id(), {}, QStringLiteral("code"), TriggerSource::url, true, {s->id()});
    // The second begin has the same streak, bundle and allowance flag, so the session opened 30 s
    // earlier stays open with its url source.
    f->now = start.addSecs(30);
    recorder->begin(s->id(), {}, QStringLiteral("code"), TriggerSource::app, true, {s->id()});
    QCOMPARE(recorder->open()->startedAt, start);
    QCOMPARE(recorder->open()->source, TriggerSource::url);
    QCOMPARE(recorder->openAllowance()->startedAt, start);
    QVERIFY(rows().empty());

    // The same target as a trigger ends the allowance: its 30 s row is committed, and a new
    // trigger session opens at the current time.
    beginTrigger(s); // the same target, now past its allowance
    QVERIFY(!recorder->open()->isAllowance && !recorder->openAllowance());
    QCOMPARE(recorder->open()->startedAt, f->now);
    QCOMPARE(rows().size(), size_t(1));
    QCOMPARE(rows()[0]->durationSec(), 30.0);
    QCOMPARE(commits->count(), 1);
}

// Rows come in this order: the chosen streak, then the rest by UUID text. "9fff…" sorts before
// "c000…", so b comes before c, and the deleted streak is dropped.
void tst_UsageSessionRecorder::rowsFollowTheChosenStreakThenUuidText()
{
    auto a = f->addStreak(QUuid("{ffffffff-0000-0000-0000-000000000000}"));
    auto c = f->addStreak(QUuid("{c0000000-0000-0000-0000-000000000000}"));
    auto b = f->addStreak(QUuid("{9fffffff-0000-0000-0000-000000000000}"));
    auto gone = f->addStreak(QUuid("{00000000-0000-0000-0000-00000000000a}"));
    QVERIFY(f->save());
    std::vector<QUuid> inserted;
    // Records the insertion order, which reading the rows back from the store would not show.
    connect(&f->context(), &ModelContext::recordInserted, this, [&](Record *r) {
        if (auto *session = dynamic_cast<UsageSession *>(r))
            inserted.push_back(session->streakId());
    });
    recorder->begin(a->id(), {}, {}, TriggerSource::url, true,
                    {c->id(), a->id(), gone->id(), b->id()});
    f->context().remove(gone); // deleted while the session ran: skipped
    QVERIFY(f->save());
    f->now = f->now.addSecs(90);
    recorder->closeOpen();

    QCOMPARE(inserted, (std::vector<QUuid>{a->id(), b->id(), c->id()}));
    for (const auto &row : rows()) {
        QCOMPARE(row->startedAt(), local(3, 6, 10, 0));
        QCOMPARE(row->endedAt(), f->now);
        QCOMPARE(row->durationSec(), 90.0);
    }
    // One signal for the session, though it wrote three rows.
    QCOMPARE(commits->count(), 1);
}

void tst_UsageSessionRecorder::staleSessions_data()
{
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("committed");
    // The limit is 28800 s (8 h). Below it the equal session simply continues.
    QTest::newRow("just under 8 h") << 28799 << false;
    QTest::newRow("exactly 8 h") << 28800 << true;
    QTest::newRow("found after 9 h") << 32400 << true;
}

void tst_UsageSessionRecorder::staleSessions()
{
    QFETCH(int, after);
    QFETCH(bool, committed);
    auto s = f->addStreak();
    QVERIFY(f->save());
    beginTrigger(s);
    f->now = f->now.addSecs(after);
    // At or past the limit the old session is committed with its full elapsed time, and no new one
    // is opened.
    beginTrigger(s); // the equal session is met again

    QCOMPARE(rows().size(), size_t(committed));
    QCOMPARE(recorder->open().has_value(), !committed); // not reopened by that call
    if (committed)
        QCOMPARE(rows()[0]->durationSec(), double(after)); // not cut back to 8 h
}

void tst_UsageSessionRecorder::failuresLeaveTheRecorderIdle()
{
    auto s = f->addStreak();
    auto gone = f->addStreak();
    QVERIFY(f->save());
    testing::LogCapture log;
    const QString usage = QStringLiteral("com.fennimar.halvex.usage");
    // The streak is deleted while its session is open, so closing logs "streak not found" and
    // writes no row. The save afterwards still succeeds.
    beginTrigger(gone);
    f->context().remove(gone);
    f->now = f->now.addSecs(5);
    recorder->closeOpen();
    QCOMPARE(log.messages(usage), QStringList{"usage session commit: streak not found"});
    QVERIFY(!recorder->open() && f->save());

    log.clear();
    // Inserts into UsageSession now fail, which makes the save fail and produce the "disk is full"
    // line checked below.
    QVERIFY(f->failInsertsInto(QStringLiteral("UsageSession")));
    beginTrigger(s);
    f->now = f->now.addSecs(10);
    recorder->closeOpen();
    const QStringList lines = log.messages(usage);
    QVERIFY(lines.size() == 1 && lines[0].startsWith(u"usage session save failed: disk is full"));
    QVERIFY(!recorder->open());
    QCOMPARE(commits->count(), 0);
    // The recorder is idle and no signal was sent, yet the unsaved row stays in the context.
    QVERIFY(f->context().hasChanges()); // the row waits for a later save
}

QTEST_GUILESS_MAIN(tst_UsageSessionRecorder)
#include "tst_UsageSessionRecorder.moc"
