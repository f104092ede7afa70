// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <iterator>

namespace qv::test {

// How many descriptors the process has open now: taken before and after,
// it shows one left open.
inline long OpenDescriptors() {
    return static_cast<long>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator{}));
}

}  // namespace qv::test
