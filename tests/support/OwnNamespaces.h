#pragma once

namespace testing {

// Runs this test process again, with the same arguments, as the first
// process of a mount and process namespace of its own (util-linux's
// unshare), and returns only there. What the test mounts is then seen by it
// and its programs alone, and goes with them however the test ends: a
// SIGKILL at ctest's time limit ends the namespace's first process, the
// kernel ends every process left in it, and the mounts go with the last.
// Call it first in main(), before any thread or application object exists;
// a failure to enter ends the process with a message.
void enterOwnNamespaces(int argc, char **argv);

} // namespace testing
