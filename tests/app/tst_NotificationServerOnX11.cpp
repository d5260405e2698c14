// The real halvex binary and a notification server (dunst) that is not
// there when Halvex starts, as at a login where both start side by side, or
// that ends and starts again while Halvex runs. Streaks are seeded a little
// short of a week, so that their first milestone falls due within the wait,
// or Halvex's clock is moved past it; what the user meets is what dunst
// shows. Screenshots go under $HALVEX_SCREENSHOT_DIR.
#include <algorithm>
#include <functional>
#include <memory>

#include <csignal>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

#include "AccessibleUi.h"
#include "ForegroundScene.h"
#include "HalvexSteps.h"
#include "PrivateLogind.h"
#include "WindowRequest.h"
#include "friction/FrictionPanel.h"
#include "model/Streak.h"

using namespace halvex;
using testing::AccessibleUi;

namespace {

const testing::ForegroundScene::Application own{QStringLiteral("org.example.NotificationProbe"),
                                                QStringLiteral("Notification probe"),
                                                QStringLiteral("HalvexNotificationProbe")};
const QString binary = QStringLiteral(HALVEX_BINARY);
constexpr int stepTimeoutMs = 20000;
// Past the latest milestone seeded below, with room for a loaded machine.
constexpr int milestoneTimeoutMs = 90000;
const QString firstMilestone = QStringLiteral("One week strong");

// A streak whose week is over this many seconds from now.
std::shared_ptr<Streak> weekOverIn(const QString &name, qint64 seconds, StreakType type,
                                   const QStringList &blocked)
{
    const bool site = type == StreakType::site;
    return std::make_shared<Streak>(QUuid::createUuid(), name, type, StrictnessMode::gentle,
                                    site ? blocked : QStringList{}, QStringList{},
                                    site ? QStringList{} : blocked,
                                    QDateTime::currentDateTimeUtc().addSecs(seconds - 7 * 86400));
}

QString body(const QString &streak)
{
    return streak + QStringLiteral(" reached a new milestone. Keep going!");
}

// Waits, bounded, asking at most twice a second: each question to the
// notification server is a process of its own.
bool eventually(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    qint64 askedAt = -500;
    return QTest::qWaitFor(
        [&] {
            if (clock.elapsed() - askedAt < 500)
                return false;
            askedAt = clock.elapsed();
            return condition();
        },
        timeoutMs);
}

} // namespace

class tst_NotificationServerOnX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void aServerThatComesLateStillShowsTheMilestone();
    void aResetWhileNoServerRunsLeavesNothingOfTheEndedRun();
    void whatFellDueWithNoServerWaitsForOne_data();
    void whatFellDueWithNoServerWaitsForOne();
    void aRecapAtAWakeIsShownOnce_data();
    void aRecapAtAWakeIsShownOnce();

private:
    // A fresh store with these streaks, and the binary started over it.
    void start(const QList<std::shared_ptr<Streak>> &streaks, const QString &language = {},
               const QStringList &arguments = {});
    // The binary started again over the store it left.
    void startAgain(const QStringList &arguments);
    // Waits, bounded, until the binary's log says this.
    bool says(const QString &pattern) const;
    // Waits, bounded, until the server shows a notification.
    bool showsSomething(int timeoutMs) const;
    // Waits, bounded, until the server has shown the milestone of this
    // streak; what it showed meanwhile goes into `shown`.
    bool waitForMilestone(const QString &streak,
                          QList<testing::DesktopHarness::Notification> &shown);
    QString said() const;

    testing::DesktopHarness m_desktop;
    testing::ForegroundScene m_scene{m_desktop, own};
    // What the binary is started with besides the desktop's own.
    QProcessEnvironment m_environment;
    QProcess *m_halvex = nullptr;
    std::unique_ptr<AccessibleUi> m_ui;
};

void tst_NotificationServerOnX11::initTestCase()
{
    QVERIFY2(QFile::exists(binary), qPrintable(binary));
    for (const QString &why : {m_scene.setUp({.title = QStringLiteral("distraction"),
                              .size = QSize(800, 500),
                              .background = QColor(0x8a3b1f),
                              .text = QStringLiteral("Endless feed")}),
                               m_desktop.startAccessibilityBus(), m_desktop.startTrayHost()})
        QVERIFY2(why.isEmpty(), qPrintable(why));
}

void tst_NotificationServerOnX11::cleanup()
{
    if (QProcess *halvex = std::exchange(m_halvex, nullptr)) {
        halvex->terminate();
        if (!halvex->waitForFinished(15000))
            halvex->kill();
    }
    m_ui.reset();
    m_environment = {};
}

void tst_NotificationServerOnX11::start(const QList<std::shared_ptr<Streak>> &streaks,
                                        const QString &language, const QStringList &arguments)
{
    QVERIFY(
        QDir(m_desktop.homePath() + QStringLiteral("/.local/share/Halvex")).removeRecursively());
    // What an earlier row left owed is not this one's.
    QFile::remove(m_desktop.homePath() + QStringLiteral("/.config/fennimar/halvex.ini"));
    QVERIFY(testing::halvexSteps::writeHomeWithStreaks(m_desktop.homePath(), streaks, language));
    startAgain(arguments);
}

void tst_NotificationServerOnX11::startAgain(const QStringList &arguments)
{
    QVERIFY(m_scene.bringToFront(m_scene.ownApp()));
    auto launched = testing::halvexSteps::launchReadable(m_desktop, binary, stepTimeoutMs,
                                                         arguments, m_environment);
    const bool ready = launched.ready();
    m_halvex = launched.process;
    m_ui = std::move(launched.ui);
    VERIFY_OR_TELL(ready, m_halvex ? m_desktop.logEndOf(m_halvex) : QStringLiteral("no halvex"));
}

bool tst_NotificationServerOnX11::waitForMilestone(
    const QString &streak, QList<testing::DesktopHarness::Notification> &shown)
{
    return eventually(
        [&] {
            shown << m_desktop.notificationsShown();
            return std::any_of(shown.cbegin(), shown.cend(), [&](const auto &notification) {
                return notification.body == body(streak);
            });
        },
        milestoneTimeoutMs);
}

bool tst_NotificationServerOnX11::says(const QString &pattern) const
{
    return QTest::qWaitFor(
        [&] {
            QFile log(m_desktop.logOf(m_halvex));
            return log.open(QIODevice::ReadOnly) &&
                   QString::fromUtf8(log.readAll()).contains(QRegularExpression(pattern));
        },
        stepTimeoutMs);
}

bool tst_NotificationServerOnX11::showsSomething(int timeoutMs) const
{
    return eventually(
        [&] {
            return m_desktop.runTool(QStringLiteral("dunstctl"),
                                     {QStringLiteral("count"), QStringLiteral("displayed")}) !=
                   std::optional<QByteArray>("0\n");
        },
        timeoutMs);
}

QString tst_NotificationServerOnX11::said() const
{
    return m_halvex ? QStringLiteral("; halvex said:\n") + m_desktop.logEndOf(m_halvex) : QString();
}

void tst_NotificationServerOnX11::aServerThatComesLateStillShowsTheMilestone()
{
    QCOMPARE(m_desktop.stopNotificationServer(), QString());
    start({weekOverIn(QStringLiteral("Feeds"), 30, StreakType::site,
                      {QStringLiteral("example.com")})});
    if (QTest::currentTestFailed())
        return;

    // Up and planning, with no server to ask: then the server comes.
    const QString why = m_desktop.startNotificationServer();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    VERIFY_OR_TELL(showsSomething(milestoneTimeoutMs), QStringLiteral("nothing shown") + said());
    QVERIFY(!testing::halvexSteps::screenshotOnceSettled(
                 m_desktop, QStringLiteral("late-server-milestone"), 4, stepTimeoutMs)
                 .isEmpty());
    const auto shown = m_desktop.notificationsShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].application, QStringLiteral("Halvex"));
    QCOMPARE(shown[0].summary, firstMilestone);
    QCOMPARE(shown[0].body, body(QStringLiteral("Feeds")));
}

void tst_NotificationServerOnX11::aResetWhileNoServerRunsLeavesNothingOfTheEndedRun()
{
    QCOMPARE(m_desktop.startNotificationServer(), QString());
    // The blocked application's week ends first; the untouched streak's
    // milestone, after it, tells when the other would have come.
    const auto blocked = weekOverIn(QStringLiteral("Distraction"), 45, StreakType::app,
                                    {testing::ForegroundScene::distraction().id});
    start({blocked, weekOverIn(QStringLiteral("Feeds"), 55, StreakType::site,
                               {QStringLiteral("example.com")})});
    if (QTest::currentTestFailed())
        return;
    (void)m_desktop.notificationsShown();

    // The server ends; the user opens the blocked application anyway.
    QCOMPARE(m_desktop.stopNotificationServer(), QString());
    (void)m_scene.bringToFront(m_scene.helperApp());
    VERIFY_OR_SAY(m_desktop.waitForWindow(
        {.processIdentifier = m_halvex->processId(), .size = FrictionPanel::panelSize},
        stepTimeoutMs));
    QVERIFY(!testing::halvexSteps::screenshotOnceSettled(
                 m_desktop, QStringLiteral("reset-without-server-panel"), 4, stepTimeoutMs)
                 .isEmpty());
    VERIFY_OR_SAY(testing::halvexSteps::clickOn(m_desktop, *m_ui,
                                                {.role = QStringLiteral("push button"),
                                                 .name = QStringLiteral("Open anyway"),
                                                 .partialName = true},
                                                stepTimeoutMs));
    // The store shows the run restarted.
    const auto startedAt = [&] {
        QDateTime value;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
            db.setDatabaseName(m_desktop.homePath() +
                               QStringLiteral("/.local/share/Halvex/Halvex.sqlite"));
            QSqlQuery query(db);
            if (db.open() &&
                query.exec(QStringLiteral("SELECT startedAt FROM Streak WHERE id = '") +
                           blocked->id().toString(QUuid::WithoutBraces).toUpper() + u'\'') &&
                query.next())
                value = QDateTime::fromString(query.value(0).toString(), Qt::ISODateWithMs);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("probe"));
        return value;
    };
    QTRY_VERIFY_WITH_TIMEOUT(startedAt() > blocked->startedAt().addDays(1), stepTimeoutMs);

    QCOMPARE(m_desktop.startNotificationServer(), QString());
    QList<testing::DesktopHarness::Notification> shown;
    VERIFY_OR_TELL(waitForMilestone(QStringLiteral("Feeds"), shown),
                   QStringLiteral("no milestone for Feeds") + said());
    for (const auto &notification : std::as_const(shown))
        QVERIFY2(notification.body != body(QStringLiteral("Distraction")),
                 qPrintable(notification.summary + u": " + notification.body));
}

// Planned while a server ran, then due while none did: the notification
// waits, through a quit, a change of language, or a Halvex window in front
// when a server comes back, and goes out once, as things stand then.
void tst_NotificationServerOnX11::whatFellDueWithNoServerWaitsForOne_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("summary");
    QTest::newRow("a milestone, through a quit") << "quit" << firstMilestone;
    QTest::newRow("a milestone, through a change of language") << "English" << firstMilestone;
    QTest::newRow("the weekly recap, Settings in front when the server comes")
        << "settings" << QStringLiteral("Your week in streaks");
}

void tst_NotificationServerOnX11::whatFellDueWithNoServerWaitsForOne()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, summary);
    const bool recap = meanwhile == u"settings";

    QCOMPARE(m_desktop.startNotificationServer(), QString());
    (void)m_desktop.notificationsShown();
    // Halvex's clock starts a little before the week is up, or before Sunday 18:00.
    qint64 ahead = 0;
    if (recap) {
        const QDateTime now = QDateTime::currentDateTime();
        const QDate sunday = now.date().addDays(7 - now.date().dayOfWeek());
        QDateTime evening(sunday, QTime(17, 59, 30));
        if (evening < now.addSecs(60))
            evening = evening.addDays(7);
        ahead = now.secsTo(evening);
    }
    const QStringList clock{QStringLiteral("--ui-test-clock=%1").arg(ahead)};
    // Two days in by then, or a week up in a minute and a half.
    start({weekOverIn(QStringLiteral("Feeds"), ahead + (recap ? 5 * 86400 : 90), StreakType::site,
                      {QStringLiteral("example.com")})},
          meanwhile == u"English" ? QStringLiteral("de") : QString(), clock);
    if (QTest::currentTestFailed())
        return;
    // Planned (the second plan of a start finds the first one's requests).
    VERIFY_OR_TELL(says(QStringLiteral("milestone prune: [1-9]")),
                   QStringLiteral("nothing planned") + said());

    // The server goes, and the time comes.
    QCOMPARE(m_desktop.stopNotificationServer(), QString());
    VERIFY_OR_SAY(testing::moveClock(m_desktop.homePath(), 120, stepTimeoutMs));
    VERIFY_OR_TELL(
        says(QStringLiteral("no notification server: halvex\\.%1.* waits for one")
                 .arg(recap ? QStringLiteral("weeklyDigest") : QStringLiteral("milestone"))),
        QStringLiteral("nothing waits") + said());

    if (meanwhile == u"quit") {
        m_halvex->terminate();
        VERIFY_OR_SAY(m_halvex->waitForFinished(stepTimeoutMs) && m_halvex->exitCode() == 0);
        m_halvex = nullptr;
        QCOMPARE(m_desktop.startNotificationServer(), QString());
        startAgain({QStringLiteral("--ui-test-clock=%1").arg(ahead + 120)});
        if (QTest::currentTestFailed())
            return;
    } else {
        VERIFY_OR_SAY(testing::requestWindow(m_desktop.homePath(), QStringLiteral("settings"),
                                             stepTimeoutMs));
        if (!recap) {
            VERIFY_OR_SAY(testing::halvexSteps::clickOn(
                m_desktop, *m_ui,
                {.role = QStringLiteral("push button"), .name = QStringLiteral("Sprache")},
                stepTimeoutMs));
            // The menu lists System, English, …; popups are not on the
            // accessibility bus, so the keyboard picks.
            QVERIFY(testing::halvexSteps::press(m_desktop, QStringLiteral("Down Down Return")));
            VERIFY_OR_SAY(QTest::qWaitFor(
                [&] {
                    return m_ui
                        ->find({.role = QStringLiteral("push button"),
                                .name = QStringLiteral("Language")})
                        .has_value();
                },
                stepTimeoutMs));
        }
        // A window of Halvex's is the active one.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_desktop.activeWindow() &&
                m_desktop.findWindows({.processIdentifier = m_halvex->processId()})
                    .contains(*m_desktop.activeWindow()),
            stepTimeoutMs);
        QCOMPARE(m_desktop.startNotificationServer(), QString());
    }

    // Out once, in the words of now (the server's history, since it came).
    VERIFY_OR_TELL(showsSomething(stepTimeoutMs), QStringLiteral("nothing shown") + said());
    QVERIFY(!testing::halvexSteps::screenshotOnceSettled(m_desktop, u"held-" + meanwhile, 4,
                                                         stepTimeoutMs)
                 .isEmpty());
    m_halvex->terminate();
    VERIFY_OR_SAY(m_halvex->waitForFinished(stepTimeoutMs));
    const auto shown = m_desktop.notificationsShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].summary, summary);
    if (!recap)
        QCOMPARE(shown[0].body, body(QStringLiteral("Feeds")));
}

// Halvex planned the recap on Sunday, and the computer sleeps over 18:00:
// it wakes to a clock past it, and the recap goes out once, whatever is
// planned again at the wake. As after a suspend, Halvex finds the later
// clock and the wake at once when it goes on.
void tst_NotificationServerOnX11::aRecapAtAWakeIsShownOnce_data()
{
    QTest::addColumn<QTime>("slept");     // on Sunday
    QTest::addColumn<qint64>("sleptFor"); // seconds
    QTest::newRow("slept to 20:30") << QTime(10, 0) << qint64(10 * 3600 + 1800);
    QTest::newRow("slept to Monday 08:00") << QTime(10, 0) << qint64(22 * 3600);
    QTest::newRow("an hour's sleep over 18:00") << QTime(17, 30) << qint64(3600);
}

void tst_NotificationServerOnX11::aRecapAtAWakeIsShownOnce()
{
    QFETCH(QTime, slept);
    QFETCH(qint64, sleptFor);

    testing::PrivateLogind logind;
    const QString why = logind.start();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    m_environment = logind.environment();
    // A server of this row's own: its history is this row's.
    for (const QString &why :
         {m_desktop.stopNotificationServer(), m_desktop.startNotificationServer()})
        QVERIFY2(why.isEmpty(), qPrintable(why));
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime sunday(now.date().addDays(7 - now.date().dayOfWeek()), slept);
    if (sunday < now.addSecs(60))
        sunday = sunday.addDays(7);
    const qint64 ahead = now.secsTo(sunday);
    start({weekOverIn(QStringLiteral("Feeds"), ahead + 5 * 86400, StreakType::site,
                      {QStringLiteral("example.com")})},
          {}, {QStringLiteral("--ui-test-clock=%1").arg(ahead)});
    if (QTest::currentTestFailed())
        return;
    VERIFY_OR_TELL(says(QStringLiteral("milestone prune: [1-9]")),
                   QStringLiteral("nothing planned") + said());
    // Its sleep lock asked for: it follows logind.
    QTRY_COMPARE_WITH_TIMEOUT(logind.lockRequests(), 1, stepTimeoutMs);

    const std::optional<qint64> server =
        m_desktop.bus()->ownerProcessIdentifier(QStringLiteral("org.freedesktop.Notifications"));
    QVERIFY(server);
    QVERIFY(logind.prepareForSleep(true));
    QCOMPARE(::kill(pid_t(*server), SIGSTOP), 0);
    const auto busyServerWakes = qScopeGuard([&] { ::kill(pid_t(*server), SIGCONT); });
    VERIFY_OR_SAY(testing::moveClock(m_desktop.homePath(), double(sleptFor), stepTimeoutMs));
    QVERIFY(logind.prepareForSleep(false));
    // Awake: it asked for its lock again.
    QTRY_COMPARE_WITH_TIMEOUT(logind.lockRequests(), 2, stepTimeoutMs);
    QCOMPARE(::kill(pid_t(*server), SIGCONT), 0);

    VERIFY_OR_TELL(showsSomething(stepTimeoutMs), QStringLiteral("nothing shown") + said());
    QVERIFY(!testing::halvexSteps::screenshotOnceSettled(m_desktop, QStringLiteral("recap-at-wake"),
                                                         4, stepTimeoutMs)
                 .isEmpty());
    m_halvex->terminate();
    VERIFY_OR_SAY(m_halvex->waitForFinished(stepTimeoutMs));
    const auto shown = m_desktop.notificationsShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].summary, QStringLiteral("Your week in streaks"));
}

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_NotificationServerOnX11>(argc, argv, {own.windowClass});
}

#include "tst_NotificationServerOnX11.moc"
