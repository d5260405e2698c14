/*
 * Builds the application's windows on demand from the delegate's services and hands them out as
 * the hooks of an AppSurfaces. Most openers first check that the core services and persistence
 * exist, and either do nothing or answer at once when they don't. The start-up notices, the
 * unsaved-quit question and onboarding are held through QPointer, so a window that deletes itself
 * leaves a null member. The menu-bar UI and its review-prompt coordinator are owned here and
 * dropped together. Settings, statistics and the streak editor are shared windows reached through
 * their static accessors.
 */
#include "app/LiveSurfaces.h"

#include <QPointer>
#include <QWidget>

#include "app/AppDelegate.h"
#include "app/CoreServices.h"
#include "app/MenuBarInstallation.h"
#include "app/MilestoneScheduler.h"
#include "app/NotificationService.h"
#include "app/StartupNoticeWindow.h"
#include "app/UnsavedQuitQuestion.h"
#include "app/WeeklyDigestScheduler.h"
#include "engine/NotificationHub.h"
#include "friction/FrictionPanel.h"
#include "friction/FrictionPanelController.h"
#include "kit/Telemetry.h"
#include "kit/TipJar.h"
#include "kit/UpdateChecker.h"
#include "editor/StreakEditorWindow.h"
#include "kit/WindowFronting.h"
#include "menubar/PopoverWindowController.h"
#include "model/PersistenceController.h"
#include "model/Streak.h"
#include "onboarding/OnboardingPermissionsView.h"
#include "onboarding/OnboardingWindow.h"
#include "platform/DesktopEntryIndex.h"
#include "platform/TimerScheduler.h"
#include "settings/PermissionsTab.h"
#include "settings/SettingsWindow.h"
#include "stats/ReviewPromptCoordinator.h"
#include "stats/ReviewPromptWindowController.h"
#include "stats/StatsWindow.h"

namespace halvex {

LiveSurfaces::LiveSurfaces(AppDelegate &delegate)
    : m_delegate(delegate)
{}

LiveSurfaces::~LiveSurfaces()
{
    // The windows and the dependencies refer to services that go with us.
    delete m_notices;
    delete m_quitQuestion;
    delete m_onboarding;
    // The status item and popover go before the shared windows close. Their connection to the
    // review coordinator ends with the popover.
    m_menuBar.reset();
    closeWindows();
    // Last, so the settings window no longer holds the tip jar or the delegate's services when the
    // members and services are destroyed.
    SettingsWindow::clearDependencies();
}

AppSurfaces LiveSurfaces::surfaces()
{
    // Each hook captures this, so the returned AppSurfaces must not be used after this object is
    // destroyed.
    AppSurfaces surfaces;
    surfaces.presentNotices = [this](const StartupNotices &notices, std::function<void()> read) {
        presentNotices(notices, std::move(read));
    };
    surfaces.openOnboarding = [this] { openOnboarding(); };
    surfaces.isOnboardingOpen = [this] { return isOnboardingOpen(); };
    surfaces.installMenuBar = [this] { installMenuBar(); };
    surfaces.removeMenuBar = [this] { removeMenuBar(); };
    surfaces.revealPopover = [this](std::function<void()> completion) {
        // False tells the caller there is no popover yet; the completion is dropped and never
        // runs.
        if (!m_menuBar)
            return false;
        m_menuBar->revealPopover(std::move(completion));
        return true;
    };
    surfaces.configureSettings = [this] { configureSettings(); };
    surfaces.openSettings = [] { SettingsWindow::show(SettingsTab::general); };
    surfaces.openAbout = [] { SettingsWindow::show(SettingsTab::about); };
    surfaces.openStats = [this] { openStats(); };
    surfaces.closeWindows = &LiveSurfaces::closeWindows;
    surfaces.askToQuitUnsaved = [this](UnsavedChangesMonitor::Reason reason,
                                       std::function<void(bool)> answer) {
        askToQuitUnsaved(reason, std::move(answer));
    };
    // Deleting through the QPointer does nothing when no question is open.
    surfaces.withdrawQuitQuestion = [this] { delete m_quitQuestion; };
    return surfaces;
}

void LiveSurfaces::askToQuitUnsaved(UnsavedChangesMonitor::Reason reason,
                                    std::function<void(bool)> answer)
{
    // A second ask while one question is up, or no store to ask about, answers true at once, and
    // the quit goes on.
    if (m_quitQuestion || !m_delegate.persistence()) {
        answer(true);
        return;
    }
    m_quitQuestion = new UnsavedQuitQuestion(
        {
            m_delegate.persistence()->mainContext(),
            *m_delegate.themeController(),
            *m_delegate.translations(),
            m_delegate.platform().activationPolicy,
        },
        reason, [this, answer = std::move(answer)](UnsavedQuitQuestion::Answer given) {
            // Later: the button that answered may still be on the stack.
            if (UnsavedQuitQuestion *question = m_quitQuestion) {
                // Cleared first, so withdrawQuitQuestion, which deletes through m_quitQuestion,
                // cannot delete it a second time, and a new question may open.
                m_quitQuestion = nullptr;
                question->deleteLater();
            }
            // Every answer except keepRunning lets the quit proceed.
            answer(given != UnsavedQuitQuestion::Answer::keepRunning);
        });
    m_quitQuestion->present();
}

void LiveSurfaces::removeMenuBar()
{
    // Dropping the coordinator cancels its pending check.
    m_reviewPrompt.reset();
    // Then the status item and popover. The review window stays and is reused by the next install.
    m_menuBar.reset();
}

// Builds the review window only once and reuses it across installs. Each call replaces the
// coordinator and drops the previous one.
ReviewPromptCoordinator &LiveSurfaces::installReviewPrompt(std::function<bool()> isPopoverShown)
{
    const AppPlatform &platform = m_delegate.platform();
    if (!m_reviewWindow)
        m_reviewWindow =
            std::make_unique<ReviewPromptWindowController>(ReviewPromptWindowController::Services{
                *m_delegate.themeController(),
                *m_delegate.translations(),
                platform.workspace,
                platform.activationPolicy,
            });
    // Held through QPointer, so the panel-active check answers false once the friction panel
    // controller is destroyed.
    const QPointer<FrictionPanelController> panel(m_delegate.frictionPanelController());
    // Persistence is dereferenced without a check: the caller must make sure it exists, as
    // installMenuBar does.
    m_reviewPrompt = std::make_unique<ReviewPromptCoordinator>(ReviewPromptCoordinator::Services{
        m_delegate.persistence()->container(),
        std::move(isPopoverShown),
        [panel] { return panel && panel->isPanelActive(); },
        *m_reviewWindow,
        platform.scheduler,
    });
    return *m_reviewPrompt;
}

// Static because it reads only the windows' shared accessors, so AppSurfaces can take it as a
// plain function. Only windows that exist are closed.
void LiveSurfaces::closeWindows()
{
    if (SettingsWindow *settings = SettingsWindow::shared())
        settings->window()->close();
    if (StatsWindow *stats = StatsWindow::shared())
        stats->window()->close();
    if (StreakEditorWindow *editor = StreakEditorWindow::current())
        editor->window()->close();
}

void LiveSurfaces::installMenuBar()
{
    CoreServices *services = m_delegate.coreServices();
    // A second call while installed, or a call before the core services and persistence exist,
    // does nothing.
    if (m_menuBar || !services || !m_delegate.persistence())
        return;
    // The menu-bar hooks capture the delegate rather than this, so they go through the delegate's
    // own openers and quit request.
    AppDelegate *delegate = &m_delegate;
    m_menuBar = std::make_unique<MenuBarInstallation>(MenuBarInstallation::Services{
        .persistence = *m_delegate.persistence(),
        .coreServices = *services,
        .platform = m_delegate.platform(),
        .themeController = *m_delegate.themeController(),
        .translations = *m_delegate.translations(),
        .applications = m_delegate.platform().installedApplications,
        .openStats = [delegate] { delegate->openStats(); },
        .openSettings = [delegate] { delegate->openSettings(); },
        .quit = [delegate] { delegate->requestQuit(); },
        .bringPanelForward =
            [delegate] {
                // Looked up on every call rather than at install. The result is false when there
                // is no panel controller or it did not come forward.
                FrictionPanelController *panel = delegate->frictionPanelController();
                return panel && panel->bringPanelForward();
            },
    });
    // The review prompt goes over the status item and the popover, and asks
    // once the popover has closed.
    const QPointer<PopoverWindowController> popover(&m_menuBar->popoverController());
    // The QPointer makes the popover check false once the popover goes. The connection ends when
    // either the popover or the coordinator is destroyed.
    QObject::connect(popover, &PopoverWindowController::didChangeOpenState,
                     &installReviewPrompt([popover] { return popover && popover->isShown(); }),
                     &ReviewPromptCoordinator::popoverOpenStateChanged);
}

void LiveSurfaces::presentNotices(const StartupNotices &notices, std::function<void()> read)
{
    // Nothing to show them in: start-up goes on at once.
    if (m_notices || !m_delegate.persistence()) {
        read();
        return;
    }
    // The quit button captures the delegate by reference, not this.
    AppDelegate &delegate = m_delegate;
    const AppPlatform &platform = m_delegate.platform();
    m_notices = new StartupNoticeWindow(
        {
            m_delegate.persistence()->mainContext(),
            *m_delegate.themeController(),
            *m_delegate.translations(),
            platform.activationPolicy,
            platform.workspace,
        },
        notices,
        {
            [this, read = std::move(read)] {
                // Later: the button that closed the window may still be on the stack.
                if (m_notices)
                    m_notices->deleteLater();
                // The window stays in m_notices until the deferred deletion runs, so a
                // presentNotices in between calls its read at once. Here read runs on the same
                // call, right after the delete is scheduled.
                read();
            },
            [&delegate] { delegate.requestQuit(); },
        });
    m_notices->present();
}

void LiveSurfaces::openOnboarding()
{
    CoreServices *services = m_delegate.coreServices();
    const AppPlatform &platform = m_delegate.platform();
    // Onboarding also needs the installed-applications index. A window that is already open is
    // left as it is.
    if (!services || !m_delegate.persistence() || !platform.installedApplications ||
        isOnboardingOpen())
        return;
    AppDelegate &delegate = m_delegate;
    m_onboarding = new OnboardingWindow(
        {
            *m_delegate.persistence(),
            *services->permissionManager,
            platform.loginItem,
            services->browserProbes,
            services->notificationService->authorization(),
            *platform.installedApplications,
            *m_delegate.themeController(),
            *m_delegate.translations(),
        },
        {
            [this] { completeOnboarding(); },
            [&delegate](std::function<void()> completion) {
                return delegate.revealPopover(std::move(completion));
            },
            [&delegate] { delegate.requestQuit(); },
        },
        platform.activationPolicy, platform.clock);
    // The window deletes itself once closed, and m_onboarding then turns null through the
    // QPointer.
    QObject::connect(m_onboarding, &OnboardingWindow::closed, m_onboarding, &QObject::deleteLater);
    m_onboarding->present();
}

bool LiveSurfaces::isOnboardingOpen() const
{
    // The QPointer stays set until the deferred deletion runs, so the window's own isGone is
    // checked as well.
    return m_onboarding && !m_onboarding->isGone();
}

void LiveSurfaces::completeOnboarding()
{
    emit NotificationHub::shared().onboardingCompleted();
    m_delegate.startRuntime();
    m_delegate.planNotifications();
}

void LiveSurfaces::openStats()
{
    CoreServices *services = m_delegate.coreServices();
    if (!services || !m_delegate.persistence())
        return;
    // Choosing a streak opens it in the streak editor.
    statsStreakSelectionHandler() = [this](const std::shared_ptr<Streak> &streak) {
        openStreakEditor(streak);
    };
    // Built only on the first open; later opens just show the shared window. The fronting helper
    // is shared with the streak editor.
    if (!StatsWindow::shared()) {
        const AppPlatform &platform = m_delegate.platform();
        if (!m_fronting)
            m_fronting = std::make_unique<fennimar::WindowFronting>(platform.workspace);
        StatsWindow::setShared(new StatsWindow({
            *m_delegate.persistence(),
            *services->streakEngine,
            *m_delegate.themeController(),
            *m_delegate.translations(),
            platform.activationPolicy,
            m_fronting.get(),
        }));
    }
    StatsWindow::shared()->show();
}

void LiveSurfaces::openStreakEditor(const std::shared_ptr<Streak> &streak)
{
    CoreServices *services = m_delegate.coreServices();
    if (!streak || !services || !m_delegate.persistence() || !services->streakEngine ||
        !services->milestoneScheduler)
        return;
    const AppPlatform &platform = m_delegate.platform();
    if (!m_fronting)
        m_fronting = std::make_unique<fennimar::WindowFronting>(platform.workspace);
    // An index from the platform comes first. Our own index is built once, and only when the
    // platform has none.
    if (!platform.installedApplications && !m_applications)
        m_applications = std::make_unique<platform::DesktopEntryIndex>();
    // Opened through the static entry point; this object keeps no pointer to the editor.
    StreakEditorWindow::open(
        StreakEditorMode::detail(streak->id()),
        {
            *m_delegate.persistence(),
            *services->streakEngine,
            *services->milestoneScheduler,
            platform.installedApplications ? *platform.installedApplications : *m_applications,
            *m_delegate.themeController(),
            *m_delegate.translations(),
            platform.activationPolicy,
            platform.scheduler,
            m_fronting.get(),
        });
}

void LiveSurfaces::configureSettings()
{
    CoreServices *services = m_delegate.coreServices();
    if (!services || !m_delegate.persistence())
        return;
    const AppPlatform &platform = m_delegate.platform();
    // Each call builds a fresh tip jar and hands the settings a new dependency set.
    m_tipJar =
        std::make_unique<fennimar::TipJar>(fennimar::Telemetry::shared(), platform.workspace);
    // The replanning hooks capture these raw pointers, so they call the schedulers the services
    // held when settings were configured.
    MilestoneScheduler *milestones = services->milestoneScheduler.get();
    WeeklyDigestScheduler *digest = services->weeklyDigestScheduler.get();
    SettingsWindow::setDependencies(SettingsDependencies{
        *m_delegate.persistence(),
        *services->streakEngine,
        platform.loginItem,
        *m_delegate.themeController(),
        *m_delegate.translations(),
        platform.activationPolicy,
        fennimar::UpdateChecker::shared(),
        platform.workspace,
        *m_tipJar,
        NotificationReplanning{
            [milestones](const NotificationReplanning::Streaks &keeping) {
                return milestones->pruneOrphans(keeping);
            },
            [milestones](const std::shared_ptr<Streak> &streak) {
                return milestones->schedule(streak);
            },
            [digest] { return digest->reschedule(); },
        },
        [services] {
            // Read afresh each time, so a browser installed meanwhile shows.
            auto installed = std::make_shared<platform::DesktopEntryIndex>();
            return new PermissionsTab({
                *services->permissionManager,
                services->browserProbes,
                services->notificationService->authorization(),
                [installed](const QString &bundleId) {
                    // The shared_ptr keeps the index alive as long as this check closure.
                    return OnboardingPermissionsView::isInstalled(bundleId, *installed);
                },
            });
        },
        &platform.defaults,
    });
}

} // namespace halvex
