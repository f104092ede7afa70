// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "FCustomButton.h"
#include "framework/CustomPanel.h"
#include "framework/Timer.h"

namespace qv {

// A container with a header button across its top. A click on the header
// rolls the panel up to HeightUp, sliding the other child controls up and
// hiding each one whose top passes above 20; another click rolls it down to
// HeightDown and brings them back. The slide runs on a timer after the
// click, step by step (2 pixels, or 4 when Fast), each step put on the
// screen and held a few milliseconds, so that the default panel rolls up in
// about a quarter of a second. A hidden panel slides at once.
//
// The panel is at least 128 × 24; the header sits at (5, 0), as wide as the
// panel less 10 and 16 high, and is the panel's first child control. An
// etched frame starts below the header. While the panel slides, its other
// children pass under the header, never over it.
class KelSimplePanel : public TCustomPanel {
public:
    // How long each step of a slide stays on the screen, and the longest a
    // whole slide may take however tall the panel.
    static constexpr int StepMs = 3;
    static constexpr int MaxSlideMs = 1000;

    explicit KelSimplePanel(TComponent* owner);

    TColor SignColor() const { return FSignColor; }
    void SetSignColor(TColor c);
    int HeightUp() const { return FHeightUp; }
    // Never below 24.
    void SetHeightUp(int v);
    int HeightDown() const { return FHeightDown; }
    // Ignored while HeightUp is not below the present HeightDown; when rolled
    // down the panel takes the new height at once.
    void SetHeightDown(int v);
    bool PanelUp() const { return FPanelUp; }
    // Rolls the panel up (true) or down (false).
    void SetPanelUp(bool v);
    bool Fast() const { return FFast; }
    void SetFast(bool v);
    const std::string& ButtonCaption() const { return FButtonCaption; }
    void SetButtonCaption(const std::string& v);

    FCustomButton* Header() const { return FHeader; }
    bool Sliding() const { return FSliding; }

    void SetBounds(int left, int top, int width, int height) override;
    void Paint() override;

protected:
    // While sliding, the other children show below the header only, so they
    // come out from under it.
    TRect ChildArea(const TControl& child) const override;

private:
    void Slide(bool up);
    // One step of the slide under way, and its end.
    void SlideStep();
    void EndSlide();
    void SlideTimer();

    TColor FSignColor = clBlack;
    int FHeightUp = 24;
    int FHeightDown = 192;
    bool FPanelUp = false;
    bool FFast = false;
    std::string FButtonCaption = "DropDown";
    FCustomButton* FHeader = nullptr;
    int FStep = 2;
    bool FSliding = false;
    // The slide under way: its steps, those done, its start and length.
    TTimer* FSlideTimer = nullptr;
    int FSlideMove = 0;
    int FSlideSteps = 0;
    int FSlideDone = 0;
    int FSlideHeight = 0;
    bool FSlideUp = false;
    std::uint64_t FSlideStart = 0;
    std::uint64_t FSlideTotal = 0;
    TRect FFrameOuter;
    TRect FFrameInner;
};

}  // namespace qv
