/*
 * Runs an end-to-end test inside a desktop of its own and lets the test drive it. runMain wraps
 * the whole test. It reuses the caller's display or starts Xvfb, or starts Xorg with the dummy
 * driver when a resizable display is asked for. It then starts a private session bus and points
 * this process at both before the QApplication exists. A DesktopHarness object gives each test a
 * short temporary home and an environment built on it, and it starts desktop services and programs
 * as child processes. Every process it starts is owned in m_processes and stopped newest first at
 * destruction; the slot pointers for the tray host, notification server, keyring and accessibility
 * launcher point into that list. Windows are found by walking the X tree, monitors are laid out
 * and read back through xrandr, and clicks go through XTest. displayIsResizable is set when
 * runMain starts Xorg and is what later allows setMonitors.
 */
#include "DesktopHarness.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include "DesktopFiles.h"
#include "OwnNamespaces.h"
#include "OwnTemporaryFolder.h"
#include "Screenshots.h"
#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

namespace testing {

namespace {

// When the first argument is this, runMain shows a helper window instead of running the test;
// startHelperWindow relaunches this same executable with it.
const char *helperArgument = "--desktop-harness-helper-window";
// The bound, 15 seconds, on every start, wait, tool run and readiness check in this file.
constexpr int startTimeoutMs = 15000;
// The desktop programs started here believe they run on; keychain clients
// choose their backend by it.
const char *pinnedDesktop = "GNOME";

// Asks the process to end (SIGTERM), gives it 5 s, then kills it and waits another 5 s. A process
// that is not running is left alone, so calling this twice is harmless.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// The window a helper process shows: coloured, with a large text in the middle.
int runHelperWindow(int argc, char **argv)
{
    // argv[1] is helperArgument, so the list starts at argv[2]: class, title, width, height,
    // colour and text, in the order startHelperWindow passes them.
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 2; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    // All six must be present, but the text may be an empty string.
    if (arguments.size() < 6)
        qFatal("helper window: class, title, width, height, colour and text expected");
    // The class argument becomes the application name. It is set before QApplication is
    // constructed, as runMain does for options.applicationName.
    QCoreApplication::setApplicationName(arguments[0]);
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(arguments[1]);
    // Without auto-fill, the palette's Window colour set below would not paint the background.
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(arguments[4]));
    window.setPalette(palette);
    // With an empty text there is no layout or label: just a plain coloured window.
    if (!arguments[5].isEmpty()) {
        auto *layout = new QVBoxLayout(&window);
        auto *label = new QLabel(arguments[5], &window);
        QPalette text = label->palette();
        // The text contrasts with the background: a lightness below 128 gives white. Navy
        // (#000080) has lightness 64, so its text is white; a light grey gets black.
        text.setColor(QPalette::WindowText,
                      QColor(arguments[4]).lightness() < 128 ? Qt::white : Qt::black);
        label->setPalette(text);
        QFont font = label->font();
        // 48-pixel text, large enough to read in a screenshot or to find by its extents.
        font.setPixelSize(48);
        label->setFont(font);
        layout->addWidget(label, 0, Qt::AlignCenter);
    }
    // A width or height that is not a number reads as 0 through toInt.
    window.resize(arguments[2].toInt(), arguments[3].toInt());
    // A new window gets the focus; asking for it as well could take it back
    // later from whatever the test brought to the front meanwhile.
    window.show();
    // The helper runs until the harness stops it; it never exits on its own.
    return app.exec();
}

// The dummy driver's X server: RandR outputs of whatever modes a test asks
// for, where Xvfb keeps the one screen it was started with. No input devices
// of its own: the tests' pointer and keys go through XTest.
const char *resizableServerConfiguration = R"(Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "DontVTSwitch" "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0-1000.0
    VertRefresh 5.0-200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Virtual 3840 2160
    EndSubSection
EndSection
)";
// layOutMonitors addresses outputs DUMMY0 to DUMMY15 by name and allows at most this many
// monitors.
constexpr int dummyOutputs = 16;
// The same 1280x800 that Xvfb's screen is started with, so both kinds of display begin alike.
const QSize defaultMonitor(1280, 800);
// Whether this process's display is the dummy driver's.
bool displayIsResizable = false;

// The display number a server started with -displayfd 1 writes on its
// first line, as the DISPLAY of this process or, given `display`, there.
QString readDisplayNumber(QProcess &server, const QString &name, QString *named = nullptr)
{
    // The line builds up over several reads until it ends in a newline, the deadline passes, or
    // the server exits.
    QByteArray line;
    const QDeadlineTimer deadline(startTimeoutMs);
    while (!line.endsWith('\n') && !deadline.hasExpired() && server.state() == QProcess::Running) {
        // The remaining time shrinks with each pass, so the whole read never takes longer than
        // startTimeoutMs.
        if (server.waitForReadyRead(int(deadline.remainingTime())))
            line += server.readLine();
    }
    bool ok = false;
    // A server that wrote "7\n" gives display ":7". Like every helper here, this returns an empty
    // string on success and the reason on failure.
    const int display = line.trimmed().toInt(&ok);
    if (!ok)
        return name + QStringLiteral(" named no display");
    // With a destination given, this process's own DISPLAY stays as it was; startSecondDisplay
    // relies on that.
    if (named)
        *named = u':' + QString::number(display);
    else
        qputenv("DISPLAY", ":" + QByteArray::number(display));
    return {};
}

// Xvfb on a display number it picks itself, as the DISPLAY of this process
// or, given `display`, there.
QString startDisplay(QProcess &server, QString *display = nullptr)
{
    // Channels stay separate because -displayfd 1 writes the display number on standard output;
    // the server's chatter on standard error is discarded.
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.setStandardErrorFile(QProcess::nullDevice());
    // -displayfd makes Xvfb pick a free display number itself, so parallel tests do not collide.
    // -nolisten tcp keeps it to local sockets.
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    if (!server.waitForStarted(startTimeoutMs))
        return QStringLiteral("Xvfb could not be started: install xvfb");
    return readDisplayNumber(server, QStringLiteral("Xvfb"), display);
}

// Runs xrandr on $DISPLAY: empty when it succeeded, else what it said.
QString xrandr(const QStringList &arguments)
{
    // Channels are merged so that an error message and the normal output are read together.
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("xrandr"), arguments);
    if (!process.waitForStarted(startTimeoutMs))
        return QStringLiteral("xrandr could not be started: install x11-xserver-utils");
    if (!process.waitForFinished(startTimeoutMs))
        return QStringLiteral("xrandr did not finish");
    // Only a normal exit with code 0 counts as success; anything else returns the command and what
    // it printed.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    return QStringLiteral("xrandr ") + arguments.join(u' ') + QStringLiteral(": ") +
           QString::fromLocal8Bit(process.readAll()).trimmed();
}

// Lays the dummy driver's outputs out as monitors side by side; the server
// takes the layout at once, the window manager a moment later.
QString layOutMonitors(const QList<QSize> &sizes)
{
    // Asking for no monitors, or for more than there are outputs, is refused before xrandr runs.
    if (sizes.isEmpty() || sizes.size() > dummyOutputs)
        return QStringLiteral("between 1 and %1 monitors").arg(dummyOutputs);
    // The framebuffer is the widths added up and the tallest height: 1280x800 and 1920x1080 give
    // --fb 3200x1080.
    int width = 0;
    int height = 0;
    for (const QSize &size : sizes) {
        width += size.width();
        height = std::max(height, size.height());
    }
    QStringList layout{QStringLiteral("--fb"), QStringLiteral("%1x%2").arg(width).arg(height)};
    int x = 0;
    // Every output is named in the one command, either placed or turned off. Outputs used by an
    // earlier, larger layout therefore go dark.
    for (int i = 0; i < dummyOutputs; ++i) {
        const QString output = QStringLiteral("DUMMY%1").arg(i);
        layout << QStringLiteral("--output") << output;
        if (i >= sizes.size()) {
            layout << QStringLiteral("--off");
            continue;
        }
        const QSize size = sizes.at(i);
        // The mode's name depends only on its size, so asking for the same size again reuses the
        // mode made before.
        const QString mode = QStringLiteral("halvex-%1x%2").arg(size.width()).arg(size.height());
        // 60 Hz; the driver takes any timing inside its monitor's ranges. A
        // mode made or added before makes these fail, which is fine.
        const int horizontal = size.width() + 160;
        // For 1280x800 the totals are 1440 by 830, so the clock is 60·1440·830/1e6 = 71.71 MHz.
        // Sync runs from width+48 to width+80 and from height+3 to height+8.
        const int vertical = size.height() + 30;
        const auto n = [](int value) { return QString::number(value); };
        // Results are ignored: an existing mode makes --newmode and --addmode fail without harm.
        xrandr({QStringLiteral("--newmode"), mode,
                QString::number(60.0 * horizontal * vertical / 1e6, 'f', 2), n(size.width()),
                n(size.width() + 48), n(size.width() + 80), n(horizontal), n(size.height()),
                n(size.height() + 3), n(size.height() + 8), n(vertical)});
        xrandr({QStringLiteral("--addmode"), output, mode});
        // Monitors sit side by side along the top edge at x offsets 0, first width, and so on; the
        // first one is primary.
        layout << QStringLiteral("--mode") << mode << QStringLiteral("--pos")
               << QStringLiteral("%1x0").arg(x);
        if (i == 0)
            layout << QStringLiteral("--primary");
        x += size.width();
    }
    // A single xrandr call sets the framebuffer and all the outputs, and its result is the
    // layout's result.
    return xrandr(layout);
}

// Xorg with the dummy driver on a display number it picks itself, as one
// monitor of the size Xvfb is given.
QString startResizableDisplay(QProcess &server, const QString &folder)
{
    // The configuration goes into the caller's folder, which runMain removes after the server has
    // stopped.
    const QString configuration = folder + QStringLiteral("/xorg.conf");
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) || file.write(resizableServerConfiguration) < 0)
        return QStringLiteral("cannot write ") + configuration;
    file.close();
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.setStandardErrorFile(QProcess::nullDevice());
    // -noreset keeps the server's state when its last client leaves; -novtswitch and -sharevts
    // keep it off the virtual terminals; the log goes into the same folder.
    server.start(QStringLiteral("Xorg"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-config"),
                  configuration, QStringLiteral("-logfile"), folder + QStringLiteral("/Xorg.log"),
                  QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                  QStringLiteral("-novtswitch"), QStringLiteral("-sharevts")});
    if (!server.waitForStarted(startTimeoutMs))
        return QStringLiteral(
            "Xorg could not be started: install xserver-xorg-core and xserver-xorg-video-dummy");
    // Xorg's own log is named, since it usually says why no display came up.
    if (const QString why = readDisplayNumber(server, QStringLiteral("Xorg")); !why.isEmpty())
        return why + QStringLiteral(" (its log: ") + folder + QStringLiteral("/Xorg.log)");
    // This is set only once the display number is known and DISPLAY points at Xorg. layOutMonitors
    // needs that order, because xrandr runs on this process's DISPLAY.
    displayIsResizable = true;
    return layOutMonitors({defaultMonitor});
}

} // namespace

// Prepares the environment, display and bus, runs the test under a QApplication, and then tears
// everything down in reverse order. It returns 1 when setup fails, otherwise the test's code.
int DesktopHarness::runMain(int argc, char **argv, const RunOptions &options,
                            const std::function<int()> &runTest)
{
    // Checked first, so a helper window makes no display, bus or folder of its own; it inherits
    // DISPLAY and the bus from launch.
    if (argc > 1 && qstrcmp(argv[1], helperArgument) == 0)
        return runHelperWindow(argc, argv);
    // The temporary home, the bus's folder and the display's files go with
    // the test, also when it is killed. A test in namespaces of its own got
    // its folder as it entered them.
    if (!inOwnNamespaces())
        useOwnTemporaryFolder(TemporaryFolderHolders::thisProcess);

    // The accessibility bus launcher mirrors its switch into the desktop
    // settings: keep them in memory. Clients find that bus through ours.
    qputenv("GSETTINGS_BACKEND", "memory");
    // Cleared so that this process, too, finds the accessibility bus through the session bus.
    qunsetenv("AT_SPI_BUS_ADDRESS");
    // These tests are about X11, whatever the caller's platform is.
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The server and its file folder outlive the test. Both are declared here so that they end
    // when runMain returns.
    QProcess server;
    QTemporaryDir serverFiles;
    // An existing DISPLAY is reused unless a resizable display is asked for, which always starts
    // Xorg.
    if (options.resizableDisplay || qEnvironmentVariableIsEmpty("DISPLAY")) {
        const QString why = options.resizableDisplay
                                ? startResizableDisplay(server, serverFiles.path())
                                : startDisplay(server);
        if (!why.isEmpty()) {
            qCritical("%s", qPrintable(why));
            stop(server);
            return 1;
        }
    }
    // If the bus fails to start, the server that was just started is stopped before returning.
    SessionBus bus;
    if (const QString why = bus.start(options.activation); !why.isEmpty()) {
        qCritical("%s", qPrintable(why));
        stop(server);
        return 1;
    }
    // Exported before the QApplication exists, so this process's QDBusConnection::sessionBus() is
    // the private bus; startAccessibilityBus checks that.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
    // Registers the bus for the whole process before any test code runs.
    SessionBus::setOfProcess(&bus);

    int code = 0;
    {
        // Set before QApplication is constructed, like the helper window's class.
        if (!options.applicationName.isEmpty())
            QCoreApplication::setApplicationName(options.applicationName);
        // Scoped so the QApplication is gone before the bus and the display it talks to are
        // stopped.
        QApplication app(argc, argv);
        code = runTest();
    }
    // Torn down in reverse order of starting: the bus, then the X server.
    bus.stop();
    stop(server);
    return code;
}

// A short name: the sockets programs make under this home (Chromium's
// singleton in its TMPDIR, the buses in its runtime folder) must fit in the
// 107 bytes of a socket's path even when the caller's TMPDIR is long.
DesktopHarness::DesktopHarness()
    : m_home(QDir::tempPath() + QStringLiteral("/hx-XXXXXX"))
{
    // An XDG runtime folder must be the owner's alone, hence mode 0700.
    const QString runtime = m_home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Made up front: the folder writeDesktopFile writes into, and the tmp folder that
    // environment() hands out as TMPDIR.
    QDir().mkpath(applicationsPath());
    QDir().mkpath(m_home.filePath(QStringLiteral("tmp")));
}

DesktopHarness::~DesktopHarness()
{
    // Stopped newest first, so programs end before the services they were started against.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it)
        stop(**it);
    m_processes.clear();
    (void)endSecondDisplay();
}

platform::X11Connection &DesktopHarness::x11() const
{
    // Opened lazily on first use and then kept, also from const methods.
    if (!m_x11)
        m_x11 = std::make_unique<platform::X11Connection>();
    return *m_x11;
}

QString DesktopHarness::startWindowManager()
{
    // Both this and waitForWindowManager hand the work to the same ensureRunning call.
    return m_windowManager.ensureRunning();
}

// Starts an Xvfb of its own with openbox on it, without touching this process's DISPLAY. Any
// earlier second display is ended first.
QString DesktopHarness::startSecondDisplay()
{
    (void)endSecondDisplay();
    m_secondServer = std::make_unique<QProcess>();
    QString display;
    if (const QString why = startDisplay(*m_secondServer, &display); !why.isEmpty())
        return why;
    QProcessEnvironment on;
    on.insert(QStringLiteral("DISPLAY"), display);
    // Launched like any other program, so its log is kept and it is stopped with the rest; only
    // its DISPLAY differs.
    if (!launch(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, on))
        return QStringLiteral("openbox could not be started");
    // A separate connection, used only to check the window manager on the second display.
    const platform::X11Connection connection(display.toUtf8());
    if (!QTest::qWaitFor([&] { return connection.hasWindowManager(); }, startTimeoutMs))
        return QStringLiteral("openbox did not take the second display");
    if (const QString why = WindowManagerSession::waitUntilManaging(connection); !why.isEmpty())
        return why + QStringLiteral(" on the second display");
    // The display is recorded only once everything has succeeded. After a failure it stays empty,
    // while the server runs until the next start or end.
    m_secondDisplay = display;
    return {};
}

QString DesktopHarness::endSecondDisplay()
{
    // Cleared first, so the display reads as gone even when the server is slow to end.
    m_secondDisplay.clear();
    if (!m_secondServer)
        return {};
    // Returns an error when SIGTERM alone did not end the server, although stop still kills it so
    // nothing is left running.
    m_secondServer->terminate();
    const bool ended = m_secondServer->waitForFinished(startTimeoutMs);
    if (!ended)
        stop(*m_secondServer);
    m_secondServer.reset();
    return ended ? QString() : QStringLiteral("the second X server did not end at SIGTERM");
}

// Starts a program with the harness environment, forwards its standard error and discards its
// output. It is put in m_processes before the wait, so the destructor stops it even if it never
// becomes ready.
QString DesktopHarness::startService(const QString &what, const QString &program,
                                     const QStringList &arguments, const QByteArray &input,
                                     const std::function<bool()> &ready)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program, arguments);
    if (!process->waitForStarted(startTimeoutMs))
        return what + QStringLiteral(" could not be started: is ") + program + " installed?";
    // A null input leaves standard input open; a non-null one, even "\n", is written and then the
    // channel is closed.
    if (!input.isNull()) {
        process->write(input);
        process->closeWriteChannel();
    }
    QProcess *started = process.get();
    m_processes.push_back(std::move(process));
    // Exiting ends the wait early, and it counts as failure just like a timeout.
    if (!QTest::qWaitFor([&] { return started->state() != QProcess::Running || ready(); },
                         startTimeoutMs) ||
        started->state() != QProcess::Running)
        return what + QStringLiteral(" did not come up");
    return {};
}

// Starts the program that is to own a bus name. If the slot is already set, the service counts as
// running and nothing is done.
QString DesktopHarness::startBusService(QProcess *&slot, const QString &name,
                                        const QString &program, const QStringList &arguments,
                                        const QByteArray &input)
{
    if (slot)
        return {};
    if (!bus())
        return QStringLiteral("no private session bus: run the test with DesktopHarness::run");
    // A name someone else owns is refused, because that owner would satisfy the readiness check
    // for the wrong process.
    if (bus()->hasOwner(name))
        return name + QStringLiteral(" is already taken");
    if (const QString why =
            startService(program, program, arguments, input, [&] { return bus()->hasOwner(name); });
        !why.isEmpty())
        return why;
    // m_processes.back() is the process startService has just added.
    slot = m_processes.back().get();
    // Compares process identifiers to confirm that the name went to the process started here.
    if (bus()->ownerProcessIdentifier(name) != slot->processId())
        return QStringLiteral("another process took ") + name;
    return {};
}

QString DesktopHarness::startAccessibilityBus()
{
    if (m_accessibilityLauncher)
        return {};
    // In-process clients (Qt's own bridge among them) reach the accessibility
    // bus through this process's session connection: it must be ours.
    if (bus() && bus()->id(QDBusConnection::sessionBus()) != bus()->id(bus()->connection()))
        return QStringLiteral("this process's session bus is not the private one");
    const QString name = QStringLiteral("org.a11y.Bus");
    // --launch-immediately makes the launcher start the accessibility bus now rather than on first
    // request.
    if (const QString why = startBusService(m_accessibilityLauncher, name,
                                            QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                                            {QStringLiteral("--launch-immediately")});
        !why.isEmpty())
        return why;
    // A blocking call, bounded by startTimeoutMs, asking the launcher where the bus is. The
    // address is kept for AccessibleUi.
    const QDBusMessage reply = bus()->connection().call(
        QDBusMessage::createMethodCall(name, QStringLiteral("/org/a11y/bus"), name,
                                       QStringLiteral("GetAddress")),
        QDBus::Block, startTimeoutMs);
    // An empty address means the call failed, and its error message is passed on.
    m_accessibilityAddress = reply.arguments().value(0).toString();
    if (m_accessibilityAddress.isEmpty())
        return QStringLiteral("no accessibility bus address: ") + reply.errorMessage();
    return {};
}

qint64 DesktopHarness::accessibilityLauncherProcessIdentifier() const
{
    // 0 when no launcher has been started.
    return m_accessibilityLauncher ? m_accessibilityLauncher->processId() : 0;
}

// Whoever holds the _NET_SYSTEM_TRAY_S0 selection, the system tray of screen 0. Empty without an X
// connection or without an owner.
std::optional<DesktopHarness::Window> DesktopHarness::trayOwner() const
{
    if (!x11().isValid())
        return std::nullopt;
    xcb_connection_t *c = x11().connection();
    const auto owner = platform::xcbReply(xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, x11().atom("_NET_SYSTEM_TRAY_S0")), nullptr));
    if (!owner || owner->owner == XCB_NONE)
        return std::nullopt;
    return owner->owner;
}

QString DesktopHarness::startTrayHost()
{
    if (m_trayHost)
        return {};
    // Refused while another host holds the tray, since trayer could not take the selection.
    if (trayOwner())
        return QStringLiteral("another tray host owns the tray");
    // A 32-pixel opaque panel at the top right, as wide as its icons ask for, marked as a dock.
    const QString why = startService(
        QStringLiteral("trayer"), QStringLiteral("trayer"),
        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
         QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
         QStringLiteral("--height"), QStringLiteral("32"), QStringLiteral("--transparent"),
         QStringLiteral("false"), QStringLiteral("--SetDockType"), QStringLiteral("true")},
        {}, [this] {
            // Its panel settled too: icons embedded while the window manager
            // still frames it may miss a click.
            const auto panel = findWindow({.windowClass = QStringLiteral("trayer"),
                                           .processIdentifier = m_processes.back()->processId()});
            // m_processes.back() is trayer, because startService adds it before waiting. When a
            // window manager runs, the panel must also appear among its client windows, which
            // means it has been managed.
            return trayOwner() && panel &&
                   (!x11().hasWindowManager() || x11().clientWindows().contains(*panel));
        });
    // The slot is filled only on success, so a failed start can be retried.
    if (why.isEmpty())
        m_trayHost = m_processes.back().get();
    return why;
}

QString DesktopHarness::stopTrayHost()
{
    // The slot is cleared first while the process stays in m_processes. The wait also succeeds at
    // once when the tray was never owned.
    if (QProcess *host = std::exchange(m_trayHost, nullptr))
        stop(*host);
    if (!QTest::qWaitFor([this] { return !trayOwner(); }, startTimeoutMs))
        return QStringLiteral("the tray is still owned");
    return {};
}

QString DesktopHarness::startNotificationServer()
{
    // Notifications stay until closed, so a test reads them when it likes;
    // one sent twice shows twice, as it does on most desktops.
    const QString config = m_home.filePath(QStringLiteral("dunstrc"));
    // All three urgencies get timeout 0, so notifications never expire. stack_duplicates off shows
    // a repeated one twice, and follow none with monitor 0 keeps them on the first monitor.
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("[global]\n    monitor = 0\n    follow = none\n    stack_duplicates = false\n"
                   "[urgency_low]\n    timeout = 0\n"
                   "[urgency_normal]\n    timeout = 0\n"
                   "[urgency_critical]\n    timeout = 0\n") < 0)
        return QStringLiteral("cannot write the notification server's configuration");
    file.close();
    return startBusService(m_notificationServer, QStringLiteral("org.freedesktop.Notifications"),
                           QStringLiteral("dunst"), {QStringLiteral("-config"), config});
}

// Removes the process from m_processes so the destructor does not stop it again, stops it, and
// waits until its bus name is free.
QString DesktopHarness::stopNotificationServer()
{
    if (!m_notificationServer)
        return {};
    const auto started = std::find_if(m_processes.begin(), m_processes.end(), [&](const auto &p) {
        return p.get() == m_notificationServer;
    });
    // The owning pointer is moved out here and the process is destroyed when this method returns.
    const std::unique_ptr<QProcess> server = std::move(*started);
    m_processes.erase(started);
    m_notificationServer = nullptr;
    stop(*server);
    const QString name = QStringLiteral("org.freedesktop.Notifications");
    if (!QTest::qWaitFor([&] { return !bus()->hasOwner(name); }, startTimeoutMs))
        return name + QStringLiteral(" is still taken");
    return {};
}

// close-all moves whatever is on screen into dunst's history, so history then holds every
// notification so far; they also leave the screen.
QList<DesktopHarness::Notification> DesktopHarness::notificationsShown() const
{
    (void)runTool(QStringLiteral("dunstctl"), {QStringLiteral("close-all")});
    const QByteArray json =
        runTool(QStringLiteral("dunstctl"), {QStringLiteral("history")}).value_or(QByteArray());
    // Each field as {"type": ..., "data": ...}.
    QList<Notification> shown;
    // The reply has the shape {"data": [[entry, ...]]}, and each entry field is itself an object
    // whose "data" holds the value.
    const QJsonArray groups = QJsonDocument::fromJson(json).object().value(u"data").toArray();
    for (const auto &group : groups) {
        for (const auto &entry : group.toArray()) {
            const QJsonObject o = entry.toObject();
            // A missing field reads as an empty string.
            const auto field = [&](const char *name) {
                return o.value(QLatin1String(name)).toObject().value(u"data").toString();
            };
            shown.append({field("appname"), field("summary"), field("body")});
        }
    }
    return shown;
}

// The variable is set in this process as well as in the children's environment, so in-process
// keychain clients choose the same backend.
QString DesktopHarness::startSecretService()
{
    // Keychain clients in this process pick their backend by the desktop.
    qputenv("XDG_CURRENT_DESKTOP", pinnedDesktop);
    // The login keyring is created, or unlocked, with the empty password read
    // from stdin: one empty line (nothing at all would leave it locked).
    return startBusService(m_secretService, QStringLiteral("org.freedesktop.secrets"),
                           QStringLiteral("gnome-keyring-daemon"),
                           {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                            QStringLiteral("--components=secrets")},
                           QByteArray("\n"));
}

// Returns logs/<program's file name>.log, or the first free -2, -3, … variant: a second openbox
// gives openbox-2.log. It only checks the name; QProcess creates the file.
QString DesktopHarness::newLogPath(const QString &program) const
{
    const QString folder = m_home.filePath(QStringLiteral("logs"));
    QDir().mkpath(folder);
    const QString base = folder + u'/' + QFileInfo(program).fileName();
    QString path = base + QStringLiteral(".log");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + u'-' + QString::number(n) + QStringLiteral(".log");
    return path;
}

QString DesktopHarness::applicationsPath() const
{
    return m_home.filePath(QStringLiteral(".local/share/applications"));
}

// Starts from this process's environment and points every XDG folder, HOME and TMPDIR into the
// temporary home, so nothing a program writes reaches the caller's real ones.
QProcessEnvironment DesktopHarness::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = m_home.path();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    // What a browser leaves there when it is stopped goes with the home.
    environment.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QString::fromLatin1(pinnedDesktop));
    // The session is the harness's X server, whatever desktop the test runs from.
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    // Removed so toolkits that prefer Wayland stay on the harness's X server.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Programs find the accessibility bus through the session bus, as on a
    // desktop; an address given outright makes some toolkits skip
    // registering with the registry.
    environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    // Added only when there is a private bus; otherwise the inherited address stands.
    if (bus())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus()->address());
    return environment;
}

// Writes <id>.desktop under applicationsPath. StartupWMClass ties windows of that class to the
// entry.
bool DesktopHarness::writeDesktopFile(const QString &id, const QString &name,
                                      const QString &windowClass, const QString &exec)
{
    return ::writeDesktopFile(applicationsPath(), id + QStringLiteral(".desktop"),
                              "Type=Application\nName=" + name.toUtf8() +
                                  "\nExec=" + exec.toUtf8() +
                                  "\nStartupWMClass=" + windowClass.toUtf8() + '\n');
}

// The harness environment plus extra, with extra's values winning. Output and errors go to a fresh
// log. Returns null when the program cannot start; the returned process is owned by the harness.
QProcess *DesktopHarness::launch(const QString &program, const QStringList &arguments,
                                 const QProcessEnvironment &extra)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = this->environment();
    environment.insert(extra);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    const QString log = newLogPath(program);
    process->setStandardOutputFile(log);
    process->start(program, arguments);
    if (!process->waitForStarted(startTimeoutMs))
        return nullptr;
    // The log is keyed by the process pointer for logOf and logEndOf.
    m_logs.insert(process.get(), log);
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

QString DesktopHarness::logOf(const QProcess *process) const
{
    // Empty for processes not started through launch, such as services.
    return m_logs.value(process);
}

QString DesktopHarness::logEndOf(const QProcess *process) const
{
    // The last 3000 bytes of the log. A null process, or one without a log, gives an empty path,
    // so the open fails and the result is empty.
    QFile log(process ? logOf(process) : QString());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(3000)) : QString();
}

// The input is always written and standard input closed, so a tool that reads it sees its end.
// Standard output is returned only after a normal exit with code 0; a tool that hangs is stopped
// and gives nothing.
std::optional<QByteArray> DesktopHarness::runTool(const QString &program,
                                                  const QStringList &arguments,
                                                  const QByteArray &input) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForStarted(startTimeoutMs))
        return std::nullopt;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(startTimeoutMs)) {
        stop(process);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// Relaunches this executable in helper mode. The display is overridden only when one is named, for
// example the second display; the colour passes as #rrggbb.
QProcess *DesktopHarness::startHelperWindow(const HelperWindow &window)
{
    QProcessEnvironment on;
    if (!window.display.isEmpty())
        on.insert(QStringLiteral("DISPLAY"), window.display);
    return launch(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(helperArgument), window.windowClass, window.title,
                   QString::number(window.size.width()), QString::number(window.size.height()),
                   window.background.name(), window.text},
                  on);
}

// The first match in search's depth-first order.
std::optional<DesktopHarness::Window> DesktopHarness::findWindow(const WindowMatch &match) const
{
    const QList<Window> found = search(match, true);
    return found.isEmpty() ? std::nullopt : std::optional<Window>(found.first());
}

QList<DesktopHarness::Window> DesktopHarness::findWindows(const WindowMatch &match) const
{
    return search(match, false);
}

// A window matches when it is viewable and passes every criterion that was given: class
// (case-insensitive), exact title, size or width, position inside within, and process.
QList<DesktopHarness::Window> DesktopHarness::search(const WindowMatch &match, bool firstOnly) const
{
    QList<Window> found;
    const platform::X11Connection &connection = x11();
    if (!connection.isValid())
        return found;
    xcb_connection_t *c = connection.connection();
    // Checked in the order cheapest first. An unset criterion in the match passes every window.
    const auto matches = [&](xcb_window_t window) {
        const auto attributes = platform::xcbReply(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            return false;
        if (!match.windowClass.isEmpty() && connection.windowClass(window).second.compare(
                                                match.windowClass, Qt::CaseInsensitive) != 0)
            return false;
        if (!match.title.isEmpty()) {
            // _NET_WM_NAME is tried first; WM_NAME serves windows that do not set it.
            QString title = connection.stringProperty(window, "_NET_WM_NAME");
            if (title.isEmpty())
                title = connection.stringProperty(window, "WM_NAME");
            if (title != match.title)
                return false;
        }
        if (match.size || match.width) {
            // Compares the window's own geometry, without a window manager's frame.
            const auto geometry =
                platform::xcbReply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
            if (!geometry ||
                (match.size && QSize(geometry->width, geometry->height) != *match.size) ||
                (match.width && geometry->width != *match.width))
                return false;
        }
        // frame gives root coordinates, so within is a rectangle on the screen.
        if (match.within && !match.within->contains(frame(window)))
            return false;
        // An unset processIdentifier matches any window.
        return !match.processIdentifier ||
               connection.processIdentifier(window) == match.processIdentifier;
    };
    // Depth first from the root: frames of the window manager and tray
    // hosts hold the windows looked for.
    QList<xcb_window_t> pending{connection.root()};
    // pending works as a stack: children are prepended in reverse, so each window's subtree is
    // visited before its next sibling. With root children A and B and A's child A1, the order is
    // A, A1, B.
    while (!pending.isEmpty()) {
        const xcb_window_t window = pending.takeFirst();
        // The root itself is never a result.
        if (window != connection.root() && matches(window)) {
            found << window;
            if (firstOnly)
                break;
        }
        const auto tree =
            platform::xcbReply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        // A window destroyed between being listed and being queried has no tree and is skipped.
        if (!tree)
            continue;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        for (int i = count - 1; i >= 0; --i)
            pending.prepend(children[i]);
    }
    return found;
}

std::optional<DesktopHarness::Window> DesktopHarness::waitForWindow(const WindowMatch &match,
                                                                    int timeoutMs) const
{
    std::optional<Window> found;
    // Polls findWindow, letting events run between tries, until it finds a window or the time runs
    // out.
    if (!QTest::qWaitFor([&] { return (found = findWindow(match)).has_value(); }, timeoutMs))
        return std::nullopt;
    return found;
}

// An icon counts as docked once a window of that process lies inside trayer's panel. The panel is
// found again on every try.
std::optional<DesktopHarness::Window> DesktopHarness::waitForTrayIcon(qint64 processIdentifier,
                                                                      int timeoutMs) const
{
    std::optional<Window> found;
    const bool docked = QTest::qWaitFor(
        [&] {
            const auto panel = findWindow({.windowClass = QStringLiteral("trayer")});
            return panel && (found = findWindow(
                                 {.processIdentifier = processIdentifier, .within = frame(*panel)}))
                                .has_value();
        },
        timeoutMs);
    return docked ? found : std::nullopt;
}

// The window's size, placed at its origin translated to root coordinates, so a window nested in a
// frame gets its place on the screen. Empty when either query fails.
QRect DesktopHarness::frame(Window window) const
{
    const platform::X11Connection &connection = x11();
    if (!connection.isValid())
        return {};
    xcb_connection_t *c = connection.connection();
    const auto geometry =
        platform::xcbReply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const auto origin = platform::xcbReply(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, connection.root(), 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

QSize DesktopHarness::screenSize() const
{
    // The root window's size, which covers every monitor.
    return x11().isValid() ? frame(x11().root()).size() : QSize();
}

// _NET_FRAME_EXTENTS is left, right, top, bottom. For area 100,100 400x300 with extents 1,1,24,1
// the result is 99,76 402x325. Without the property the inner frame is returned.
QRect DesktopHarness::outerFrame(Window window) const
{
    const QRect area = frame(window);
    const QList<quint32> extents =
        x11().isValid()
            ? x11().cardinalProperty(window, x11().atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL)
            : QList<quint32>{};
    if (area.isNull() || extents.size() != 4)
        return area;
    return area.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
}

// Reads xrandr --listmonitors. Captures 1 and 2 are the pixel sizes, the millimetre sizes are
// skipped, and 3 and 4 are the offsets, so the sample line gives 0,0 1280x800.
QList<QRect> DesktopHarness::monitors() const
{
    // " 0: +*DUMMY0 1280/339x800/212+0+0  DUMMY0"
    static const QRegularExpression line(
        QStringLiteral(R"(^\s*\d+: \S+ (\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+))"),
        QRegularExpression::MultilineOption);
    QList<QRect> found;
    const auto listed = runTool(QStringLiteral("xrandr"), {QStringLiteral("--listmonitors")});
    if (!listed)
        return found;
    for (auto it = line.globalMatch(QString::fromLocal8Bit(*listed)); it.hasNext();) {
        const auto match = it.next();
        found << QRect(match.captured(3).toInt(), match.captured(4).toInt(),
                       match.captured(1).toInt(), match.captured(2).toInt());
    }
    // Sorted left to right, the order in which layOutMonitors places them, so setMonitors can
    // compare the lists directly.
    std::sort(found.begin(), found.end(),
              [](const QRect &a, const QRect &b) { return a.x() < b.x(); });
    return found;
}

// Works only on the Xorg display runMain started with resizableDisplay. It returns once every view
// of the new layout agrees with it.
QString DesktopHarness::setMonitors(const QList<QSize> &sizes)
{
    if (!displayIsResizable)
        return QStringLiteral("not a resizable display: run the test with resizableDisplay");
    if (const QString why = layOutMonitors(sizes); !why.isEmpty())
        return why;
    // 1280x800 and 1920x1080 give wanted 0,0 1280x800 and 1280,0 1920x1080, with a total of
    // 3200x1080.
    QList<QRect> wanted;
    int x = 0;
    for (const QSize &size : sizes) {
        wanted << QRect(QPoint(x, 0), size);
        x += size.width();
    }
    // The window manager has taken the new screen once it gives the desktop its size.
    const QSize total(x, std::max_element(sizes.cbegin(), sizes.cend(), [](QSize a, QSize b) {
                             return a.height() < b.height();
                         })->height());
    const auto desktopSize = [this] {
        // An empty QSize when the property is absent or is not two numbers.
        const QList<quint32> size = x11().cardinalProperty(
            x11().root(), x11().atom("_NET_DESKTOP_GEOMETRY"), XCB_ATOM_CARDINAL);
        return size.size() == 2 ? QSize(int(size[0]), int(size[1])) : QSize();
    };
    // This process's screens follow a moment later: a test's own window
    // must be placed on the new ones.
    const auto ownScreens = [] {
        QList<QRect> native;
        // Qt screen sizes are in device-independent pixels, so they are scaled by the device pixel
        // ratio to compare with xrandr's.
        for (const QScreen *screen : QGuiApplication::screens())
            native << QRect(screen->geometry().topLeft(),
                            screen->geometry().size() * screen->devicePixelRatio());
        std::sort(native.begin(), native.end(),
                  [](const QRect &a, const QRect &b) { return a.x() < b.x(); });
        return native;
    };
    // Whether a window manager runs is checked once, before waiting, and decides whether its
    // desktop size must match.
    const bool windowManager = x11().hasWindowManager();
    if (!QTest::qWaitFor(
            [&] {
                // All four must agree at the same moment: xrandr, the root window, the window
                // manager and this process's screens.
                return monitors() == wanted && screenSize() == total &&
                       (!windowManager || desktopSize() == total) && ownScreens() == wanted;
            },
            startTimeoutMs))
        return QStringLiteral("the monitors did not change: the desktop is %1x%2")
            .arg(desktopSize().width())
            .arg(desktopSize().height());
    return {};
}

QString DesktopHarness::waitForWindowManager()
{
    return m_windowManager.ensureRunning();
}

bool DesktopHarness::click(const QPoint &point, Qt::MouseButton button) const
{
    const platform::X11Connection &connection = x11();
    if (!connection.isValid())
        return false;
    xcb_connection_t *c = connection.connection();
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(c, &xcb_test_id);
    if (!extension || !extension->present)
        return false;
    // X numbers the buttons 1 left, 2 middle, 3 right; any other Qt button clicks as the left one.
    const uint8_t detail = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
    // With the root window given, the motion goes to absolute screen coordinates.
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, connection.root(),
                        int16_t(point.x()), int16_t(point.y()), 0);
    // Press and release carry no position, so both happen where the motion left the pointer.
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // A round trip: the server has taken all three when it answers.
    return platform::xcbReply(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) !=
           nullptr;
}

std::optional<DesktopHarness::Window> DesktopHarness::activeWindow() const
{
    // Empty without an X connection.
    return x11().isValid() ? x11().activeWindow() : std::nullopt;
}

QImage DesktopHarness::grab(Window window) const
{
    // No primary screen gives a null image.
    QScreen *screen = QGuiApplication::primaryScreen();
    // Qt's window 0 is the primary monitor alone: the root holds every monitor.
    const Window grabbed = window != 0 || !x11().isValid() ? window : x11().root();
    return screen ? screen->grabWindow(grabbed).toImage() : QImage();
}

QString DesktopHarness::screenshot(const QString &name, Window window) const
{
    // Saves the grabbed image under the name through screenshots::save and returns that call's
    // result.
    return screenshots::save(grab(window), name);
}

// Formats a rectangle as "x,y wxh" for messages: QRect(10,20,300,200) gives "10,20 300x200".
QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace testing
