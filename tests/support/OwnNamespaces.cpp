#include "OwnNamespaces.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>

#include "OwnTemporaryFolder.h"

namespace testing {

namespace {

// The mount namespace the process left as it had unshare run it again. Only
// a process that finds itself in another one takes the namespaces as its
// own; a value inherited from elsewhere names a namespace it is still in, or
// none it was ever in.
constexpr const char *leftKey = "HALVEX_TEST_LEFT_MOUNT_NAMESPACE";

constexpr int passedOn[] = {SIGTERM, SIGINT, SIGHUP};

// Where the signals above go: the namespace's first process from the process
// outside, the test from the first process; none before it exists.
volatile sig_atomic_t passOnTo = 0;

void passOn(int signal)
{
    if (const pid_t to = passOnTo; to > 0)
        ::kill(to, signal);
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s: %s\n", what, std::strerror(errno));
    ::_exit(1);
}

// "mnt:[4026531841]": what the kernel calls one of this process's namespaces.
std::string namespaceOf(const char *link)
{
    char target[64] = {};
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, std::size_t(length)) : std::string();
}

void setHandlers(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : passedOn)
        ::sigaction(signal, &action, nullptr);
}

sigset_t passedOnSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : passedOn)
        sigaddset(&set, signal);
    return set;
}

// The namespace's first process: reaps whatever is orphaned in it until the
// test ends, tells the process outside how, and ends, which ends the rest.
[[noreturn]] void reapUntilTheTestEnds(pid_t test, int report)
{
    int status = 0;
    for (;;) {
        int any = 0;
        const pid_t ended = ::waitpid(-1, &any, 0);
        if (ended == test) {
            status = any;
            break;
        }
        if (ended < 0 && errno != EINTR)
            fail("lost the test in its own namespaces");
    }
    passOnTo = 0;
    ssize_t written = 0;
    do
        written = ::write(report, &status, sizeof status);
    while (written < 0 && errno == EINTR);
    // Its own signal would be dropped here: the process outside raises it.
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

// The process ctest started, outside the namespace: ends as the test ended.
[[noreturn]] void endAsTheTestEnds(pid_t first, int report)
{
    int status = 0;
    while (::waitpid(first, &status, 0) < 0) {
        if (errno != EINTR)
            fail("lost the first process of the test's own namespaces");
    }
    passOnTo = 0;
    int test = 0;
    ssize_t got = 0;
    do
        got = ::read(report, &test, sizeof test);
    while (got < 0 && errno == EINTR);
    // Nothing told: the first process itself ended before the test did.
    if (got == ssize_t(sizeof test))
        status = test;
    if (WIFEXITED(status))
        ::_exit(WEXITSTATUS(status));
    const int signal = WTERMSIG(status);
    // Ended by the same signal, without a core file of this process: the
    // test's own, if any, tells what went wrong.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigaction(signal, &byDefault, nullptr);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, signal);
    ::sigprocmask(SIG_UNBLOCK, &just, nullptr);
    ::raise(signal);
    // A signal this process cannot end by: it is a namespace's first process too.
    ::_exit(128 + signal);
}

// In the process unshare ran again: what it starts next is the first process
// of the new process namespace. Returns in the test, the one after that.
void startTheTest()
{
    ::unsetenv(leftKey);
    const sigset_t passed = passedOnSet();
    sigset_t original;
    // Held until each process knows where to pass them on to.
    ::sigprocmask(SIG_BLOCK, &passed, &original);
    setHandlers(passOn);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        fail("cannot make the pipe the test's end is told through");
    const pid_t first = ::fork();
    if (first < 0)
        fail("cannot start the first process of the test's own namespaces");
    if (first > 0) {
        ::close(report[1]);
        passOnTo = first;
        ::sigprocmask(SIG_UNBLOCK, &passed, nullptr);
        endAsTheTestEnds(first, report[0]);
    }

    ::close(report[0]);
    // Killed with the process outside. Its parent is not in this namespace,
    // so a parent already gone shows as a pipe nobody reads.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    pollfd outside{report[1], POLLOUT, 0};
    if (::poll(&outside, 1, 0) < 0 || (outside.revents & POLLERR))
        ::_exit(1);
    // Out of the terminal's process group, so that a Ctrl-C reaches the test
    // once, passed on. QTest's handler puts the default action back as it
    // starts: a second one, taken by another of the test's threads, would end
    // the test before it says why.
    ::setpgid(0, 0);
    // What ps and /proc/<pid> name from here on are this namespace's processes.
    if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NOEXEC | MS_NODEV, nullptr) != 0)
        fail("cannot mount /proc in the test's own namespaces");
    const pid_t test = ::fork();
    if (test < 0)
        fail("cannot start the test in its own namespaces");
    if (test > 0) {
        passOnTo = test;
        ::sigprocmask(SIG_UNBLOCK, &passed, nullptr);
        reapUntilTheTestEnds(test, report[1]);
    }

    ::close(report[1]);
    passOnTo = 0;
    setHandlers(SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &original, nullptr);
}

// Whether unshare has just run this process again for enterOwnNamespaces():
// the kernel puts its next child in a new process namespace, and this
// process is in another mount namespace than the one it left.
bool enteredJustNow()
{
    const char *left = std::getenv(leftKey);
    return left &&
           namespaceOf("/proc/self/ns/pid_for_children") != namespaceOf("/proc/self/ns/pid") &&
           namespaceOf("/proc/self/ns/mnt") != left;
}

} // namespace

bool inOwnNamespaces()
{
    struct stat first {};
    struct stat self {};
    return ::getpid() != 1 && ::stat("/proc/1/exe", &first) == 0 &&
           ::stat("/proc/self/exe", &self) == 0 && first.st_dev == self.st_dev &&
           first.st_ino == self.st_ino;
}

void enterOwnNamespaces(int argc, char **argv)
{
    if (inOwnNamespaces())
        return;
    if (enteredJustNow()) {
        startTheTest();
        return;
    }
    // Read before the new /proc hides this process.
    char self[PATH_MAX] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) < 0)
        fail("cannot read /proc/self/exe");
    const std::string left = namespaceOf("/proc/self/ns/mnt");
    if (left.empty())
        fail("cannot read the test's mount namespace");
    // Made here, outside: what removes it must outlive the namespace.
    useOwnTemporaryFolder(TemporaryFolderHolders::everyProgram);
    ::setenv(leftKey, left.c_str(), 1);
    // No --fork: the process ctest started stays this one, outside, and
    // starts the namespace's first process itself (startTheTest()).
    std::vector<const char *> command{"unshare", "--mount", "--propagation", "private", "--pid"};
    if (::getuid() != 0)
        command.push_back("--map-root-user");
    command.push_back(self);
    for (int i = 1; i < argc; ++i)
        command.push_back(argv[i]);
    command.push_back(nullptr);
    ::execvp(command.front(), const_cast<char *const *>(command.data()));
    fail("cannot run unshare for namespaces of the test's own");
}

QString runToEnd(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return program + QStringLiteral(": ") +
               QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return {};
}

} // namespace testing
