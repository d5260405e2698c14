// The real halvex binary on a desktop of the test's own, with a home of its
// own: it creates its store, a second launch steps aside for it, SIGTERM
// takes it down in order, a blocked application already in front when it
// starts gets its friction panel, which a second launch leaves in front
// with the focus, and the allowance time used is stored however the session
// ends under it. A panel up as the system's zone changes offers the day's
// free pass only while that zone's day has none used. The panel's
// screenshots are saved under $HALVEX_SCREENSHOT_DIR (else
// $TMPDIR/halvex-screenshots).
#include <csignal>
#include <cstdio>

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>

#include "AccessibleUi.h"
#include "ForegroundScene.h"
#include "HalvexSteps.h"
#include "OwnNamespaces.h"
#include "PrivateLogind.h"
#include "RecordingNotificationServer.h"
#include "SessionBus.h"
#include "WindowRequest.h"
#include "friction/FrictionOutcome.h"
#include "friction/FrictionPanel.h"
#include "model/AppSettings.h"
#include "model/BypassUsage.h"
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

// The system's zone as the test sets it, the way a tool that sets the zone
// does: /etc/localtime linked anew into the zone database. Only ever in an
// overlay of the test's own over /etc, in the test's own mount namespace:
// the real /etc is never written, and the overlay goes with the test.
class SystemZone final {
public:
    SystemZone() = default;
    SystemZone(const SystemZone &) = delete;
    SystemZone &operator=(const SystemZone &) = delete;
    ~SystemZone()
    {
        if (isOurs())
            testing::runToEnd("umount", {"-l", etc});
        if (m_layers.isValid())
            testing::runToEnd("umount", {"-l", m_layers.path()});
    }

    // Why /etc could not be laid over; empty when it is.
    QString mount()
    {
        if (!testing::inOwnNamespaces())
            return "not in namespaces of the test's own";
        if (!m_layers.isValid())
            return "no folder for the overlay";
        // A filesystem an overlay can write to, whatever the temporary folder is on.
        if (const QString why =
                testing::runToEnd("mount", {"-t", "tmpfs", "tmpfs", m_layers.path()});
            !why.isEmpty())
            return why;
        for (const char *layer : {"upper", "work"}) {
            if (!QDir(m_layers.path()).mkdir(QString::fromLatin1(layer)))
                return "cannot make the overlay's " + QString::fromLatin1(layer) + " folder";
        }
        if (const QString why =
                testing::runToEnd("mount", {"-t", "overlay", "overlay", "-o",
                                            "lowerdir=" + etc + ",upperdir=" + upper() +
                                                ",workdir=" + m_layers.path() + "/work",
                                            etc});
            !why.isEmpty())
            return why;
        return isOurs() ? QString() : "the overlay is not over " + etc;
    }

    // Links /etc/localtime to the zone, at once, as timedatectl replaces it.
    bool set(const QByteArray &zone) const
    {
        if (!isOurs())
            return false;
        const QString next = etc + "/.localtime.next";
        QFile::remove(next);
        return QFile::link("/usr/share/zoneinfo/" + QString::fromLatin1(zone), next) &&
               ::rename(QFile::encodeName(next).constData(), "/etc/localtime") == 0;
    }

private:
    static inline const QString etc = QStringLiteral("/etc");

    QString upper() const { return m_layers.path() + "/upper"; }
    // The mount on top at /etc is this overlay: what the test writes there lands in it.
    bool isOurs() const
    {
        QFile mounts(QStringLiteral("/proc/self/mountinfo"));
        if (!m_layers.isValid() || !mounts.open(QIODevice::ReadOnly))
            return false;
        bool ours = false;
        for (const QByteArray &line : mounts.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() > 4 && fields[4] == etc.toUtf8())
                ours = line.contains(QByteArray("upperdir=" + upper().toUtf8() + ','));
        }
        return ours;
    }
    QTemporaryDir m_layers;
};

} // namespace

class tst_HalvexOnX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void runsOncePerSessionAndStopsInOrderOnSigterm();
    void aBlockedApplicationInFrontAtLaunchGetsItsPanelThatASecondLaunchLeavesInFront();
    void theAllowanceTimeUsedIsStoredWhenTheSessionEnds_data();
    void theAllowanceTimeUsedIsStoredWhenTheSessionEnds();
    void aZoneChangeUnderThePanelOffersNoSecondFreePass_data();
    void aZoneChangeUnderThePanelOffersNoSecondFreePass();
    void hoursThatBeginAsTheTargetComesForwardStoreOneEventAPanel();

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
    // The store past onboarding, with this streak alone and what `add` puts beside it.
    bool storeAlone(const std::shared_ptr<Streak> &streak,
                    const std::function<void(ModelContext &)> &add = {}) const
    {
        PersistenceController store(false, storeEnvironment());
        ModelContext &context = store.mainContext();
        AppSettings::fetchOrCreate(context)->setFirstLaunchCompleted(true);
        const auto streaks = context.fetch<Streak>();
        if (!streaks.hasValue())
            return false;
        for (const auto &earlier : *streaks)
            context.remove(earlier);
        context.insert(streak);
        if (add)
            add(context);
        return context.save().hasValue();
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
    const QDateTime streakStart = kind == u"milestone"
                                      ? QDateTime::currentDateTimeUtc().addSecs(150 - 7 * 86400)
                                      : QDateTime::currentDateTimeUtc().addDays(-3);
    auto doomscrolling = std::make_shared<Streak>(
        id, QStringLiteral("Doomscroll"), StreakType::app, StrictnessMode::gentle, QStringList{},
        QStringList{}, QStringList{doomscroll.id}, streakStart);
    doomscrolling->setAllowanceEnabled(allowance);
    doomscrolling->setAllowanceMinutes(2);
    QVERIFY(storeAlone(doomscrolling));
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

void tst_HalvexOnX11::aZoneChangeUnderThePanelOffersNoSecondFreePass_data()
{
    QTest::addColumn<QByteArray>("openedIn");
    QTest::addColumn<QByteArray>("movedTo");
    QTest::newRow("Tokyo, then Berlin") << QByteArray("Asia/Tokyo") << QByteArray("Europe/Berlin");
}

void tst_HalvexOnX11::aZoneChangeUnderThePanelOffersNoSecondFreePass()
{
    QFETCH(QByteArray, openedIn);
    QFETCH(QByteArray, movedTo);
    SystemZone zone;
    QCOMPARE(zone.mount(), QString());
    QVERIFY(zone.set(openedIn));

    // On Halvex's clock the panel comes at 18:00 UTC, and the day's pass was
    // used at 14:00 UTC: the day before where it opens, the same day where
    // the zone goes.
    const QDateTime panelAt(QDateTime::currentDateTimeUtc().date(), QTime(18, 0), Qt::UTC);
    const QDateTime passUsedAt = panelAt.addSecs(-4 * 3600);
    const auto dayIn = [](const QDateTime &at, const QByteArray &id) {
        return at.toTimeZone(QTimeZone(id)).date();
    };
    QVERIFY(dayIn(passUsedAt, openedIn) < dayIn(panelAt, openedIn));
    QCOMPARE(dayIn(passUsedAt, movedTo), dayIn(panelAt, movedTo));
    auto streak = std::make_shared<Streak>(
        QUuid::createUuid(), QStringLiteral("Distraction"), StreakType::app, StrictnessMode::gentle,
        QStringList{}, QStringList{}, QStringList{testing::ForegroundScene::distraction().id},
        panelAt.addDays(-3));
    QVERIFY(storeAlone(streak, [&](ModelContext &context) {
        auto pass = std::make_shared<BypassUsage>(QUuid::createUuid(), "dailyFreePass", passUsedAt,
                                                  std::nullopt);
        pass->setStreak(streak);
        context.insert(pass);
    }));
    // Shown again (an earlier step back may have hidden it), then behind this one.
    QVERIFY(m_scene.bringToFront(m_scene.helperApp()));
    QVERIFY(m_scene.bringToFront(m_scene.ownApp()));

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    // Whatever the caller's TZ says: the zone is the one /etc/localtime names.
    environment.insert(QStringLiteral("TZ"), QStringLiteral(":/etc/localtime"));
    QProcess *halvex = m_desktop.launch(binary, {QStringLiteral("--ui-test")}, environment);
    QVERIFY(halvex);
    const auto ended = qScopeGuard([halvex] {
        halvex->kill();
        halvex->waitForFinished(15000);
    });
    const double toPanel = QDateTime::currentDateTimeUtc().msecsTo(panelAt) / 1000.0;
    VERIFY_OR_TELL(testing::moveClock(m_desktop.homePath(), toPanel, 15000),
                   m_desktop.logEndOf(halvex));
    QVERIFY(m_scene.bringToFront(m_scene.helperApp()));
    const qint64 pid = halvex->processId();
    VERIFY_OR_TELL(m_desktop.waitForWindow(
                       {.processIdentifier = pid, .size = FrictionPanel::panelSize}, 15000),
                   m_desktop.logEndOf(halvex));

    // Offered: in this zone it is a new day.
    testing::AccessibleUi ui(m_desktop.accessibilityBusAddress(), pid);
    using Match = testing::AccessibleUi::Match;
    const Match button{.role = QStringLiteral("push button")};
    Match more = button, freePass = button, stepBack = button;
    more.name = QStringLiteral("More options");
    freePass.name = QStringLiteral("Use today's free pass");
    stepBack.name = QStringLiteral("Step back");
    VERIFY_OR_TELL(testing::halvexSteps::clickOn(m_desktop, ui, more, 15000), ui.dump());
    VERIFY_OR_TELL(QTest::qWaitFor([&] { return ui.find(freePass).has_value(); }, 15000),
                   ui.dump());
    const testing::AccessibleUi::Element offered = *ui.find(freePass);
    QVERIFY(
        !testing::halvexSteps::screenshotOnceSettled(m_desktop, "zone-free-pass-offered", 4, 15000)
             .isEmpty());

    // The zone changes under the panel: there, today's pass is used.
    QVERIFY(zone.set(movedTo));
    VERIFY_OR_TELL(QTest::qWaitFor([&] { return !ui.find(freePass); }, 15000),
                   "still offered in " + QString::fromLatin1(movedTo) + ":\n" + ui.dump());
    QVERIFY(!testing::halvexSteps::screenshotOnceSettled(m_desktop, "zone-free-pass-withdrawn", 4,
                                                         15000)
                 .isEmpty());
    // A screen reader that still holds the button presses it: nothing is given.
    QVERIFY(ui.press(offered));
    QTRY_VERIFY_WITH_TIMEOUT(!ui.hasState(offered, testing::AccessibleUi::State::pressed), 15000);
    const auto stored = [&](const char *sql) {
        return testing::halvexSteps::storedValue(m_desktop.homePath(), QString::fromLatin1(sql));
    };
    QCOMPARE(stored("SELECT COUNT(*) FROM BypassUsage WHERE kindRaw = 'dailyFreePass'"), "1");
    QCOMPARE(stored("SELECT COUNT(*) FROM TriggerEvent WHERE outcomeRaw = ''"), "1");
    QVERIFY(m_desktop.findWindow({.processIdentifier = pid, .size = FrictionPanel::panelSize}));

    // The panel still takes another answer.
    VERIFY_OR_TELL(testing::halvexSteps::clickOn(m_desktop, ui, stepBack, 15000), ui.dump());
    QTRY_VERIFY_WITH_TIMEOUT(
        !m_desktop.findWindow({.processIdentifier = pid, .size = FrictionPanel::panelSize}), 15000);
    QCOMPARE(stored("SELECT group_concat(outcomeRaw) FROM TriggerEvent"), "stepBack");
    QCOMPARE(stored("SELECT COUNT(*) FROM BypassUsage"), "1");
}

// Doomscroll's hours begin at 08:00. At 23:00 it comes to the front, and no
// panel comes; then another window. The computer sleeps, and wakes at 09:00
// with Doomscroll already brought to the front: one panel, and one stored
// event for it, answered. Three nights in a row.
void tst_HalvexOnX11::hoursThatBeginAsTheTargetComesForwardStoreOneEventAPanel()
{
    const QString helper = testing::ForegroundScene::distraction().id;
    auto doomscroll =
        std::make_shared<Streak>(QUuid::createUuid(), QStringLiteral("Doomscroll"), StreakType::app,
                                 StrictnessMode::gentle, QStringList{}, QStringList{},
                                 QStringList{helper}, QDateTime::currentDateTimeUtc().addDays(-3));
    doomscroll->setActiveWindowEnabled(true);
    doomscroll->setActiveWindowStartMinutes(8 * 60);
    doomscroll->setActiveWindowEndMinutes(22 * 60);
    QVERIFY(storeAlone(doomscroll));
    testing::PrivateLogind logind;
    const QString why = logind.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));

    // Halvex's clock starts at the next 23:00.
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime night(now.date(), QTime(23, 0));
    if (night < now.addSecs(60))
        night = night.addDays(1);
    QVERIFY(m_scene.bringToFront(m_scene.ownApp()));
    auto launched = testing::halvexSteps::launchReadable(
        m_desktop, binary, 15000, {QStringLiteral("--ui-test-clock=%1").arg(now.secsTo(night))},
        logind.environment());
    QProcess *halvex = launched.process;
    const auto ended = qScopeGuard([halvex] {
        if (!halvex)
            return;
        halvex->kill();
        halvex->waitForFinished(15000);
    });
    VERIFY_OR_TELL(launched.ready(),
                   halvex ? m_desktop.logEndOf(halvex) : QStringLiteral("no halvex"));
    QTRY_COMPARE_WITH_TIMEOUT(logind.lockRequests(), 1, 15000);
    const auto pid = pid_t(halvex->processId());
    const auto outcomes = [&] {
        QStringList read;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("events"));
            db.setDatabaseName(storePath());
            QSqlQuery query(db);
            if (db.open() && query.exec(QStringLiteral("SELECT outcomeRaw FROM TriggerEvent "
                                                       "ORDER BY firedAt")))
                while (query.next())
                    read << query.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("events"));
        return read;
    };
    const testing::AccessibleUi::Match stepBack{.role = QStringLiteral("push button"),
                                                .name = QStringLiteral("Step back")};

    // Halvex keeps an application it stepped back from out of sight for a
    // moment; brought back, it stays in front once that is over.
    const qint64 keptHiddenMs = qint64(FrictionOutcome::keepHiddenRounds *
                                       FrictionOutcome::keepHiddenIntervalSeconds * 1000);
    const auto staysInFront = [&](const platform::RunningApplication &application) {
        QElapsedTimer inFront;
        return QTest::qWaitFor(
            [&] {
                if (m_scene.workspace().frontmostApplication() != application) {
                    inFront.invalidate();
                    (void)m_scene.bringToFront(application);
                    return false;
                }
                if (!inFront.isValid())
                    inFront.start();
                return inFront.elapsed() > keptHiddenMs;
            },
            15000);
    };

    QStringList answered;
    for (int round = 0; round < 3; ++round) {
        // 23:00: out of its hours, it comes and goes without a panel.
        QVERIFY(staysInFront(m_scene.helperApp()));
        QVERIFY(m_scene.bringToFront(m_scene.ownApp()));
        QVERIFY(logind.prepareForSleep(true));
        // Asleep: Doomscroll is brought forward, and the clock reads 09:00
        // when Halvex goes on, as it does after a suspend: the wake is told
        // once the clock has moved, which a busy machine may take a while
        // to show.
        QCOMPARE(::kill(pid, SIGSTOP), 0);
        const auto stopped = qScopeGuard([pid] { ::kill(pid, SIGCONT); });
        QVERIFY(m_scene.bringToFront(m_scene.helperApp()));
        const auto clock = testing::requestClockMove(m_desktop.homePath(), 10 * 3600, 15000);
        QCOMPARE(::kill(pid, SIGCONT), 0);
        VERIFY_OR_TELL(clock && testing::clockMoved(clock.get(), 15000),
                       m_desktop.logEndOf(halvex));
        QVERIFY(logind.prepareForSleep(false));

        VERIFY_OR_TELL(m_desktop.waitForWindow(
                           {.processIdentifier = pid, .size = FrictionPanel::panelSize}, 15000),
                       m_desktop.logEndOf(halvex));
        if (round == 0)
            QVERIFY(!testing::halvexSteps::screenshotOnceSettled(
                         m_desktop, QStringLiteral("shell-panel-as-hours-begin"), 4, 15000)
                         .isEmpty());
        VERIFY_OR_TELL(testing::halvexSteps::clickOn(m_desktop, *launched.ui, stepBack, 15000),
                       launched.ui->dump());
        QTRY_VERIFY_WITH_TIMEOUT(
            !m_desktop.findWindow({.processIdentifier = pid, .size = FrictionPanel::panelSize}),
            15000);
        answered << QStringLiteral("stepBack");
        // One event for the one panel, with its answer.
        QTRY_COMPARE_WITH_TIMEOUT(outcomes(), answered, 15000);
        // On to 23:00 the same day.
        VERIFY_OR_TELL(testing::moveClock(m_desktop.homePath(), 14 * 3600, 15000),
                       m_desktop.logEndOf(halvex));
    }
    halvex->terminate();
    QVERIFY2(endsWithStatus(halvex, 0), qPrintable(m_desktop.logEndOf(halvex)));
    QCOMPARE(outcomes(), answered);
}

int main(int argc, char **argv)
{
    // The overlay that sets the system's zone goes with the test, also when it is killed.
    testing::enterOwnNamespaces(argc, argv);
    return testing::DesktopHarness::run<tst_HalvexOnX11>(argc, argv, {own.windowClass});
}

#include "tst_HalvexOnX11.moc"
