// The real halvex binary on two monitors side by side, at the scales a user
// gives Qt per monitor or for all: the blocked application in front on the
// second monitor brings its panel up centred there, wherever the mouse is,
// with a backdrop over each monitor, and the panel follows the monitors as
// they are plugged in, unplugged or resized while it is up, and still
// answers a second start and its buttons afterwards, also over the
// application chooser left open, which answers again once the panel has
// gone. Everything is measured in the X server's pixels. Screenshots go
// under $HALVEX_SCREENSHOT_DIR.
#include <algorithm>
#include <utility>

#include <QFile>
#include <QTest>

#include <xcb/xcb.h>

#include "AccessibleUi.h"
#include "ForegroundScene.h"
#include "HalvexSteps.h"
#include "friction/FrictionPanel.h"
#include "platform/X11Connection.h"

using namespace halvex;

namespace {

const testing::ForegroundScene::Application own{QStringLiteral("org.example.MonitorsProbe"),
                                                QStringLiteral("Monitors probe"),
                                                QStringLiteral("HalvexMonitorsProbe")};
const QString binary = QStringLiteral(HALVEX_BINARY);
// Large enough for the panel at 200 %.
const QSize monitorSize(1920, 1080);
constexpr int stepTimeoutMs = 20000;
// Pointer moves over the panel after a second start, and the CPU time
// Halvex may use meanwhile: a few times what it needs, where a process
// spinning on a core uses a tick every 10 ms.
constexpr int pointerMoves = 200;
constexpr qint64 idleTicks = 50;

// The row's name as a file name.
QString pictureName(const QString &prefix)
{
    QString row = QString::fromLatin1(QTest::currentDataTag());
    row.replace(u'%', QStringLiteral("pc")).replace(u' ', u'-');
    return prefix + row;
}

// The CPU time the process has used so far, in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // Past the command's name, which may hold spaces: state is the third
    // field, user and system time the 14th and 15th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

} // namespace

class tst_MonitorsOnX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void thePanelComesUpOnTheBlockedApplicationsMonitor_data();
    void thePanelComesUpOnTheBlockedApplicationsMonitor();
    void thePanelFollowsTheMonitorsAsTheyChange_data();
    void thePanelFollowsTheMonitorsAsTheyChange();
    // A row that failed leaves no panel up for the next.
    void cleanup();

private:
    bool blockedApplicationOn(const QRect &monitor);
    // Opens the application chooser as a user does, from the popover's new
    // streak form or from the streak's editor window; the chooser's window.
    std::optional<testing::DesktopHarness::Window> openChooser(testing::AccessibleUi &ui,
                                                               const QString &from);
    static bool endsInOrder(QProcess *process)
    {
        process->terminate();
        return process->waitForFinished(15000) && process->exitStatus() == QProcess::NormalExit &&
               process->exitCode() == 0;
    }

    testing::DesktopHarness m_desktop;
    testing::ForegroundScene m_scene{m_desktop, own};
    QList<QRect> m_monitors;
    QProcess *m_halvex = nullptr;
};

void tst_MonitorsOnX11::initTestCase()
{
    QVERIFY2(QFile::exists(binary), qPrintable(binary));
    const QString laidOut = m_desktop.setMonitors({monitorSize, monitorSize});
    QVERIFY2(laidOut.isEmpty(), qPrintable(laidOut));
    m_monitors = m_desktop.monitors();
    QCOMPARE(m_monitors.size(), 2);
    const QString why = m_scene.setUp({.title = QStringLiteral("distraction"),
                                       .size = QSize(800, 500),
                                       .background = QColor(0x8a3b1f),
                                       .text = QStringLiteral("Endless feed")});
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QVERIFY(testing::halvexSteps::writeHomeBlockingApplication(
        m_desktop.homePath(), testing::ForegroundScene::distraction().id));
    QVERIFY2(m_desktop.startAccessibilityBus().isEmpty(), "no accessibility bus");
    QVERIFY(blockedApplicationOn(m_monitors[1]));
}

bool tst_MonitorsOnX11::blockedApplicationOn(const QRect &monitor)
{
    // As the user would drag it.
    const auto helper =
        m_desktop.findWindow({.windowClass = testing::ForegroundScene::distraction().windowClass});
    if (!helper)
        return false;
    const QPoint place = monitor.topLeft() + QPoint(400, 200);
    // Until the window manager has taken in monitors just plugged in, it
    // keeps the window on the ones it knew: dragged again.
    return QTest::qWaitFor(
        [&] {
            if (monitor.contains(m_desktop.outerFrame(*helper)))
                return true;
            (void)m_desktop.runTool(QStringLiteral("xdotool"),
                                    {QStringLiteral("windowmove"), QString::number(*helper),
                                     QString::number(place.x()), QString::number(place.y())});
            return false;
        },
        10000);
}

std::optional<testing::DesktopHarness::Window>
tst_MonitorsOnX11::openChooser(testing::AccessibleUi &ui, const QString &from)
{
    const auto click = [&](const QString &role, const QString &name) {
        return testing::halvexSteps::clickOn(
            m_desktop, ui, {.role = role, .name = name, .partialName = true}, stepTimeoutMs);
    };
    const QString button = QStringLiteral("push button");
    // Once Halvex is up, with no tray, a second start shows the popover.
    if (!QTest::qWaitFor([&] { return ui.application().has_value(); }, stepTimeoutMs))
        return std::nullopt;
    QProcess *second = m_desktop.launch(binary);
    if (!second || !second->waitForFinished(stepTimeoutMs))
        return std::nullopt;
    const bool reached = from == u"popover" ? click(button, QStringLiteral("+ New streak")) &&
                                                  click({}, QStringLiteral("Apps"))
                                            : click(button, QStringLiteral("Statistics")) &&
                                                  click(button, QStringLiteral("Distraction"));
    if (!reached || !click(button, QStringLiteral("Choose apps")))
        return std::nullopt;
    return m_desktop.waitForWindow({.title = QStringLiteral("Choose applications"),
                                    .processIdentifier = m_halvex->processId()},
                                   stepTimeoutMs);
}

void tst_MonitorsOnX11::thePanelComesUpOnTheBlockedApplicationsMonitor_data()
{
    // The variable given to the binary and each monitor's resulting scale.
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<qreal>("firstScale");
    QTest::addColumn<qreal>("secondScale");
    QTest::newRow("no factors") << QString() << QString() << 1.0 << 1.0;
    QTest::newRow("100 % and 200 %") << QStringLiteral("QT_SCREEN_SCALE_FACTORS")
                                     << QStringLiteral("DUMMY0=1;DUMMY1=2") << 1.0 << 2.0;
    QTest::newRow("200 % and 100 %") << QStringLiteral("QT_SCREEN_SCALE_FACTORS")
                                     << QStringLiteral("DUMMY0=2;DUMMY1=1") << 2.0 << 1.0;
    QTest::newRow("150 % on both") << QStringLiteral("QT_SCREEN_SCALE_FACTORS")
                                   << QStringLiteral("DUMMY0=1.5;DUMMY1=1.5") << 1.5 << 1.5;
    QTest::newRow("200 % for all")
        << QStringLiteral("QT_SCALE_FACTOR") << QStringLiteral("2") << 2.0 << 2.0;
}

void tst_MonitorsOnX11::thePanelComesUpOnTheBlockedApplicationsMonitor()
{
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(qreal, firstScale);
    QFETCH(qreal, secondScale);

    QVERIFY(m_scene.bringToFront(m_scene.helperApp()));
    // The mouse on the other monitor: the window decides, not the pointer.
    const QPoint mouse = m_monitors[0].center();
    QVERIFY(m_desktop.runTool(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(mouse.x()), QString::number(mouse.y())}));

    QProcessEnvironment extra;
    if (!variable.isEmpty())
        extra.insert(variable, value);
    QProcess *halvex = m_halvex = m_desktop.launch(binary, {QStringLiteral("--ui-test")}, extra);
    QVERIFY(halvex);

    // The panel, at the size either monitor's scale gives it.
    const auto panelSizeAt = [](qreal scale) {
        return (QSizeF(FrictionPanel::panelSize) * scale).toSize();
    };
    std::optional<testing::DesktopHarness::Window> panel;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (const qreal scale : {secondScale, firstScale}) {
                if ((panel = m_desktop.findWindow(
                         {.processIdentifier = halvex->processId(), .size = panelSizeAt(scale)})))
                    return true;
            }
            return false;
        },
        stepTimeoutMs);
    QVERIFY2(shown, qPrintable(m_desktop.logEndOf(halvex)));

    // Once it has risen into place: centred on the second monitor, at its scale.
    const auto centredThere = [&] {
        const QRect frame = m_desktop.frame(*panel);
        return m_monitors[1].contains(frame.center()) &&
               (frame.center() - m_monitors[1].center()).manhattanLength() <= 4;
    };
    if (!QTest::qWaitFor(centredThere, stepTimeoutMs)) {
        (void)m_desktop.screenshot(pictureName(QStringLiteral("monitors-panel-misplaced-")));
        const QRect frame = m_desktop.frame(*panel);
        QFAIL(qPrintable(QStringLiteral("the panel is at %1; the monitors are %2 and %3")
                             .arg(testing::describe(frame), testing::describe(m_monitors[0]),
                                  testing::describe(m_monitors[1]))));
    }
    QCOMPARE(m_desktop.frame(*panel).size(), panelSizeAt(secondScale));
    // A backdrop over each whole monitor.
    for (const QRect &monitor : std::as_const(m_monitors)) {
        QTRY_VERIFY_WITH_TIMEOUT(m_desktop.findWindow({.processIdentifier = halvex->processId(),
                                                       .size = monitor.size(),
                                                       .within = monitor}),
                                 stepTimeoutMs);
    }
    QVERIFY(!m_desktop.screenshot(pictureName(QStringLiteral("monitors-panel-"))).isEmpty());

    QVERIFY2(endsInOrder(std::exchange(m_halvex, nullptr)), qPrintable(m_desktop.logEndOf(halvex)));
}

void tst_MonitorsOnX11::thePanelFollowsTheMonitorsAsTheyChange_data()
{
    // The monitors the panel comes up on, on the last of them, and what
    // they become, in turn, while it is up.
    QTest::addColumn<QList<QSize>>("before");
    QTest::addColumn<QList<QList<QSize>>>("changes");
    // Where the application chooser was opened before the application came
    // to the front, if it was: "popover" or "editor".
    QTest::addColumn<QString>("chooser");
    const QList<QSize> two{monitorSize, monitorSize};
    const QList<QSize> three{monitorSize, monitorSize, monitorSize};
    QTest::newRow("a third one plugged in")
        << two << QList<QList<QSize>>{{monitorSize, monitorSize, QSize(1280, 800)}} << QString();
    QTest::newRow("the second one unplugged")
        << two << QList<QList<QSize>>{{monitorSize}} << QString();
    QTest::newRow("the first one made smaller")
        << two << QList<QList<QSize>>{{QSize(1280, 800), monitorSize}} << QString();
    // The panel goes to the first: its backdrop, below the other's before,
    // now comes last.
    QTest::newRow("the third of three unplugged") << three << QList<QList<QSize>>{two} << QString();
    QTest::newRow("the third unplugged, plugged in and unplugged again")
        << three << QList<QList<QSize>>{two, three, two} << QString();
    // The chooser blocks only the window it was opened from.
    QTest::newRow("the chooser open over the popover")
        << two << QList<QList<QSize>>{} << QStringLiteral("popover");
    QTest::newRow("the chooser open over the editor, the third of three unplugged")
        << three << QList<QList<QSize>>{two} << QStringLiteral("editor");
}

void tst_MonitorsOnX11::thePanelFollowsTheMonitorsAsTheyChange()
{
    QFETCH(QList<QSize>, before);
    QFETCH(QList<QList<QSize>>, changes);
    QFETCH(QString, chooser);
    // Each row starts on the two monitors cleanup() leaves; a step back
    // hid the application.
    if (before.size() != m_monitors.size())
        QCOMPARE(m_desktop.setMonitors(before), QString());
    const QRect start = m_desktop.monitors().last();
    QVERIFY(m_scene.bringToFront(m_scene.helperApp()));
    QVERIFY(blockedApplicationOn(start));
    // It comes to the front once the chooser is open.
    if (!chooser.isEmpty())
        QVERIFY(m_scene.bringToFront(m_scene.ownApp()));
    QProcessEnvironment readable;
    readable.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    QProcess *halvex = m_halvex = m_desktop.launch(binary, {QStringLiteral("--ui-test")}, readable);
    QVERIFY(halvex);
    testing::AccessibleUi ui(m_desktop.accessibilityBusAddress(), halvex->processId());
    std::optional<testing::DesktopHarness::Window> dialog;
    if (!chooser.isEmpty()) {
        dialog = openChooser(ui, chooser);
        if (!dialog)
            (void)m_desktop.screenshot(pictureName(QStringLiteral("monitors-no-chooser-")));
        QVERIFY2(dialog, qPrintable(ui.dump() + m_desktop.logEndOf(halvex)));
        QTRY_COMPARE_WITH_TIMEOUT(m_desktop.activeWindow(), dialog, stepTimeoutMs);
        QVERIFY(m_scene.workspace().activate(m_scene.helperApp()));
    }
    const auto panel = m_desktop.waitForWindow(
        {.processIdentifier = halvex->processId(), .size = FrictionPanel::panelSize},
        stepTimeoutMs);
    QVERIFY2(panel, qPrintable(m_desktop.logEndOf(halvex)));
    QTRY_VERIFY_WITH_TIMEOUT(start.contains(m_desktop.frame(*panel)), stepTimeoutMs);

    const qint64 pid = halvex->processId();
    QList<QRect> now;
    const auto backdrops = [&] {
        QList<testing::DesktopHarness::Window> found;
        for (const QRect &monitor : now) {
            if (const auto window = m_desktop.findWindow(
                    {.processIdentifier = pid, .size = monitor.size(), .within = monitor}))
                found << *window;
        }
        return found;
    };
    // Each monitor under a backdrop of its own, the panel centred on one of
    // them above them all, with the focus.
    const platform::X11Connection x11;
    const auto fitted = [&] {
        const QList<testing::DesktopHarness::Window> under = backdrops();
        const QList<quint32> stacking = x11.stackingOrder();
        const QRect frame = m_desktop.frame(*panel);
        return under.size() == now.size() &&
               std::all_of(
                   under.cbegin(), under.cend(),
                   [&](auto w) { return stacking.indexOf(w) < stacking.indexOf(*panel); }) &&
               std::any_of(now.cbegin(), now.cend(),
                           [&](const QRect &monitor) {
                               return (frame.center() - monitor.center()).manhattanLength() <= 4;
                           }) &&
               m_desktop.activeWindow() == panel;
    };
    // Up, with the focus, before anything changes, and after each change.
    QList<QList<QSize>> layouts{{}};
    for (const QList<QSize> &monitors : std::as_const(changes))
        layouts << monitors;
    for (const QList<QSize> &monitors : std::as_const(layouts)) {
        if (!monitors.isEmpty())
            QCOMPARE(m_desktop.setMonitors(monitors), QString());
        now = m_desktop.monitors();
        if (QTest::qWaitFor(fitted, stepTimeoutMs))
            continue;
        (void)m_desktop.screenshot(pictureName(QStringLiteral("monitors-changed-unfit-")));
        QStringList windows;
        for (const auto window : m_desktop.findWindows({.processIdentifier = pid}))
            windows << testing::describe(m_desktop.frame(window));
        QStringList screens;
        for (const QRect &monitor : now)
            screens << testing::describe(monitor);
        QFAIL(qPrintable(
            QStringLiteral("windows %1 on monitors %2, the active window %3")
                .arg(windows.join(QStringLiteral(", ")), screens.join(QStringLiteral(", ")))
                .arg(m_desktop.activeWindow().value_or(0), 0, 16)));
    }
    QVERIFY(!m_desktop.screenshot(pictureName(QStringLiteral("monitors-changed-"))).isEmpty());

    // Started again, it brings the panel forward and waits: moving the
    // pointer over the panel costs it next to nothing, where a Halvex
    // caught in a loop spins a whole core.
    const qint64 ticksBefore = cpuTicks(pid);
    QProcess *second = m_desktop.launch(binary);
    QVERIFY(second);
    QVERIFY2(second->waitForFinished(stepTimeoutMs) &&
                 second->exitStatus() == QProcess::NormalExit && second->exitCode() == 0,
             qPrintable(m_desktop.logEndOf(second)));
    const QRect card = m_desktop.frame(*panel);
    qint64 used = 0;
    for (int i = 0; i < pointerMoves && used <= idleTicks; ++i) {
        const QPoint at = card.topLeft() + QPoint(i * 37 % card.width(), i * 53 % card.height());
        QVERIFY(m_desktop.runTool(
            QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
        used = cpuTicks(pid) - ticksBefore;
    }
    QVERIFY2(used <= idleTicks, qPrintable(QStringLiteral("%1 CPU ticks used").arg(used)));
    // Nor do its windows make a loop as the window manager reads them.
    for (const auto window : m_desktop.findWindows({.processIdentifier = pid})) {
        QList<quint32> chain{window};
        for (QList<quint32> up;
             chain.count(chain.last()) == 1 &&
             !(up = x11.cardinalProperty(chain.last(), XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW))
                  .isEmpty();)
            chain << up[0];
        QVERIFY2(chain.count(chain.last()) == 1,
                 qPrintable(QStringLiteral("WM_TRANSIENT_FOR loops from %1").arg(window, 0, 16)));
    }

    // Its button still answers the pointer, and everything of it goes.
    QVERIFY2(testing::halvexSteps::clickOn(
                 m_desktop, ui,
                 {.role = QStringLiteral("push button"), .name = QStringLiteral("Step back")},
                 stepTimeoutMs),
             qPrintable(ui.dump()));
    QTRY_VERIFY_WITH_TIMEOUT(
        backdrops().isEmpty() &&
            !m_desktop.findWindow({.processIdentifier = pid, .size = FrictionPanel::panelSize}),
        stepTimeoutMs);
    if (!dialog)
        return;
    // The chooser, still open, has the keys again: Escape closes it.
    QTRY_COMPARE_WITH_TIMEOUT(m_desktop.activeWindow(), dialog, stepTimeoutMs);
    QVERIFY(!m_desktop.screenshot(pictureName(QStringLiteral("monitors-chooser-back-"))).isEmpty());
    QVERIFY(testing::halvexSteps::press(m_desktop, QStringLiteral("Escape")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_desktop.findWindow({.title = QStringLiteral("Choose applications"),
                                                    .processIdentifier = pid}),
                             stepTimeoutMs);
    // Back to the window it was opened from.
    QTRY_VERIFY_WITH_TIMEOUT(m_desktop.findWindows({.processIdentifier = pid})
                                 .contains(m_desktop.activeWindow().value_or(0)),
                             stepTimeoutMs);
}

void tst_MonitorsOnX11::cleanup()
{
    if (QProcess *halvex = std::exchange(m_halvex, nullptr); halvex && !endsInOrder(halvex))
        halvex->kill();
    // The next row starts from the two monitors.
    if (m_desktop.monitors() != m_monitors &&
        !m_desktop.setMonitors({monitorSize, monitorSize}).isEmpty())
        qWarning("the two monitors could not be laid out again");
}

int main(int argc, char **argv)
{
    return testing::DesktopHarness::run<tst_MonitorsOnX11>(
        argc, argv, {.applicationName = own.windowClass, .resizableDisplay = true});
}

#include "tst_MonitorsOnX11.moc"
