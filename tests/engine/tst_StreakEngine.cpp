/*
 * Tests StreakEngine against a fixture-backed SQLite store. The tests cover day counting,
 * recording trigger answers, resets that write tombstones, streak deletion with primary handover,
 * the minute tick that ends pauses, and the allowance left today. Write failures are injected with
 * a temporary SQLite trigger that aborts chosen writes. Results are read back with plain SQL, so
 * unsaved context changes never hide a failed save. Each test row gets a fresh fixture and builds
 * the engine lazily, after the store is filled. main also serves as the child process of the kill
 * test when it is given the answer-loop argument.
 */
#include <cstdio>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "LogCapture.h"
#include "StoreFixture.h"
#include "engine/BypassController.h"
#include "engine/StreakEngine.h"
#include "model/AppSettings.h"
#include "model/BypassUsage.h"
#include "model/Tombstone.h"
#include "model/UsageSession.h"
#include "model/WhyAnswer.h"

using namespace halvex;
using namespace testing;

namespace {

// Fails writes of a kind ("INSERT", "UPDATE", "DELETE") to a table; empty: stops failing.
void failWrites(StoreFixture &f, const QString &kind = {}, const QString &table = {})
{
    // SQLite TEMP triggers exist only on the connection that created them, so the trigger is made
    // on the store's own connection, where the engine's writes run.
    QSqlQuery q(f.persistence.container().database());
    // Dropping first keeps at most one "fail" trigger: a later call replaces the earlier one, and
    // a call with an empty kind only removes it.
    q.exec(QStringLiteral("DROP TRIGGER IF EXISTS fail"));
    // RAISE(ABORT) aborts the statement with the text "disk is full", which the tests then expect
    // at the head of the logged save error.
    if (!kind.isEmpty())
        QVERIFY(q.exec(u"CREATE TEMP TRIGGER fail BEFORE " + kind + u" ON " + table +
                       u" BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
}

// Rows in the store itself, unsaved changes not counted.
int storedRows(StoreFixture &f, const QString &table)
{
    QSqlQuery q(f.persistence.container().database());
    // Returns -1 when the query fails or yields no row, so a broken query is not mistaken for an
    // empty table's 0.
    return q.exec(u"SELECT COUNT(*) FROM " + table) && q.next() ? q.value(0).toInt() : -1;
}

// Inserts into the context only, so the caller must save. For example, minutesAgo 1 gives a
// firedAt of now minus 60 s. s may be null for an unlinked event.
std::shared_ptr<TriggerEvent> addEvent(StoreFixture &f, const std::shared_ptr<Streak> &s,
                                       int minutesAgo)
{
    auto e = std::make_shared<TriggerEvent>(QUuid::createUuid(), f.now.addSecs(-60 * minutesAgo),
                                            TriggerSource::app, std::nullopt, "code");
    e->setStreak(s);
    f.context().insert(e);
    return e;
}

QStringList persistenceLog(const testing::LogCapture &log)
{
    // Only the persistence category is kept, so messages in other categories do not disturb the
    // counts the tests compare.
    return log.messages("com.fennimar.halvex.persistence");
}

// What the store itself holds of the answers and what they change, by
// name; unsaved changes not counted.
QMap<QString, QStringList> storedAnswers(const QSqlDatabase &db)
{
    // Each query yields one column read as strings. "outcomes" skips unanswered events, which
    // "undecided" lists instead. "opened" and "broken" are both moments, so the kill test can
    // compare them list to list.
    const std::pair<const char *, const char *> queries[] = {
        {"outcomes", "SELECT outcomeRaw FROM TriggerEvent WHERE outcomeRaw <> '' ORDER BY firedAt"},
        {"undecided", "SELECT firedAt FROM TriggerEvent WHERE outcomeRaw = ''"},
        {"opened", "SELECT firedAt FROM TriggerEvent WHERE outcomeRaw = 'openAnyway' "
                   "ORDER BY firedAt"},
        {"broken", "SELECT brokenAt FROM Tombstone ORDER BY brokenAt"},
        {"usages", "SELECT kindRaw FROM BypassUsage ORDER BY usedAt"},
        {"paused", "SELECT isPaused FROM Streak"},
        {"started", "SELECT startedAt FROM Streak"},
    };
    QMap<QString, QStringList> out;
    for (const auto &[name, query] : queries) {
        QSqlQuery q(db);
        // Indexing creates the entry even when no rows come back, so two maps always carry the
        // same keys. A failed query records its error text rather than an empty list.
        QStringList &values = out[QString::fromLatin1(name)];
        if (!q.exec(QString::fromLatin1(query)))
            values << q.lastError().text();
        while (q.next())
            values << q.value(0).toString();
    }
    return out;
}

// When this is argv[1], main runs answerUntilKilled instead of the tests, and argv[2] is the home
// directory.
const char *answerLoopArgument = "--answer-open-anyway-until-killed";

// Halvex's store under `home`, as the application opens it.
StoreEnvironment storeUnder(const QString &home)
{
    StoreEnvironment environment = StoreEnvironment::system();
    // Pointing both home and applicationSupport at one directory lets the parent and the child
    // open the same file, which the kill test looks for at Halvex/Halvex.sqlite under it.
    environment.applicationSupport = environment.home = home;
    return environment;
}

// The kill test's child: fires a trigger on the store's one streak and
// answers it with "Open anyway", over and over, saying "answered" after
// each, until it is killed.
int answerUntilKilled(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PersistenceController persistence(false, storeUnder(QString::fromLocal8Bit(argv[2])));
    ModelContext &context = persistence.mainContext();
    const auto streaks = context.fetch<Streak>();
    // Exit code 2 means the store is in memory or does not hold exactly one streak, and 3 means a
    // save failed. Either way the child prints no "answered" lines.
    if (persistence.inMemory() || !streaks || streaks->size() != 1)
        return 2;
    const auto streak = streaks->front();
    // Each answer a second after anything stored, so the moments stay apart.
    QDateTime now = streak->startedAt();
    for (const auto &event : streak->triggerEvents())
        now = std::max(now, event->firedAt());
    FakeSystemTimeZone zone{berlin};
    // The clock reads `now` by reference, so each increment in the loop also moves the engine's
    // time. Each answer is then made at its event's firedAt.
    const DayClock clock{[&now] { return now; }, zone};
    ManualScheduler scheduler;
    // The manual scheduler is never advanced here, so the engine's minute tick never runs in the
    // child.
    StreakEngine engine(persistence, clock, nullptr, scheduler);
    for (;;) {
        now = now.addSecs(1);
        auto event = std::make_shared<TriggerEvent>(QUuid::createUuid(), now, TriggerSource::app,
                                                    std::nullopt, "code");
        event->setStreak(streak);
        context.insert(event);
        // The event is saved before it is answered, so a kill between this save and recordOutcome
        // leaves one undecided event in the store.
        if (!context.save())
            return 3;
        engine.recordOutcome(event, TriggerOutcome::openAnyway);
        // The line is printed only after recordOutcome returns, and the parent counts lines to
        // know how many answers finished. The flush is needed because stdout is a pipe and would
        // otherwise stay buffered.
        std::fputs("answered\n", stdout);
        std::fflush(stdout);
    }
}

} // namespace

class tst_StreakEngine : public QObject {
    Q_OBJECT
private slots:
    void init() { f = std::make_unique<StoreFixture>(); }
    // The comma operator destroys the engine before the fixture, since the engine was built from
    // the fixture's persistence, clock and scheduler.
    void cleanup() { m_engine.reset(), f.reset(); }

    void daysCountsWholePeriods_data();
    void daysCountsWholePeriods();
    void recordOutcomeStoresResendsAndActs_data();
    void recordOutcomeStoresResendsAndActs();
    void resetWritesTombstoneAndRestarts_data();
    void resetWritesTombstoneAndRestarts();
    void answerIsStoredWholeOrNotAtAll_data();
    void answerIsStoredWholeOrNotAtAll();
    void openAnywaySurvivesAKillWhole();
    void deleteHandsOnThePrimary_data();
    void deleteHandsOnThePrimary();
    void failedDeleteKeepsTheStreakWhole();
    void tickEndsExpiredPauses_data();
    void tickEndsExpiredPauses();
    void allowanceRemaining_data();
    void allowanceRemaining();

private:
    // Built on first use, after the test has filled the store.
    StreakEngine &engine()
    {
        if (!m_engine)
            m_engine =
                std::make_unique<StreakEngine>(f->persistence, f->dayClock, nullptr, f->scheduler);
        return *m_engine;
    }
    // Streaks A, B, C by sortOrder (inserted out of order), A the primary.
    std::vector<std::shared_ptr<Streak>> addThree()
    {
        std::vector<std::shared_ptr<Streak>> out(3);
        // Insertion order 2, 0, 1 differs from sortOrder. out is indexed by sortOrder, so out[0]
        // is A, and a list that matches out proves the engine sorts by sortOrder.
        for (int order : {2, 0, 1}) {
            out[order] = f->addStreak();
            out[order]->setSortOrder(order);
        }
        out[0]->setIsPrimary(true);
        return out;
    }

    std::unique_ptr<StoreFixture> f;
    std::unique_ptr<StreakEngine> m_engine;
};

void tst_StreakEngine::daysCountsWholePeriods_data()
{
    QTest::addColumn<QDateTime>("startedAt");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("days");
    const QDateTime noon = local(3, 6, 12, 0);
    // Days count elapsed 86,400 s periods: one second short of a day gives 0, and a full day gives
    // 1.
    QTest::newRow("86,399 s") << noon.addSecs(-86399) << noon << qint64(0);
    QTest::newRow("86,400 s") << noon.addSecs(-86400) << noon << qint64(1);
    // A start ahead of now (a clock set back) is day 0 until the clock passes it.
    QTest::newRow("1 s ahead") << noon.addSecs(1) << noon << qint64(0);
    QTest::newRow("an hour ahead") << noon.addSecs(3600) << noon << qint64(0);
    QTest::newRow("1 day 1 s ahead") << noon.addSecs(86401) << noon << qint64(0);
    // Crossing midnight is not a day: nine hours give 0, so calendar dates play no part.
    QTest::newRow("23:00 to 08:00") << local(3, 5, 23, 0) << local(3, 6, 8, 0) << qint64(0);
    // 29 March lasts 23 hours in Berlin.
    QTest::newRow("spring change") << local(3, 28, 12, 0) << local(3, 29, 12, 0) << qint64(0);
}

void tst_StreakEngine::daysCountsWholePeriods()
{
    QFETCH(QDateTime, startedAt);
    QFETCH(QDateTime, now);
    QFETCH(qint64, days);
    auto s = f->addStreak();
    s->setStartedAt(startedAt);
    f->now = now;
    QCOMPARE(engine().days(*s), days);
}

void tst_StreakEngine::recordOutcomeStoresResendsAndActs_data()
{
    QTest::addColumn<TriggerOutcome>("outcome");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("usage"); // the BypassUsage row written
    QTest::addColumn<int>("reloads");   // a reset reloads too
    // A pass used seven hours before, in this zone; the zone is Berlin's now.
    QTest::addColumn<QByteArray>("passUsedIn");
    const QByteArray none;
    // stepBack writes no usage and causes no reload. pause writes a pauseOneHour usage and
    // reloads. openAnyway on a linked streak resets it, which reloads and leaves one tombstone. An
    // unlinked openAnyway only stores the outcome.
    QTest::newRow("stepBack") << TriggerOutcome::stepBack << true << "" << 0 << none;
    QTest::newRow("pause") << TriggerOutcome::pause << true << "pauseOneHour" << 1 << none;
    QTest::newRow("pass") << TriggerOutcome::bypassFreePass << true << "dailyFreePass" << 0 << none;
    QTest::newRow("link") << TriggerOutcome::bypassExternalLink << true << "externalLink" << 0
                          << none;
    QTest::newRow("openAnyway") << TriggerOutcome::openAnyway << true << "" << 1 << none;
    QTest::newRow("no streak") << TriggerOutcome::openAnyway << false << "" << 0 << none;
    // 18:00 in Tokyo, 01:00 there now; still the same day in Berlin: refused, nothing recorded.
    QTest::newRow("pass used in Tokyo, then Berlin")
        << TriggerOutcome::bypassFreePass << true << "" << 0 << QByteArray("Asia/Tokyo");
}

void tst_StreakEngine::recordOutcomeStoresResendsAndActs()
{
    QFETCH(TriggerOutcome, outcome);
    QFETCH(bool, linked);
    QFETCH(QString, usage);
    QFETCH(int, reloads);
    QFETCH(QByteArray, passUsedIn);
    auto s = f->addStreak();
    // For refused rows, the first free pass is used while the zone is Tokyo. The zone then goes
    // back to Berlin and the clock moves on 7 hours, so the second pass falls on the same Berlin
    // day.
    const bool refused = !passUsedIn.isEmpty();
    if (refused) {
        f->zone.setZone(QTimeZone(passUsedIn));
        QVERIFY(engine().bypassController().useFreePass(s->id()));
        f->zone.setZone(berlin);
        f->now = f->now.addSecs(7 * 3600);
    }
    auto event = addEvent(*f, linked ? s : nullptr, 0);
    QVERIFY(f->save());
    // The spies are attached after setup, so they count only what recordOutcome emits.
    QSignalSpy triggers(&engine(), &StreakEngine::triggerSubject);
    QSignalSpy reloaded(&engine(), &StreakEngine::streaksChanged);

    engine().recordOutcome(event, outcome);

    // A refused pass leaves the outcome empty and emits no triggerSubject.
    QCOMPARE(event->outcomeRaw(), refused ? QString() : raw(outcome));
    QVERIFY(!f->context().hasChanges());
    QCOMPARE(triggers.count(), refused ? 0 : 1);
    if (!refused)
        QCOMPARE(triggers.at(0).at(0).value<std::shared_ptr<TriggerEvent>>(), event);
    QStringList kinds; // written by the answer
    for (const auto &u : f->context().fetch<BypassUsage>().value()) {
        // Only usages stamped at now come from this answer. The refused case's earlier pass, 7
        // hours before, is left out.
        if (u->usedAt() == f->now)
            kinds << u->kindRaw();
    }
    QCOMPARE(kinds, usage.isEmpty() ? QStringList() : QStringList{usage});
    QCOMPARE(s->isPaused(), usage == u"pauseOneHour");
    QCOMPARE(s->tombstones().size(), size_t(linked && outcome == TriggerOutcome::openAnyway));
    QCOMPARE(reloaded.count(), reloads);
}

void tst_StreakEngine::resetWritesTombstoneAndRestarts_data()
{
    QTest::addColumn<qint64>("startedAgo"); // seconds
    QTest::addColumn<qint64>("runDays");    // the tombstone's
    QTest::addColumn<qint64>("best");
    QTest::addColumn<qint64>("bestAfter");
    // "<event fired>:<answer created>:<text>", minutes before now.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("last"); // empty: none
    QTest::addColumn<bool>("saveFails");
    // 3 days plus 2 hours is 266,400 s, which is 3 whole days; the extra two hours are not
    // counted.
    const qint64 threeDays = 3 * 86400 + 7200;
    QTest::newRow("best kept") << threeDays << qint64(3) << qint64(10) << qint64(10)
                               << QStringList{} << "" << false;
    // Splitting "9:8: bored\n" on ':' leaves " bored\n", and the tombstone keeps it byte for byte,
    // leading space and newline included.
    QTest::newRow("run beats best") << threeDays << qint64(3) << qint64(2) << qint64(3)
                                    << QStringList{"9:8: bored\n"} << " bored\n"
                                    << false;
    // The newest answer belongs to the oldest event.
    QTest::newRow("newest answer wins")
        << threeDays << qint64(3) << qint64(0) << qint64(3)
        << QStringList{"90:1:late", "30:29:a", "10:9:b"} << "late" << false;
    QTest::newRow("save fails") << threeDays << qint64(3) << qint64(0) << qint64(3) << QStringList{}
                                << "" << true;
    // Reset while the clock is set back an hour behind the start: a 0-day run.
    QTest::newRow("start an hour ahead, best kept")
        << qint64(-3600) << qint64(0) << qint64(4) << qint64(4) << QStringList{} << "" << false;
    QTest::newRow("start an hour ahead, no best")
        << qint64(-3600) << qint64(0) << qint64(0) << qint64(0) << QStringList{} << "" << false;
}

void tst_StreakEngine::resetWritesTombstoneAndRestarts()
{
    QFETCH(qint64, startedAgo);
    QFETCH(qint64, best);
    QFETCH(qint64, bestAfter);
    QFETCH(QStringList, answers);
    QFETCH(QString, last);
    QFETCH(bool, saveFails);
    auto s = f->addStreak();
    const QDateTime started = f->now.addSecs(-startedAgo);
    s->setStartedAt(started);
    s->setBestDays(best);
    s->setModeRaw("Strict"); // goes to the tombstone as stored
    s->setIsPaused(true);
    // The pause ends 30 minutes after the reset, so it is still active when the break happens.
    s->setPausedUntil(f->now.addSecs(1800));
    // This event has no WhyAnswer, so it never supplies lastWhyAnswer.
    addEvent(*f, s, 1); // unanswered
    for (const QString &a : answers) {
        // p[0] is minutes since the event fired, p[1] is minutes since the answer was created, and
        // p[2] is the text.
        const QStringList p = a.split(u':');
        auto why = std::make_shared<WhyAnswer>(QUuid::createUuid(), p[2],
                                               f->now.addSecs(-60 * p[1].toInt()));
        f->context().insert(why);
        why->setTriggerEvent(addEvent(*f, s, p[0].toInt()));
    }
    QVERIFY(f->save());
    // Constructing the engine here means construction happens before the store starts refusing
    // writes.
    engine();
    if (saveFails)
        failWrites(*f, "INSERT", "Tombstone");
    QStringList order;
    connect(&engine(), &StreakEngine::resetSubject, this, [&](const std::shared_ptr<Streak> &r) {
        // The handler checks that the streak has already restarted at now when resetSubject fires;
        // the reload must come after it.
        order << (r == s && r->startedAt() == f->now ? "restarted streak" : "other");
    });
    connect(&engine(), &StreakEngine::streaksChanged, this, [&] { order << "reload"; });
    testing::LogCapture log;

    engine().resetStreak(s->id());
    // An unknown id must emit nothing, or order would gain extra entries.
    engine().resetStreak(QUuid::createUuid()); // unknown: nothing

    QCOMPARE(order, (QStringList{"restarted streak", "reload"}));
    QCOMPARE(s->tombstones().size(), size_t(1));
    const auto t = s->tombstones().front();
    QTEST(t->days(), "runDays");
    QCOMPARE(t->startedAt(), started);
    QCOMPARE(t->brokenAt(), f->now);
    QCOMPARE(t->modeAtBreak(), "Strict");
    QCOMPARE(t->lastWhyAnswer(), last.isEmpty() ? std::nullopt : std::optional(last));
    QCOMPARE(s->bestDays(), bestAfter);
    QCOMPARE(s->updatedAt(), f->now);
    QVERIFY(s->isPaused()); // the pause outlives the break
    // A failed save leaves the changes pending in the context rather than rolling them back, so
    // memory matches the successful case.
    QCOMPARE(f->context().hasChanges(), saveFails);
    QCOMPARE(persistenceLog(log).size(), saveFails ? 1 : 0);
    if (saveFails)
        QVERIFY(persistenceLog(log).front().startsWith("resetStreak save failed: disk is full"));
}

void tst_StreakEngine::answerIsStoredWholeOrNotAtAll_data()
{
    QTest::addColumn<TriggerOutcome>("outcome");
    QTest::addColumn<QString>("failing"); // "<write> <table>" refused by the store
    QTest::addColumn<QStringList>("logged");
    const QString usage = QStringLiteral("INSERT BypassUsage");
    // Open anyway makes two failed saves, its own and the reset's, whichever table refuses. The
    // other answers log their bypass or pause step after the outcome.
    QTest::newRow("open anyway, the tombstone refused")
        << TriggerOutcome::openAnyway << "INSERT Tombstone"
        << QStringList{"record outcome", "resetStreak"};
    QTest::newRow("open anyway, the outcome refused")
        << TriggerOutcome::openAnyway << "UPDATE TriggerEvent"
        << QStringList{"record outcome", "resetStreak"};
    QTest::newRow("pause") << TriggerOutcome::pause << usage
                           << QStringList{"record outcome", "pauseOneHour"};
    QTest::newRow("free pass") << TriggerOutcome::bypassFreePass << usage
                               << QStringList{"record outcome", "useFreePass"};
    QTest::newRow("external link") << TriggerOutcome::bypassExternalLink << usage
                                   << QStringList{"record outcome", "useExternalLink"};
}

void tst_StreakEngine::answerIsStoredWholeOrNotAtAll()
{
    QFETCH(TriggerOutcome, outcome);
    QFETCH(QString, failing);
    QFETCH(QStringList, logged);
    auto s = f->addStreak();
    s->setStartedAt(f->now.addDays(-9));
    auto event = addEvent(*f, s, 1);
    QVERIFY(f->save());
    const QSqlDatabase db = f->persistence.container().database();
    const auto before = storedAnswers(db);
    // "INSERT Tombstone" splits into the kind "INSERT" and the table "Tombstone".
    failWrites(*f, failing.section(u' ', 0, 0), failing.section(u' ', 1));
    QSignalSpy triggers(&engine(), &StreakEngine::triggerSubject);
    testing::LogCapture log;

    engine().recordOutcome(event, outcome);

    // Nothing of the answer reached the store: the outcome and its tombstone or usage are saved
    // together or not at all.
    QCOMPARE(storedAnswers(db), before);
    QStringList lines = persistenceLog(log);
    for (QString &line : lines)
        line = line.section(QStringLiteral(" save failed: disk is full"), 0, 0);
    QCOMPARE(lines, logged);
    // Kept in memory and told, as when the save goes through.
    QCOMPARE(event->outcomeRaw(), raw(outcome));
    QCOMPARE(triggers.count(), 1);
    QCOMPARE(s->startedAt() == f->now, outcome == TriggerOutcome::openAnyway);

    failWrites(*f);
    // With the trigger gone, the tick's save writes all the pending changes at once.
    engine().tick(); // the next save of the context
    const auto after = storedAnswers(db);
    const bool reset = outcome == TriggerOutcome::openAnyway;
    QCOMPARE(after["outcomes"], QStringList{raw(outcome)});
    QCOMPARE(after["broken"].size(), qsizetype(reset));
    QCOMPARE(after["usages"].size(), qsizetype(!reset));
    QCOMPARE(after["started"] != before["started"], reset);
    // QString::number(bool) yields "1" or "0", so only pause is stored as paused.
    QCOMPARE(after["paused"], QStringList{QString::number(outcome == TriggerOutcome::pause)});
}

void tst_StreakEngine::openAnywaySurvivesAKillWhole()
{
    // A real on-disk store is used, since only a file survives a killed process.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    {
        PersistenceController persistence(false, storeUnder(home.path()));
        QVERIFY(!persistence.inMemory());
        auto s = std::make_shared<Streak>(QUuid::createUuid(), "s", StreakType::app,
                                          StrictnessMode::firm, QStringList{}, QStringList{},
                                          QStringList{"code"}, f->now.addDays(-9));
        persistence.mainContext().insert(s);
        QVERIFY(persistence.mainContext().save());
    }
    const QString storePath = QDir(home.path()).filePath("Halvex/Halvex.sqlite");
    QVERIFY(QFileInfo::exists(storePath));

    // The same store is reused in every round, so outcomes, tombstones and undecided events pile
    // up across rounds.
    for (int round = 0; round < 30; ++round) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(answerLoopArgument), home.path()});
        QVERIFY(child.waitForStarted(30000));
        // Killed a few answers in, wherever in an answer it then is.
        const qsizetype answers = QRandomGenerator::global()->bounded(1, 6);
        QByteArray said;
        // Output is gathered until enough lines arrive or the child exits. On timeout, the output
        // so far is shown.
        QTRY_VERIFY2_WITH_TIMEOUT((said += child.readAllStandardOutput()).count('\n') >= answers ||
                                      child.state() == QProcess::NotRunning,
                                  said.constData(), 30000);
        // A child that exited by itself, for example with code 2 or 3, fails here.
        QVERIFY2(child.state() == QProcess::Running, qPrintable(child.errorString()));
        child.kill();
        QVERIFY(child.waitForFinished(30000));

        // QSqlDatabase connections are registered by name, so each round needs its own name. It is
        // removed after the block has dropped every handle to it.
        const QString connection = u"kill round " + QString::number(round);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
            db.setDatabaseName(storePath);
            QVERIFY(db.open());
            QSqlQuery integrity(db);
            QVERIFY(integrity.exec("PRAGMA integrity_check") && integrity.next());
            QCOMPARE(integrity.value(0).toString(), "ok");
            const auto stored = storedAnswers(db);
            // The wait required at least one "answered" line, so at least one tombstone must be
            // stored.
            QVERIFY(!stored["broken"].isEmpty());
            // Every open-anyway stored broke the streak at its moment, and
            // the streak runs from the last break.
            QCOMPARE(stored["opened"], stored["broken"]);
            QCOMPARE(stored["outcomes"].size(), stored["opened"].size());
            QCOMPARE(stored["started"], QStringList{stored["broken"].last()});
            // A kill between a trigger and its answer leaves it undecided, one a round at most.
            QVERIFY(stored["undecided"].size() <= round + 1);
        }
        QSqlDatabase::removeDatabase(connection);
    }
}

void tst_StreakEngine::deleteHandsOnThePrimary_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("victim");
    QTest::addColumn<int>("primaryAfter"); // -1: none
    QTest::newRow("primary of three") << 3 << 0 << 1;
    QTest::newRow("non-primary") << 3 << 2 << 0;
    // With a single streak, deleting A leaves no primary.
    QTest::newRow("the last streak") << 1 << 0 << -1;
}

void tst_StreakEngine::deleteHandsOnThePrimary()
{
    QFETCH(int, count);
    QFETCH(int, victim);
    QFETCH(int, primaryAfter);
    auto s = addThree();
    // Trims the list from the end down to count before anything is saved.
    for (; int(s.size()) > count; s.pop_back())
        f->context().remove(s.back());
    // The event sits on the victim; zero TriggerEvent rows afterwards show that events go with
    // their streak.
    addEvent(*f, s[victim], 0);
    const auto settings = AppSettings::fetchOrCreate(f->context());
    settings->setPrimaryStreakId(s[0]->id());
    QVERIFY(f->save());
    const QUuid id = s[victim]->id();
    const auto expected = primaryAfter < 0 ? std::nullopt : std::optional(s[primaryAfter]->id());
    QStringList order;
    connect(&engine(), &StreakEngine::deleteSubject, this, [&](const QUuid &deleted) {
        // Before the fallback flags another streak and before the reload.
        const bool onlyOldPrimary =
            std::none_of(s.begin() + 1, s.end(), [](auto &x) { return x->isPrimary(); });
        // When deleteSubject fires, no other streak is flagged primary yet and the engine's list
        // still has every streak. So the signal comes before the fallback and before the reload.
        order << (deleted == id && onlyOldPrimary && engine().streaks().size() == s.size()
                      ? "delete"
                      : "?");
    });
    connect(&engine(), &StreakEngine::streaksChanged, this, [&] { order << "reload"; });

    QVERIFY(engine().deleteStreak(id));
    // A second delete of the same id finds nothing and returns false.
    QVERIFY(!engine().deleteStreak(id));

    QCOMPARE(order, (QStringList{"delete", "reload"}));
    QCOMPARE(engine().streaks().size(), size_t(count - 1));
    QCOMPARE(storedRows(*f, "Streak"), count - 1);
    QCOMPARE(storedRows(*f, "TriggerEvent"), 0);
    QCOMPARE(engine().primaryStreakId(), expected);
    // Settings change only when the primary is deleted, passing to B, the next by sortOrder, or to
    // nullopt when none is left.
    QCOMPARE(settings->primaryStreakId(), victim == 0 ? expected : s[0]->id());
    QVERIFY(!f->context().hasChanges());
}

void tst_StreakEngine::failedDeleteKeepsTheStreakWhole()
{
    const auto s = addThree();
    addEvent(*f, s[0], 0);
    QVERIFY(f->save());
    failWrites(*f, "DELETE", "Streak");
    QSignalSpy deletions(&engine(), &StreakEngine::deleteSubject);
    QSignalSpy reloaded(&engine(), &StreakEngine::streaksChanged);
    testing::LogCapture log;

    QVERIFY(!engine().deleteStreak(s[0]->id()));

    QCOMPARE(persistenceLog(log).size(), 1);
    QVERIFY(persistenceLog(log).front().startsWith("deleteStreak save failed: disk is full"));
    // A failed delete emits nothing and undoes itself in memory. This is unlike failed answer
    // saves, which keep their changes.
    QCOMPARE(deletions.count() + reloaded.count(), 0);
    QVERIFY(!s[0]->isDeleted());
    QCOMPARE(s[0]->triggerEvents().size(), size_t(1));
    QCOMPARE(engine().streaks(), s);
    // The minute tick's save, once the store writes again, carries nothing of it.
    failWrites(*f);
    engine().tick();
    QCOMPARE(storedRows(*f, "Streak"), 3);
    QCOMPARE(storedRows(*f, "TriggerEvent"), 1);
    QVERIFY(engine().deleteStreak(s[0]->id())); // a retry goes through whole
    QCOMPARE(engine().primaryStreakId(), s[1]->id());
}

void tst_StreakEngine::tickEndsExpiredPauses_data()
{
    QTest::addColumn<int>("endFromNow"); // seconds; INT_MIN: no end
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<bool>("pausedAfter");
    // An end equal to now ends the pause; one second ahead keeps it, and so does no end at all.
    QTest::newRow("end is now") << 0 << false << false;
    QTest::newRow("end 1 s ahead") << 1 << false << true;
    QTest::newRow("no end") << INT_MIN << false << true;
    // The pause ends in memory even though its save fails, leaving the change pending and one log
    // line.
    QTest::newRow("save fails") << -60 << true << false;
}

void tst_StreakEngine::tickEndsExpiredPauses()
{
    QFETCH(int, endFromNow);
    QFETCH(bool, saveFails);
    QFETCH(bool, pausedAfter);
    auto s = f->addStreak();
    s->setIsPaused(true);
    if (endFromNow != INT_MIN)
        s->setPausedUntil(f->now.addSecs(endFromNow));
    QVERIFY(f->save());
    if (saveFails)
        failWrites(*f, "UPDATE", "Streak");
    QSignalSpy willChange(&engine(), &StreakEngine::objectWillChange);
    testing::LogCapture log;

    // The engine's own minute timer, on the test's scheduler.
    f->scheduler.advance(StreakEngine::tickIntervalSeconds);

    QCOMPARE(s->isPaused(), pausedAfter);
    // pausedUntilIfActive gives the stored end while the streak is paused and nullopt otherwise.
    QCOMPARE(engine().pausedUntilIfActive(*s), pausedAfter ? s->pausedUntil() : std::nullopt);
    QCOMPARE(willChange.count(), 1);
    QCOMPARE(f->context().hasChanges(), saveFails);
    QCOMPARE(persistenceLog(log).size(), saveFails ? 1 : 0);
    m_engine.reset();
    // No timer remains pending once the engine is destroyed.
    QCOMPARE(f->scheduler.pendingCount(), 0); // the timer dies with the engine
}

void tst_StreakEngine::allowanceRemaining_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QDateTime>("from"); // a committed allowance session
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<int>("openFor");      // seconds of an open session covering the streak
    QTest::addColumn<double>("remaining"); // -1: none
    QTest::addColumn<QString>("movedTo");  // the system's new zone, if it changes
    const QDateTime nine = local(3, 6, 9, 0);
    QTest::newRow("off") << false << nine << nine << 0 << -1.0 << "";
    // The row name's daily 900 s minus 1,000 used stops at 0 rather than going negative.
    QTest::newRow("1,000 s of 900") << true << nine << nine.addSecs(1000) << 0 << 0.0 << "";
    // Today begins at the clock zone's midnight, not UTC's.
    QTest::newRow("from midnight")
        << true << local(3, 5, 23, 50) << local(3, 6, 0, 10) << 0 << 300.0 << "";
    // 300 s committed plus 240 s open is 540 s, leaving 360.
    QTest::newRow("open session") << true << nine << nine.addSecs(300) << 240 << 360.0 << "";
    // At 18:00 in Tokyo the whole session lies in today.
    QTest::newRow("the zone moves east")
        << true << local(3, 5, 23, 55) << local(3, 6, 0, 5) << 0 << 300.0 << "Asia/Tokyo";
}

void tst_StreakEngine::allowanceRemaining()
{
    QFETCH(bool, enabled);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(int, openFor);
    QFETCH(double, remaining);
    QFETCH(QString, movedTo);
    auto s = f->addStreak();
    s->setAllowanceEnabled(enabled);
    auto row =
        std::make_shared<UsageSession>(QUuid::createUuid(), from, to, from.secsTo(to), "app");
    row->setIsAllowance(true);
    row->setStreak(s);
    f->context().insert(row);
    QVERIFY(f->save());
    // The open session covers this streak and began openFor seconds before now; the provider is
    // installed only when openFor > 0.
    const OpenAllowance open{{s->id()}, f->now.addSecs(-openFor)};
    if (openFor > 0)
        engine().setOpenAllowanceProvider([open] { return std::optional(open); });
    QSignalSpy zoneChanged(&engine(), &StreakEngine::timeZoneChanged);
    QSignalSpy willChange(&engine(), &StreakEngine::objectWillChange);
    if (!movedTo.isEmpty())
        f->zone.setZone(QTimeZone(movedTo.toUtf8()));
    // What shows today's allowance hears of the new zone.
    QCOMPARE(zoneChanged.size(), willChange.size());
    QCOMPARE(zoneChanged.size(), movedTo.isEmpty() ? 0 : 1);
    QCOMPARE(engine().allowanceRemainingSeconds(*s),
             remaining < 0 ? std::nullopt : std::optional(remaining));
}

int main(int argc, char **argv)
{
    // argc > 2 ensures argv[2], the child's home directory, exists before the child branch reads
    // it.
    if (argc > 2 && qstrcmp(argv[1], answerLoopArgument) == 0)
        return answerUntilKilled(argc, argv);
    // The child branch builds its own QCoreApplication inside answerUntilKilled, so only one
    // application object ever exists per process.
    QCoreApplication app(argc, argv);
    tst_StreakEngine test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_StreakEngine.moc"
