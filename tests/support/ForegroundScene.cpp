/*
 * Builds and drives a two-application scene on the live X11 desktop for foreground tests. setUp
 * must run first. It writes both desktop files, then builds the entry index, identity and
 * workspace in that order, each borrowing the one before it. It then starts the window manager,
 * shows this process's window, starts the helper and waits until the helper is in front. After
 * setUp, helperApp, quitHelper, startHelper and bringToFront all read or replace the shared
 * m_helper and m_workspace, so they need setUp to have got at least as far as creating the
 * workspace.
 */
#include "ForegroundScene.h"

#include <QCoreApplication>
#include <QTest>

namespace testing {

ForegroundScene::Application ForegroundScene::distraction()
{
    return {QStringLiteral("org.example.Distraction"), QStringLiteral("Distraction"),
            QStringLiteral("HalvexDistraction")};
}

ForegroundScene::ForegroundScene(DesktopHarness &desktop, Application own, Application helper)
    : m_desktop(desktop)
    , m_ownApplication(std::move(own))
    , m_helperApplication(std::move(helper))
{}

ForegroundScene::~ForegroundScene() = default;

QString ForegroundScene::setUp(const DesktopHarness::HelperWindow &helperWindow)
{
    // Both files are written before the index below is built, because the index is handed the
    // applications path only once, at construction.
    for (const Application &app : {m_ownApplication, m_helperApplication}) {
        if (!m_desktop.writeDesktopFile(app.id, app.name, app.windowClass))
            return QStringLiteral("cannot write the desktop file of ") + app.id;
    }
    // The index, identity and workspace are built in this order because each constructor takes a
    // reference to the object built before it; the unique_ptrs keep all three alive as long as the
    // scene.
    m_index =
        std::make_unique<platform::DesktopEntryIndex>(QStringList{m_desktop.applicationsPath()});
    m_identity = std::make_unique<platform::ApplicationIdentity>(*m_index);
    if (const QString why = m_desktop.startWindowManager(); !why.isEmpty())
        return why;
    m_workspace = std::make_unique<platform::X11Workspace>(*m_identity);
    if (!m_workspace->isConnected())
        return QStringLiteral("the workspace reached no X server");

    m_own.setWindowTitle(m_ownApplication.name);
    m_own.resize(240, 120);
    m_own.show();
    if (!QTest::qWaitForWindowExposed(&m_own))
        return QStringLiteral("the own window did not come up");
    // The caller's description is copied and given the helper application's window class, so the
    // helper's window matches the desktop file written above; startHelper reuses this copy when it
    // restarts the helper.
    m_helperWindow = helperWindow;
    m_helperWindow.windowClass = m_helperApplication.windowClass;
    if (const QString why = startHelper(); !why.isEmpty())
        return why;
    // The window manager lists a window before it gives it the focus: once
    // it has, the focus stays where a test puts it.
    if (!QTest::qWaitFor(
            [this] { return m_workspace->frontmostApplication() == std::optional(helperApp()); },
            10000))
        return QStringLiteral("the helper's window did not take the focus");
    return {};
}

bool ForegroundScene::quitHelper()
{
    // Without a started helper there is nothing to quit, and that is reported the same way as a
    // helper that did not end in time.
    if (!m_helper)
        return false;
    m_helper->terminate();
    return m_helper->waitForFinished(10000);
}

QString ForegroundScene::startHelper()
{
    m_helper = m_desktop.startHelperWindow(m_helperWindow);
    if (!m_helper)
        return QStringLiteral("the helper could not be started");
    if (!QTest::qWaitFor([this] { return m_workspace->isRunning(helperApp()); }, 10000))
        return QStringLiteral("the workspace does not list the helper");
    return {};
}

platform::RunningApplication ForegroundScene::ownApp() const
{
    return {m_ownApplication.id, qint32(QCoreApplication::applicationPid())};
}

platform::RunningApplication ForegroundScene::helperApp() const
{
    // The pid stays 0 until a helper process has been started.
    return {m_helperApplication.id, m_helper ? qint32(m_helper->processId()) : 0};
}

bool ForegroundScene::bringToFront(const platform::RunningApplication &application,
                                   const std::function<bool()> &andThen, int timeoutMs)
{
    // A failed activate ends this at once. Otherwise each poll needs two things at the same
    // moment: the requested application in front and andThen holding, when given. A condition that
    // held while another application was in front does not count.
    return m_workspace->activate(application) &&
           QTest::qWaitFor(
               [&] {
                   return m_workspace->frontmostApplication() == application &&
                          (!andThen || andThen());
               },
               timeoutMs);
}

} // namespace testing
