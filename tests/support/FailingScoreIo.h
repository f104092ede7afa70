// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <limits>
#include <string>

#include "game/model/ScoreFile.h"

namespace qv::test {

// The score file's own operations with a fault planted where a test wants it.
// Writes reach the real file until Budget bytes have gone in, then fail with
// WriteError; with Trickle each call takes one byte, as a nearly full disk
// gives short writes. Opening, flushing and cutting back can fail as well.
class TFailingScoreIo : public TScoreFileIo {
public:
    std::size_t Budget = std::numeric_limits<std::size_t>::max();
    int WriteError = ENOSPC;
    bool Trickle = false;
    int OpenError = 0;           // every open fails with it
    int ReadWriteOpenError = 0;  // only an open for reading as well fails with it
    int SyncError = 0;
    int TruncateError = 0;
    int Interruptions = 0;  // writes a signal interrupts (EINTR) before any byte goes in

    int Open(const std::string& path, int flags) override {
        int refusal = OpenError ? OpenError : ((flags & O_ACCMODE) == O_RDWR ? ReadWriteOpenError : 0);
        if (refusal) {
            errno = refusal;
            return -1;
        }
        return TScoreFileIo::Open(path, flags);
    }
    ssize_t Write(int fd, const char* data, std::size_t size) override {
        if (Interruptions > 0) {
            --Interruptions;
            errno = EINTR;
            return -1;
        }
        if (Budget == 0) {
            errno = WriteError;
            return -1;
        }
        std::size_t n = std::min(Trickle ? std::size_t{1} : size, Budget);
        ssize_t written = TScoreFileIo::Write(fd, data, n);
        if (written > 0) Budget -= static_cast<std::size_t>(written);
        return written;
    }
    int Sync(int fd) override {
        if (SyncError) {
            errno = SyncError;
            return -1;
        }
        return TScoreFileIo::Sync(fd);
    }
    int Truncate(int fd, off_t size) override {
        if (TruncateError) {
            errno = TruncateError;
            return -1;
        }
        return TScoreFileIo::Truncate(fd, size);
    }
};

}  // namespace qv::test
