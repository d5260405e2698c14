#include "platform/UserFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace platform {

namespace {

// A command line is a few kilobytes; the kernel's limit is far above.
constexpr qint64 maximumArguments = 1 << 20;

} // namespace

std::optional<QByteArray> readUserFile(const QString &path, qint64 maximumSize)
{
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a pipe put in its place does not hold the open.
    const int fd =
        ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        info.st_size <= maximumSize) {
        // Read to the end rather than to the size told: /proc's files tell none.
        QByteArray read;
        char buffer[8192];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && read.size() + got <= maximumSize)
            read.append(buffer, got);
        if (got == 0)
            bytes = std::move(read);
    }
    ::close(fd);
    return bytes;
}

std::optional<QString> userLinkText(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode) ||
        info.st_uid != ::geteuid())
        return std::nullopt;
    char target[4096];
    const ssize_t length = ::readlink(name.constData(), target, sizeof target);
    if (length <= 0 || size_t(length) >= sizeof target)
        return std::nullopt;
    return QFile::decodeName(QByteArray(target, length));
}

std::optional<QStringList> userProcessArguments(qint32 processIdentifier)
{
    if (processIdentifier <= 0)
        return std::nullopt;
    // The kernel gives the file the process's owner.
    const std::optional<QByteArray> line =
        readUserFile(QStringLiteral("/proc/%1/cmdline").arg(processIdentifier), maximumArguments);
    if (!line || line->isEmpty())
        return std::nullopt;
    QStringList arguments;
    for (const QByteArray &argument : line->chopped(line->endsWith('\0') ? 1 : 0).split('\0'))
        arguments << QFile::decodeName(argument);
    return arguments;
}

} // namespace platform
