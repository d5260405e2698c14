#pragma once

#include <memory>

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QString>
#include <QTest>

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

// Asks the running halvex binary of this home (started with --ui-test) to
// move its clock on by so many seconds, without waiting for it to: a binary
// that is stopped takes the request once it goes on. Null when it could not
// be asked; clockMoved() tells when it has.
inline std::unique_ptr<QLocalSocket> requestClockMove(const QString &home, double seconds,
                                                      int timeoutMs)
{
    const halvex::SingleInstance instance(home + QStringLiteral("/runtime"),
                                          QString::fromLatin1(platform::log::appSubsystem));
    auto socket = std::make_unique<QLocalSocket>();
    const QDeadlineTimer deadline(timeoutMs);
    // A binary just started may not listen yet.
    if (!QTest::qWaitFor(
            [&] {
                socket->connectToServer(instance.socketPath());
                return socket->waitForConnected(int(deadline.remainingTime()));
            },
            timeoutMs))
        return nullptr;
    socket->write(halvex::SingleInstance::clockRequestPrefix + QByteArray::number(seconds) + '\n');
    if (!socket->waitForBytesWritten(int(deadline.remainingTime())))
        return nullptr;
    return socket;
}

// Waits, bounded, for the answer to a clock request; true once it moved.
inline bool clockMoved(QLocalSocket *socket, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (socket && !socket->canReadLine()) {
        if (deadline.hasExpired() || !socket->waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket && socket->readLine() == halvex::SingleInstance::clockMovedAnswer;
}

// Moves the clock of the running halvex binary of this home (started with
// --ui-test) on by so many seconds; true once it has.
inline bool moveClock(const QString &home, double seconds, int timeoutMs)
{
    return clockMoved(requestClockMove(home, seconds, timeoutMs).get(), timeoutMs);
}

} // namespace testing
