/*
 * Decides between a first and a second process with a lock file, and serves the first one's local
 * socket. claim() runs decide() once and keeps the role. decide() takes the lock without waiting
 * and either listens or, when another process holds the lock, connects to its socket and sends
 * revealRequest. The listening side reads newline-ended lines from each client and turns them into
 * the reveal, window and clock signals.
 */
#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMetaMethod>
#include <QStandardPaths>
#include <QThread>

#include "platform/Log.h"

namespace halvex {

namespace {

// How long a second launch tries to reach the first, which may hold the
// lock a moment before it listens.
constexpr int reachTimeoutMs = 2000;
// The pause between connection attempts while the first process does not yet listen.
constexpr int retryPauseMs = 50;

} // namespace

SingleInstance::SingleInstance(QString folder, QString name, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_name(std::move(name))
{}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock: a process that finds the lock free
    // must not meet a socket nobody answers.
    delete m_server;
    m_server = nullptr;
}

QString SingleInstance::runtimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString SingleInstance::lockPath() const
{
    return QDir(m_folder).filePath(m_name + QStringLiteral(".lock"));
}

QString SingleInstance::socketPath() const
{
    return QDir(m_folder).filePath(m_name + QStringLiteral(".socket"));
}

SingleInstance::Role SingleInstance::claim()
{
    // A repeated claim returns the kept role, and it neither locks again nor asks again.
    if (m_role)
        return *m_role;
    m_role = decide();
    return *m_role;
}

SingleInstance::Role SingleInstance::decide()
{
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Held for the whole run: only a holder that no longer runs makes a lock stale.
    m_lock->setStaleLockTime(0);
    // It does not wait. LockFailedError means a running process holds the lock. Any other error
    // leaves this run first but with no listening socket, so later launches cannot reach it.
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) {
            askFirstToReveal();
            return Role::second;
        }
        platform::log::app().error("single instance: cannot lock %s; running unguarded",
                                   {lockPath()});
        return Role::first;
    }
    listen();
    return Role::first;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    // UserAccessOption limits connections to the same user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a process that died would refuse the listen.
    QLocalServer::removeServer(socketPath());
    if (!m_server->listen(socketPath())) {
        platform::log::app().error("single instance: cannot listen on %s: %s",
                                   {socketPath(), m_server->errorString()});
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    // Drains every pending connection. Each one gets its own reader and is deleted once it
    // disconnects.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        const auto readRequests = [this, socket] {
            // Only complete lines are read, and a partial one waits for the next readyRead. For
            // example, "window settings\n" emits windowRequested("settings"), and an unknown line
            // is skipped.
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine();
                if (line == revealRequest)
                    emit revealRequested();
                else if (line.startsWith(windowRequestPrefix) && line.endsWith('\n'))
                    emit windowRequested(QString::fromUtf8(
                        line.sliced(qstrlen(windowRequestPrefix)).chopped(1).trimmed()));
                else if (line.startsWith(clockRequestPrefix) && line.endsWith('\n'))
                    moveClock(*socket, line.sliced(qstrlen(clockRequestPrefix)).trimmed());
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequests);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Reads at once, because the client may have written before readyRead was connected.
        readRequests();
    }
}

void SingleInstance::moveClock(QLocalSocket &socket, const QByteArray &seconds)
{
    bool ok = false;
    // "3600" becomes 3600.0. Text that is not a number gets no clockMovedAnswer.
    const double value = seconds.toDouble(&ok);
    // Only a run that follows such requests says it took one.
    if (!ok || !isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::clockMoveRequested)))
        return;
    emit clockMoveRequested(value);
    socket.write(clockMovedAnswer);
}

void SingleInstance::askFirstToReveal() const
{
    QLocalSocket socket;
    // One deadline covers all attempts. Each try waits up to reachTimeoutMs to connect, then
    // pauses retryPauseMs before the next.
    const QDeadlineTimer deadline(reachTimeoutMs);
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(reachTimeoutMs))
            break;
        if (deadline.hasExpired()) {
            platform::log::app().error("single instance: the running Halvex did not answer: %s",
                                       {socket.errorString()});
            return;
        }
        QThread::msleep(retryPauseMs);
    }
    socket.write(revealRequest);
    // Waits for the write before disconnecting so the request leaves first. disconnectFromServer
    // may finish at once, hence the state check.
    socket.waitForBytesWritten(reachTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(reachTimeoutMs);
}

} // namespace halvex
