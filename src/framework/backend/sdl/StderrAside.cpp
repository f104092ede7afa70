// SPDX-License-Identifier: MIT
#include "StderrAside.h"

#include <unistd.h>

namespace qv {

TStderrAside::TStderrAside() {
    // Flushed first so that output buffered before the switch still reaches the real stderr.
    std::fflush(stderr);
    FFile = std::tmpfile();
    if (FFile) FSaved = ::dup(STDERR_FILENO);
    // Redirected only once the old descriptor is saved; if tmpfile or dup fails, stderr stays as
    // it was.
    if (FSaved >= 0) ::dup2(fileno(FFile), STDERR_FILENO);
}

void TStderrAside::End(bool passOn) {
    if (FSaved >= 0) {
        std::fflush(stderr);
        ::dup2(FSaved, STDERR_FILENO);
        ::close(FSaved);
        FSaved = -1;
        if (passOn) {
            // Rewound so the held output is read back from its start.
            std::rewind(FFile);
            char buf[4096];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, FFile)) > 0) std::fwrite(buf, 1, n, stderr);
        }
    }
    if (FFile) std::fclose(FFile);
    FFile = nullptr;
}

}  // namespace qv
