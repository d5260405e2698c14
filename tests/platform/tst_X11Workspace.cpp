/*
 * Tests X11Workspace under a window manager started by DesktopHarness. The workspace names running
 * applications by matching window classes against desktop files written to a test folder, reports
 * which one is in front, emits applicationActivated and frontCleared, and hides, activates and
 * closes windows. The tests run in order and share state: m_first and m_second stay alive across
 * tests, the helper started in reportsAnotherProcessByItsDesktopFile is used by every later test,
 * and m_activations has recorded each activation since initTestCase. The probe is this process,
 * whose windows carry probeClass; the helper is another process whose windows carry helperClass.
 */
#include <QKeyEvent>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "DesktopHarness.h"
#include "platform/X11FrontWindowSource.h"
#include "platform/X11KeystrokeSender.h"
#include "platform/X11Workspace.h"

using platform::RunningApplication;
using platform::X11Workspace;

namespace {

// The WM_CLASS classes of this process's windows and of the helper's.
const QString probeClass = QStringLiteral("HalvexProbe");
// The helper's desktop file is written with this in lower case, so matching must ignore case.
const QString helperClass = QStringLiteral("HalvexHelper");

// The identifier given to the probe's desktop file, paired with this process's id.
RunningApplication probeApp()
{
    return {QStringLiteral("org.example.Probe"), qint32(QCoreApplication::applicationPid())};
}

// An empty RunningApplication before any signal, so QTRY_COMPARE keeps waiting instead of reading
// past the end.
RunningApplication lastActivation(const QSignalSpy &spy)
{
    return spy.isEmpty() ? RunningApplication{} : spy.last().at(0).value<RunningApplication>();
}

// Records the shortcuts that reach it, modifier presses left out.
class KeyRecorder final : public QWidget {
public:
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Only Control is dropped, because Ctrl+T is the only chord this file sends.
        if (event->key() != Qt::Key_Control)
            keys << QKeySequence(event->keyCombination()).toString();
    }
};

// Every activation the spy recorded, oldest first.
QList<RunningApplication> activations(const QSignalSpy &spy)
{
    QList<RunningApplication> apps;
    for (const QList<QVariant> &args : spy)
        apps << args.at(0).value<RunningApplication>();
    return apps;
}

} // namespace

class tst_X11Workspace : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void withoutDisplayReportsNothing();
    void reportsOwnWindowThroughActivation();
    void reportsAnotherProcessByItsDesktopFile();
    void focusAmongOneApplicationsWindowsNamesOnlyIt();
    void activateBringsApplicationBack();
    void hideIconifiesEveryWindowAndActivateRestoresTheMostRecent();
    void keysAfterActivationReachTheWindowNamedInFront_data();
    void keysAfterActivationReachTheWindowNamedInFront();
    void requestsForAbsentApplicationsFail_data();
    void requestsForAbsentApplicationsFail();

private:
    bool showAndFocus(QWidget &w);
    // pid 0 until the helper has been started.
    RunningApplication helperApp() const
    {
        return {QStringLiteral("org.example.Helper"), m_helper ? qint32(m_helper->processId()) : 0};
    }

    testing::DesktopHarness m_desktop;
    std::unique_ptr<platform::DesktopEntryIndex> m_index;
    std::unique_ptr<platform::ApplicationIdentity> m_identity;
    std::unique_ptr<X11Workspace> m_workspace;
    std::unique_ptr<QSignalSpy> m_activations;
    QProcess *m_helper = nullptr;
    // Members rather than locals, so their windows stay mapped from one test to the next.
    QWidget m_first;
    QWidget m_second;
};

void tst_X11Workspace::initTestCase()
{
    QVERIFY(m_desktop.writeDesktopFile(QStringLiteral("org.example.Probe"), QStringLiteral("Probe"),
                                       probeClass));
    // Matched whatever the letter case of the window's class.
    QVERIFY(m_desktop.writeDesktopFile(QStringLiteral("org.example.Helper"),
                                       QStringLiteral("Helper"), helperClass.toLower()));
    // Each object is built from the one before it: the index over the test's applications folder,
    // the identity over the index, and the workspace over the identity.
    m_index =
        std::make_unique<platform::DesktopEntryIndex>(QStringList{m_desktop.applicationsPath()});
    m_identity = std::make_unique<platform::ApplicationIdentity>(*m_index);
    // Started before the workspace is created, so the workspace connects to a display already
    // under a window manager.
    const QString why = m_desktop.startWindowManager();
    QVERIFY2(why.isEmpty(), qPrintable(why));
    m_workspace = std::make_unique<X11Workspace>(*m_identity);
    QVERIFY(m_workspace->isConnected());
    // Created here so it records every activation in all later tests.
    m_activations =
        std::make_unique<QSignalSpy>(m_workspace.get(), &X11Workspace::applicationActivated);
    m_first.setWindowTitle(QStringLiteral("first"));
    m_second.setWindowTitle(QStringLiteral("second"));
}

void tst_X11Workspace::cleanupTestCase()
{
    m_workspace.reset();
}

// The window manager lets a window take the focus from another window of the
// same application, or when it is new; not from another application.
bool tst_X11Workspace::showAndFocus(QWidget &w)
{
    w.resize(240, 120);
    w.show();
    w.raise();
    w.activateWindow();
    // Waits only for Qt to see the window active, not for the workspace to announce it.
    return QTest::qWaitForWindowActive(&w);
}

void tst_X11Workspace::withoutDisplayReportsNothing()
{
    const QByteArray display = qgetenv("DISPLAY");
    // DISPLAY is unset only while the workspace is constructed and restored straight after, so
    // every query below runs on a workspace that failed to connect at construction and stays
    // disconnected.
    qunsetenv("DISPLAY");
    auto workspace = std::make_unique<X11Workspace>(*m_identity);
    if (!display.isEmpty())
        qputenv("DISPLAY", display);

    QVERIFY(!workspace->isConnected());
    QVERIFY(workspace->runningApplications().isEmpty());
    QVERIFY(!workspace->frontmostApplication());
    QVERIFY(!workspace->hide(probeApp()));
    QVERIFY(!workspace->isHidden(probeApp()));
    QVERIFY(!workspace->activate(probeApp()));
    QVERIFY(!workspace->isRunning(probeApp()));
    QCoreApplication::processEvents();
}

void tst_X11Workspace::reportsOwnWindowThroughActivation()
{
    // The window manager may still name the withdrawn sentinel as active.
    QVERIFY(!m_workspace->frontmostApplication());
    // Only m_first is shown at this point, so the probe has exactly one window.
    QVERIFY(showAndFocus(m_first));
    QTRY_COMPARE(lastActivation(*m_activations), probeApp());
    QCOMPARE(m_workspace->frontmostApplication(), std::optional<RunningApplication>(probeApp()));
    QVERIFY(m_workspace->runningApplications().contains(probeApp()));
    // Filtering by identifier yields just the probe, one entry for its process.
    QCOMPARE(m_workspace->runningApplications(probeApp().bundleIdentifier), QList{probeApp()});
}

void tst_X11Workspace::reportsAnotherProcessByItsDesktopFile()
{
    // Kept in m_helper: later tests bring it forward with activate.
    m_helper = m_desktop.startHelperWindow({helperClass, QStringLiteral("helper")});
    QVERIFY(m_helper);
    const RunningApplication helper = helperApp();

    // Waits up to 10 s for the workspace to see the helper's window.
    QTRY_VERIFY_WITH_TIMEOUT(m_workspace->isRunning(helper), 10000);
    QVERIFY(m_workspace->activate(helper));
    QTRY_COMPARE(lastActivation(*m_activations), helper);
    QCOMPARE(m_workspace->frontmostApplication(), std::optional<RunningApplication>(helper));
    const QList<RunningApplication> running = m_workspace->runningApplications();
    QVERIFY(running.indexOf(probeApp()) >= 0);
    // The probe's window was mapped before the helper's, so it is listed first.
    QVERIFY2(running.indexOf(helper) > running.indexOf(probeApp()), "listed in order of mapping");
}

void tst_X11Workspace::focusAmongOneApplicationsWindowsNamesOnlyIt()
{
    // The probe is brought forward first because, per showAndFocus, its windows can take the focus
    // only from one another.
    QVERIFY(m_workspace->activate(probeApp()));
    QTRY_COMPARE(lastActivation(*m_activations), probeApp());
    QTRY_VERIFY(m_first.isActiveWindow());
    // Cleared so that only the focus changes below are inspected.
    m_activations->clear();
    QVERIFY(showAndFocus(m_second));
    QVERIFY(showAndFocus(m_first));
    // Events arrive in order: once the helper's activation is in, whatever
    // the focus changes among the probe's windows announced is in before it.
    const RunningApplication helper = helperApp();
    QVERIFY(m_workspace->activate(helper));
    QTRY_COMPARE(lastActivation(*m_activations), helper);
    // A moment with no window focused between two of ours may repeat the
    // probe; nothing else may be named.
    QList<RunningApplication> seen = activations(*m_activations);
    QCOMPARE(seen.takeLast(), helper);
    // Every entry before the helper's must be the probe.
    QCOMPARE(seen.count(probeApp()), seen.size());
}

void tst_X11Workspace::activateBringsApplicationBack()
{
    // The previous test left the helper in front; this waits until the probe's window has lost the
    // focus.
    QTRY_VERIFY(!m_first.isActiveWindow());
    m_activations->clear();
    QVERIFY(m_workspace->activate(probeApp()));
    QTRY_COMPARE(lastActivation(*m_activations), probeApp());
    // Both probe windows are shown, so either may be the one brought back.
    QTRY_VERIFY(m_first.isActiveWindow() || m_second.isActiveWindow());
}

void tst_X11Workspace::hideIconifiesEveryWindowAndActivateRestoresTheMostRecent()
{
    QVERIFY(showAndFocus(m_first));
    QVERIFY(showAndFocus(m_second));
    // Both windows are shown and focused, so the probe does not count as hidden.
    QVERIFY(!m_workspace->isHidden(probeApp()));

    QVERIFY(m_workspace->hide(probeApp()));
    // Qt learns of the iconified state through its own connection.
    QTRY_VERIFY(m_first.isMinimized() && m_second.isMinimized());
    QTRY_VERIFY(m_workspace->isHidden(probeApp()));
    const RunningApplication helper = helperApp();
    // Hiding the probe must leave the helper's state untouched.
    QVERIFY(!m_workspace->isHidden(helper));

    QVERIFY(m_workspace->activate(probeApp()));
    // The second window was raised last: it is the one brought back.
    QTRY_VERIFY(m_second.isActiveWindow() && !m_second.isMinimized());
    QVERIFY(m_first.isMinimized());
    QTRY_COMPARE(m_workspace->frontmostApplication(),
                 std::optional<RunningApplication>(probeApp()));
    QVERIFY(!m_workspace->isHidden(probeApp()));

    // Every window out of sight leaves none in front, and that is said once.
    QVERIFY(m_workspace->activate(helper));
    QTRY_COMPARE(m_workspace->frontmostApplication(), std::optional(helper));
    // Created only now, so it counts the front-clearing caused by the two hides that follow.
    QSignalSpy cleared(m_workspace.get(), &X11Workspace::frontCleared);
    QVERIFY(m_workspace->hide(probeApp()) && m_workspace->hide(helper));
    QTRY_VERIFY(m_workspace->isHidden(helper) && !m_workspace->frontmostApplication());
    // Both hides leave nothing in front, yet the signal must come exactly once.
    QTRY_COMPARE(cleared.count(), 1);
    QVERIFY(m_workspace->activate(helper));
    QTRY_COMPARE(m_workspace->frontmostApplication(), std::optional(helper));
    // Bringing the helper back must not emit frontCleared again.
    QCOMPARE(cleared.count(), 1);
}

void tst_X11Workspace::keysAfterActivationReachTheWindowNamedInFront_data()
{
    QTest::addColumn<bool>("secondRaisedLast");
    QTest::newRow("the second raised last") << true;
    QTest::newRow("the first raised last") << false;
}

void tst_X11Workspace::keysAfterActivationReachTheWindowNamedInFront()
{
    QFETCH(bool, secondRaisedLast);
    KeyRecorder first;
    KeyRecorder second;
    first.setWindowTitle(QStringLiteral("keys one"));
    second.setWindowTitle(QStringLiteral("keys two"));
    // The window shown and focused second is the probe's most recently raised.
    KeyRecorder &raised = secondRaisedLast ? second : first;
    KeyRecorder &other = secondRaisedLast ? first : second;
    QVERIFY(showAndFocus(other));
    QVERIFY(showAndFocus(raised));
    const RunningApplication helper = helperApp();
    // With the helper in front, frontWindowOf must pick the probe's window while the probe is not
    // active.
    QVERIFY(m_workspace->activate(helper));
    QTRY_COMPARE(m_workspace->frontmostApplication(), std::optional(helper));

    // With another application in front, the window named is the one
    // activation brings forward, and the one the keys then reach.
    const platform::X11FrontWindowSource frontWindows;
    const std::optional<platform::FrontWindow> front =
        frontWindows.frontWindowOf(probeApp().processIdentifier);
    QVERIFY(front);
    QCOMPARE(front->title, raised.windowTitle());
    // clientArea must equal the widget's geometry, which for a top-level window is the area inside
    // the frame.
    QCOMPARE(front->clientArea, raised.geometry());
    QVERIFY(!front->minimised);
    QVERIFY(m_workspace->activate(probeApp()));
    QTRY_COMPARE(m_workspace->frontmostApplication(), std::optional(probeApp()));
    QTRY_VERIFY(raised.isActiveWindow());
    // After activation, the same window is named as before it.
    QCOMPARE(frontWindows.frontWindowOf(probeApp().processIdentifier), front);
    platform::X11Connection connection;
    // A trust callback that always returns true, so only the ownership check applies.
    platform::X11KeystrokeSender keystrokes([] { return true; }, connection);
    QVERIFY(keystrokes.send(platform::keycode::t, probeApp().processIdentifier));
    // The keys reach only the raised window, the one frontWindowOf named.
    QTRY_COMPARE(raised.keys, QStringList{QStringLiteral("Ctrl+T")});
    QVERIFY(other.keys.isEmpty());

    // Named by its title, and closed as its title bar's button closes it.
    const platform::ApplicationWindow window{probeApp(), quint32(raised.winId())};
    QCOMPARE(m_workspace->windowTitle(window), raised.windowTitle());
    QVERIFY(m_workspace->requestClose(window));
    QTRY_VERIFY(!raised.isVisible());
    // Once closed, the window is not open, has an empty title, and refuses a second close request.
    QTRY_VERIFY(!m_workspace->isOpen(window));
    QCOMPARE(m_workspace->windowTitle(window), QString());
    QVERIFY(!m_workspace->requestClose(window));
    // Closing one window must leave the other visible.
    QVERIFY(other.isVisible());
}

void tst_X11Workspace::requestsForAbsentApplicationsFail_data()
{
    QTest::addColumn<QString>("bundleIdentifier");
    QTest::addColumn<qint32>("pid");
    // Each row pairs an identifier and a pid that match no running window: an unknown identifier
    // with this process's pid, the probe's identifier with pid 1, and both empty.
    QTest::newRow("unknown identifier")
        << "org.example.None" << qint32(QCoreApplication::applicationPid());
    QTest::newRow("known identifier, other process") << "org.example.Probe" << qint32(1);
    QTest::newRow("no identifier") << "" << qint32(0);
}

void tst_X11Workspace::requestsForAbsentApplicationsFail()
{
    QFETCH(QString, bundleIdentifier);
    QFETCH(qint32, pid);
    const RunningApplication absent{bundleIdentifier, pid};
    QVERIFY(!m_workspace->hide(absent));
    QVERIFY(!m_workspace->isHidden(absent));
    QVERIFY(!m_workspace->activate(absent));
    QVERIFY(!m_workspace->isRunning(absent));
}

int main(int argc, char **argv)
{
    // probeClass is passed to the harness as the class this process's windows carry, which the
    // Probe desktop file matches.
    return testing::DesktopHarness::run<tst_X11Workspace>(argc, argv, {probeClass});
}

#include "tst_X11Workspace.moc"
