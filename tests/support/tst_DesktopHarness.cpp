// The desktop harness itself: each piece is proven against the real program
// it starts, so that a test built on it fails for its own reasons only.
#include <csignal>

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include "DesktopHarness.h"
#include "OwnNamespaces.h"

using testing::DesktopHarness;
using testing::SessionBus;

namespace {

// The notification server's well-known bus name, used by notificationCall both as the destination
// and as the interface, and used again to check activatable names and owners.
const QString notifications = QStringLiteral("org.freedesktop.Notifications");
// The secret service's bus name; it is only checked for activation and ownership, never called
// directly.
const QString secrets = QStringLiteral("org.freedesktop.secrets");

// Builds a call to `method` on the notification server's object without sending it. The caller
// chooses the bus to send it on and may append arguments first, as the Notify call does.
QDBusMessage notificationCall(const char *method)
{
    return QDBusMessage::createMethodCall(notifications,
                                          QStringLiteral("/org/freedesktop/Notifications"),
                                          notifications, QString::fromLatin1(method));
}

// Asks the bus daemon which names it could start on demand. QDBusReply::value gives an empty list
// for an error reply, so a bus that cannot answer reads as having nothing activatable.
QStringList activatableNames(const QDBusConnection &bus)
{
    const QDBusReply<QStringList> reply = bus.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames")));
    return reply.value();
}

// The harness test that is killed: a temporary home with a program's log in
// it, a bus with its folder; then the bus's process in `ready`, 0 where it
// goes with the test (in namespaces of its own). It waits to be killed.
int holdHarness(int argc, char **argv)
{
    // argv[3] is "own" or "machine", as the killed-test case passes it. main only comes here with
    // argc == 4, so argv[3] is present.
    const bool ownNamespaces = qstrcmp(argv[3], "own") == 0;
    // The namespaces are entered before runMain, so the harness and everything it starts live
    // inside them.
    if (ownNamespaces)
        testing::enterOwnNamespaces(argc, argv);
    return DesktopHarness::runMain(argc, argv, {}, [&] {
        DesktopHarness desktop;
        // Launching `true` proves the harness can start a program in its temporary home, and the
        // program must also finish within 10 s below.
        QProcess *program = desktop.launch(QStringLiteral("true"));
        // The bus daemon's process id as the harness's bus reports it. It is empty when no owner
        // is found, and that makes the setup fail with 1.
        const auto bus =
            desktop.bus()->ownerProcessIdentifier(QStringLiteral("org.freedesktop.DBus"));
        if (!program || !program->waitForFinished(10000) || !bus)
            return 1;
        // argv[2] is the ready file the parent test polls. A non-empty write to it is the sign
        // that setup got this far.
        QFile ready(QString::fromLocal8Bit(argv[2]));
        // In its own namespaces it writes 0, because the bus ends with the namespace and the
        // parent must not signal it. Otherwise it writes the real pid; for example, a bus daemon
        // with pid 4321 writes "4321".
        if (!ready.open(QIODevice::WriteOnly) ||
            ready.write(QByteArray::number(ownNamespaces ? 0 : *bus)) <= 0)
            return 1;
        ready.close();
        // Blocks until a signal ends the process. The parent's SIGKILL is meant to end it, so the
        // harness never returns from its lambda to clean up.
        for (;;)
            ::pause();
    });
}

} // namespace

// All slots except busesActivateOnlyWhenAsked use the single harness in m_desktop, and QtTest runs
// slots in declaration order. servicesEndWithTheHarness therefore depends on the tray host,
// notification server and secret service that earlier slots started in that harness.
class tst_DesktopHarness : public QObject {
    Q_OBJECT
private slots:
    void programsGetThePrivateBusAndATemporaryHome();
    void busesActivateOnlyWhenAsked_data();
    void busesActivateOnlyWhenAsked();
    void helperWindowIsFoundAndPhotographed();
    void trayHostEmbedsAnIconThatTakesClicks();
    void notificationServerAnswersAndDunstctlSeesIt();
    void secretServiceKeepsASecret();
    void accessibilityBusIsHandedOut();
    void servicesEndWithTheHarness();
    void aKilledTestLeavesNothingInTheTemporaryFolder_data();
    void aKilledTestLeavesNothingInTheTemporaryFolder();

private:
    // Created with the test object. It is replaced only in servicesEndWithTheHarness, so every
    // earlier slot adds to the same running desktop.
    std::unique_ptr<DesktopHarness> m_desktop = std::make_unique<DesktopHarness>();
};

void tst_DesktopHarness::programsGetThePrivateBusAndATemporaryHome()
{
    // The harness's bus must be running and must be the one the process's own session connection
    // reaches. This is shown by both connections reporting the same daemon id.
    SessionBus *bus = m_desktop->bus();
    QVERIFY(bus && bus->isRunning());
    const QString id = bus->id(bus->connection());
    QVERIFY(!id.isEmpty());
    QCOMPARE(bus->id(QDBusConnection::sessionBus()), id);

    // A single shell prints the environment a launched tool sees and then asks its session bus for
    // its id. This checks the temporary home and the private bus from a child process rather than
    // from this one.
    const auto shown =
        m_desktop->runTool(QStringLiteral("sh"),
                           {QStringLiteral("-c"),
                            QStringLiteral("echo \"$HOME|$XDG_CONFIG_HOME|$XDG_CURRENT_DESKTOP\"; "
                                           "dbus-send --session --print-reply "
                                           "--dest=org.freedesktop.DBus /org/freedesktop/DBus "
                                           "org.freedesktop.DBus.GetId")});
    QVERIFY(shown);
    const QString home = m_desktop->homePath();
    // For a home of /tmp/h the output must begin "/tmp/h|/tmp/h/.config|GNOME\n"; the GetId reply
    // follows on later lines.
    QVERIFY(shown->startsWith((home + u'|' + home + "/.config|GNOME\n").toUtf8()));
    // The dbus-send reply must carry the same id as the harness's bus, so the tool reached that
    // bus.
    QVERIFY(shown->contains(id.toUtf8()));
    // The harness's home must differ from the home QDir reports for this process.
    QVERIFY(home != QDir::homePath());
}

void tst_DesktopHarness::busesActivateOnlyWhenAsked_data()
{
    QTest::addColumn<SessionBus::Activation>("activation");
    QTest::newRow("no service folders") << SessionBus::Activation::none;
    QTest::newRow("standard service folders") << SessionBus::Activation::standard;
}

// A separate SessionBus, not the harness's, is started with the row's activation setting. An empty
// string from start means it succeeded.
void tst_DesktopHarness::busesActivateOnlyWhenAsked()
{
    QFETCH(SessionBus::Activation, activation);
    SessionBus bus;
    QCOMPARE(bus.start(activation), QString());
    const bool standard = activation == SessionBus::Activation::standard;
    // The packages of the notification server and keyring install activation files.
    const QStringList activatable = activatableNames(bus.connection());
    QCOMPARE(activatable.contains(notifications), standard);
    QCOMPARE(activatable.contains(secrets), standard);
    // Without service folders, a call to the unowned name fails at once with ServiceUnknown
    // instead of starting a server, and no owner appears afterwards.
    if (!standard) {
        const QDBusMessage reply = bus.connection().call(notificationCall("GetServerInformation"));
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"));
        QVERIFY(!bus.hasOwner(notifications));
    }
    // The process's bus is made the same way, without service folders.
    QVERIFY(!activatableNames(QDBusConnection::sessionBus()).contains(notifications));
}

void tst_DesktopHarness::helperWindowIsFoundAndPhotographed()
{
    // The window manager comes first; an empty string means it started.
    QCOMPARE(m_desktop->startWindowManager(), QString());
    // The helper is asked for a class, a title, a 320x200 size and a colour; its QProcess is kept
    // so windows can be matched by pid.
    QProcess *helper = m_desktop->startHelperWindow(
        {QStringLiteral("HarnessHelper"), QStringLiteral("helper window"), QSize(320, 200),
         QColor(0x1f8a70), QStringLiteral("Helper")});
    QVERIFY(helper);
    // The lookup by class is given in lowercase, while the helper was given "HarnessHelper" and is
    // matched in that case further down. Every lookup must return this same window.
    const auto byClass = m_desktop->waitForWindow({.windowClass = QStringLiteral("harnesshelper")});
    QVERIFY(byClass);
    QCOMPARE(m_desktop->findWindow({.title = QStringLiteral("helper window")}), byClass);
    QCOMPARE(m_desktop->findWindow({.windowClass = QStringLiteral("HarnessHelper"),
                                    .processIdentifier = helper->processId()}),
             byClass);
    // A pid one higher must match nothing, which shows the pid is really part of the match and not
    // ignored.
    QVERIFY(!m_desktop->findWindow({.windowClass = QStringLiteral("HarnessHelper"),
                                    .processIdentifier = helper->processId() + 1}));

    // The frame must have exactly the size the helper asked for.
    const QRect frame = m_desktop->frame(*byClass);
    QCOMPARE(frame.size(), QSize(320, 200));
    // Painted in its colour once it is on screen.
    QString path;
    // Retried until the window has been painted. The comma expression takes a fresh screenshot of
    // the window on each try and checks the pixel at (4,4), which lies inside the window.
    QTRY_VERIFY((path = m_desktop->screenshot(QStringLiteral("harness-helper"), *byClass),
                 QImage(path).pixelColor(4, 4) == QColor(0x1f8a70)));
    // The window's screenshot is exactly as large as its frame.
    QCOMPARE(QImage(path).size(), frame.size());
    const QImage screen(m_desktop->screenshot(QStringLiteral("harness-screen")));
    // The whole screen, whatever size the display was given.
    QCOMPARE(screen.size(), m_desktop->screenSize());
    // In the full-screen shot the same pixel sits at the frame's top-left plus (4,4), which shows
    // frame coordinates are screen coordinates.
    QCOMPARE(screen.pixelColor(frame.topLeft() + QPoint(4, 4)), QColor(0x1f8a70));
}

void tst_DesktopHarness::trayHostEmbedsAnIconThatTakesClicks()
{
    // Shown first, the icon is docked once, when the tray host announces itself.
    QPixmap pixmap(32, 32);
    // A solid 32x32 pixmap gives the tray icon something to draw.
    pixmap.fill(QColor(0xfd7400));
    QSystemTrayIcon icon{QIcon(pixmap)};
    // Records every activation; the first one after the click must be a Trigger.
    QSignalSpy activated(&icon, &QSystemTrayIcon::activated);
    icon.show();
    // The icon is already shown, but nobody owns the tray until the host starts, so docking can
    // only follow the host's start.
    QVERIFY(!m_desktop->trayOwner());
    QCOMPARE(m_desktop->startTrayHost(), QString());
    QVERIFY(m_desktop->trayOwner());

    // The icon's window is embedded in the tray host's, found all the same.
    // Qt may dock the icon a second time when it hears of the host late (on
    // a busy machine), and a click on the first window is then lost: the
    // click goes again to whichever window holds the icon by then.
    const DesktopHarness::WindowMatch iconWindow{.windowClass = QCoreApplication::applicationName(),
                                                 .processIdentifier =
                                                     QCoreApplication::applicationPid()};
    // The icon's window is found by this process's application name and pid, not by a title.
    QVERIFY(m_desktop->waitForWindow(iconWindow));
    // One try finds whichever window holds the icon now and clicks its centre, but only if the
    // frame is valid and its top lies above y = 32. It then waits up to 2 s for an activation. Any
    // failed step returns false, so qWaitFor tries again with a fresh lookup.
    const auto clickedHome = [&] {
        const auto window = m_desktop->findWindow(iconWindow);
        const QRect frame = window ? m_desktop->frame(*window) : QRect();
        return frame.isValid() && frame.top() < 32 && m_desktop->click(frame.center()) &&
               QTest::qWaitFor([&] { return !activated.isEmpty(); }, 2000);
    };
    // Up to 20 s of such tries, enough to cover a second docking.
    QVERIFY(QTest::qWaitFor(clickedHome, 20000));
    QCOMPARE(activated.first().first().value<QSystemTrayIcon::ActivationReason>(),
             QSystemTrayIcon::Trigger);
    // Only checks that a screenshot path came back; the image itself is not inspected.
    QVERIFY(!m_desktop->screenshot(QStringLiteral("harness-tray")).isEmpty());
}

void tst_DesktopHarness::notificationServerAnswersAndDunstctlSeesIt()
{
    QCOMPARE(m_desktop->startNotificationServer(), QString());
    const QDBusMessage info =
        m_desktop->bus()->connection().call(notificationCall("GetServerInformation"));
    QCOMPARE(info.type(), QDBusMessage::ReplyMessage);
    // GetServerInformation's first result is the server's name, which must be "dunst".
    QCOMPARE(info.arguments().value(0).toString(), QStringLiteral("dunst"));

    // dunstctl runs against the harness's bus, and its output is compared byte for byte, newline
    // included; nothing is displayed yet.
    QCOMPARE(m_desktop->runTool(QStringLiteral("dunstctl"),
                                {QStringLiteral("count"), QStringLiteral("displayed")}),
             std::optional(QByteArray("0\n")));
    // Notify's arguments follow the notification specification's order: app name, replaced id 0,
    // icon, summary, body, actions, hints, and an expiry of -1 for the server's default.
    QDBusMessage notify = notificationCall("Notify");
    notify << QStringLiteral("harness") << uint(0) << QString() << QStringLiteral("Hello")
           << QStringLiteral("from the harness") << QStringList() << QVariantMap() << int(-1);
    // Sent on the process's own session bus, so the harness's server receiving it also proves that
    // bus is the private one.
    QCOMPARE(QDBusConnection::sessionBus().call(notify).type(), QDBusMessage::ReplyMessage);
    // Retried, since the count can lag behind the reply to Notify.
    QTRY_COMPARE(m_desktop->runTool(QStringLiteral("dunstctl"),
                                    {QStringLiteral("count"), QStringLiteral("displayed")}),
                 std::optional(QByteArray("1\n")));
}

void tst_DesktopHarness::secretServiceKeepsASecret()
{
    QCOMPARE(m_desktop->startSecretService(), QString());
    QVERIFY(m_desktop->bus()->hasOwner(secrets));
    // The same attribute pairs are used for store and lookup, so lookup finds exactly the item
    // store wrote.
    const QStringList attributes{QStringLiteral("service"), QStringLiteral("harness"),
                                 QStringLiteral("account"), QStringLiteral("tester")};
    // The third argument is the secret that secret-tool store is given. Only a successful run is
    // checked here; the lookup below proves the secret was kept.
    QVERIFY(m_desktop->runTool(
        QStringLiteral("secret-tool"),
        QStringList{QStringLiteral("store"), QStringLiteral("--label=harness")} + attributes,
        "open sesame"));
    QCOMPARE(m_desktop->runTool(QStringLiteral("secret-tool"),
                                QStringList{QStringLiteral("lookup")} + attributes),
             std::optional(QByteArray("open sesame")));
}

void tst_DesktopHarness::accessibilityBusIsHandedOut()
{
    QCOMPARE(m_desktop->startAccessibilityBus(), QString());
    // The accessibility bus address must be a unix socket address.
    QVERIFY(m_desktop->accessibilityBusAddress().startsWith(QStringLiteral("unix:")));
    QVERIFY(m_desktop->accessibilityLauncherProcessIdentifier() > 0);
    // A named private connection proves the address accepts clients. The name is released at once,
    // so a later connection under it starts fresh.
    QDBusConnection accessibility =
        QDBusConnection::connectToBus(m_desktop->accessibilityBusAddress(), "harness-a11y");
    QVERIFY(accessibility.isConnected());
    QDBusConnection::disconnectFromBus("harness-a11y");
}

void tst_DesktopHarness::servicesEndWithTheHarness()
{
    // The class's own harness holds the services: a second cannot take them.
    QVERIFY(!DesktopHarness().startNotificationServer().isEmpty());
    // make_unique builds the new harness before the assignment destroys the old one. The checks
    // below then wait for the old one's services to go.
    m_desktop = std::make_unique<DesktopHarness>();
    // Retried because services may take a moment to leave the bus after their harness is
    // destroyed.
    QTRY_VERIFY(!m_desktop->bus()->hasOwner(notifications));
    QTRY_VERIFY(!m_desktop->bus()->hasOwner(secrets));
    QTRY_VERIFY(!m_desktop->trayOwner());
    // Once the old services are gone, a notification server can start again, which the second
    // harness above could not do.
    QCOMPARE(m_desktop->startNotificationServer(), QString());
}

void tst_DesktopHarness::aKilledTestLeavesNothingInTheTemporaryFolder_data()
{
    QTest::addColumn<bool>("ownNamespaces");
    QTest::newRow("in the machine's namespaces") << false;
    QTest::newRow("in namespaces of its own") << true;
}

void tst_DesktopHarness::aKilledTestLeavesNothingInTheTemporaryFolder()
{
    QFETCH(bool, ownNamespaces);
    // Short: the held test's bus makes its socket in there, a folder deeper.
    const QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/t-XXXXXX"));
    // The ready file lives outside TMPDIR, so it never counts as something left behind.
    const QTemporaryDir reports;
    const QString ready = reports.filePath(QStringLiteral("ready"));
    // Everything in the temporary folder, hidden and system entries included, but without . and ..
    const auto left = [&] {
        return QDir(temporary.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    QProcess held;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The held test makes its home and bus folder under this TMPDIR, so anything it leaves shows
    // up in `temporary`.
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    held.setProcessEnvironment(environment);
    // The held test's output goes straight to this test's output, where a failed setup can be
    // read.
    held.setProcessChannelMode(QProcess::ForwardedChannels);
    // Runs this same executable again; main sends the three arguments after the program name to
    // holdHarness.
    held.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--held-harness"), ready,
                ownNamespaces ? QStringLiteral("own") : QStringLiteral("machine")});
    // Waits up to 30 s for the held test to write its bus pid, or to end early without writing.
    QTRY_VERIFY_WITH_TIMEOUT(QFile(ready).size() > 0 || held.state() == QProcess::NotRunning,
                             30000);
    QFile told(ready);
    bool number = false;
    // An unreadable file or one without a number leaves `number` false. "0", written in own
    // namespaces, parses with `number` true and gives bus 0.
    const qint64 bus = told.open(QIODevice::ReadOnly) ? told.readAll().toLongLong(&number) : 0;
    QVERIFY2(number, "the held test did not get as far as its home");
    // A killed test's programs outlive it outside namespaces of its own.
    const auto endBus = qScopeGuard([bus] {
        // Only a positive pid is signalled, because kill with pid 0 would signal this process's
        // whole group.
        if (bus > 0)
            ::kill(pid_t(bus), SIGTERM);
    });
    // The held test's files must be present before the kill, or an empty folder afterwards would
    // prove nothing.
    QVERIFY(!left().isEmpty());

    // As ctest ends a test at its time limit.
    QVERIFY(::kill(pid_t(held.processId()), SIGKILL) == 0);
    // After SIGKILL the held test runs no cleanup, so whatever empties the folder does so without
    // its help.
    QVERIFY(held.waitForFinished(10000));
    // Up to 10 s for the folder to empty; on failure the entries still there are printed.
    QTRY_VERIFY2_WITH_TIMEOUT(left().isEmpty(), qPrintable(left().join(u' ')), 10000);
}

int main(int argc, char **argv)
{
    // Exactly three arguments after the program name switch to the held harness.
    if (argc == 4 && qstrcmp(argv[1], "--held-harness") == 0)
        return holdHarness(argc, argv);
    // Any other command line runs the test class through the harness's runner.
    return DesktopHarness::run<tst_DesktopHarness>(argc, argv,
                                                   {QStringLiteral("HalvexHarnessProbe")});
}

#include "tst_DesktopHarness.moc"
