// The real halvex binary and a notification server (dunst) that is not
// there when Halvex starts, as at a login where both start side by side, or
// that ends and starts again while Halvex runs. Streaks are seeded a little
// short of a week, so that their first milestone falls due within the wait;
// what the user meets is what dunst shows. Screenshots go under
// $HALVEX_SCREENSHOT_DIR.
#include <algorithm>
#include <functional>
#include <memory>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

#include "AccessibleUi.h"
#include "ForegroundScene.h"
#include "HalvexSteps.h"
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

private:
    // A fresh store with these streaks, and the binary started over it.
    void start(const QList<std::shared_ptr<Streak>> &streaks);
    // Waits, bounded, until the server has shown the milestone of this
    // streak; what it showed meanwhile goes into `shown`.
    bool waitForMilestone(const QString &streak,
                          QList<testing::DesktopHarness::Notification> &shown);
    QString said() const;

    testing::DesktopHarness m_desktop;
    testing::ForegroundScene m_scene{m_desktop, own};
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
}

void tst_NotificationServerOnX11::start(const QList<std::shared_ptr<Streak>> &streaks)
{
    QVERIFY(
        QDir(m_desktop.homePath() + QStringLiteral("/.local/share/Halvex")).removeRecursively());
    QVERIFY(testing::halvexSteps::writeHomeWithStreaks(m_desktop.homePath(), streaks));
    QVERIFY(m_scene.bringToFront(m_scene.ownApp()));
    auto launched = testing::halvexSteps::launchReadable(m_desktop, binary, stepTimeoutMs);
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
    VERIFY_OR_TELL(eventually(
                       [&] {
                           return m_desktop.runTool(
                                      QStringLiteral("dunstctl"),
                                      {QStringLiteral("count"), QStringLiteral("displayed")}) !=
                                  std::optional<QByteArray>("0\n");
                       },
                       milestoneTimeoutMs),
                   QStringLiteral("nothing shown") + said());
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

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_NotificationServerOnX11>(argc, argv, {own.windowClass});
}

#include "tst_NotificationServerOnX11.moc"
