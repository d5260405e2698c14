#include "app/HalvexApp.h"

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

#include "app/AppDelegate.h"
#include "app/DisplaySession.h"
#include "app/LiveAppPlatform.h"
#include "app/LiveSurfaces.h"
#include "app/SingleInstance.h"
#include "kit/AppConfig.h"
#include "kit/CrashUploader.h"
#include "kit/Fennimar.h"
#include "kit/LegalLinks.h"
#include "platform/Log.h"
#include "platform/PrivateFiles.h"
#include "platform/UserDefaults.h"
#include "platform/UserNotificationCenter.h"
#include "platform/XdgAutostartEntry.h"

namespace halvex {

namespace {

// What earlier runs left under the home readable by others becomes the
// user's own; what this run creates is so from the start. The store's
// folder and the backups narrow themselves when they open.
void narrowEarlierFiles(const QString &bundleId, const QString &autostartEntry)
{
    const platform::Logger &log = platform::log::app();
    // The settings file and the maker's folder it is in (but not what else
    // that folder may hold).
    const QString settings = platform::UserDefaults::standard().fileName();
    platform::makePrivateFolder(QFileInfo(settings).absolutePath(), log);
    platform::makeTreePrivate(settings, log);
    // The library's folder: crash reports, the remote configuration.
    platform::makeTreePrivate(
        QDir::cleanPath(fennimar::CrashUploader::pendingFolder(bundleId) + u"/../.."), log);
    platform::makeTreePrivate(autostartEntry, log);
}

// The seconds a test run's clock starts ahead ("--ui-test-clock=<seconds>").
qint64 uiTestClockOffsetMs()
{
    const QString prefix = QStringLiteral("--ui-test-clock=");
    for (const QString &argument : QCoreApplication::arguments()) {
        if (argument.startsWith(prefix))
            return qint64(argument.mid(prefix.size()).toDouble() * 1000.0);
    }
    return 0;
}

} // namespace

int HalvexApp::main(int argc, char **argv)
{
    // Before Qt or anything else of ours writes a file.
    platform::keepNewFilesPrivate();
    const DisplaySession session =
        DisplaySession::inspect(QProcessEnvironment::systemEnvironment());
    if (session.problem) {
        std::fprintf(stderr, "halvex: %s\n", qPrintable(*session.problem));
        return 1;
    }
    if (session.platformPlugin)
        qputenv("QT_QPA_PLATFORM", *session.platformPlugin);

    QApplication::setApplicationName(QString::fromLatin1(applicationName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopFileName));
    QApplication application(argc, argv);
    // A status-item application lives on with no window open.
    application.setQuitOnLastWindowClosed(false);
    if (session.warning) {
        std::fprintf(stderr, "halvex: %s\n", qPrintable(*session.warning));
        platform::log::app().notice("%s", {*session.warning});
    }

    // Before the library starts: a second process neither sends crash
    // reports nor a launch event.
    SingleInstance instance(SingleInstance::runtimeFolder(),
                            QString::fromLatin1(platform::log::appSubsystem));
    if (instance.claim() == SingleInstance::Role::second)
        return 0;

    const fennimar::AppConfig config = fennimar::AppConfig::fromMainBundle(
        QString::fromLatin1(slug), fennimar::LegalLinks::supportAddress());
    platform::XdgAutostartEntry autostart = platform::XdgAutostartEntry::forThisApplication();
    narrowEarlierFiles(config.bundleId, autostart.path());
    // Run from another place than the build that wrote it, the entry would
    // start that build at login.
    if (const auto followed = autostart.followThisExecutable(); !followed)
        platform::log::app().error("autostart entry not moved to this executable: %s",
                                   {followed.error().description});

    // The in-app language choice alone decides.
    platform::UserDefaults::standard().remove(QStringLiteral("AppleLanguages"));
    const bool uiTest =
        QCoreApplication::arguments().contains(QString::fromLatin1(AppDelegate::uiTestArgument));
    // A run started for tests keeps the time its driver gives and moves on,
    // so that a test about minutes or days need not wait for them.
    auto offsetMs = std::make_shared<qint64>(uiTest ? uiTestClockOffsetMs() : 0);
    DayClock::Clock clock;
    if (uiTest)
        clock = [offsetMs] { return QDateTime::currentDateTimeUtc().addMSecs(*offsetMs); };
    LiveAppPlatform live(clock);
    fennimar::Fennimar::Services services = fennimar::Fennimar::Services::live();
    services.keychain = &live.keychain();
    fennimar::Fennimar::bootstrap(config, fennimar::Fennimar::BootstrapOptions::standard(),
                                  services);

    AppPlatform platform = live.platform();
    if (uiTest) {
        // As after a wake: what fell due by the time moved to goes out.
        QObject::connect(&instance, &SingleInstance::clockMoveRequested, &instance,
                         [offsetMs, &live](double seconds) {
                             *offsetMs += qint64(seconds * 1000.0);
                             live.notificationCenter().deliverDueRequests();
                         });
    }
    AppDelegate delegate(platform, AppSurfaces{});
    LiveSurfaces surfaces(delegate);
    delegate.setSurfaces(surfaces.surfaces());
    delegate.interceptApplicationQuit();
    QObject::connect(&instance, &SingleInstance::revealRequested, &delegate,
                     &AppDelegate::revealOnRequest);
    // A run started for tests opens and closes its windows on request, so
    // that a driver outside can cycle them without knowing where to click.
    if (uiTest) {
        QObject::connect(&instance, &SingleInstance::windowRequested, &delegate,
                         [&delegate, hooks = surfaces.surfaces()](const QString &name) {
                             if (name == u"stats")
                                 delegate.openStats();
                             else if (name == u"settings")
                                 delegate.openSettings();
                             else if (name == u"about")
                                 delegate.showAbout();
                             else if (name == u"popover")
                                 delegate.revealOnRequest();
                             else if (name == u"close" && hooks.closeWindows)
                                 hooks.closeWindows();
                         });
    }
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    return application.exec();
}

} // namespace halvex
