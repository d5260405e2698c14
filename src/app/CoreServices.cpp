/*
 * Builds the long-lived services in dependency order and wires them together. The day clock,
 * browser table and permission manager come first, then the bypass controller and streak engine,
 * then the milestone and weekly-digest schedulers, which share one notification manager. The
 * lifecycle manager, frontmost detector and trigger watcher are built over these. Connections pass
 * each delivery to both schedulers and carry a time-zone change from the streak engine to the
 * bypass controller, trigger watcher and weekly digest. The destructor unhooks the engine from the
 * recorder and planner it was given, since those members are destroyed before it.
 */
#include "app/CoreServices.h"

#include "app/AppPlatform.h"
#include "app/LifecycleManager.h"
#include "app/LoginItemManager.h"
#include "app/MilestoneScheduler.h"
#include "app/NotificationManager.h"
#include "app/NotificationService.h"
#include "app/WeeklyDigestScheduler.h"
#include "engine/AppFrontmostDetector.h"
#include "engine/BypassController.h"
#include "engine/SleepWakeObserver.h"
#include "engine/StreakEngine.h"
#include "engine/TriggerWatcher.h"
#include "engine/UsageSessionRecorder.h"
#include "kit/NotificationAuthorizationCenter.h"
#include "model/AppSettings.h"
#include "model/BackupManager.h"
#include "model/DayClock.h"
#include "model/ModelContext.h"
#include "model/PersistenceController.h"
#include "model/UnsavedChangesMonitor.h"
#include "permissions/PermissionManager.h"

namespace halvex {

CoreServices::CoreServices() = default;

CoreServices::~CoreServices()
{
    // The engine outlives the recorder and the planner it was handed.
    if (streakEngine) {
        streakEngine->setOpenAllowanceProvider({});
        streakEngine->setMilestonePlanning(nullptr);
    }
}

std::unique_ptr<CoreServices> CoreServices::make(PersistenceController &persistence,
                                                 const AppPlatform &platform)
{
    auto services = std::make_unique<CoreServices>();
    CoreServices &s = *services;
    s.unsavedChanges =
        std::make_unique<UnsavedChangesMonitor>(persistence.mainContext(), platform.scheduler);
    s.dayClock = std::make_unique<DayClock>(platform.clock, platform.timeZone);
    // An empty factory gives an empty browser table, which the permission manager and trigger
    // watcher then receive.
    s.browserProbes =
        platform.makeBrowserProbes ? platform.makeBrowserProbes() : BrowserProbeTable();
    s.permissionManager = std::make_unique<PermissionManager>(
        platform.accessibilityTrust, platform.automationProbe,
        PermissionManager::automationBrowserBundleIds(s.browserProbes), platform.defaults,
        platform::DesktopSettings(), platform.scheduler);
    s.permissionManager->followReadability(s.browserProbes);
    s.bypassController = std::make_unique<BypassController>(
        persistence, *s.dayClock, s.dayClock->timeZone(), platform.scheduler);
    s.streakEngine = std::make_unique<StreakEngine>(persistence, *s.dayClock,
                                                    s.bypassController.get(), platform.scheduler);

    // Read afresh at each use, so that a changed setting applies to the next notification.
    const auto setting = [&persistence](bool (AppSettings::*flag)() const) {
        return [&persistence, flag] {
            return (*AppSettings::fetchOrCreate(persistence.mainContext()).*flag)();
        };
    };
    const auto soundEnabled = setting(&AppSettings::notificationSoundEnabled);
    const auto digestEnabled = setting(&AppSettings::weeklyDigestEnabled);
    s.notificationManager = std::make_unique<NotificationManager>(platform.notificationCenter);
    // What fell due while Halvex was not running is remembered in the
    // user defaults, sent at the next start.
    s.milestoneScheduler = std::make_unique<MilestoneScheduler>(
        *s.notificationManager, platform.clock, soundEnabled, &platform.defaults);
    // The engine plans milestones through this raw pointer. The destructor clears it because
    // milestoneScheduler is declared after streakEngine and is therefore destroyed first.
    s.streakEngine->setMilestonePlanning(s.milestoneScheduler.get());
    s.weeklyDigestScheduler = std::make_unique<WeeklyDigestScheduler>(
        *s.notificationManager, persistence, *s.streakEngine, platform.clock,
        s.dayClock->timeZone(), soundEnabled, digestEnabled, &platform.defaults);
    // What went out is never owed again, whatever the clock or the zone does.
    QObject::connect(s.notificationManager.get(), &NotificationManager::delivered,
                     s.milestoneScheduler.get(), &MilestoneScheduler::notificationDelivered);
    // Both schedulers receive every delivery from the one manager.
    QObject::connect(s.notificationManager.get(), &NotificationManager::delivered,
                     s.weeklyDigestScheduler.get(), &WeeklyDigestScheduler::notificationDelivered);
    // A separate notification path over the same center; its authorization state then follows the
    // notification server watch as the server comes and goes.
    s.notificationService =
        std::make_unique<NotificationService>(platform.notificationCenter, nullptr, soundEnabled);
    s.notificationService->authorization().followServer(platform.notificationServer);

    s.backupManager =
        std::make_unique<BackupManager>(persistence, platform.storeEnvironment, *s.dayClock);
    s.sleepWakeObserver = std::make_unique<SleepWakeObserver>(platform.systemSleep, platform.clock);
    // Timers stand still in sleep: what fell due meanwhile goes out on waking.
    s.notificationManager->followWake(*s.sleepWakeObserver);
    s.loginItemManager = std::make_unique<LoginItemManager>(platform.loginItem);
    s.usageRecorder = std::make_unique<UsageSessionRecorder>(persistence, platform.clock);

    UsageSessionRecorder *recorder = s.usageRecorder.get();
    // The raw recorder pointer stays valid only while usageRecorder lives. The destructor clears
    // this provider because the recorder is declared after the engine and so is destroyed before
    // it.
    s.streakEngine->setOpenAllowanceProvider([recorder] { return recorder->openAllowance(); });

    // The digest hook keeps a raw pointer to weeklyDigestScheduler, which is declared before
    // lifecycleManager and so outlives it.
    s.lifecycleManager = std::make_unique<LifecycleManager>(LifecycleManager::Services{
        *s.streakEngine,
        *s.backupManager,
        *s.sleepWakeObserver,
        *s.loginItemManager,
        persistence,
        *s.usageRecorder,
        [digest = s.weeklyDigestScheduler.get()] { digest->rescheduleIfStale(); },
        platform.scheduler,
    });

    s.frontmostDetector =
        std::make_unique<AppFrontmostDetector>(platform.workspace, platform.scheduler);
    // The watcher takes the zone as it is now; later changes reach it through the timeZoneChanged
    // connection below.
    s.triggerWatcher = std::make_unique<TriggerWatcher>(TriggerWatcher::Services{
        *s.frontmostDetector,
        platform.workspace,
        s.browserProbes,
        *s.streakEngine,
        persistence,
        *s.usageRecorder,
        platform.automationStatus,
        platform.clock,
        s.dayClock->timeZone(),
        platform.scheduler,
        platform.ownBundleIdentifier,
    });

    // The engine's clock follows the system's zone; so does whatever keeps
    // a zone of its own.
    QObject::connect(s.streakEngine.get(), &StreakEngine::timeZoneChanged, s.triggerWatcher.get(),
                     [&s] {
                         // s refers to the heap object, not to the unique_ptr, so the capture
                         // stays valid after services is returned. The trigger watcher is the
                         // context object, so the connection ends when the watcher is destroyed.
                         const QTimeZone zone = s.dayClock->timeZone();
                         s.bypassController->setCalendar(zone);
                         s.triggerWatcher->setCalendar(zone);
                         s.weeklyDigestScheduler->setTimeZone(zone);
                     });
    return services;
}

} // namespace halvex
