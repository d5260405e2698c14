/*
 * Checks StatsMetrics::compute against streaks built in a StatsFixture. Each data row gives the
 * streaks and the expected total, longest run, bar scale and next milestone. The test also checks
 * the earliest creation time and the milestone's date. A second data-driven pair checks
 * stepBackCutoff in Berlin time across daylight-saving changes, and counts what
 * recentStepBacksFetch finds around that cutoff. Data rows reach the test functions through QFETCH
 * and QTEST by column name, so each column's name and type must match what the test function
 * fetches.
 */
#include <QTest>

#include "StatsFixture.h"
#include "stats/StatsMetrics.h"

using namespace halvex;

namespace {

constexpr qint64 day = 86400;

// One streak of a data row, turned into a fixture streak in derivesFromTheEngine.
struct Setup {
    QString name;
    // Rows use a negative age for a start ahead of the fixture's now, as in the clock-set-back
    // rows.
    qint64 age; // seconds since the start of its run
    qint64 bestDays = 0;
    // A negative value puts the pause's end in the past, as in the "ended pause" row with -60.
    qint64 pausedFor = 0; // seconds from now to the pause's end; 0 for none
};
using Setups = QList<Setup>;

} // namespace

// Registers the list type so QTest::addColumn<Setups> and QFETCH can carry it as row data.
Q_DECLARE_METATYPE(Setups)

class tst_StatsMetrics : public QObject {
    Q_OBJECT
private slots:
    void derivesFromTheEngine_data()
    {
        QTest::addColumn<Setups>("streaks");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("longest");
        QTest::addColumn<qint64>("scale");
        QTest::addColumn<QString>("milestone"); // "name target", empty for none

        QTest::newRow("no streaks") << Setups{} << 0LL << 0LL << 7LL << "";
        QTest::newRow("a second short of a day counts 0")
            << Setups{{"A", day - 1}} << 0LL << 0LL << 7LL << "A 7";
        QTest::newRow("exactly seven days")
            << Setups{{"A", 7 * day}} << 7LL << 7LL << 14LL << "A 14";
        // Traced: A has 3 days and B has 10, so the total is 13, while A's stored best of 40
        // becomes the longest; the row expects A's milestone of 7.
        QTest::newRow("a best run beats the current ones; a tie goes to the first")
            << Setups{{"A", 3 * day, 40}, {"B", 10 * day}} << 13LL << 40LL << 14LL << "A 7";
        // Only B's 20 days are eligible for a milestone here, so the row expects B at 30 with a
        // scale of 30; the longest is 20.
        QTest::newRow("a paused streak names no milestone")
            << Setups{{"A", 10 * day, 0, 60}, {"B", 20 * day}} << 30LL << 20LL << 30LL << "B 30";
        QTest::newRow("an ended pause no longer counts")
            << Setups{{"A", 10 * day, 0, -60}} << 10LL << 10LL << 14LL << "A 14";
        QTest::newRow("paused or past every milestone")
            << Setups{{"A", 5 * day, 0, 60}, {"B", 400 * day}} << 405LL << 400LL << 400LL << "";
        // A clock set back behind the start: day 0, the best untouched, and
        // the first milestone counted from the start.
        QTest::newRow("a start ahead counts 0")
            << Setups{{"A", -day - day / 2}} << 0LL << 0LL << 7LL << "A 7";
        QTest::newRow("an hour ahead keeps the best")
            << Setups{{"A", -3600, 5}, {"B", 2 * day}} << 2LL << 5LL << 7LL << "B 7";
    }
    void derivesFromTheEngine()
    {
        QFETCH(Setups, streaks);
        testing::StatsFixture f;
        // Tracks the earliest-created streak, which is the expected earliestStreakCreation; it
        // stays empty for the "no streaks" row.
        std::shared_ptr<Streak> oldest;
        for (const Setup &s : streaks) {
            auto streak = f.streak(s.name, s.age);
            streak->setBestDays(s.bestDays);
            // Zero means no pause, so setPausedUntil is skipped rather than set to now.
            if (s.pausedFor != 0)
                streak->setPausedUntil(f.now.addSecs(s.pausedFor));
            if (!oldest || streak->createdAt() < oldest->createdAt())
                oldest = streak;
        }
        // The streaks are committed before compute reads the engine.
        f.commit();

        const StatsMetrics m = StatsMetrics::compute(f.engine);
        QTEST(m.totalCleanDays, "total");
        QTEST(m.longestStreakDays, "longest");
        QTEST(m.barScaleDays, "scale");
        QCOMPARE(m.earliestStreakCreation,
                 oldest ? std::optional(oldest->createdAt()) : std::nullopt);
        QFETCH(QString, milestone);
        // Formats the result as "name target" so it compares with the column; no milestone becomes
        // an empty QString, matching "".
        QCOMPARE(m.nextMilestone
                     ? m.nextMilestone->name + u' ' + QString::number(m.nextMilestone->target)
                     : QString(),
                 milestone);
        // The moment the named streak's run reaches the target.
        for (const auto &s : f.engine.streaks())
            if (m.nextMilestone && s->name() == m.nextMilestone->name)
                QCOMPARE(m.nextMilestone->date,
                         s->startedAt().addSecs(m.nextMilestone->target * day));
    }

    void stepBacksCountFromTheCutoff_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("cutoff");

        // Midnight seven calendar days back, in Berlin, whatever the clock did meanwhile.
        QTest::newRow("a Friday in winter") // 6 March, 10:00
            << testing::local(3, 6, 10, 0) << testing::local(2, 27, 0, 0);
        QTest::newRow("across the change to summer time") // 29 March lasts 23 hours
            << testing::local(4, 2, 10, 0) << testing::local(3, 26, 0, 0);
        QTest::newRow("across the change back") // 25 October lasts 25 hours
            << testing::local(10, 28, 10, 0) << testing::local(10, 21, 0, 0);
    }
    void stepBacksCountFromTheCutoff()
    {
        QFETCH(QDateTime, now);
        testing::StatsFixture f;
        f.now = now;
        // The cutoff is derived from the fixture's now and the Berlin zone, and it must equal the
        // row's midnight.
        const QDateTime cutoff = stepBackCutoff(f.now, testing::berlin);
        QTEST(cutoff, "cutoff");
        // Five events straddle the cutoff and the outcomes: exactly at it, one second before it,
        // one minute after it marked openAnyway, one undecided at now and one plain at now; the
        // fetch must count exactly two of them.
        f.event(cutoff);
        f.event(cutoff.addSecs(-1));
        f.event(cutoff.addSecs(60), nullptr, TriggerOutcome::openAnyway);
        f.event(f.now)->setOutcomeRaw(QString()); // undecided
        f.event(f.now);
        QVERIFY(f.save());
        QCOMPARE(*f.context().fetchCount(recentStepBacksFetch(cutoff)), 2);
    }
};

QTEST_GUILESS_MAIN(tst_StatsMetrics)
#include "tst_StatsMetrics.moc"
