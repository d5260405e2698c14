#pragma once

#include <QString>
#include <QUrl>

#include "platform/Expected.h"

namespace platform {

// Hands an address or a local file to the desktop's opener, xdg-open, else
// GLib's "gio open", started as a DetachedProcess so that the browser or file
// manager it starts gets the user's umask. Where neither is installed nothing
// is opened: Qt's own opener would start the browser ($BROWSER and the like)
// itself, with our umask (077), and gives no place to set another.
class DesktopUrlOpener final {
public:
    // Fails with the reason: an invalid address, no opener installed, or one
    // that could not be started.
    Expected<void, QString> open(const QUrl &url) const;
};

} // namespace platform
