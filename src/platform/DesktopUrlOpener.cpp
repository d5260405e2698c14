#include "platform/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QStandardPaths>

#include "platform/DetachedProcess.h"

namespace platform {

DesktopUrlOpener::DesktopUrlOpener()
    : DesktopUrlOpener([](const QString &name) { return QStandardPaths::findExecutable(name); },
                       [](const QString &path, const QStringList &arguments) {
                           return bool(DetachedProcess::start(path, arguments));
                       },
                       [](const QUrl &url) {
                           // Qt reaches the desktop's handlers through the GUI application,
                           // and the programs it starts keep our umask (077).
                           return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
                                  QDesktopServices::openUrl(url);
                       })
{}

DesktopUrlOpener::DesktopUrlOpener(FindProgram findProgram, StartProgram startProgram,
                                   LastResort lastResort)
    : m_findProgram(std::move(findProgram))
    , m_startProgram(std::move(startProgram))
    , m_lastResort(std::move(lastResort))
{}

bool DesktopUrlOpener::open(const QUrl &url) const
{
    if (!url.isValid())
        return false;
    // Both openers take a path as well as a URL; a path spares them decoding
    // a file URL.
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    if (const QString xdgOpen = m_findProgram(QStringLiteral("xdg-open")); !xdgOpen.isEmpty())
        return m_startProgram(xdgOpen, {target});
    if (const QString gio = m_findProgram(QStringLiteral("gio")); !gio.isEmpty())
        return m_startProgram(gio, {QStringLiteral("open"), target});
    return m_lastResort(url);
}

} // namespace platform
