// SPDX-License-Identifier: MIT
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Shared by the fuzz targets: a private scratch directory and a check that
// stops the run the way a sanitizer report would.
namespace qv::fuzz {

// A directory of this process, on a memory file system when there is one,
// since the targets write a file per input. Removed when the fuzzer exits.
inline const std::string& ScratchDir() {
    // Never destroyed, so the exit handler below can still read it.
    static const std::string* dir = [] {
        std::string base = "/tmp";
        if (const char* t = std::getenv("TMPDIR"); t && t[0] == '/') base = t;
        if (access("/dev/shm", W_OK) == 0) base = "/dev/shm";
        std::string templ = base + "/qv-fuzz.XXXXXX";
        if (!mkdtemp(templ.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return new std::string(templ);
    }();
    return *dir;
}

inline void WriteFile(const std::string& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
}

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
    std::abort();
}

}  // namespace qv::fuzz

#define QV_FUZZ_CHECK(cond)                                         \
    do {                                                            \
        if (!(cond)) ::qv::fuzz::Broken(#cond, __FILE__, __LINE__); \
    } while (0)
