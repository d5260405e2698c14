/*
 * Carries out the fake desktop's state changes: the test's own events (bringToFront, clearFront,
 * terminate) and the requests the code under test makes. Each request is recorded first, then
 * checks its succeed flag and whether the application runs or the window is open, and only then
 * changes running, hidden, frontmost and frontWindow. Window queries are derived from `windows`
 * and `closed`, so closing a window changes what windowsOf, isOpen and frontmostWindow report.
 * With activatesAtOnce false an activation is only accepted, and nothing changes until the test
 * calls bringToFront.
 */
#include "FakeWorkspace.h"

#include <algorithm>

namespace testing {

using platform::ApplicationWindow;
using platform::RunningApplication;

void FakeWorkspace::bringToFront(const RunningApplication &application)
{
    // Adding the application to running makes windowsOf and isOpen see it afterwards.
    if (!running.contains(application))
        running << application;
    hidden.removeAll(application);
    frontmost = application;
    emit applicationActivated(application);
}

void FakeWorkspace::setFrontmostSilently(const std::optional<RunningApplication> &application)
{
    frontmost = application;
}

void FakeWorkspace::announceActivation(const RunningApplication &application)
{
    emit applicationActivated(application);
}

void FakeWorkspace::clearFront()
{
    frontmost.reset();
    frontWindow.reset();
    emit frontCleared();
}

void FakeWorkspace::terminate(const RunningApplication &application)
{
    running.removeAll(application);
    hidden.removeAll(application);
    if (frontmost == application)
        frontmost.reset();
}

bool FakeWorkspace::hide(const RunningApplication &application)
{
    hideRequests << application;
    // The request stays recorded even when it fails, so tests can count attempts.
    if (!hideSucceeds || !running.contains(application) || windowless.contains(application))
        return false;
    if (!hidden.contains(application))
        hidden << application;
    if (frontmost == application)
        frontmost.reset();
    return true;
}

bool FakeWorkspace::activate(const RunningApplication &application)
{
    activateRequests << application;
    if (!activateSucceeds || !running.contains(application))
        return false;
    if (activatesAtOnce)
        bringToFront(application);
    return true;
}

std::optional<ApplicationWindow> FakeWorkspace::frontmostWindow() const
{
    if (!frontmost)
        return std::nullopt;
    // frontWindow counts only while its application is frontmost. When every window of the
    // frontmost application is closed, the result is still {app, 0}.
    if (frontWindow && frontWindow->application == *frontmost)
        return frontWindow;
    const QList<ApplicationWindow> open = windowsOf(*frontmost);
    return open.isEmpty() ? ApplicationWindow{*frontmost, 0} : open.first();
}

std::optional<ApplicationWindow> FakeWorkspace::frontWindowOf(const QString &bundleIdentifier) const
{
    // The focused window wins. Otherwise the first open window of the first running match is used,
    // in `running` order.
    if (const auto focused = frontmostWindow();
        focused && focused->application.bundleIdentifier == bundleIdentifier)
        return focused;
    for (const RunningApplication &application : runningApplications(bundleIdentifier)) {
        if (const QList<ApplicationWindow> open = windowsOf(application); !open.isEmpty())
            return open.first();
    }
    return std::nullopt;
}

QList<ApplicationWindow> FakeWorkspace::windowsOf(const RunningApplication &application) const
{
    if (!running.contains(application))
        return {};
    QList<ApplicationWindow> open;
    for (const ApplicationWindow &window : windows) {
        if (window.application == application)
            open << window;
    }
    // Any closed window of the application suppresses the implied id 0 window. For example, if A
    // lists no windows, closing {A, 0} makes windowsOf(A) empty.
    const bool closedAll = std::any_of(closed.cbegin(), closed.cend(), [&](const auto &window) {
        return window.application == application;
    });
    if (open.isEmpty() && !closedAll)
        open << ApplicationWindow{application, 0};
    return open;
}

bool FakeWorkspace::activateWindow(const ApplicationWindow &window)
{
    windowRequests << window;
    if (!activateSucceeds || !isOpen(window))
        return false;
    // The request is accepted but not acted on.
    if (!activatesAtOnce)
        return true;
    hiddenWindows.removeAll(window);
    // Switching windows inside the frontmost application announces nothing.
    const bool news = frontmost != window.application;
    frontmost = window.application;
    frontWindow = window;
    if (news)
        emit applicationActivated(window.application);
    return true;
}

bool FakeWorkspace::hideWindow(const ApplicationWindow &window)
{
    windowRequests << window;
    if (!hideSucceeds || !isOpen(window))
        return false;
    if (!hiddenWindows.contains(window))
        hiddenWindows << window;
    // The comparison uses the derived focused window, so hiding the frontmost application's
    // implied first window also clears the front.
    if (frontmostWindow() == window) {
        frontWindow.reset();
        frontmost.reset();
    }
    return true;
}

bool FakeWorkspace::requestClose(const ApplicationWindow &window)
{
    closeRequests << window;
    if (!isOpen(window))
        return false;
    closeWindow(window);
    return true;
}

void FakeWorkspace::closeWindow(const ApplicationWindow &window)
{
    windows.removeAll(window);
    closed << window;
    fullScreen.removeAll(window);
    if (frontWindow == window)
        frontWindow.reset();
}

bool FakeWorkspace::openUrl(const QUrl &url)
{
    openedUrls << url;
    return openUrlSucceeds;
}

} // namespace testing
