// SPDX-License-Identifier: MIT
#include "SystemClock.h"

#include <sys/time.h>

#include <ctime>

namespace qv {

std::uint64_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Milliseconds from an unspecified start; leftover nanoseconds are dropped, so the value never
    // runs ahead.
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

TTimeOfDay LocalTimeOfDay() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    std::tm local{};
    time_t secs = tv.tv_sec;
    localtime_r(&secs, &local);
    // The last field is hundredths of a second, from 0 to 99, taken from the microseconds.
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(tv.tv_usec / 10000)};
}

}  // namespace qv
