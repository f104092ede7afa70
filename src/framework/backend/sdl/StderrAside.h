// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>

namespace qv {

// Keeps what is written to stderr in a scratch file until it is passed on or
// dropped; passed on when it goes out of scope.
class TStderrAside {
public:
    TStderrAside();
    ~TStderrAside() { PassOn(); }
    TStderrAside(const TStderrAside&) = delete;
    TStderrAside& operator=(const TStderrAside&) = delete;

    void PassOn() { End(true); }
    void Drop() { End(false); }

private:
    void End(bool passOn);
    std::FILE* FFile = nullptr;
    int FSaved = -1;
};

}  // namespace qv
