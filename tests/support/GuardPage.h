// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

// Memory whose end touches a page nothing may read or write, so that code
// that reaches one byte past an object or a text stops with SIGSEGV there
// instead of quietly using its neighbour's bytes.
namespace qv::test {

class TGuardPage {
public:
    explicit TGuardPage(std::size_t bytes) {
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        FUsable = (bytes + page - 1) / page * page;
        FSize = FUsable + page;
        void* p = mmap(nullptr, FSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        FBase = static_cast<char*>(p);
        if (mprotect(FBase + FUsable, page, PROT_NONE) != 0) {
            munmap(FBase, FSize);
            throw std::runtime_error("mprotect");
        }
    }
    ~TGuardPage() { munmap(FBase, FSize); }
    TGuardPage(const TGuardPage&) = delete;
    TGuardPage& operator=(const TGuardPage&) = delete;

    // Room for `bytes` ending right at the guard page.
    void* End(std::size_t bytes) const { return FBase + FUsable - bytes; }

    // A copy of the text whose last character is the last readable byte.
    std::string_view Text(std::string_view text) const {
        char* at = static_cast<char*>(End(text.size()));
        std::memcpy(at, text.data(), text.size());
        return {at, text.size()};
    }

    // A T built in place by `make` (a T returned is built right there), its
    // last byte the last readable one.
    template <class T, class F>
    T& Make(F make) const {
        return *new (End(sizeof(T))) T(make());
    }

private:
    char* FBase = nullptr;
    std::size_t FUsable = 0, FSize = 0;
};

}  // namespace qv::test

// The statement, run in a child process, ends normally: it touched nothing
// past the guarded memory.
#define EXPECT_STAYS_INSIDE(statement) \
    EXPECT_EXIT(                       \
        {                              \
            statement;                 \
            std::_Exit(0);             \
        },                             \
        ::testing::ExitedWithCode(0), "")
