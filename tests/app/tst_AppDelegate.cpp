/*
 * Runs whole launches of AppDelegate over fakes of the desktop, the notification centre, sleep,
 * login items and the activation policy, on the fixture's in-memory store, clock, zone and
 * scheduler. Each test gets a fresh Launch, which builds the delegate from an AppPlatform of these
 * parts and records in one journal the policy changes and the surfaces the shell calls, each with
 * the services running at that moment. Tests then compare the journal, the store's rows, the
 * pending notifications and the exit statuses the delegate reported. Some tests put LiveSurfaces
 * in between make() and start(), so that real windows, the popover and the quit question appear.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "FakeAutomationChecking.h"
#include "FakeSystemAppearance.h"
#include "FakeLaunchAtLoginBackend.h"
#include "FakeNotificationServerWatch.h"
#include "FakeSystemSleep.h"
#include "FakeUserNotificationCenter.h"
#include "FakeWorkspace.h"
#include "StoreFixture.h"
#include "app/AppDelegate.h"
#include "app/CoreServices.h"
#include "app/LifecycleManager.h"
#include "app/LiveSurfaces.h"
#include "app/MenuBarInstallation.h"
#include "app/MilestoneScheduler.h"
#include "app/NotificationService.h"
#include "app/StartupNotices.h"
#include "app/UnsavedQuitQuestion.h"
#include "app/WeeklyDigestScheduler.h"
#include "engine/BypassController.h"
#include "engine/NotificationHub.h"
#include "engine/StreakEngine.h"
#include "engine/TriggerWatcher.h"
#include "engine/UsageSessionRecorder.h"
#include "friction/FrictionPanel.h"
#include "friction/FrictionPanelController.h"
#include "kit/ActivationPolicyCoordinator.h"
#include "kit/AutomationProbe.h"
#include "kit/NotificationAuthorizationCenter.h"
#include "menubar/PopoverWindowController.h"
#include "menubar/StatusItemController.h"
#include "model/AppSettings.h"
#include "model/TriggerEvent.h"
#include "platform/UserDefaults.h"
#include "settings/SettingsWindow.h"
#include "stats/ReviewPromptCoordinator.h"
#include "stats/StatsWindow.h"
#include "ui/ButtonBase.h"
#include "ui/Motion.h"
#include "ui/NoticeView.h"

using namespace halvex;
using fennimar::ActivationPolicy;

namespace {

// Writes each policy it is given into the launch's journal.
class JournalPolicy final : public fennimar::ActivationPolicyBackend {
public:
    // Holds the journal by reference; the Launch that owns both keeps the list alive for as long
    // as the policy is.
    explicit JournalPolicy(QStringList &journal)
        : m_journal(journal)
    {}
    ActivationPolicy activationPolicy() const override { return m_policy; }
    void setActivationPolicy(ActivationPolicy policy) override
    {
        m_policy = policy;
        // One line per call, so the start-up journal shows where in the sequence the shell
        // switched policy, e.g. "accessory" right after "origin".
        m_journal << (policy == ActivationPolicy::accessory ? "accessory" : "regular");
    }

private:
    QStringList &m_journal;
    // Starts regular, as an application does, so only a switch the shell asks for shows up in the
    // journal.
    ActivationPolicy m_policy = ActivationPolicy::regular;
};

// One launch of the shell over fakes of the desktop and an in-memory store.
// The surfaces that come with windows write what the shell had done by the
// time it called them into the journal.
struct Launch {
    testing::StoreFixture f;
    QTemporaryDir folder;
    testing::FakeWorkspace workspace;
    testing::FakeAutomationChecking automationChecking;
    // Built from workspace and automationChecking, which are declared above it and so exist when
    // it is constructed.
    fennimar::AutomationProbe automation{workspace, automationChecking};
    // Each permission refresh reads our accessibility trust once.
    int trustReads = 0;
    testing::FakeSystemSleep sleep;
    testing::FakeUserNotificationCenter notifications;
    testing::FakeNotificationServerWatch notificationServer;
    testing::FakeLaunchAtLoginBackend loginItem;
    // Declared before policy, which gets a JournalPolicy referring to it: members are built in
    // order and destroyed in reverse, so the list outlives the policy.
    QStringList journal;
    fennimar::ActivationPolicyCoordinator policy{std::make_shared<JournalPolicy>(journal)};
    testing::FakeSystemAppearance appearance;
    // A fresh file in the temporary folder, so every launch starts with no remembered defaults.
    platform::UserDefaults defaults{folder.filePath("defaults.ini")};
    // The program name first; tests append arguments such as the UI-test flag.
    QStringList arguments{"halvex"};
    // Empty unless a test adds a session type or the test-host key.
    QProcessEnvironment environment;
    // A store whose file cannot be opened, in place of the fixture's.
    std::unique_ptr<PersistenceController> damagedStore;
    // Closes the start-up notices shown, once they are.
    std::function<void()> readNotices;
    bool loginLaunch = false;
    // Empty until the delegate registers its SIGTERM handler; the test-host row checks that none
    // was registered.
    std::function<void()> sigterm;
    // Each status passed to the exit callback, so a test sees both whether the run ended and how
    // often.
    QList<int> exits;
    // What an exit() with the event loop running (the X server gone) runs.
    std::function<bool()> atExit;
    // Declared last, so it is destroyed first, before the store, the fakes and the journal it
    // holds references to.
    std::unique_ptr<AppDelegate> delegate;

    // Needs a delegate with core services; e.g. with only the lifecycle manager started the list
    // is "housekeeping", "", "", and simplified() turns the joined "housekeeping  " into
    // "housekeeping".
    QString state() const
    {
        const CoreServices *s = delegate->coreServices();
        return QStringList{s->lifecycleManager->isStarted() ? "housekeeping" : "",
                           s->triggerWatcher->isStarted() ? "watching" : "",
                           delegate->frictionPanelController() ? "panel" : ""}
            .join(u' ')
            .simplified();
    }

    // Surfaces that write to the journal instead of opening windows; each line that names state()
    // shows which services had started when the shell called it.
    AppSurfaces surfaces()
    {
        AppSurfaces surfaces;
        surfaces.presentNotices = [this](const StartupNotices &notices,
                                         std::function<void()> read) {
            QStringList topics;
            for (const NoticeView::Topic &topic : notices.topics())
                topics << topic.objectName.section(u'.', -1);
            journal << "notices: " + topics.join(u", ");
            // Kept so the test decides when the notices are read; until then the shell waits.
            readNotices = std::move(read);
        };
        surfaces.configureSettings = [this] { journal << "settings"; };
        surfaces.openOnboarding = [this] { journal << "onboarding: " + state(); };
        surfaces.installMenuBar = [this] { journal << "menu bar: " + state(); };
        // Reveals at once: the completion runs before the call returns, and true reports that it
        // was revealed.
        surfaces.revealPopover = [this](std::function<void()> done) {
            journal << "reveal";
            done();
            return true;
        };
        return surfaces;
    }

    void launch()
    {
        // make() and start() stay separate so a test can swap in other surfaces in between.
        make();
        start();
    }

    void make()
    {
        // The callbacks store the SIGTERM and exit() handlers the delegate hands over, append exit
        // statuses, write "origin", answer the login-launch flag and read the fixture's clock; the
        // trust reader counts each read and always answers false.
        delegate = std::make_unique<AppDelegate>(
            AppPlatform{
                arguments,
                environment,
                [this](std::function<void()> handler) { sigterm = std::move(handler); },
                [this](int status) { exits << status; },
                [this](std::function<bool()> handler) { atExit = std::move(handler); },
                [this] { journal << "origin"; },
                [this] { return loginLaunch; },
                [this]() -> PersistenceController & {
                    // The damaged store is used only when damageStore() ran before make();
                    // otherwise the fixture's good store.
                    return damagedStore ? *damagedStore : f.persistence;
                },
                StoreEnvironment{folder.path(), folder.path(), {}},
                [this] { return f.now; },
                f.zone,
                f.scheduler,
                workspace,
                sleep,
                notifications,
                notificationServer,
                loginItem,
                policy,
                appearance,
                defaults,
                {},
                [](const QString &) { return fennimar::AutomationStatus::granted; },
                {[this] { return ++trustReads, false; }, [] { return false; }},
                automation,
                {},
                QStringLiteral("halvex"),
            },
            surfaces());
    }

    void start()
    {
        // The two launch phases, in the order the platform calls them.
        delegate->applicationWillFinishLaunching();
        delegate->applicationDidFinishLaunching();
    }

    void damageStore()
    {
        // A directory where the store's file would go, so the database cannot be opened there and
        // the store comes up degraded.
        QVERIFY(QDir().mkpath(folder.filePath("Halvex/Halvex.sqlite")));
        damagedStore = std::make_unique<PersistenceController>(
            false, StoreEnvironment{folder.path(), folder.path(), {}});
        QVERIFY(damagedStore->degraded());
    }

    void completeFirstLaunch()
    {
        // Written to the store before the launch, so the delegate reads it and goes to the menu
        // bar instead of onboarding.
        AppSettings::fetchOrCreate(f.context())->setFirstLaunchCompleted(true);
        QVERIFY(f.save());
    }

    // The identifiers of the notifications pending, sorted.
    QStringList pendingNotifications() const
    {
        QStringList ids;
        for (const auto &request : notifications.pending)
            ids << request.identifier;
        // Sorted, so comparisons do not depend on the order in which requests were added.
        ids.sort();
        return ids;
    }

    // The stored usage sessions' own fields, a line each.
    QStringList sessions()
    {
        // Reads straight from the database, so only what was actually written counts, not what the
        // context holds in memory.
        QSqlQuery q(f.persistence.container().database());
        QStringList found;
        // A failed query, e.g. with no table yet, gives a marker line instead of an empty list, so
        // a comparison shows why it failed.
        if (!q.exec("SELECT startedAt, endedAt, durationSec, matchedBundleId, triggerSourceRaw, "
                    "isAllowance FROM UsageSession"))
            return {QStringLiteral("no sessions table")};
        while (q.next()) {
            QStringList fields;
            // The six selected columns as text, joined by '|', e.g. "start|end|60|code|app|0".
            for (int i = 0; i < 6; ++i)
                fields << q.value(i).toString();
            found << fields.join(u'|');
        }
        return found;
    }
    int rows(const QString &table)
    {
        QSqlQuery q(f.persistence.container().database());
        // The table name goes in double quotes; -1 when the query fails or yields no row.
        return q.exec(u"SELECT COUNT(*) FROM \"" + table + u'"') && q.next() ? q.value(0).toInt()
                                                                             : -1;
    }
};

} // namespace

class tst_AppDelegate : public QObject {
    Q_OBJECT
private slots:
    // Set once for the whole run, before any test builds widgets.
    void initTestCase() { Motion::setReduceMotion(true); }
    // A fresh Launch per test and per data row, so no journal, store or fake state carries over;
    // cleanup() destroys it, its delegate first.
    void init() { launch = std::make_unique<Launch>(); }
    void cleanup() { launch.reset(); }

    void startUpOrder_data();
    void startUpOrder();
    void startupNoticesComeBeforeTheFirstWindow_data();
    void startupNoticesComeBeforeTheFirstWindow();
    void finishingOnboardingInstallsTheUIOnce();
    void siteStreaksLoseTheirBrowserListsAndLimitedModeFollows();
    void permissionsRefreshWhenWeComeToTheFront_data();
    void permissionsRefreshWhenWeComeToTheFront();
    void aBlockedApplicationInFrontAtLaunchGetsItsPanel();
    void anotherLaunchRevealsThePopoverUnlessAPanelIsUp_data();
    void anotherLaunchRevealsThePopoverUnlessAPanelIsUp();
    void theServicesFollowTheSystemsTimeZone_data();
    void theServicesFollowTheSystemsTimeZone();
    void notificationsArePlannedAtStartAndTakenBackAtQuit();
    void notificationsFollowTheServer();
    void notificationsFollowTheLanguage();
    void theWindowsAnswerTheCommandsAndGoWithTheUI();
    void thePopoverOpensTheWindowsAndQuits_data();
    void thePopoverOpensTheWindowsAndQuits();
    void everyWayOutQuitsOnce_data();
    void everyWayOutQuitsOnce();
    void quittingWithUnstoredChangesAsks_data();
    void quittingWithUnstoredChangesAsks();
    void anUnansweredRetractionWaitsTwoSeconds();

private:
    std::unique_ptr<Launch> launch;
};

void tst_AppDelegate::startUpOrder_data()
{
    QTest::addColumn<bool>("firstLaunchCompleted");
    QTest::addColumn<QString>("launchedBy");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<QString>("after");

    // Every launch that gets past onboarding: origin, the accessory policy, settings, then the
    // menu bar with housekeeping, the watcher and the panel all started.
    const QStringList normal{"origin", "accessory", "settings",
                             "menu bar: housekeeping watching panel"};
    // Without a completed first launch the shell opens onboarding with only housekeeping running,
    // and installs no menu bar.
    QTest::newRow("first launch") << false << "user"
                                  << QStringList{"origin", "accessory", "settings",
                                                 "onboarding: housekeeping"}
                                  << "housekeeping";
    // Only a launch the user started reveals the popover; one at login or for a UI test does not.
    QTest::newRow("normal launch")
        << true << "user" << normal + QStringList{"reveal"} << "housekeeping watching panel";
    QTest::newRow("launch at login") << true << "login" << normal << "housekeeping watching panel";
    QTest::newRow("launched for a UI test")
        << true << "--ui-test" << normal << "housekeeping watching panel";
    // A test host stops right after origin: no policy, no surfaces and no services.
    QTest::newRow("a unit-test host") << true << "test host" << QStringList{"origin"} << "";
}

void tst_AppDelegate::startUpOrder()
{
    QFETCH(bool, firstLaunchCompleted);
    QFETCH(QString, launchedBy);
    if (firstLaunchCompleted)
        launch->completeFirstLaunch();
    launch->loginLaunch = launchedBy == "login";
    if (launchedBy == "--ui-test")
        launch->arguments << launchedBy;
    // This key in the environment makes the delegate treat the launch as a unit-test host.
    if (launchedBy == "test host")
        launch->environment.insert(AppDelegate::testHostKey, "/tmp/tests.xctestconfiguration");

    launch->launch();
    QTEST(launch->journal, "journal");
    AppDelegate &delegate = *launch->delegate;
    QVERIFY(!delegate.isPopoverRevealPending());
    // A test-host launch builds no store or services, registers no SIGTERM or exit() handler and
    // never touches the sleep watcher.
    if (launchedBy == "test host") {
        QVERIFY(!delegate.persistence() && !delegate.coreServices());
        QVERIFY(!launch->sigterm && !launch->atExit);
        QVERIFY(launch->sleep.calls.isEmpty());
        return;
    }
    QTEST(launch->state(), "after");
    // The app UI, the permission to show it and a started panel controller all come only with a
    // completed first launch.
    QCOMPARE(delegate.isAppUIInstalled(), firstLaunchCompleted);
    QCOMPARE(delegate.uiAllowed(), firstLaunchCompleted);
    QCOMPARE(
        bool(delegate.frictionPanelController() && delegate.frictionPanelController()->isStarted()),
        firstLaunchCompleted);
    // Every other launch registers both handlers and follows system sleep.
    QVERIFY(launch->sigterm && launch->atExit);
    QVERIFY(launch->sleep.subscribed);
}

void tst_AppDelegate::startupNoticesComeBeforeTheFirstWindow_data()
{
    QTest::addColumn<bool>("damaged");    // else a completed first launch on a good store
    QTest::addColumn<QString>("session"); // "x11", "wayland", or "wayland, told before"
    QTest::addColumn<bool>("quit");       // the user quits from the notices
    QTest::addColumn<QStringList>("untilRead");
    QTest::addColumn<QStringList>("afterRead");

    const QStringList start{"origin", "accessory", "settings"};
    const QString menuBar = "menu bar: housekeeping watching panel";
    // A store that cannot be opened has no completed first launch, so once its notice is read
    // onboarding follows.
    QTest::newRow("a store that cannot be opened")
        << true << "x11" << false << start + QStringList{"notices: store"}
        << QStringList{"onboarding: housekeeping"};
    // Quitting while the notices are up means reading them opens nothing after.
    QTest::newRow("a store that cannot be opened, and the user quits")
        << true << "x11" << true << start + QStringList{"notices: store"} << QStringList{};
    // On Wayland the menu bar is installed before the notice is read, but the popover's reveal
    // waits for the reading.
    QTest::newRow("a Wayland session")
        << false << "wayland" << false << start + QStringList{"notices: xwayland", menuBar}
        << QStringList{"reveal"};
    // The notice shown once before is not shown again, so the launch runs as a normal one.
    QTest::newRow("a Wayland session, told before")
        << false << "wayland, told before" << false << start + QStringList{menuBar, "reveal"}
        << QStringList{};
    // Both notices come in one presentation, the store's first.
    QTest::newRow("both") << true << "wayland" << false
                          << start + QStringList{"notices: store, xwayland"}
                          << QStringList{"onboarding: housekeeping"};
}

void tst_AppDelegate::startupNoticesComeBeforeTheFirstWindow()
{
    QFETCH(bool, damaged);
    QFETCH(QString, session);
    QFETCH(bool, quit);
    // A damaged store takes the place of the fixture's, so its rows skip the completed first
    // launch.
    if (damaged)
        launch->damageStore();
    else
        launch->completeFirstLaunch();
    if (session.startsWith(u"wayland"))
        launch->environment.insert("XDG_SESSION_TYPE", "wayland");
    if (session.endsWith(u"told before"))
        launch->defaults.setValue(StartupNotices::xwaylandReadKey, true);

    launch->launch();
    QTEST(launch->journal, "untilRead");
    AppDelegate &delegate = *launch->delegate;
    // The notices are open exactly when the presentation kept a read callback; rows without
    // notices end here.
    QCOMPARE(delegate.areNoticesOpen(), bool(launch->readNotices));
    if (!launch->readNotices)
        return;
    // Only what is said once is remembered, once it was read.
    QVERIFY(!launch->defaults.contains(StartupNotices::xwaylandReadKey));

    const QStringList before = launch->journal;
    if (quit)
        delegate.requestQuit();
    launch->readNotices();
    QFETCH(QStringList, afterRead);
    QCOMPARE(launch->journal, before + afterRead);
    QVERIFY(!delegate.areNoticesOpen() && !delegate.isPopoverRevealPending());
    // Remembered for each row with a plain "wayland" session, the "both" row included; the x11
    // rows never show that notice.
    QCOMPARE(launch->defaults.boolValue(StartupNotices::xwaylandReadKey, false),
             session == u"wayland");
    // A second read changes nothing.
    launch->readNotices();
    QCOMPARE(launch->journal, before + afterRead);
}

void tst_AppDelegate::finishingOnboardingInstallsTheUIOnce()
{
    launch->launch();
    // Cleared so only what onboarding's completion adds is compared.
    launch->journal.clear();
    int revealed = 0;
    // No status item yet to reveal from: the completion never runs.
    QVERIFY(!launch->delegate->revealPopover([&] { ++revealed; }));

    launch->completeFirstLaunch();
    emit NotificationHub::shared().onboardingCompleted();
    // Sent twice: the single menu-bar line shows the UI is installed once.
    emit NotificationHub::shared().onboardingCompleted();
    // Onboarding reveals the popover itself, once its window goes.
    QCOMPARE(launch->journal, QStringList{"menu bar: housekeeping panel"});
    QCOMPARE(launch->state(), "housekeeping watching panel");
    QVERIFY(launch->delegate->revealPopover([&] { ++revealed; }));
    // One call with the status item in place: its completion ran, the earlier refused one never
    // did.
    QCOMPARE(revealed, 1);
    // Drops the line the reveal surface wrote, leaving the menu-bar line as the only entry.
    launch->journal.removeAll("reveal");

    // A reset takes the UI down and brings onboarding back, from the event loop.
    AppSettings::fetchOrCreate(launch->f.context())->setFirstLaunchCompleted(false);
    QVERIFY(launch->f.save());
    emit NotificationHub::shared().onboardingReset();
    // The UI comes down at once, but onboarding has not opened yet: still one journal line until
    // the event loop runs.
    QVERIFY(!launch->delegate->isAppUIInstalled() && !launch->delegate->frictionPanelController());
    QCOMPARE(launch->journal.size(), 1);
    QTRY_COMPARE(launch->journal.size(), 2);
    QCOMPARE(launch->journal.last(), "onboarding: housekeeping");
}

void tst_AppDelegate::siteStreaksLoseTheirBrowserListsAndLimitedModeFollows()
{
    auto site = launch->f.addStreak();
    // A site streak with a browser list, and a plain streak whose list must survive the launch.
    site->setTypeRaw("site");
    site->setBrowsers({"safari", "firefox"});
    auto app = launch->f.addStreak();
    app->setBrowsers({"chrome"});
    auto settings = AppSettings::fetchOrCreate(launch->f.context());
    settings->setLimitedMode(true);
    QVERIFY(launch->f.save());

    launch->launch();
    QCOMPARE(site->browsers(), QStringList{});
    QCOMPARE(app->browsers(), QStringList{"chrome"});
    // No site streak names a browser any more: nothing is limited.
    QTRY_VERIFY(!settings->limitedMode());
    // The cleared lists and the flag were saved, so nothing is left unsaved.
    QVERIFY(!launch->f.context().hasChanges());

    // Only a change is written.
    int saves = 0;
    connect(&launch->f.context(), &ModelContext::didSave, this, [&] { ++saves; });
    // A reload that finds nothing to change must not save.
    launch->delegate->coreServices()->streakEngine->reload();
    QCoreApplication::processEvents();
    QCOMPARE(saves, 0);
    // A browser back on the site streak: the next reload turns limited mode on and saves exactly
    // once.
    site->setBrowsers({"safari"});
    launch->delegate->coreServices()->streakEngine->reload();
    QTRY_VERIFY(settings->limitedMode());
    QCOMPARE(saves, 1);
}

void tst_AppDelegate::permissionsRefreshWhenWeComeToTheFront_data()
{
    QTest::addColumn<bool>("firstLaunchCompleted");
    QTest::addColumn<QString>("activated");
    QTest::addColumn<int>("refreshes");
    // Only this application coming to the front after the first launch rereads trust; another
    // application, or onboarding, does not.
    QTest::newRow("this application") << true << "halvex" << 1;
    QTest::newRow("another application") << true << "mail" << 0;
    QTest::newRow("this application during onboarding") << false << "halvex" << 0;
}

void tst_AppDelegate::permissionsRefreshWhenWeComeToTheFront()
{
    QFETCH(bool, firstLaunchCompleted);
    QFETCH(QString, activated);
    if (firstLaunchCompleted)
        launch->completeFirstLaunch();
    launch->launch();
    // Lets the launch's own reads happen before the baseline is taken, so only the activation's
    // reads are counted.
    QCoreApplication::processEvents();
    const int before = launch->trustReads;

    launch->workspace.announceActivation(testing::FakeWorkspace::app(activated, 9));
    // The refresh runs from the event loop, not inside the announcement.
    QCoreApplication::processEvents();
    QTEST(launch->trustReads - before, "refreshes");
}

void tst_AppDelegate::aBlockedApplicationInFrontAtLaunchGetsItsPanel()
{
    launch->completeFirstLaunch();
    launch->f.addStreak(); // blocks "code"
    QVERIFY(launch->f.save());
    launch->workspace.frontmost = testing::FakeWorkspace::app("code", 42);

    launch->launch();
    // Reported while the watcher started, before the panel controller
    // existed; received once it listens.
    FrictionPanelController *panels = launch->delegate->frictionPanelController();
    // The panel comes up from the event loop, once the controller listens.
    QTRY_VERIFY(panels->isPanelActive());
    // The front application was recorded as exactly one trigger event.
    QCOMPARE(launch->rows("TriggerEvent"), 1);
}

void tst_AppDelegate::anotherLaunchRevealsThePopoverUnlessAPanelIsUp_data()
{
    QTest::addColumn<QString>("front");
    QTest::addColumn<bool>("reveals");
    QTest::newRow("nothing blocked in front") << "mail" << true;
    QTest::newRow("a panel up") << "code" << false;
}

void tst_AppDelegate::anotherLaunchRevealsThePopoverUnlessAPanelIsUp()
{
    QFETCH(QString, front);
    QFETCH(bool, reveals);
    launch->completeFirstLaunch();
    launch->f.addStreak(); // blocks "code"
    QVERIFY(launch->f.save());
    launch->workspace.frontmost = testing::FakeWorkspace::app(front, 42);
    launch->arguments << AppDelegate::uiTestArgument; // no reveal of its own
    launch->launch();
    FrictionPanelController *panels = launch->delegate->frictionPanelController();
    // Waits until the panel is up for the blocked application, or stays down for mail.
    QTRY_COMPARE(panels->isPanelActive(), !reveals);
    launch->journal.clear();

    // The panel answers the request itself: the popover would open under
    // its backdrop and take the focus.
    launch->delegate->revealOnRequest();
    QCOMPARE(launch->journal, reveals ? QStringList{"reveal"} : QStringList{});
    // The request leaves a panel that is up as it was.
    QCOMPARE(panels->isPanelActive(), !reveals);
    // Nor is it kept for later: answering the panel opens nothing.
    panels->dismiss(false);
    // Runs whatever dismissing the panel queued, so a reveal kept for later would show up here.
    QCoreApplication::processEvents();
    QVERIFY(!launch->delegate->isPopoverRevealPending());
    // Still the one reveal from the request, or none at all.
    QCOMPARE(launch->journal.count("reveal"), int(reveals));
}

void tst_AppDelegate::theServicesFollowTheSystemsTimeZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<bool>("fires");
    QTest::addColumn<int>("openedAnywayToday");
    // 10:00 here: within the streak's hours. An "open anyway" late yesterday.
    QTest::newRow("unchanged") << QByteArray("Europe/Berlin") << true << 0;
    // 18:00 in Tokyo: past its hours; the same decision fell this morning.
    QTest::newRow("moved to Tokyo") << QByteArray("Asia/Tokyo") << false << 1;
}

void tst_AppDelegate::theServicesFollowTheSystemsTimeZone()
{
    QFETCH(QByteArray, zone);
    launch->completeFirstLaunch();
    auto streak = launch->f.addStreak(); // blocks "code"
    streak->setActiveWindowEnabled(true);
    // 9:00 to 17:00, as minutes since midnight: 540 to 1020.
    streak->setActiveWindowStartMinutes(9 * 60);
    streak->setActiveWindowEndMinutes(17 * 60);
    auto decided = std::make_shared<TriggerEvent>(QUuid::createUuid(), testing::local(3, 5, 23, 30),
                                                  TriggerSource::app, std::nullopt, "code");
    decided->setOutcome(TriggerOutcome::openAnyway);
    decided->setStreak(streak);
    launch->f.context().insert(decided);
    QVERIFY(launch->f.save());
    launch->launch();

    // The zone changes after the launch, so the services must follow without a restart.
    launch->f.zone.setZone(QTimeZone(zone));
    CoreServices &services = *launch->delegate->coreServices();
    QTEST(services.bypassController->openAnywayCountToday(streak->id()), "openedAnywayToday");
    launch->workspace.frontmost = testing::FakeWorkspace::app("code", 42);
    // Reevaluates with "code" in front: it fires only inside the streak's hours in the new zone.
    services.triggerWatcher->reevaluateCurrent();
    QTEST(services.triggerWatcher->lastFiredBundleId() == QString("code"), "fires");
}

void tst_AppDelegate::notificationsArePlannedAtStartAndTakenBackAtQuit()
{
    launch->completeFirstLaunch();
    const QUuid streak = launch->f.addStreak()->id();
    QVERIFY(launch->f.save());
    launch->notifications.status = platform::NotificationAuthorizationStatus::authorized;
    QStringList milestones;
    // The seven milestone days, listed out of order and sorted to match pendingNotifications().
    for (int day : {14, 180, 30, 365, 60, 7, 90})
        milestones << MilestoneScheduler::milestoneIdentifier(streak, day);
    milestones.sort();

    launch->launch();
    // Planning runs from the event loop, hence the retry.
    QTRY_COMPARE(launch->pendingNotifications(), milestones);
    QCOMPARE(launch->notifications.delegate(),
             launch->delegate->coreServices()->notificationService.get());
    // Quitting takes back every pending notification before the exit with status 0.
    launch->delegate->requestQuit();
    QTRY_COMPARE(launch->exits, QList<int>{0});
    QCOMPARE(launch->pendingNotifications(), QStringList{});

    // The next start plans them again.
    launch->delegate.reset();
    launch->launch();
    QTRY_COMPARE(launch->pendingNotifications(), milestones);

    // The first milestone falls due while Halvex is not running: the next
    // start sends it at once, and only that start.
    launch->notifications.postsDueBy = [&] { return launch->f.now; };
    // Titles of the milestone requests added since the last clear, split by whether each was due
    // at or before now.
    const auto added = [&](bool dueAtOnce) {
        QStringList titles;
        for (const auto &request : std::as_const(launch->notifications.addedRequests)) {
            if (MilestoneScheduler::streakId(request.identifier) &&
                (request.deliveryDate <= launch->f.now) == dueAtOnce)
                titles << request.title;
        }
        return titles;
    };
    // First 7 days and 10 minutes later (605400 s): the week has passed, so its milestone goes at
    // once; then 600 s more, and nothing is due again.
    for (const auto &[later, due] : {std::pair(7 * 86400 + 600, QStringList{"One week strong"}),
                                     std::pair(600, QStringList{})}) {
        launch->exits.clear();
        launch->delegate->requestQuit();
        QTRY_COMPARE(launch->exits, QList<int>{0});
        launch->delegate.reset();
        launch->notifications.addedRequests.clear();
        launch->f.now = launch->f.now.addSecs(later);
        launch->launch();
        // Planned at the launch and again with the menu bar.
        QTRY_COMPARE(added(false).size(), 6 * 2);
        // Only the week's milestone, and only on the first of the two starts.
        QCOMPARE(added(true), due);
    }
}

// What is planned is planned again in the language chosen since.
void tst_AppDelegate::notificationsFollowTheLanguage()
{
    launch->completeFirstLaunch();
    const auto streak = launch->f.addStreak();
    streak->setStartedAt(launch->f.now.addDays(-3));
    const auto settings = AppSettings::fetchOrCreate(launch->f.context());
    settings->setLanguageRaw("en");
    QVERIFY(launch->f.save());
    launch->notifications.status = platform::NotificationAuthorizationStatus::authorized;
    // The titles of the week's milestone and the weekly digest, sorted so the two languages
    // compare alike.
    const auto titles = [&] {
        const QString week = MilestoneScheduler::milestoneIdentifier(streak->id(), 7);
        QStringList read;
        for (const auto &request : std::as_const(launch->notifications.pending)) {
            if (request.identifier == week ||
                request.identifier == WeeklyDigestScheduler::digestIdentifier)
                read << request.title;
        }
        read.sort();
        return read;
    };

    launch->launch();
    QTRY_COMPARE(titles(), (QStringList{"One week strong", "Your week in streaks"}));
    // Only saving the new language; the plans follow without a relaunch.
    settings->setLanguageRaw("de");
    QVERIFY(launch->f.save());
    QTRY_COMPARE(titles(), (QStringList{"Deine Woche in Serien", "Eine Woche durchgehalten"}));
    // Seven milestones and the digest, replaced rather than added to.
    QCOMPARE(launch->pendingNotifications().size(), 8);
}

// A notification server that starts after Halvex, as at a login, and one
// that goes and comes back.
void tst_AppDelegate::notificationsFollowTheServer()
{
    using Status = platform::NotificationAuthorizationStatus;
    launch->completeFirstLaunch();
    // Three days in: the weekly digest has something to say.
    const auto streak = launch->f.addStreak();
    streak->setStartedAt(launch->f.now.addDays(-3));
    QVERIFY(launch->f.save());
    // Denied at launch: nothing may be planned.
    launch->notifications.status = Status::denied;
    QStringList planned{WeeklyDigestScheduler::digestIdentifier};
    // The digest and one milestone per milestone day, sorted as pendingNotifications() returns
    // them.
    for (int day : MilestoneScheduler::milestoneDays)
        planned << MilestoneScheduler::milestoneIdentifier(streak->id(), day);
    planned.sort();

    launch->launch();
    const auto &authorization =
        launch->delegate->coreServices()->notificationService->authorization();
    QTRY_COMPARE(authorization.status(), Status::denied);
    QCOMPARE(launch->pendingNotifications(), QStringList{});

    // On the server's word, not at the next activation.
    // What waited for it goes out once all is planned anew.
    launch->notifications.status = Status::authorized;
    launch->notificationServer.appear();
    // Nothing goes out inside the server's announcement; the one delivery follows from the event
    // loop.
    QCOMPARE(launch->notifications.deliveries, 0);
    QTRY_COMPARE(launch->notifications.deliveries, 1);
    QCOMPARE(launch->pendingNotifications(), planned);
    QTRY_COMPARE(authorization.status(), Status::authorized);

    launch->notifications.status = Status::denied;
    launch->notificationServer.vanish();
    QTRY_COMPARE(authorization.status(), Status::denied);
    // The server going away changes the status but takes nothing back that was planned.
    QCOMPARE(launch->pendingNotifications(), planned);
}

void tst_AppDelegate::theWindowsAnswerTheCommandsAndGoWithTheUI()
{
    launch->completeFirstLaunch();
    launch->make();
    LiveSurfaces live(*launch->delegate);
    // Real windows take the place of the journal surfaces before start() installs the UI.
    launch->delegate->setSurfaces(live.surfaces());
    launch->start();

    launch->delegate->openSettings();
    SettingsWindow *settings = SettingsWindow::shared();
    QVERIFY(settings && settings->router().selectedTab() == SettingsTab::general);
    // The window must be active before its F1 reaches it.
    QVERIFY(QTest::qWaitForWindowActive(settings->window()));
    // Help, on the window's own F1.
    QTest::keyClick(settings->window(), Qt::Key_F1);
    QCOMPARE(settings->router().selectedTab(), SettingsTab::about);

    launch->delegate->openStats();
    QVERIFY(StatsWindow::shared() && StatsWindow::shared()->window()->isVisible());

    // The review prompt's check after the popover closes runs on the shell's scheduler.
    ReviewPromptCoordinator *review = live.reviewPromptCoordinator();
    QVERIFY(review && live.menuBar());
    PopoverWindowController &popover = live.menuBar()->popoverController();
    popover.showAsWindow();
    // Showing the popover arms no check yet; closing it does.
    QTRY_VERIFY(popover.isShown());
    QVERIFY(!review->hasPendingCheck());
    popover.performClose();
    // The check asks the fixture's scheduler for exactly the coordinator's delay.
    QCOMPARE(launch->f.scheduler.requestedDelays().back(),
             ReviewPromptCoordinator::checkDelaySeconds);
    QVERIFY(review->hasPendingCheck());

    // Onboarding reset: the menu-bar UI goes, and the windows and the
    // review prompt's pending check with it.
    AppSettings::fetchOrCreate(launch->f.context())->setFirstLaunchCompleted(false);
    emit NotificationHub::shared().onboardingReset();
    QTRY_VERIFY(!SettingsWindow::shared() && !StatsWindow::shared());
    // The menu-bar UI goes with the reset and takes the coordinator with it.
    QVERIFY(!live.reviewPromptCoordinator());
    // The dropped coordinator's check must not run into it.
    launch->f.scheduler.advance(ReviewPromptCoordinator::checkDelaySeconds);
}

void tst_AppDelegate::thePopoverOpensTheWindowsAndQuits_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opens");
    // Each button's object name, and what pressing it must lead to.
    QTest::newRow("statistics") << "popover.footer.stats"
                                << "stats";
    QTest::newRow("settings") << "popover.footer.settings"
                              << "settings";
    QTest::newRow("quit") << "popover.header.quit"
                          << "quit";
}

void tst_AppDelegate::thePopoverOpensTheWindowsAndQuits()
{
    QFETCH(QString, button);
    QFETCH(QString, opens);
    launch->completeFirstLaunch();
    auto streak = launch->f.addStreak();
    streak->setName("Work");
    streak->setStartedAt(launch->f.now.addDays(-3));
    QVERIFY(launch->f.save());
    launch->make();
    LiveSurfaces live(*launch->delegate);
    launch->delegate->setSurfaces(live.surfaces());
    launch->start();
    launch->delegate->interceptApplicationQuit();

    QVERIFY(live.menuBar());
    StatusItemController &status = live.menuBar()->statusItemController();
    PopoverWindowController &popover = live.menuBar()->popoverController();
    // A non-breaking space joins the count to its word; the streak started three days ago.
    QCOMPARE(status.accessibilityLabel(), "3\u00a0days, Work");
    // The engine behind the icon: a reset turns it red.
    launch->delegate->coreServices()->streakEngine->resetStreak(streak->id());
    // The engine's reset reaches the status item at once: the icon breaks and the count drops to
    // zero.
    QVERIFY(status.iconView().isBreaking());
    QCOMPARE(status.accessibilityLabel(), "0\u00a0days, Work");

    // The launch's reveal waits for a tray; without one it opens the
    // popover, with the streak list in it, as an ordinary window.
    QVERIFY(!popover.isShown());
    launch->f.scheduler.advance(StatusItemController::trayGraceSeconds);
    // Past the grace period with no tray the popover opens on its own, as a standalone window.
    QVERIFY(popover.isShown() && popover.isStandalone());
    QVERIFY(popover.window()->findChild<QWidget *>("popover.root"));
    QVERIFY(popover.window()->findChild<QWidget *>("PermissionErrorBanner"));

    auto *action = popover.window()->findChild<QAbstractButton *>(button);
    QVERIFY(action);
    action->click();
    if (opens == "quit") {
        // The quit button ends the run with status 0.
        QTRY_COMPARE(launch->exits, QList<int>{0});
        return;
    }
    // Opening either window closes the popover, and nothing quits.
    QVERIFY(!popover.isShown());
    QWidget *window =
        opens == "stats" ? StatsWindow::shared()->window() : SettingsWindow::shared()->window();
    QVERIFY(window->isVisible());
    QVERIFY(!launch->delegate->isQuitting());

    // Onboarding reset: the menu-bar UI goes with the windows.
    AppSettings::fetchOrCreate(launch->f.context())->setFirstLaunchCompleted(false);
    emit NotificationHub::shared().onboardingReset();
    // The menu bar goes at once; the windows close from the event loop.
    QVERIFY(!live.menuBar());
    QTRY_VERIFY(!SettingsWindow::shared() && !StatsWindow::shared());
}

void tst_AppDelegate::everyWayOutQuitsOnce_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("the popover's quit button") << "popover";
    QTest::newRow("SIGTERM") << "sigterm";
    QTest::newRow("the session ending") << "session";
    QTest::newRow("exit() at once (the X server gone)") << "exit";
}

void tst_AppDelegate::everyWayOutQuitsOnce()
{
    QFETCH(QString, way);
    launch->completeFirstLaunch();
    const QUuid streak = launch->f.addStreak()->id();
    QVERIFY(launch->f.save());
    // One pending digest; the fake centre holds its answer to the pending query until the test
    // gives it, so the quit waits.
    launch->notifications.pending = {{"halvex.weeklyDigest", "t", "b", launch->f.now.addDays(2)}};
    launch->notifications.holdPendingQuery = true;
    launch->launch();
    launch->delegate->interceptApplicationQuit();
    CoreServices &services = *launch->delegate->coreServices();
    // A usage session opened now on "code" for the streak.
    services.usageRecorder->begin(streak, std::nullopt, QString("code"), TriggerSource::app, false,
                                  {streak});
    // Every way out stores the same row for it: from the start to the end.
    const QString began = launch->f.now.toString(Qt::ISODateWithMs);
    // One minute later every way out must close it with a 60-second duration.
    launch->f.now = launch->f.now.addSecs(60);
    const QStringList stored{began + u'|' + launch->f.now.toString(Qt::ISODateWithMs) +
                             u"|60|code|app|0"};
    // An unsaved change, to check that every way out writes it.
    AppSettings::fetchOrCreate(launch->f.context())->setThemeRaw("dark");

    const auto ask = [&](const QString &how) {
        if (how == "popover")
            launch->delegate->requestQuit();
        else if (how == "sigterm")
            launch->sigterm();
        else {
            // Any way other than the popover or SIGTERM sends the application a quit event.
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        }
    };
    // exit() while the event loop runs: the handler stores the open session and the change right
    // away, and returns true without an exit status.
    if (way == "exit") {
        // No quit runs, nothing waits: what is open is stored there and then.
        QVERIFY(launch->atExit);
        QVERIFY(launch->atExit());
        QCOMPARE(launch->sessions(), stored);
        QVERIFY(!launch->f.context().hasChanges());
        QCOMPARE(launch->exits, QList<int>{});
        return;
    }
    ask(way);
    // A second, different way is asked while the first runs: removals stays at 1, the quit is not
    // started twice.
    ask(way == "popover" ? "sigterm" : "popover");
    QVERIFY(launch->delegate->isQuitting());
    QCOMPARE(launch->notifications.removals, 1);
    QVERIFY(launch->notifications.pending.isEmpty());
    // Nothing stops before the centre has answered.
    QVERIFY(services.lifecycleManager->isStarted());
    QCOMPARE(launch->exits, QList<int>{});

    // Once the centre answers, everything stops and the run ends with status 0.
    launch->notifications.answerPendingQuery();
    QTRY_COMPARE(launch->exits, QList<int>{0});
    QVERIFY(!services.lifecycleManager->isStarted() && !services.triggerWatcher->isStarted());
    QVERIFY(!launch->delegate->frictionPanelController()->isStarted());
    QVERIFY(!launch->sleep.subscribed);
    // The same row as after exit(): one minute from start to end.
    QCOMPARE(launch->sessions(), stored);
    QVERIFY(!launch->f.context().hasChanges());

    // A SIGTERM after the run has ended adds no second exit.
    ask("sigterm");
    QCoreApplication::processEvents();
    QCOMPARE(launch->exits, QList<int>{0});
}

void tst_AppDelegate::quittingWithUnstoredChangesAsks_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("the popover's quit, then quit anyway") << "quit anyway";
    QTest::newRow("the popover's quit, then keep running") << "keep running";
    QTest::newRow("the question's own window") << "window";
    QTest::newRow("SIGTERM while the question is up") << "sigterm while asked";
    QTest::newRow("SIGTERM at logout") << "sigterm";
    // Only a deliberate choice loses the changes.
    QTest::newRow("Return as it opens") << "key Return";
    QTest::newRow("keypad Enter as it opens") << "key Enter";
    QTest::newRow("Tab to quit anyway, then Return") << "key Tab Return";
    QTest::newRow("stored while asked") << "stored";
}

void tst_AppDelegate::quittingWithUnstoredChangesAsks()
{
    QFETCH(QString, way);
    launch->completeFirstLaunch();
    launch->make();
    LiveSurfaces live(*launch->delegate);
    launch->delegate->setSurfaces(live.surfaces());
    launch->start();
    // The test's own handle on the store's database, to read what was stored and to lock or unlock
    // writing.
    QSqlDatabase db = launch->f.persistence.container().database();
    // The theme as stored; "auto" means the in-memory change never reached the store.
    const auto storedTheme = [&] {
        QSqlQuery q(db);
        return q.exec("SELECT themeRaw FROM AppSettings") && q.next() ? q.value(0).toString()
                                                                      : QString();
    };
    AppSettings::fetchOrCreate(launch->f.context())->setThemeRaw("dark");
    // The store turns read-only: the last try at quitting fails too.
    QVERIFY(QSqlQuery(db).exec("PRAGMA query_only = 1"));
    // The quit question's window, when one is visible.
    const auto question = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "unsaved_quit.window" && window->isVisible())
                return window;
        }
        return static_cast<QWidget *>(nullptr);
    };

    // What could not be stored ends the run with status 1.
    if (way == "sigterm") {
        // SIGTERM at logout asks nothing: the change is lost and the run ends with 1.
        launch->sigterm();
        QVERIFY(!question());
        QTRY_COMPARE(launch->exits, QList<int>{1});
        QCOMPARE(storedTheme(), "auto");
        return;
    }
    // Preset answers are taken without showing the question.
    if (way == "quit anyway" || way == "keep running")
        UnsavedQuitQuestion::setNextAnswer(way == "quit anyway"
                                               ? UnsavedQuitQuestion::Answer::quitAnyway
                                               : UnsavedQuitQuestion::Answer::keepRunning);
    // With a change that cannot be stored the quit first asks, so nothing has ended yet.
    launch->delegate->requestQuit();
    QVERIFY(!launch->delegate->isQuitting());
    QCOMPARE(launch->exits, QList<int>{});

    if (way == "keep running") {
        // The answer comes from the event loop.
        QCoreApplication::processEvents();
        QCOMPARE(launch->exits, QList<int>{});
        QVERIFY(!launch->delegate->isQuitting());
        QCOMPARE(AppSettings::fetchOrCreate(launch->f.context())->themeRaw(), "dark");
        // Room again: the next quit stores the change and asks nothing.
        QVERIFY(QSqlQuery(db).exec("PRAGMA query_only = 0"));
        launch->delegate->requestQuit();
        QTRY_COMPARE(launch->exits, QList<int>{0});
        // The change written before the exit with status 0.
        QCOMPARE(storedTheme(), "dark");
        return;
    }
    if (way.startsWith("key") || way == "stored") {
        QTRY_VERIFY(question());
        QVERIFY(QTest::qWaitForWindowActive(question()));
        auto *keep = question()->findChild<ButtonBase *>("unsaved_quit.keep_running");
        QVERIFY(keep);
        // The question opens with keep running focused and its ring shown, so a bare Return or
        // Enter keeps the run going.
        QTRY_COMPARE(QApplication::focusWidget(), keep);
        QVERIFY(keep->showsFocusRing());
        if (way == "stored") {
            QVERIFY(QSqlQuery(db).exec("PRAGMA query_only = 0"));
            // With writing possible again the monitor's next retry stores the change; the question
            // closes itself and the run ends with 0.
            launch->f.scheduler.advance(UnsavedChangesMonitor::standardRetrySeconds);
            QTRY_COMPARE(launch->exits, QList<int>{0});
            QVERIFY(!question());
            QCOMPARE(storedTheme(), "dark");
            return;
        }
        // The keys after "key", e.g. "key Tab Return" gives Tab then Return, each sent to whatever
        // has the focus.
        for (const QString &key : way.split(u' ').mid(1)) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (key == "Tab")
                QTest::keyClick(focused, Qt::Key_Tab);
            else if (key == "Enter")
                QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
            else
                QTest::keyClick(focused, Qt::Key_Return);
        }
        // Return or Enter on keep running closes the question, keeps the run going and keeps the
        // change in memory; Tab first moves to quit anyway, and that row goes on to the exit
        // below.
        if (!way.contains("Tab")) {
            QTRY_VERIFY(!question());
            QCoreApplication::processEvents();
            QCOMPARE(launch->exits, QList<int>{});
            QVERIFY(!launch->delegate->isQuitting());
            QCOMPARE(AppSettings::fetchOrCreate(launch->f.context())->themeRaw(), "dark");
            return;
        }
    }
    if (way == "window" || way == "sigterm while asked") {
        QTRY_VERIFY(question());
        auto *view = question()->findChild<NoticeView *>();
        QVERIFY(view);
        QStringList texts;
        for (const QLabel *label : view->findChildren<QLabel *>())
            texts << label->text();
        // Why, and plainly what quitting costs.
        QVERIFY2(texts.contains("Your changes are not stored yet. Halvex's store is read-only."),
                 qPrintable(texts.join(u'\n')));
        QVERIFY2(texts.join(u' ').contains("If you quit now, these changes are lost."),
                 qPrintable(texts.join(u'\n')));
        if (way == "window")
            question()->findChild<QAbstractButton *>("unsaved_quit.quit_anyway")->click();
        else
            launch->sigterm();
    }
    // Quit anyway by any of these ways ends with status 1, the question gone and the stored theme
    // still "auto".
    QTRY_COMPARE(launch->exits, QList<int>{1});
    QVERIFY(!question());
    QCOMPARE(storedTheme(), "auto");
}

void tst_AppDelegate::anUnansweredRetractionWaitsTwoSeconds()
{
    // The centre never answers the pending query, so the quit can only end by its own timeout.
    launch->notifications.holdPendingQuery = true;
    launch->launch(); // during onboarding: the watcher never ran
    launch->delegate->requestQuit();
    // At 1.9 s of scheduler time nothing has ended; at 2.0 s the run ends with 0 and housekeeping
    // has stopped.
    launch->f.scheduler.advance(1.9);
    QCOMPARE(launch->exits, QList<int>{});
    launch->f.scheduler.advance(0.1);
    QCOMPARE(launch->exits, QList<int>{0});
    QVERIFY(!launch->delegate->coreServices()->lifecycleManager->isStarted());
}

QTEST_MAIN(tst_AppDelegate)

#include "tst_AppDelegate.moc"
