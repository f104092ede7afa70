// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace qv::test {

// Standard input closed for a scope, as a program started without one has
// it: descriptor 0 is then the first one free, so the next file opened gets
// it. Put back when the scope ends, however the test leaves it.
class TClosedStdin {
public:
    TClosedStdin() : FSaved(dup(0)) {
        if (FSaved >= 0) close(0);
    }
    ~TClosedStdin() {
        if (FSaved < 0) return;
        dup2(FSaved, 0);
        close(FSaved);
    }
    TClosedStdin(const TClosedStdin&) = delete;
    TClosedStdin& operator=(const TClosedStdin&) = delete;

    bool Closed() const { return FSaved >= 0; }
    // Whether something left a file open as descriptor 0.
    static bool ZeroOpen() { return fcntl(0, F_GETFD) != -1; }

private:
    int FSaved;
};

// Runs `what` as a program started without standard input would: passes
// when standard input could be closed and nothing was left open as
// descriptor 0 afterwards.
template <class F>
::testing::AssertionResult WithStdinClosed(F&& what) {
    TClosedStdin noInput;
    if (!noInput.Closed()) return ::testing::AssertionFailure() << "standard input could not be closed";
    what();
    if (TClosedStdin::ZeroOpen()) return ::testing::AssertionFailure() << "a file was left open as descriptor 0";
    return ::testing::AssertionSuccess();
}

}  // namespace qv::test
