/*
 * Builds and owns the live desktop objects: the X11 workspace and connection, logind sleep, the
 * D-Bus watches, the time-zone and appearance watchers, the accessibility and automation probes,
 * and a Secret Service keychain. It hands references to them out as an AppPlatform. Several
 * initializers use members named above them, which relies on the members being declared in that
 * same order. platform() is const and only hands out pointers and references to these members, so
 * the AppPlatform it returns is usable only as long as this object lives.
 */
#include "app/LiveAppPlatform.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "browsers/AXURLReader.h"
#include "browsers/LinuxProbeTable.h"
#include "friction/FrictionPanel.h"
#include "friction/FrictionPanelController.h"
#include "kit/AccessibilityProbe.h"
#include "kit/ActivationPolicyCoordinator.h"
#include "kit/AutomationProbe.h"
#include "kit/LaunchAtLogin.h"
#include "kit/LaunchOrigin.h"
#include "kit/TerminationSignal.h"
#include "kit/UserDefaultsAutomationGrantMemory.h"
#include "platform/ApplicationIdentity.h"
#include "platform/AtspiAccessibilityHost.h"
#include "platform/DBusDisconnectWatch.h"
#include "platform/DBusNotificationServerWatch.h"
#include "platform/DBusUserNotificationCenter.h"
#include "platform/DesktopEntryIndex.h"
#include "platform/LocalTimeZoneWatcher.h"
#include "platform/LogindSystemSleep.h"
#include "platform/PortalAppearanceWatcher.h"
#include "platform/ProcessExit.h"
#include "platform/SecretServiceKeychain.h"
#include "platform/SystemAppearance.h"
#include "platform/TimerScheduler.h"
#include "platform/UnavailableAutomationChecking.h"
#include "platform/UserDefaults.h"
#include "platform/UserNotificationCenter.h"
#include "platform/X11Connection.h"
#include "platform/X11FrontWindowSource.h"
#include "platform/X11KeystrokeSender.h"
#include "platform/X11Workspace.h"

namespace halvex {

// The keystroke sender asks the accessibility probe at each use whether we are trusted, through
// the lambda over m_trust. An empty clock falls back to the system clock.
LiveAppPlatform::LiveAppPlatform(DayClock::Clock clock)
    : m_entries(std::make_unique<platform::DesktopEntryIndex>())
    , m_identity(std::make_unique<platform::ApplicationIdentity>(*m_entries))
    , m_workspace(std::make_unique<platform::X11Workspace>(*m_identity))
    , m_connection(std::make_unique<platform::X11Connection>())
    , m_sleep(std::make_unique<platform::LogindSystemSleep>())
    // Before anything asks the server: one that comes in between is told.
    , m_notificationServer(std::make_unique<platform::DBusNotificationServerWatch>())
    , m_busGone(std::make_unique<platform::DBusDisconnectWatch>())
    , m_timeZone(std::make_unique<platform::LocalTimeZoneWatcher>())
    , m_appearance(std::make_unique<platform::PortalSystemAppearance>())
    , m_appearanceChanges(std::make_unique<platform::PortalAppearanceWatcher>())
    , m_frontWindows(std::make_unique<platform::X11FrontWindowSource>())
    , m_accessibility(std::make_unique<platform::AtspiAccessibilityHost>(*m_frontWindows))
    , m_trust(std::make_unique<fennimar::AccessibilityProbe>(
          *m_accessibility, *m_workspace, platform::UserDefaults::standard(),
          qint32(QCoreApplication::applicationPid())))
    , m_reader(std::make_unique<AXURLReader>(*m_accessibility, *m_trust, *m_workspace))
    , m_keystrokes(std::make_unique<platform::X11KeystrokeSender>(
          [trust = m_trust.get()] { return trust->isTrusted(); }, *m_connection))
    , m_automationChecking(std::make_unique<platform::UnavailableAutomationChecking>())
    , m_automation(std::make_unique<fennimar::AutomationProbe>(*m_workspace, *m_automationChecking))
    , m_grants(std::make_unique<fennimar::UserDefaultsAutomationGrantMemory>(
          platform::UserDefaults::standard(),
          fennimar::UserDefaultsAutomationGrantMemory::standardKey))
    , m_keychain(std::make_unique<platform::SecretServiceKeychain>())
    , m_clock(clock ? clock : DayClock::systemClock())
{
    // Only a supplied clock, such as a test run's moved clock, gets a notification center of our
    // own built on that clock. Otherwise notificationCenter() returns the shared current center.
    if (clock)
        m_notificationCenter = std::make_unique<platform::DBusUserNotificationCenter>(
            platform::DBusUserNotificationCenter::Options{.clock = m_clock});
    // Our windows as the workspace names them: by the desktop file that
    // matches their class, else the class itself.
    platform::WindowIdentityHints hints;
    // For example, run as /usr/bin/halvex, the class instance is halvex, and the class name is the
    // application name.
    hints.wmClassInstance = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    hints.wmClassName = QCoreApplication::applicationName();
    hints.executable = QCoreApplication::applicationFilePath();
    const QString own = platform::ApplicationIdentity::presented(m_identity->resolve(hints));
    // An empty resolution leaves m_ownBundleIdentifier empty, and the platform passes it on that
    // way.
    if (!own.isEmpty())
        m_ownBundleIdentifier = own;
}

LiveAppPlatform::~LiveAppPlatform() = default;

platform::Keychain &LiveAppPlatform::keychain() const
{
    // The keychain is built in the constructor, so this reference is valid for as long as the
    // object lives.
    return *m_keychain;
}

platform::UserNotificationCenter &LiveAppPlatform::notificationCenter() const
{
    // The same center goes into platform() and to any caller of this method, so due requests
    // delivered through it are the ones the application scheduled.
    if (m_notificationCenter)
        return *m_notificationCenter;
    return platform::UserNotificationCenter::current();
}

AppPlatform LiveAppPlatform::platform() const
{
    // The bridges hold raw pointers into this object, and the probe-table factory copies them, so
    // any table it builds must not outlive this object.
    AccessibilityBridgeServices bridges;
    bridges.workspace = m_workspace.get();
    bridges.keystrokes = m_keystrokes.get();
    bridges.accessibility = m_accessibility.get();
    bridges.trust = m_trust.get();
    bridges.reader = m_reader.get();
    bridges.scheduler = &platform::TimerScheduler::live();

    return AppPlatform{
        .arguments = QCoreApplication::arguments(),
        .environment = QProcessEnvironment::systemEnvironment(),
        .installTerminationHandler =
            [busGone = m_busGone.get()](std::function<void()> handler) {
                // Each call installs the handler for termination signals and also connects it to
                // the bus-disconnect watch. The connection's context is the watch, so it lasts as
                // long as the watch does.
                fennimar::TerminationSignal::install(handler);
                QObject::connect(busGone, &platform::DBusDisconnectWatch::disconnected, busGone,
                                 [handler] { handler(); });
            },
        .exit = [](int status) { QCoreApplication::exit(status); },
        .installExitHandler =
            [](std::function<bool()> handler) {
                platform::ProcessExit::setHandler(std::move(handler));
            },
        .captureLaunchOrigin = [] { fennimar::LaunchOrigin::capture(); },
        .isLoginLaunch = [] { return fennimar::LaunchOrigin::isLoginLaunch(); },
        .persistence = []() -> PersistenceController & { return PersistenceController::shared(); },
        .storeEnvironment = StoreEnvironment::system(),
        .clock = m_clock,
        .timeZone = *m_timeZone,
        .scheduler = platform::TimerScheduler::live(),
        .workspace = *m_workspace,
        .systemSleep = *m_sleep,
        .notificationCenter = notificationCenter(),
        .notificationServer = *m_notificationServer,
        .loginItem = fennimar::LaunchAtLogin::backend(),
        .activationPolicy = fennimar::ActivationPolicyCoordinator::shared(),
        .appearance = *m_appearance,
        .defaults = platform::UserDefaults::standard(),
        .makeBrowserProbes =
            [bridges, installed = m_entries.get()] {
                // The table is built anew on each call of the factory, over the bridges and the
                // installed-application index as they are at that moment.
                return makeLinuxProbeTable(bridges, *installed);
            },
        .automationStatus = TriggerWatcher::liveAutomationStatus(*m_automation, *m_grants),
        .accessibilityTrust = PermissionManager::AccessibilityTrust::of(*m_trust),
        .automationProbe = *m_automation,
        .frontmostWindowFrames = FrictionPanelController::liveFrontmostWindowFrames(*m_workspace),
        .ownBundleIdentifier = m_ownBundleIdentifier,
        .installedApplications = m_entries.get(),
        .appearanceChanges = m_appearanceChanges.get(),
    };
}

} // namespace halvex
