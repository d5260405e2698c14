#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace platform {
class X11Connection;
}

namespace testing {

// Gives an X display a window manager (openbox) when it has none: only a
// window manager names the active window and iconifies. Another one can
// take over from it, and it can crash, as on a user's desktop. Stops what
// it started.
class WindowManagerSession final {
public:
    WindowManagerSession() = default;
    ~WindowManagerSession();
    WindowManagerSession(const WindowManagerSession &) = delete;
    WindowManagerSession &operator=(const WindowManagerSession &) = delete;

    // Empty when a window manager is ready; otherwise why not. With
    // `untilManaging`, also waits until it really manages a window.
    QString ensureRunning(bool untilManaging = true);

    // Starts `program` as the screen's window manager, taking over from the
    // running one where `arguments` say so (`openbox --replace`). Empty as
    // soon as it owns the screen's manager selection (WM_S0), the moment it
    // takes over, else why not.
    QString takeOver(const QString &program, const QStringList &arguments = {});
    // Ends the window manager it started last as a crash does (SIGKILL);
    // empty once the screen has none, else why not.
    QString crash();

    // Empty once the window manager of `connection`'s screen manages a
    // window it is shown, else why not: openbox announces itself before it
    // is done starting and drops windows mapped in that gap.
    static QString waitUntilManaging(const platform::X11Connection &connection);

    // The window owning the screen's manager selection: none without a
    // window manager.
    static std::optional<quint32> selectionOwner();

private:
    QProcess *start(const QString &program, const QStringList &arguments);

    // Every window manager started, the running one last.
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace testing
