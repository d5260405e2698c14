#include "platform/DetachedProcess.h"

#include <cerrno>
#include <csignal>
#include <optional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArrayList>
#include <QFile>
#include <QStandardPaths>

#include "platform/PrivateFiles.h"

namespace platform {

namespace {

// What a child writes to the report pipe when it could not run the program.
struct ChildFailure {
    int step;
    int error;
};

enum Step : int { forking, nullDevice, executing };

// A null-terminated array over strings kept alive by the caller: the child
// must not allocate.
std::vector<char *> pointersTo(QByteArrayList &strings)
{
    std::vector<char *> pointers;
    pointers.reserve(std::size_t(strings.size()) + 1);
    for (QByteArray &string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

[[noreturn]] void failInChild(int report, Step step)
{
    const ChildFailure failure{step, errno};
    // Nothing more to do when the parent is no longer reading.
    const ssize_t written = ::write(report, &failure, sizeof failure);
    static_cast<void>(written);
    ::_exit(127);
}

// Runs in the child of a threaded process: async-signal-safe calls only.
[[noreturn]] void runInChild(int report, const char *path, char *const argv[], char *const envp[],
                             int umask)
{
    ::setsid();
    // _Fork, not fork: no fork handlers in a child of a threaded process.
    const pid_t grandchild = ::_Fork();
    if (grandchild < 0)
        failInChild(report, forking);
    if (grandchild > 0)
        ::_exit(0);

    if (umask >= 0)
        ::umask(mode_t(umask));
    // A mask or an ignored SIGPIPE of ours would outlive exec.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigaction(SIGPIPE, &byDefault, nullptr);

    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0)
        failInChild(report, nullDevice);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    if (null > STDERR_FILENO)
        ::close(null);

    // On success the report pipe closes with exec (it is close-on-exec).
    ::execve(path, argv, envp);
    failInChild(report, executing);
}

QString reason(const QString &program, const ChildFailure &failure)
{
    const QString cause = QString::fromStdString(std::generic_category().message(failure.error));
    switch (failure.step) {
    case forking:
        return QStringLiteral("Cannot start %1: %2").arg(program, cause);
    case nullDevice:
        return QStringLiteral("Cannot open /dev/null for %1: %2").arg(program, cause);
    default:
        return QStringLiteral("Cannot execute %1: %2").arg(program, cause);
    }
}

} // namespace

Expected<void, QString> DetachedProcess::start(const QString &program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return unexpected(QStringLiteral("No program named %1").arg(program));

    // Everything the child needs is made here, before forking.
    const QByteArray encodedPath = QFile::encodeName(path);
    QByteArrayList argumentBytes{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        argumentBytes << argument.toLocal8Bit();
    QByteArrayList environmentBytes;
    for (char **entry = environ; *entry; ++entry)
        environmentBytes << QByteArray(*entry);
    const std::vector<char *> argv = pointersTo(argumentBytes);
    const std::vector<char *> envp = pointersTo(environmentBytes);
    const std::optional<mode_t> recorded = inheritedUmask();
    const int umask = recorded ? int(*recorded) : -1;

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return unexpected(reason(program, {forking, errno}));
    // The child's standard streams must not land on the report pipe.
    if (report[1] <= STDERR_FILENO) {
        const int moved = ::fcntl(report[1], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        const int moveError = errno;
        ::close(report[1]);
        report[1] = moved;
        if (moved < 0) {
            ::close(report[0]);
            return unexpected(reason(program, {forking, moveError}));
        }
    }

    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        runInChild(report[1], encodedPath.constData(), argv.data(), envp.data(), umask);
    }
    const int forkError = errno;
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        return unexpected(reason(program, {forking, forkError}));
    }

    // Ends when the program runs (close-on-exec) or the child tells why not.
    ChildFailure failure{};
    ssize_t got = 0;
    do
        got = ::read(report[0], &failure, sizeof failure);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (got == ssize_t(sizeof failure))
        return unexpected(reason(program, failure));
    return {};
}

} // namespace platform
