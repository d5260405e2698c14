#include "OwnTemporaryFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing {

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s: %s\n", what, std::strerror(errno));
    std::exit(1);
}

// Waits until no holder is left, then removes the folder.
[[noreturn]] void sweepOnceHeldByNone(int held, const char *folder)
{
    // A session and parent of its own: neither a Ctrl-C to the test's
    // process group nor a kill of the test's process tree reaches it.
    ::setsid();
    if (::fork() != 0)
        ::_exit(0);
    // Nor does a signal meant for the test's processes (a pkill by name).
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        ::signal(signal, SIG_IGN);
    ::chdir("/");
    // Nothing of the test's stays open here: ctest waits for the end of
    // what the test writes to, and a copy held here would be waited for.
    const int watched = ::fcntl(held, F_DUPFD, 3);
    const int null = ::open("/dev/null", O_RDWR);
    if (watched < 0 || null < 0)
        ::_exit(1);
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream)
        ::dup2(null, stream);
    if (watched != 3)
        ::dup2(watched, 3);
    ::close_range(4, ~0U, 0);
    // Nobody writes: the read ends once the last holder's copy has closed.
    for (char byte = 0;;) {
        const ssize_t got = ::read(3, &byte, 1);
        if (got == 0 || (got < 0 && errno != EINTR))
            break;
    }
    ::execlp("rm", "rm", "-rf", "--", folder, static_cast<char *>(nullptr));
    ::_exit(127);
}

} // namespace

void useOwnTemporaryFolder(TemporaryFolderHolders holders)
{
    const char *tmp = std::getenv("TMPDIR");
    // Short: the sockets programs make below it must fit in a socket's path.
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/hx-test-XXXXXX";
    if (!::mkdtemp(folder.data()))
        fail("cannot make the test's temporary folder");
    int held[2];
    if (::pipe2(held, O_CLOEXEC) != 0)
        fail("cannot make the pipe that holds the test's temporary folder");
    const pid_t sweeper = ::fork();
    if (sweeper < 0)
        fail("cannot start what removes the test's temporary folder");
    if (sweeper == 0) {
        ::close(held[1]);
        sweepOnceHeldByNone(held[0], folder.c_str());
    }
    ::close(held[0]);
    while (::waitpid(sweeper, nullptr, 0) < 0 && errno == EINTR) {
    }
    // The write end stays open for the rest of this process's life, which
    // is what holding means.
    if (holders == TemporaryFolderHolders::everyProgram && ::fcntl(held[1], F_SETFD, 0) != 0)
        fail("cannot hand the test's temporary folder on to its programs");
    ::setenv("TMPDIR", folder.c_str(), 1);
}

} // namespace testing
