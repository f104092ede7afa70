// SPDX-License-Identifier: MIT
#include "Timer.h"

#include "Application.h"

namespace qv {

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    if (Application) Application->AddTimer(this);
    Rearm();
}

TTimer::~TTimer() {
    if (Application) Application->RemoveTimer(this);
}

void TTimer::Rearm() { FDueAt = (Application ? Application->Backend().NowMs() : 0) + FInterval; }

void TTimer::SetInterval(unsigned ms) {
    if (ms == FInterval) return;
    FInterval = ms;
    Rearm();
}

void TTimer::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    if (v) Rearm();
}

void TTimer::Fire(std::uint64_t now) {
    // Rearm before the handler so that the handler may disable, change or
    // even free the timer. The beat holds when a tick comes a little late
    // (a loop driven once a frame); ticks missed whole are not caught up.
    const std::uint64_t next = FDueAt + FInterval;
    FDueAt = next > now ? next : now + FInterval;
    if (OnTimer) {
        auto handler = OnTimer;  // survives the timer being freed inside
        handler(this);
    }
}

}  // namespace qv
