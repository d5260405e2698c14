#include "OwnNamespaces.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace testing {

namespace {
constexpr const char *enteredKey = "HALVEX_TEST_OWN_NAMESPACES";
} // namespace

void enterOwnNamespaces(int argc, char **argv)
{
    if (std::getenv(enteredKey))
        return;
    // Read before the new /proc hides this process.
    char self[PATH_MAX] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) < 0) {
        std::fprintf(stderr, "cannot read /proc/self/exe: %s\n", std::strerror(errno));
        std::exit(1);
    }
    ::setenv(enteredKey, "1", 1);
    std::vector<const char *> command{"unshare", "--mount", "--propagation", "private", "--pid",
                                      "--fork",
                                      // The namespace's first process dies with unshare itself,
                                      // which is what ctest kills.
                                      "--kill-child", "--mount-proc"};
    if (::getuid() != 0)
        command.push_back("--map-root-user");
    command.push_back(self);
    for (int i = 1; i < argc; ++i)
        command.push_back(argv[i]);
    command.push_back(nullptr);
    ::execvp(command.front(), const_cast<char *const *>(command.data()));
    std::fprintf(stderr, "cannot run unshare for namespaces of the test's own: %s\n",
                 std::strerror(errno));
    std::exit(1);
}

} // namespace testing
