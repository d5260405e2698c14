#include "platform/DesktopUrlOpener.h"

#include <QStandardPaths>

#include "platform/DetachedProcess.h"

namespace platform {

Expected<void, QString> DesktopUrlOpener::open(const QUrl &url) const
{
    if (!url.isValid())
        return unexpected(QStringLiteral("Not a valid address: %1").arg(url.errorString()));
    // Both openers take a path as well as a URL; a path spares them decoding
    // a file URL.
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    if (const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        !xdgOpen.isEmpty())
        return DetachedProcess::start(xdgOpen, {target});
    if (const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio")); !gio.isEmpty())
        return DetachedProcess::start(gio, {QStringLiteral("open"), target});
    return unexpected(
        QStringLiteral("Cannot open %1: neither xdg-open nor gio is installed").arg(target));
}

} // namespace platform
