// The real halvex binary on a desktop of the test's own, with a home of its
// own: it creates its store, a second launch steps aside for it, SIGTERM
// takes it down in order, a blocked application already in front when it
// starts gets its friction panel, which a second launch leaves in front
// with the focus, and the allowance time used is stored however the session
// ends under it. The panel's screenshot is saved under
// $HALVEX_SCREENSHOT_DIR (else $TMPDIR/halvex-screenshots).
#include <csignal>

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "AccessibleUi.h"
#include "ForegroundScene.h"
#include "HalvexSteps.h"
#include "RecordingNotificationServer.h"
#include "SessionBus.h"
#include "WindowRequest.h"
#include "friction/FrictionPanel.h"
#include "model/AppSettings.h"
#include "model/ModelContext.h"
#include "model/PersistenceController.h"
#include "model/Streak.h"
#include "model/TriggerEvent.h"
#include "platform/X11Connection.h"

using namespace halvex;

namespace {

const testing::ForegroundScene::Application own{QStringLiteral("org.example.ShellProbe"),
                                                QStringLiteral("Shell probe"),
                                                QStringLiteral("HalvexShellProbe")};
const QString binary = QStringLiteral(HALVEX_BINARY);

} // namespace

class tst_HalvexOnX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void runsOncePerSessionAndStopsInOrderOnSigterm();
    void aBlockedApplicationInFrontAtLaunchGetsItsPanelThatASecondLaunchLeavesInFront();
    void theAllowanceTimeUsedIsStoredWhenTheSessionEnds_data();
    void theAllowanceTimeUsedIsStoredWhenTheSessionEnds();

private:
    // The store as the binary finds it in the temporary home.
    StoreEnvironment storeEnvironment() const
    {
        return {m_desktop.homePath() + QStringLiteral("/.local/share"), m_desktop.homePath(), {}};
    }
    QString storePath() const
    {
        return PersistenceController::storeDirectory(storeEnvironment()) + u'/' +
               PersistenceController::storeFileName;
    }
    static bool endsWithStatus(QProcess *process, int status)
    {
        return process->waitForFinished(15000) && process->exitStatus() == QProcess::NormalExit &&
               process->exitCode() == status;
    }

    testing::DesktopHarness m_desktop;
    testing::ForegroundScene m_scene{m_desktop, own};
};

void tst_HalvexOnX11::initTestCase()
{
    QVERIFY2(QFile::exists(binary), qPrintable(binary));
    const QString why = m_scene.setUp({.title = QStringLiteral("distraction"),
                                       .size = QSize(800, 500),
                                       .background = QColor(0x8a3b1f),
                                       .text = QStringLiteral("Endless feed")});
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // A tray, so that a reveal of the popover is not put off while the
    // desktop might still bring one up.
    for (const QString &piece : {m_desktop.startAccessibilityBus(), m_desktop.startTrayHost()})
        QVERIFY2(piece.isEmpty(), qPrintable(piece));
}

void tst_HalvexOnX11::runsOncePerSessionAndStopsInOrderOnSigterm()
{
    QProcess *halvex = m_desktop.launch(binary, {QStringLiteral("--ui-test")});
    QVERIFY(halvex);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(storePath()), 15000);

    QProcess *second = m_desktop.launch(binary);
    QVERIFY(second);
    QVERIFY2(endsWithStatus(second, 0), qPrintable(m_desktop.logEndOf(second)));
    QCOMPARE(halvex->state(), QProcess::Running);

    halvex->terminate();
    QVERIFY2(endsWithStatus(halvex, 0), qPrintable(m_desktop.logEndOf(halvex)));
    // Closed in order: the journal is folded back into the store.
    QVERIFY(!QFile::exists(storePath() + QStringLiteral("-wal")));
    PersistenceController store(false, storeEnvironment());
    QVERIFY(!store.degraded());
    QCOMPARE(store.mainContext().fetchCount<AppSettings>().valueOr(-1), 1);
}

void tst_HalvexOnX11::aBlockedApplicationInFrontAtLaunchGetsItsPanelThatASecondLaunchLeavesInFront()
{
    const QString helper = testing::ForegroundScene::distraction().id;
    {
        PersistenceController store(false, storeEnvironment());
        ModelContext &context = store.mainContext();
        AppSettings::fetchOrCreate(context)->setFirstLaunchCompleted(true);
        context.insert(std::make_shared<Streak>(QUuid::createUuid(), QStringLiteral("Distraction"),
                                                StreakType::app, StrictnessMode::gentle,
                                                QStringList{}, QStringList{}, QStringList{helper},
                                                QDateTime::currentDateTimeUtc().addDays(-3)));
        QVERIFY(context.save().hasValue());
    }
    QVERIFY(m_scene.bringToFront(m_scene.helperApp()));

    // Qt's bridge exposes the widgets whatever the desktop's accessibility switch says.
    QProcessEnvironment accessible;
    accessible.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    QProcess *halvex = m_desktop.launch(binary, {QStringLiteral("--ui-test")}, accessible);
    QVERIFY(halvex);
    const qint64 pid = halvex->processId();
    const auto panel = m_desktop.waitForWindow(
        {.processIdentifier = pid, .size = FrictionPanel::panelSize}, 15000);
    QVERIFY2(panel, qPrintable(m_desktop.logEndOf(halvex)));
    QTRY_COMPARE(m_desktop.activeWindow().value_or(0), *panel);
    QVERIFY(!m_desktop.screenshot(QStringLiteral("shell-panel-at-launch")).isEmpty());

    // What of ours is mapped besides the panel, its backdrop and the tray
    // icon (in trayer's panel, which grows with each icon it docks).
    const auto others = [&] {
        const auto trayer = m_desktop.findWindow({.windowClass = QStringLiteral("trayer")});
        const QRect tray = trayer ? m_desktop.frame(*trayer) : QRect();
        QStringList found;
        for (const auto window : m_desktop.findWindows({.processIdentifier = pid})) {
            const QRect frame = m_desktop.frame(window);
            if (window != *panel && frame.size() != m_desktop.screenSize() && !tray.contains(frame))
                found << QStringLiteral("%1x%2 at %3,%4")
                             .arg(frame.width())
                             .arg(frame.height())
                             .arg(frame.x())
                             .arg(frame.y());
        }
        return found;
    };

    // Started again while the panel is up: the second process steps aside,
    // and the panel stays in front with the focus, with nothing of ours
    // opened under its backdrop (a popover there would take the keys).
    QProcess *second = m_desktop.launch(binary);
    QVERIFY(second);
    QVERIFY2(endsWithStatus(second, 0), qPrintable(m_desktop.logEndOf(second)));
    testing::AccessibleUi ui(m_desktop.accessibilityBusAddress(), pid);
    const testing::AccessibleUi::Match stepBack{.role = QStringLiteral("push button"),
                                                .name = QStringLiteral("Step back")};
    QVERIFY2(QTest::qWaitFor([&] { return ui.find(stepBack).has_value(); }, 15000),
             qPrintable(ui.dump()));
    QCOMPARE(m_desktop.activeWindow().value_or(0), *panel);
    QCOMPARE(others(), QStringList{});
    QVERIFY(!m_desktop.screenshot(QStringLiteral("shell-panel-after-second-launch")).isEmpty());

    // The panel still answers: Step back takes it and its backdrop away, and
    // nothing of ours comes up in their place.
    QVERIFY2(testing::halvexSteps::clickOn(m_desktop, ui, stepBack, 15000), qPrintable(ui.dump()));
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_desktop.findWindow({.processIdentifier = pid, .size = FrictionPanel::panelSize}), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_desktop.findWindow({.processIdentifier = pid, .size = m_desktop.screenSize()}), 15000);
    QCOMPARE(others(), QStringList{});

    halvex->terminate();
    QVERIFY2(endsWithStatus(halvex, 0), qPrintable(m_desktop.logEndOf(halvex)));
    PersistenceController store(false, storeEnvironment());
    const auto events = store.mainContext().fetch<TriggerEvent>();
    QVERIFY(events && events->size() == 1);
    QCOMPARE(events->front()->matchedBundleId(), std::optional<QString>(helper));
    QCOMPARE(events->front()->outcomeRaw(), QStringLiteral("stepBack"));
}

void tst_HalvexOnX11::theAllowanceTimeUsedIsStoredWhenTheSessionEnds_data()
{
    QTest::addColumn<QString>("end");
    // "allowance": within a two-minute allowance; "panel": a gentle panel up;
    // "milestone": the allowance, and a week up a minute after the end;
    // "busy": the allowance, with the store's write lock held by another
    // process until Halvex has met it.
    QTest::addColumn<QString>("kind");
    QTest::newRow("SIGHUP") << "SIGHUP"
                            << "allowance";
    // What logind sends to what is left of a session at logout.
    QTest::newRow("SIGTERM, then SIGHUP at once") << "SIGTERM SIGHUP"
                                                  << "allowance";
    QTest::newRow("SIGINT") << "SIGINT"
                            << "allowance";
    QTest::newRow("the X server ends") << "X server"
                                       << "allowance";
    QTest::newRow("the session bus ends") << "bus"
                                          << "allowance";
    QTest::newRow("the X server ends under a panel") << "X server"
                                                     << "panel";
    QTest::newRow("the X server ends a minute before a milestone") << "X server"
                                                                   << "milestone";
    QTest::newRow("SIGTERM while another process holds the store") << "SIGTERM"
                                                                   << "busy";
}

void tst_HalvexOnX11::theAllowanceTimeUsedIsStoredWhenTheSessionEnds()
{
    QFETCH(QString, end);
    QFETCH(QString, kind);
    const bool allowance = kind != u"panel";
    // A session of Halvex's own that can end under it: an X server with a
    // window manager and a session bus, while the test keeps its own.
    QCOMPARE(m_desktop.startSecondDisplay(), QString());
    const QString display = m_desktop.secondDisplay();
    testing::SessionBus bus;
    QCOMPARE(bus.start(), QString());
    testing::RecordingNotificationServer notifications(bus.connection());
    QVERIFY(notifications.isRegistered());

    // Doomscroll, allowed two minutes a day (or not at all, gentle), in front.
    const testing::ForegroundScene::Application doomscroll =
        testing::ForegroundScene::distraction();
    const QUuid id = QUuid::createUuid();
    {
        PersistenceController store(false, storeEnvironment());
        ModelContext &context = store.mainContext();
        AppSettings::fetchOrCreate(context)->setFirstLaunchCompleted(true);
        const auto streaks = context.fetch<Streak>();
        QVERIFY(streaks.hasValue());
        for (const auto &streak : *streaks)
            context.remove(streak);
        const QDateTime streakStart = kind == u"milestone"
                                          ? QDateTime::currentDateTimeUtc().addSecs(150 - 7 * 86400)
                                          : QDateTime::currentDateTimeUtc().addDays(-3);
        auto streak = std::make_shared<Streak>(id, QStringLiteral("Doomscroll"), StreakType::app,
                                               StrictnessMode::gentle, QStringList{}, QStringList{},
                                               QStringList{doomscroll.id}, streakStart);
        streak->setAllowanceEnabled(allowance);
        streak->setAllowanceMinutes(2);
        context.insert(streak);
        QVERIFY(context.save().hasValue());
    }
    QVERIFY(m_desktop.startHelperWindow({.windowClass = doomscroll.windowClass,
                                         .title = QStringLiteral("doomscroll"),
                                         .display = display}));
    const platform::X11Connection screen(display.toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(screen.windowClass(screen.activeWindow().value_or(0)).second,
                              doomscroll.windowClass, 15000);

    QElapsedTimer run;
    run.start();
    const QDateTime began = QDateTime::currentDateTimeUtc();
    QProcessEnvironment session;
    session.insert(QStringLiteral("DISPLAY"), display);
    session.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    QProcess *halvex = m_desktop.launch(binary, {QStringLiteral("--ui-test")}, session);
    QVERIFY(halvex);
    // A row that fails leaves no Halvex behind for the next.
    const auto ended = qScopeGuard([halvex] {
        halvex->kill();
        halvex->waitForFinished(15000);
    });
    const auto says = [&](const QString &pattern) {
        QFile log(m_desktop.logOf(halvex));
        return log.open(QIODevice::ReadOnly) &&
               QString::fromUtf8(log.readAll()).contains(QRegularExpression(pattern));
    };
    // Its milestones planned (the server answers from this process's loop).
    if (kind == u"milestone")
        VERIFY_OR_TELL(QTest::qWaitFor([&] { return says("milestone prune: [1-9]"); }, 15000),
                       "nothing planned; halvex said:\n" + m_desktop.logEndOf(halvex));
    if (!allowance) {
        // The panel has the focus: its visit runs from here.
        QTRY_VERIFY_WITH_TIMEOUT(screen.processIdentifier(screen.activeWindow().value_or(0)) ==
                                     halvex->processId(),
                                 15000);
    }
    // Twenty seconds on Doomscroll (twelve under the panel), on Halvex's
    // clock: within the allowance.
    const double moved = allowance ? 20 : 12;
    VERIFY_OR_TELL(testing::moveClock(m_desktop.homePath(), moved, 15000),
                   m_desktop.logEndOf(halvex));
    const QDateTime movedAt = QDateTime::currentDateTimeUtc();
    QCOMPARE(halvex->state(), QProcess::Running);

    std::optional<QSqlDatabase> lock;
    if (kind == u"busy") {
        lock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
        lock->setDatabaseName(storePath());
        QVERIFY(lock->open());
        QVERIFY(QSqlQuery(*lock).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }
    const auto unlocked = qScopeGuard([&lock] {
        if (!lock)
            return;
        QSqlQuery(*lock).exec(QStringLiteral("ROLLBACK"));
        lock->close();
        lock.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("lock"));
    });
    const QDateTime endedAt = QDateTime::currentDateTimeUtc();
    if (end == u"X server") {
        QCOMPARE(m_desktop.endSecondDisplay(), QString());
    } else if (end == u"bus") {
        bus.stop();
    } else {
        for (const QString &name : end.split(u' '))
            QCOMPARE(::kill(pid_t(halvex->processId()), name == u"SIGHUP"   ? SIGHUP
                                                        : name == u"SIGINT" ? SIGINT
                                                                            : SIGTERM),
                     0);
    }
    if (lock) {
        // Freed once Halvex waits for it at its end (or has given up), as a
        // backup tool would.
        (void)QTest::qWaitFor(
            [&] {
                return says("the store is busy, waiting") ||
                       halvex->state() == QProcess::NotRunning;
            },
            15000);
        QSqlQuery(*lock).exec(QStringLiteral("ROLLBACK"));
    }
    VERIFY_OR_TELL(halvex->state() == QProcess::NotRunning || halvex->waitForFinished(15000),
                   "Halvex runs on; it said:\n" + m_desktop.logEndOf(halvex));
    const QDateTime finishedAt = QDateTime::currentDateTimeUtc();
    const double ran = run.elapsed() / 1000.0;
    VERIFY_OR_TELL(halvex->exitStatus() == QProcess::NormalExit,
                   "the signal ended Halvex at once; it said:\n" + m_desktop.logEndOf(halvex));
    // Qt's own exit when its X server goes; ours otherwise.
    if (end != u"X server")
        QCOMPARE(halvex->exitCode(), 0);

    // One session: the time moved on, and the moments the run took, from
    // when it began to when the session ended, on Halvex's clock.
    const QString streak = id.toString(QUuid::WithoutBraces).toUpper();
    const QString stored = testing::halvexSteps::storedValue(
        m_desktop.homePath(),
        "SELECT COUNT(*) || ' ' || IFNULL(MAX(durationSec), '') || ' ' || IFNULL(MAX(startedAt), "
        "'') || ' ' || IFNULL(MAX(endedAt), '') FROM UsageSession WHERE isAllowance = " +
            QString::number(int(allowance)) + " AND streakId = '" + streak + "'");
    const QStringList counted = stored.split(u' ');
    VERIFY_OR_TELL(counted.size() == 4 && counted[0] == u"1",
                   "stored: " + stored + "; halvex said:\n" + m_desktop.logEndOf(halvex));
    const double seconds = counted[1].toDouble();
    QVERIFY2(seconds >= moved && seconds <= moved + ran, qPrintable(stored));
    const QDateTime startedAt = QDateTime::fromString(counted[2], Qt::ISODateWithMs);
    const QDateTime storedEnd = QDateTime::fromString(counted[3], Qt::ISODateWithMs);
    const auto within = [](const QDateTime &at, const QDateTime &from, const QDateTime &to) {
        return at.isValid() && at >= from.addSecs(-1) && at <= to.addSecs(1);
    };
    QVERIFY2(within(startedAt, began, movedAt), qPrintable(stored));
    QVERIFY2(within(storedEnd, endedAt.addMSecs(qint64(moved * 1000)),
                    finishedAt.addMSecs(qint64(moved * 1000))),
             qPrintable(stored));
    QVERIFY2(qAbs(startedAt.msecsTo(storedEnd) / 1000.0 - seconds) < 0.01, qPrintable(stored));
    if (kind != u"milestone")
        return;

    // The next start, on a new display, once the week is up: the milestone
    // that fell due meanwhile goes out, and once.
    QCOMPARE(notifications.shown.size(), 0);
    QCOMPARE(m_desktop.startSecondDisplay(), QString());
    session.insert(QStringLiteral("DISPLAY"), m_desktop.secondDisplay());
    QProcess *next = m_desktop.launch(
        binary, {QStringLiteral("--ui-test"), QStringLiteral("--ui-test-clock=300")}, session);
    QVERIFY(next);
    VERIFY_OR_TELL(QTest::qWaitFor([&] { return !notifications.shown.isEmpty(); }, 20000),
                   "nothing sent; halvex said:\n" + m_desktop.logEndOf(next));
    next->terminate();
    QVERIFY2(endsWithStatus(next, 0), qPrintable(m_desktop.logEndOf(next)));
    QCOMPARE(notifications.shown.size(), 1);
    QCOMPARE(notifications.shown[0].summary, QStringLiteral("One week strong"));
    QCOMPARE(notifications.shown[0].body,
             QStringLiteral("Doomscroll reached a new milestone. Keep going!"));
}

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_HalvexOnX11>(argc, argv, {own.windowClass});
}

#include "tst_HalvexOnX11.moc"
