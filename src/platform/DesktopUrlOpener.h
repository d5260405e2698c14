#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

// Hands an address or a local file to the desktop's opener, xdg-open, else
// GLib's "gio open", started as a DetachedProcess so that the browser or file
// manager it starts gets the user's umask. Qt's own opener gives no place to
// set it: it is the last resort, when neither program is installed.
class DesktopUrlOpener final {
public:
    // The full path of an installed program, or empty.
    using FindProgram = std::function<QString(const QString &name)>;
    using StartProgram = std::function<bool(const QString &path, const QStringList &arguments)>;
    using LastResort = std::function<bool(const QUrl &url)>;

    // Programs on $PATH, started detached; QDesktopServices last.
    DesktopUrlOpener();
    DesktopUrlOpener(FindProgram findProgram, StartProgram startProgram, LastResort lastResort);

    // False for an invalid address, or when nothing could be started.
    bool open(const QUrl &url) const;

private:
    FindProgram m_findProgram;
    StartProgram m_startProgram;
    LastResort m_lastResort;
};

} // namespace platform
