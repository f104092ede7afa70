// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "framework/Backend.h"

namespace qv {

// The machine's clocks, for a backend that runs in real time.

// Milliseconds on the monotonic clock: never set back, not tied to the date.
std::uint64_t MonotonicMs();
// The local wall-clock time, to the hundredth of a second.
TTimeOfDay LocalTimeOfDay();

}  // namespace qv
