#pragma once

#include <QLocalSocket>
#include <QString>

#include "app/SingleInstance.h"
#include "platform/Log.h"

namespace testing {

// Asks the running halvex binary of this home (started with --ui-test) to
// open one of its windows: "stats", "settings", "popover", "close"; false
// when it could not be asked. Header-only: only tests that link the
// application layer use it.
inline bool requestWindow(const QString &home, const QString &window, int timeoutMs)
{
    // Where the running binary listens, as it works that out itself.
    const halvex::SingleInstance instance(home + QStringLiteral("/runtime"),
                                          QString::fromLatin1(platform::log::appSubsystem));
    QLocalSocket socket;
    socket.connectToServer(instance.socketPath());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(halvex::SingleInstance::windowRequestPrefix + window.toUtf8() + '\n');
    return socket.waitForBytesWritten(timeoutMs);
}

} // namespace testing
