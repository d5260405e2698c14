#pragma once

#include <QLocalSocket>
#include <QString>

#include "DesktopHarness.h"
#include "app/SingleInstance.h"
#include "platform/Log.h"

namespace testing::halvexSteps {

// Asks the halvex binary running in the desktop's home, started with
// --ui-test, for one of its windows ("stats", "settings", "about",
// "popover", "close"); false when it could not be asked (it listens only
// once it has started). For tests that link the application's layer.
inline bool requestWindow(const DesktopHarness &desktop, const QString &window, int timeoutMs)
{
    // Where the running binary listens, as it works that out itself.
    const halvex::SingleInstance instance(desktop.homePath() + QStringLiteral("/runtime"),
                                          QString::fromLatin1(platform::log::appSubsystem));
    QLocalSocket socket;
    socket.connectToServer(instance.socketPath());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(halvex::SingleInstance::windowRequestPrefix + window.toUtf8() + '\n');
    return socket.waitForBytesWritten(timeoutMs);
}

} // namespace testing::halvexSteps
