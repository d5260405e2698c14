/*
 * Runs and watches X window managers for tests. start() launches a program with its output sent to
 * the null device and keeps its QProcess in m_processes. ensureRunning() launches openbox only
 * when the connection reports no window manager and WM_S0 has no owner. waitUntilManaging() maps a
 * throwaway window until the manager lists it among its client windows. takeOver() and crash()
 * read the WM_S0 owner through selectionOwner() to tell when a manager took or left the screen.
 */
#include "WindowManagerSession.h"

#include <QTest>

#include <xcb/xcb.h>

#include "platform/X11Connection.h"
#include "platform/XcbReply.h"

namespace testing {

namespace {
constexpr int startTimeoutMs = 10000;
}

WindowManagerSession::~WindowManagerSession()
{
    // Newest first, so the running manager goes before those it took over from.
    for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it) {
        QProcess &process = **it;
        if (process.state() == QProcess::NotRunning)
            continue;
        // Each process gets five seconds to end on SIGTERM before a SIGKILL.
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
    }
}

QProcess *WindowManagerSession::start(const QString &program, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(program, arguments);
    // A program that fails to start is not kept: its QProcess is dropped here and the caller gets
    // nullptr.
    if (!process->waitForStarted(startTimeoutMs))
        return nullptr;
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

std::optional<quint32> WindowManagerSession::selectionOwner()
{
    const platform::X11Connection connection;
    if (!connection.isValid())
        return std::nullopt;
    xcb_connection_t *c = connection.connection();
    const auto owner = platform::xcbReply(xcb_get_selection_owner_reply(
        c, xcb_get_selection_owner(c, connection.atom("WM_S0")), nullptr));
    // A failed request and an owner of XCB_NONE both count as no window manager.
    if (!owner || owner->owner == XCB_NONE)
        return std::nullopt;
    return owner->owner;
}

QString WindowManagerSession::ensureRunning(bool untilManaging)
{
    platform::X11Connection connection;
    if (!connection.isValid())
        return QStringLiteral("no X server: run under xvfb-run");
    // One that owns the screen but has yet to say so is starting.
    if (!connection.hasWindowManager() && !selectionOwner()) {
        if (!start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}))
            return QStringLiteral("openbox could not be started");
        if (!QTest::qWaitFor([&] { return connection.hasWindowManager(); }, startTimeoutMs))
            return QStringLiteral("openbox did not take the screen");
    }
    if (!untilManaging)
        return {};
    return waitUntilManaging(connection);
}

QString WindowManagerSession::waitUntilManaging(const platform::X11Connection &connection)
{
    xcb_connection_t *c = connection.connection();
    const xcb_window_t sentinel = xcb_generate_id(c);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, sentinel, connection.root(), 0, 0, 64, 64, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const auto managing = [&] { return connection.clientWindows().contains(sentinel); };
    bool managed = false;
    // Up to ten tries of a second each: a window mapped while openbox is still starting is
    // dropped, so it is unmapped and mapped again until it shows up among the client windows.
    for (int attempt = 0; attempt < 10 && !managed; ++attempt) {
        xcb_map_window(c, sentinel);
        xcb_flush(c);
        managed = QTest::qWaitFor(managing, 1000);
        xcb_unmap_window(c, sentinel);
        xcb_flush(c);
    }
    // Leave with nothing of ours in front, so that showing a window is news.
    const bool left = managed && QTest::qWaitFor([&] { return !managing(); }, 5000);
    // Destroyed whatever happened, so a failed wait leaves no window behind.
    xcb_destroy_window(c, sentinel);
    xcb_flush(c);
    if (!managed)
        return QStringLiteral("the window manager manages no window");
    if (!left)
        return QStringLiteral("the window manager kept a hidden window");
    return {};
}

QString WindowManagerSession::takeOver(const QString &program, const QStringList &arguments)
{
    const std::optional<quint32> before = selectionOwner();
    QProcess *process = start(program, arguments);
    if (!process)
        return program + QStringLiteral(" could not be started");
    if (!QTest::qWaitFor(
            [&] {
                const std::optional<quint32> owner = selectionOwner();
                // Comparing with the owner from before skips the old manager's window; with none
                // before, any owner counts. A program that ends stops the wait early.
                return process->state() != QProcess::Running || (owner && owner != before);
            },
            startTimeoutMs) ||
        process->state() != QProcess::Running)
        return program + QStringLiteral(" did not take the screen");
    return {};
}

QString WindowManagerSession::crash()
{
    // Only the manager started last is killed; one started outside this session is never touched.
    if (m_processes.empty() || m_processes.back()->state() != QProcess::Running)
        return QStringLiteral("no window manager of this session runs");
    QProcess &process = *m_processes.back();
    process.kill();
    if (!process.waitForFinished(startTimeoutMs))
        return QStringLiteral("the window manager did not end");
    // The selection is released only once the X server has seen the killed client go, so its owner
    // is polled until there is none.
    if (!QTest::qWaitFor([] { return !selectionOwner(); }, startTimeoutMs))
        return QStringLiteral("the manager selection is still owned");
    return {};
}

} // namespace testing
