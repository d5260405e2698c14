#pragma once

#include <QString>
#include <QStringList>

namespace testing {

// Runs this test process again, with the same arguments, in a mount and
// process namespace of its own (util-linux's unshare), and returns only
// there. What the test mounts is then seen by it and its programs alone, and
// goes with them however the test ends.
//
// The namespace's first process is a small one of ours, not the test: the
// kernel drops a signal whose action is the default when it is sent to a
// namespace's first process, so the test would outlive the SIGTERM it was
// asked to end by, and pass after a raise or an abort of its own. That first
// process passes SIGTERM, SIGINT and SIGHUP on to the test and ends with it,
// and the kernel ends every process left in the namespace. The process ctest
// started stays outside and passes the same signals on; it ends as the test
// ended, with its exit code or its signal. The processes in the namespace
// are a process group of their own, so a Ctrl-C reaches the test once, passed
// on. A SIGKILL at ctest's time limit ends the process outside, and with it
// the namespace's first process and all the rest.
//
// The test gets a temporary folder of its own (useOwnTemporaryFolder()),
// removed once the test and every process in its namespace have ended.
//
// Call it first in main(), before any thread or application object exists;
// a failure to enter ends the process with a message. A program the test
// starts that calls it again stays in the test's namespaces.
void enterOwnNamespaces(int argc, char **argv);

// Whether this process runs in namespaces a test of this same program
// entered, as the kernel says: the first process of its process namespace
// is this program, and it is not that first process.
bool inOwnNamespaces();

// Runs a program to its end, as a test runs mount and umount in its own
// namespaces: empty when it ended well, else the program and what it said.
QString runToEnd(const QString &program, const QStringList &arguments);

} // namespace testing
