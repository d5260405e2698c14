/*
 * Builds the menu-bar UI in one go: the popover controller with its permission and open hooks,
 * then the localized root that holds the popover view and its permission banner, then the status
 * item that opens the popover. The popover comes first because the root view's signals and the
 * status item both refer to it. While the UI is installed, the settings window reaches the popover
 * through a weak handle. Teardown clears that handle and closes the popover, then drops the status
 * item before the popover controller.
 */
#include "app/MenuBarInstallation.h"

#include <QObject>

#include "app/AppPlatform.h"
#include "app/CoreServices.h"
#include "app/MilestoneScheduler.h"
#include "engine/StreakEngine.h"
#include "friction/HalvexLocalizedRoot.h"
#include "menubar/PermissionErrorBanner.h"
#include "menubar/PopoverRootView.h"
#include "menubar/PopoverWindowController.h"
#include "menubar/StatusItemController.h"
#include "model/PersistenceController.h"
#include "onboarding/OnboardingPermissionsView.h"
#include "permissions/PermissionManager.h"
#include "platform/DesktopEntryIndex.h"
#include "settings/SettingsWindow.h"

namespace halvex {

MenuBarInstallation::MenuBarInstallation(Services services)
{
    const AppPlatform &platform = services.platform;
    CoreServices &core = services.coreServices;
    // With no shared index, this object reads its own and keeps it for its whole life, since the
    // root view and the banner hold a reference to it.
    if (!services.applications)
        m_ownApplications = std::make_unique<platform::DesktopEntryIndex>();
    const platform::DesktopEntryIndex &applications =
        services.applications ? *services.applications : *m_ownApplications;

    m_popover = std::make_unique<PopoverWindowController>(PopoverWindowController::Services{
        .workspace = platform.workspace,
        .scheduler = platform.scheduler,
        .activationPolicy = &platform.activationPolicy,
    });
    PopoverWindowController &popover = *m_popover;
    popover.setStreakEngine(core.streakEngine.get());
    // The hooks call the permission manager without a null check, so the core services must
    // already hold one.
    PermissionManager *permissions = core.permissionManager.get();
    popover.setPermissionHooks({
        [permissions] { permissions->refresh(); },
        [permissions] { permissions->startMonitoring(); },
        [permissions] { permissions->stopMonitoring(); },
    });
    popover.setOpenStatsHandler(std::move(services.openStats));
    popover.setOpenSettingsHandler(std::move(services.openSettings));

    // The root comes up in the stored language and theme, and follows them.
    auto *localized = new HalvexLocalizedRoot(services.persistence.mainContext(),
                                              services.themeController, services.translations);
    m_rootView = new PopoverRootView(services.persistence, *core.streakEngine,
                                     *core.milestoneScheduler, applications, platform.scheduler);
    // The banner names what a streak needs and Halvex may not do yet.
    m_rootView->setPermissionBanner(new PermissionErrorBanner({
        *core.streakEngine,
        *permissions,
        core.browserProbes,
        [&applications](const QString &bundleId) {
            return OnboardingPermissionsView::isInstalled(bundleId, applications);
        },
    }));
    localized->setContent(m_rootView);
    // As tall as the popover is made: shorter on a short screen.
    localized->setFollowsWindowSize(true);
    popover.setContentWidget(localized);
    QObject::connect(m_rootView, &PopoverRootView::openStatsRequested, &popover,
                     &PopoverWindowController::openStats);
    QObject::connect(m_rootView, &PopoverRootView::openSettingsRequested, &popover,
                     &PopoverWindowController::openSettings);
    QObject::connect(m_rootView, &PopoverRootView::quitRequested, &popover,
                     [quit = std::move(services.quit)] {
                         if (quit)
                             quit();
                     });

    m_statusItem = std::make_unique<StatusItemController>(StatusItemController::Services{
        .streakEngine = *core.streakEngine,
        .popoverController = popover,
        .systemAppearance = platform.appearance,
        .scheduler = platform.scheduler,
        .appearanceChanges = platform.appearanceChanges,
        .bringPanelForward = services.bringPanelForward,
    });

    // A weak handle, so the settings get null once the popover is gone, not a dangling pointer.
    SettingsWindow::setPopover(
        [popover = std::weak_ptr<fennimar::Popover>(popover.popover())]() -> fennimar::Popover * {
            return popover.lock().get();
        });
}

MenuBarInstallation::~MenuBarInstallation()
{
    SettingsWindow::setPopover({});
    // The popover is closed while the status item and the controller still exist.
    m_popover->performClose();
    m_statusItem.reset();
    m_popover.reset();
}

void MenuBarInstallation::revealPopover(std::function<void()> completion)
{
    // The status item waits until the popover can show, then runs the completion.
    m_statusItem->revealPopoverWhenReady(std::move(completion));
}

} // namespace halvex
