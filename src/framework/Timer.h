// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "Component.h"

namespace qv {

// Fires OnTimer every Interval milliseconds on the UI thread while enabled.
// Missed ticks are not caught up.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned ms);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);

    TNotifyEvent OnTimer;

    // Used by the application loop.
    std::uint64_t DueAt() const { return FDueAt; }
    bool Armed() const { return FEnabled && FInterval > 0 && OnTimer != nullptr; }
    void Fire(std::uint64_t now);

private:
    void Rearm();
    unsigned FInterval = 1000;
    bool FEnabled = true;
    std::uint64_t FDueAt = 0;
};

}  // namespace qv
