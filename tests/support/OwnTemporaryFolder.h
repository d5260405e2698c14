#pragma once

namespace testing {

// Who holds the test's temporary folder: it goes once they all have ended.
enum class TemporaryFolderHolders {
    // This process alone: what it starts may outlive a killed test, and
    // would otherwise keep the folder for good.
    thisProcess,
    // This process and every program started from it, programs of programs
    // included: for a test whose programs all end with it (in namespaces of
    // its own), so that none of them still writes there as it goes.
    everyProgram,
};

// Makes a folder of the test's own in $TMPDIR and points $TMPDIR at it, so
// that what the test and its programs make there goes however the test
// ends, killed at ctest's time limit included: a process outside the test's
// process tree and session removes it once its holders have ended. Call it
// first in main(), before anything is made in $TMPDIR and before any thread
// exists; a failure ends the process with a message.
void useOwnTemporaryFolder(TemporaryFolderHolders holders);

} // namespace testing
