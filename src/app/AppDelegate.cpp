/*
 * Runs the application's whole life on the main thread, from launch to exit. Start-up builds
 * translations, theme and language, then the core services, and wires queued reconciliation,
 * permission refreshes and notification re-planning. It then branches on the stored first-launch
 * flag: onboarding, or the runtime with notifications planned. The uiAllowed flag follows that
 * same flag, installing or removing the menu-bar UI, while start-up notices hold back onboarding
 * and the popover until they are read. Every way out meets in the QuitFunnel built in the
 * constructor, whose final step ends the run through endRun(); an exit handler reaches endRun() as
 * well, and m_runStored makes it work only once.
 */
#include "app/AppDelegate.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QPromise>

#include "app/AppMenuCommands.h"
#include "app/CoreServices.h"
#include "app/LanguageSwitch.h"
#include "app/LifecycleManager.h"
#include "app/MilestoneScheduler.h"
#include "app/NotificationManager.h"
#include "app/NotificationService.h"
#include "app/QuitFunnel.h"
#include "app/SiteStreakBrowsers.h"
#include "app/WeeklyDigestScheduler.h"
#include "engine/NotificationHub.h"
#include "engine/StreakEngine.h"
#include "engine/TriggerWatcher.h"
#include "engine/UsageSessionRecorder.h"
#include "friction/FrictionPanel.h"
#include "friction/FrictionPanelController.h"
#include "kit/ActivationPolicyCoordinator.h"
#include "kit/FutureRace.h"
#include "kit/PendingNotifications.h"
#include "model/AppSettings.h"
#include "model/BackupManager.h"
#include "model/ModelContext.h"
#include "model/UnsavedChangesMonitor.h"
#include "permissions/PermissionManager.h"
#include "platform/Log.h"
#include "platform/NotificationServerWatch.h"
#include "platform/UserNotificationCenter.h"
#include "platform/Workspace.h"
#include "ui/ThemeController.h"
#include "ui/TranslationLoader.h"
#include "ui/UnsavedChangesNotice.h"

namespace halvex {

AppDelegate::AppDelegate(AppPlatform platform, AppSurfaces surfaces, QObject *parent)
    : QObject(parent)
    , m_platform(std::move(platform))
    , m_surfaces(std::move(surfaces))
{
    // The funnel gets four steps in order: retracting pending notifications before proceeding, the
    // final stop, the quit question, and withdrawing that question.
    m_quitFunnel = std::make_unique<QuitFunnel>(QuitFunnel::Steps{
        [this](std::function<void()> proceed) {
            // Nothing planned may fire while we are gone; the end of the run
            // leaves it owed, and start-up sends what fell due meanwhile.
            fennimar::PendingNotifications::removeAll(m_platform.notificationCenter,
                                                      retractionTimeoutSeconds, std::move(proceed),
                                                      m_platform.scheduler);
        },
        [this] {
            // Services stop before the store is written, so no watcher or panel adds records after
            // the last save.
            tearDown();
            const bool stored = endRun();
            // Kept to the end: it reads what the run stored.
            if (m_coreServices)
                m_coreServices->backupManager->runIfNeeded();
            // Exit status 0 when the run was stored, 1 when endRun() reported a loss.
            if (m_platform.exit)
                m_platform.exit(stored ? 0 : 1);
        },
        [this](std::function<void(bool)> answer) { confirmQuit(std::move(answer)); },
        [this] {
            if (m_surfaces.withdrawQuitQuestion)
                m_surfaces.withdrawQuitQuestion();
        },
    });
}

AppDelegate::~AppDelegate()
{
    // The handler captures a raw this, so it is replaced with an empty one before the delegate
    // goes away.
    if (m_exitHandlerInstalled)
        m_platform.installExitHandler({});
}

void AppDelegate::applicationWillFinishLaunching()
{
    if (m_platform.captureLaunchOrigin)
        m_platform.captureLaunchOrigin();
}

void AppDelegate::applicationDidFinishLaunching()
{
    // In a process that only hosts tests, start-up is skipped entirely and every service accessor
    // stays null.
    if (m_platform.environment.contains(QString::fromLatin1(testHostKey)))
        return;

    if (m_platform.installTerminationHandler) {
        // The QPointer makes a late call after destruction do nothing instead of touching a freed
        // delegate.
        m_platform.installTerminationHandler([self = QPointer<AppDelegate>(this)] {
            // At logout there is no one to ask: the last save is tried and the stop goes on.
            if (self)
                self->m_quitFunnel->request(QuitFunnel::Way::ending);
        });
    }
    m_platform.activationPolicy.backend().setActivationPolicy(
        fennimar::ActivationPolicy::accessory);

    // Borrowed from the platform, not owned; its non-null value is what later guards treat as
    // "start-up has run".
    m_persistence = &m_platform.persistence();
    // Every text from here on comes in the chosen language.
    m_translations = std::make_unique<TranslationLoader>();
    m_themeController =
        std::make_unique<ThemeController>(m_platform.appearance, m_platform.appearanceChanges);
    m_languageSwitch = std::make_unique<LanguageSwitch>(m_persistence->mainContext(),
                                                        *m_translations, *m_themeController);
    m_languageSwitch->start();

    migrateLegacySiteStreakBrowsers(*m_persistence);
    // Legacy browser settings are migrated first so the services read them in their current form.
    m_coreServices = CoreServices::make(*m_persistence, m_platform);
    m_coreServices->notificationService->followUnsavedChanges(
        *m_coreServices->unsavedChanges, [] { return unsavedChangesToldInActiveWindow(); },
        m_platform.clock);
    if (m_surfaces.configureSettings)
        m_surfaces.configureSettings();
    subscribeLimitedModeReconcile();
    subscribePermissionRefreshOnActivation();
    followNotificationServer();
    // A planned request keeps the texts it was built with.
    connect(m_languageSwitch.get(), &LanguageSwitch::languageChanged, this, [this] {
        // Notifications are planned only after onboarding and never during a quit, the same
        // conditions start-up uses.
        if (firstLaunchCompleted() && !isQuitting())
            planNotifications();
    });

    m_coreServices->lifecycleManager->start();
    m_coreServices->milestoneScheduler->bind(*m_coreServices->streakEngine);
    m_coreServices->weeklyDigestScheduler->bind(*m_coreServices->streakEngine);

    // Ahead of the first window, so that they are read before anything is entered.
    presentStartupNotices();
    if (!firstLaunchCompleted()) {
        openOnboardingWindow();
    } else {
        startRuntime();
        planNotifications();
    }

    // A launch at login or under the UI-test argument comes up without showing the popover.
    const bool quietLaunch = (m_platform.isLoginLaunch && m_platform.isLoginLaunch()) ||
                             m_platform.arguments.contains(QString::fromLatin1(uiTestArgument));
    // Only the wish is recorded here; installUIAllowedWiring() and the notices decide when it is
    // fulfilled.
    m_pendingPopoverReveal = firstLaunchCompleted() && !quietLaunch;

    m_menuCommands = std::make_unique<AppMenuCommands>([this] { showAbout(); });
    m_menuCommands->install();

    installUIAllowedWiring();

    // Last, once everything the store needs is made: when the X server goes
    // away, Qt ends the process on the spot and no quit runs.
    if (m_platform.installExitHandler) {
        // The handler's result is endRun()'s, so a store that failed is reported even on this
        // path.
        m_platform.installExitHandler([this] { return endRun(); });
        m_exitHandlerInstalled = true;
    }
}

void AppDelegate::subscribeLimitedModeReconcile()
{
    PermissionManager &permissions = *m_coreServices->permissionManager;
    StreakEngine &engine = *m_coreServices->streakEngine;
    // The latest of both, from the event loop: once now, then at each change of either.
    const auto reconcile = [this] {
        if (m_persistence && m_coreServices) {
            reconcileLimitedMode(*m_persistence, m_coreServices->permissionManager->snapshot(),
                                 m_coreServices->streakEngine->streaks());
        }
    };
    connect(&permissions, &PermissionManager::snapshotChanged, this, reconcile,
            Qt::QueuedConnection);
    connect(&engine, &StreakEngine::streaksChanged, this, reconcile, Qt::QueuedConnection);
    // Queued as well, so the first reconcile runs once the event loop starts, after start-up has
    // finished.
    QMetaObject::invokeMethod(this, reconcile, Qt::QueuedConnection);
}

void AppDelegate::subscribePermissionRefreshOnActivation()
{
    // Only once the watcher runs: during onboarding its screens refresh themselves.
    const auto refresh = [this] {
        // The trigger watcher starts only in startRuntime(), so no refresh happens before the
        // first launch is completed.
        if (m_coreServices && m_coreServices->triggerWatcher->isStarted())
            m_coreServices->permissionManager->refresh();
    };
    // Only a GUI application reports state changes; under a plain core application this source is
    // skipped.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(
            application, &QGuiApplication::applicationStateChanged, this,
            [refresh](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    refresh();
            },
            Qt::QueuedConnection);
    }
    connect(
        &m_platform.workspace, &platform::Workspace::applicationActivated, this,
        [this, refresh](const platform::RunningApplication &application) {
            // An empty identifier becomes no value, so it is compared as absent rather than as an
            // empty string.
            const std::optional<QString> id =
                application.bundleIdentifier.isEmpty()
                    ? std::nullopt
                    : std::optional<QString>(application.bundleIdentifier);
            if (id == m_platform.ownBundleIdentifier)
                refresh();
        },
        Qt::QueuedConnection);
}

void AppDelegate::followNotificationServer()
{
    connect(&m_platform.notificationServer, &platform::NotificationServerWatch::serverAppeared,
            this, [this] {
                // Asks the notification center to send what came due while no server was there.
                const auto deliver = [this] { m_platform.notificationCenter.deliverDueRequests(); };
                // Where start-up plans: past onboarding, and not on the way
                // out. What waited for a server is built anew first, in the
                // words of now; what else waits goes out after.
                if (firstLaunchCompleted() && !isQuitting())
                    fennimar::whenFinished(planNotifications(), this,
                                           [deliver](const QFuture<void> &) { deliver(); });
                else
                    deliver();
            });
}

void AppDelegate::startRuntime()
{
    // Before start-up has made the services, there is nothing to start.
    if (!m_coreServices)
        return;
    // Permissions are refreshed before the watcher starts, so it begins with a current snapshot.
    m_coreServices->permissionManager->refresh();
    m_coreServices->triggerWatcher->start();
    // The panel controller exists only while the app UI is installed; before that it is skipped.
    if (m_frictionPanelController)
        m_frictionPanelController->start();
}

QFuture<void> AppDelegate::planNotifications()
{
    // An already finished future lets callers chain on it without checking.
    if (!m_coreServices)
        return QtFuture::makeReadyFuture();
    // Both run on together.
    const QFuture<void> milestones =
        m_coreServices->milestoneScheduler->rescheduleAll(m_coreServices->streakEngine->streaks());
    const QFuture<void> digest = m_coreServices->weeklyDigestScheduler->reschedule();
    auto both = std::make_shared<QPromise<void>>();
    both->start();
    // Both jobs are already running; waiting for milestones and then the digest finishes the
    // promise only when both are done, whichever finishes first.
    fennimar::whenFinished(milestones, this, [this, digest, both](const QFuture<void> &) {
        fennimar::whenFinished(digest, this, [both](const QFuture<void> &) { both->finish(); });
    });
    return both->future();
}

bool AppDelegate::firstLaunchCompleted() const
{
    // Before persistence exists, the first launch counts as not completed.
    if (!m_persistence)
        return false;
    // The settings record is created if missing, so a fresh store reads as a first launch.
    return AppSettings::fetchOrCreate(m_persistence->mainContext())->firstLaunchCompleted();
}

void AppDelegate::evaluateUIAllowed()
{
    setUIAllowed(firstLaunchCompleted());
}

void AppDelegate::setUIAllowed(bool allowed)
{
    // Repeated evaluations with an unchanged flag do nothing and emit nothing.
    if (allowed == m_uiAllowed)
        return;
    m_uiAllowed = allowed;
    // The signal goes out even before wiring; the UI itself only follows once
    // installUIAllowedWiring() has run.
    emit uiAllowedChanged(allowed);
    if (!m_uiAllowedWired)
        return;
    if (allowed) {
        installAppUI();
        revealPendingPopover();
    } else {
        // Once the UI had been installed, a reveal still pending is dropped with it; if it never
        // was, the wish stays for a later install.
        if (m_appUIInstalled)
            m_pendingPopoverReveal = false;
        tearDownAppUI();
    }
}

void AppDelegate::installUIAllowedWiring()
{
    // Set before the first evaluation, or setUIAllowed() would stop before installing anything.
    m_uiAllowedWired = true;
    // On a normal launch this installs the menu-bar UI, and reveals the
    // popover, before start-up returns.
    evaluateUIAllowed();

    NotificationHub &hub = NotificationHub::shared();
    // At once: the finish of onboarding reveals the popover from the status
    // item this installs.
    connect(&hub, &NotificationHub::onboardingCompleted, this, &AppDelegate::evaluateUIAllowed);
    // The reset removes the UI now; reopening onboarding is queued so the reset's other receivers
    // finish first.
    connect(&hub, &NotificationHub::onboardingReset, this, [this] {
        evaluateUIAllowed();
        QMetaObject::invokeMethod(
            this, [this] { reopenOnboardingAfterReset(); }, Qt::QueuedConnection);
    });
}

void AppDelegate::revealPendingPopover()
{
    // After the notices: it would only be hidden behind them.
    if (!m_pendingPopoverReveal || m_noticesOpen || !m_appUIInstalled)
        return;
    // Cleared before revealing, so later calls from notices or installs reveal it only once.
    m_pendingPopoverReveal = false;
    if (m_surfaces.revealPopover)
        m_surfaces.revealPopover([] {});
}

void AppDelegate::presentStartupNotices()
{
    // Which notices are due depends on the store, the backup manager, the environment and the
    // defaults.
    const StartupNotices notices =
        StartupNotices::due(*m_persistence, *m_coreServices->backupManager, m_platform.environment,
                            m_platform.defaults);
    // With nothing due, or nowhere to show it, m_noticesOpen stays false and nothing waits.
    if (notices.isEmpty() || !m_surfaces.presentNotices)
        return;
    m_noticesOpen = true;
    // The notices are copied into the callback, so the ones shown are the ones later marked read.
    m_surfaces.presentNotices(notices, [self = QPointer<AppDelegate>(this), notices] {
        if (self)
            self->startupNoticesRead(notices);
    });
}

void AppDelegate::startupNoticesRead(const StartupNotices &notices)
{
    // A second report for the same notices does nothing.
    if (!m_noticesOpen)
        return;
    m_noticesOpen = false;
    // Notices are marked read even when a quit is under way, so they do not come back at the next
    // start.
    notices.markRead(m_platform.defaults);
    if (isQuitting())
        return;
    // std::exchange clears the flag while reading it, so a deferred onboarding opens only once.
    if (std::exchange(m_onboardingWaits, false))
        openOnboardingWindow();
    revealPendingPopover();
}

void AppDelegate::openOnboardingWindow()
{
    // Onboarding waits behind the notices and opens from startupNoticesRead().
    if (m_noticesOpen) {
        m_onboardingWaits = true;
        return;
    }
    if (m_surfaces.openOnboarding)
        m_surfaces.openOnboarding();
}

void AppDelegate::reopenOnboardingAfterReset()
{
    // Checked again because the call was queued: by now onboarding may be completed or the
    // services gone.
    if (!m_persistence || !m_coreServices || firstLaunchCompleted())
        return;
    // An onboarding window already on screen is not opened a second time.
    if (m_surfaces.isOnboardingOpen && m_surfaces.isOnboardingOpen())
        return;
    openOnboardingWindow();
}

void AppDelegate::installAppUI()
{
    if (m_appUIInstalled || !m_persistence || !m_coreServices)
        return;
    // Marked first, so a re-entrant call during setup returns at the guard above.
    m_appUIInstalled = true;

    CoreServices &s = *m_coreServices;
    // The controller is made before startRuntime() at the end, so that call starts it.
    m_frictionPanelController =
        std::make_unique<FrictionPanelController>(FrictionPanelController::Services{
            {*s.streakEngine, *s.bypassController, *m_persistence, s.browserProbes,
             m_platform.workspace, *s.dayClock, m_platform.scheduler},
            *m_themeController,
            *m_translations,
            m_platform.activationPolicy,
            m_platform.frontmostWindowFrames,
        });
    if (m_surfaces.installMenuBar)
        m_surfaces.installMenuBar();
    // Notifications that come due while we are in front show too.
    s.notificationService->installAsDelegate();

    // Planning comes before starting the runtime; on a normal launch start-up has already started
    // it, and the repeat changes nothing.
    planNotifications();
    startRuntime();
}

void AppDelegate::tearDownAppUI()
{
    if (!m_appUIInstalled)
        return;
    m_appUIInstalled = false;

    if (m_coreServices) {
        NotificationService *service = m_coreServices->notificationService.get();
        // The delegate is cleared only if it is still our service, leaving one set by anything
        // else alone.
        if (m_platform.notificationCenter.delegate() == service)
            m_platform.notificationCenter.setDelegate(nullptr);
        // Pending notifications go with the UI, so nothing planned fires while onboarding runs
        // again.
        m_coreServices->notificationManager->removeAllPending();
    }
    if (m_surfaces.removeMenuBar)
        m_surfaces.removeMenuBar();
    if (m_surfaces.closeWindows)
        m_surfaces.closeWindows();
    if (m_coreServices)
        m_coreServices->triggerWatcher->stop();
    if (m_frictionPanelController) {
        m_frictionPanelController->stop();
        m_frictionPanelController->dismiss(false);
    }
    // Unlike tearDown(), the controller is destroyed here, and installAppUI() makes a new one.
    m_frictionPanelController.reset();
}

void AppDelegate::openStats()
{
    if (m_persistence && m_coreServices && m_surfaces.openStats)
        m_surfaces.openStats();
}

void AppDelegate::openSettings()
{
    if (m_surfaces.openSettings)
        m_surfaces.openSettings();
}

void AppDelegate::showAbout()
{
    if (m_surfaces.openAbout)
        m_surfaces.openAbout();
}

void AppDelegate::revealOnRequest()
{
    // A panel up stays the one thing in front: it answers the request
    // itself, and nothing of ours opens under its backdrop, now or later.
    if (m_frictionPanelController && m_frictionPanelController->bringPanelForward())
        return;
    // Without the app UI, before onboarding is completed, a request shows nothing.
    if (m_appUIInstalled && m_surfaces.revealPopover)
        m_surfaces.revealPopover([] {});
}

bool AppDelegate::revealPopover(std::function<void()> completion)
{
    // Short-circuits: with no UI or no reveal surface, the completion is never called.
    return m_appUIInstalled && m_surfaces.revealPopover &&
           m_surfaces.revealPopover(std::move(completion));
}

bool AppDelegate::unsavedChangesToldInActiveWindow()
{
    // A notice shows on the same signal wherever its place is on screen.
    const QWidget *active = QApplication::activeWindow();
    // With no window in front, no notice can be there.
    if (!active)
        return false;
    const auto notices = active->findChildren<UnsavedChangesNotice *>();
    // A notice counts only while its parent widget is visible, whatever its own place in the
    // layout.
    return std::any_of(notices.begin(), notices.end(), [](const UnsavedChangesNotice *notice) {
        return notice->parentWidget() && notice->parentWidget()->isVisible();
    });
}

void AppDelegate::confirmQuit(std::function<void(bool)> answer)
{
    // With no store or nothing unsaved, the quit goes ahead without a question.
    if (!m_persistence || !m_persistence->mainContext().hasChanges()) {
        answer(true);
        return;
    }
    // One more try before anything is asked.
    const auto saved = m_persistence->mainContext().save();
    // A successful save, or no way to ask, lets the quit go on; only a failed save with a question
    // surface reaches the user.
    if (saved || !m_surfaces.askToQuitUnsaved) {
        answer(true);
        return;
    }
    // The save error becomes the reason shown, and the user's answer goes straight back to the
    // funnel.
    m_surfaces.askToQuitUnsaved(UnsavedChangesMonitor::reasonFor(saved.error()), std::move(answer));
}

void AppDelegate::requestQuit()
{
    m_quitFunnel->request();
}

bool AppDelegate::isQuitting() const
{
    return m_quitFunnel->isRequested();
}

void AppDelegate::interceptApplicationQuit()
{
    // Without an application instance there is no quit to intercept.
    if (QCoreApplication *application = QCoreApplication::instance())
        m_quitFunnel->interceptQuit(*application);
}

bool AppDelegate::endRun()
{
    // A repeat call returns the first outcome without saving again, whichever path came first.
    if (m_runStored)
        return *m_runStored;
    if (m_coreServices) {
        // The open session is closed and the planned runs marked ended before the save, so they
        // are part of it.
        m_coreServices->usageRecorder->closeOpen();
        m_coreServices->milestoneScheduler->runEnded();
        m_coreServices->weeklyDigestScheduler->runEnded();
    }
    // The process may end without ending the defaults, which write late.
    m_platform.defaults.synchronize();
    // Set before the loop; only a final failure turns it to false.
    m_runStored = true;
    if (!m_persistence)
        return true;
    ModelContext &context = m_persistence->mainContext();
    // As ordinary saves are tried again, but here and now: there is no later.
    const QDeadlineTimer deadline(endOfRunStoreWaitMs);
    // waited is false only on the first try, so the busy notice is logged once.
    for (bool waited = false;; waited = true) {
        const auto saved = context.save();
        if (saved)
            return true;
        if (saved.error().isBusy() && !waited)
            platform::log::persistence().notice("end of run: the store is busy, waiting for it");
        // Any error other than busy fails at once; a busy store is retried until the deadline.
        // With 30000 ms and 200 ms pauses that is at most about 150 retries.
        if (!saved.error().isBusy() || deadline.hasExpired()) {
            platform::log::persistence().error(
                "end of run: not stored (%s), lost: %s",
                {saved.error().localizedDescription(),
                 context.pendingRecords().join(QStringLiteral(", "))});
            m_runStored = false;
            return false;
        }
        // Blocks the main thread on purpose: there is no event loop left to wait with.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

void AppDelegate::tearDown()
{
    // Stops services without touching the store; endRun() follows it in the funnel's final step.
    if (m_coreServices) {
        m_coreServices->lifecycleManager->stop();
        m_coreServices->permissionManager->stopMonitoring();
        m_coreServices->triggerWatcher->stop();
    }
    if (m_frictionPanelController) {
        m_frictionPanelController->stop();
        // The controller itself is kept; only tearDownAppUI() destroys it.
        m_frictionPanelController->dismiss(false);
    }
}

} // namespace halvex
