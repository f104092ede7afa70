// SPDX-License-Identifier: MIT
#include "KelSimplePanel.h"

#include <algorithm>
#include <cstdint>

#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Form.h"

namespace qv {

namespace {

// The smallest panel SetBounds makes: a smaller width or height asked for is raised to these.
constexpr int kMinWidth = 128;
constexpr int kMinHeight = 24;
// Children whose top lies above this pass under the header.
constexpr int kHiddenAbove = 20;

}  // namespace

KelSimplePanel::KelSimplePanel(TComponent* owner) : TCustomPanel(owner) {
    FHeader = new FCustomButton(this);
    FHeader->SetParent(this);
    FHeader->SetCaption(FButtonCaption);
    FHeader->FOnHeaderClick = [this] { SetPanelUp(!FPanelUp); };
    FSlideTimer = new TTimer(this);
    FSlideTimer->SetEnabled(false);
    FSlideTimer->OnTimer = [this](TComponent*) { SlideTimer(); };
    // Runs after the header exists, since SetBounds places it; 192 equals the default HeightDown,
    // so the SetHeightDown call inside it changes nothing.
    SetBounds(FLeft, FTop, 160, 192);
    FHeader->Show();
}

void KelSimplePanel::SetSignColor(TColor c) {
    FHeader->SetSignColor(c);
    FSignColor = c;
}

// Only the stored value changes; the panel's height does not, even when rolled up.
void KelSimplePanel::SetHeightUp(int v) {
    if (v == FHeightUp) return;
    FHeightUp = std::max(v, kMinHeight);
}

void KelSimplePanel::SetHeightDown(int v) {
    if (v == FHeightDown || FHeightUp >= FHeightDown) return;
    FHeightDown = v;
    if (!FPanelUp) SetHeight(v);
}

void KelSimplePanel::SetPanelUp(bool v) {
    if (v == FPanelUp) return;
    Slide(v);
}

void KelSimplePanel::SetFast(bool v) {
    FFast = v;
    // The step fixes a slide's step count: 192 down to 24 takes 168 / 2 + 1 = 85 steps, or 168 / 4
    // + 1 = 43 when Fast.
    FStep = v ? 4 : 2;
}

void KelSimplePanel::SetButtonCaption(const std::string& v) {
    FHeader->SetCaption(v);
    FButtonCaption = v;
}

void KelSimplePanel::SetBounds(int left, int top, int width, int height) {
    TCustomPanel::SetBounds(left, top, std::max(width, kMinWidth), std::max(height, kMinHeight));
    FHeader->SetBounds(5, 0, FWidth - 10, 16);
    FFrameOuter = {2, 9, FWidth - 3, FHeight - 3};
    FFrameInner = {3, 10, FWidth - 2, FHeight - 2};
    // Heights passed through during a slide are not recorded as HeightUp or HeightDown.
    if (FSliding) return;
    if (FPanelUp)
        FHeightUp = FHeight;
    else
        SetHeightDown(FHeight);
}

void KelSimplePanel::Paint() {
    TCanvas& c = Canvas();
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = FColor;
    c.FillRect(ClientRect());
    c.Brush().Color = RGB(128, 128, 128);
    c.FrameRect(FFrameOuter);
    c.Brush().Color = RGB(255, 255, 255);
    c.FrameRect(FFrameInner);
}

TRect KelSimplePanel::ChildArea(const TControl& child) const {
    // The header keeps its own area; the others are clipped at the header's bottom edge.
    if (!FSliding || &child == FHeader) return TCustomPanel::ChildArea(child);
    return {0, FHeader->Top() + FHeader->Height(), FWidth, FHeight};
}

void KelSimplePanel::Slide(bool up) {
    // A slide still under way ends where it was going first.
    if (FSliding) {
        while (FSlideDone < FSlideSteps) SlideStep();
        EndSlide();
    }
    FHeader->SetSign(up ? "+" : "-");
    FPanelUp = up;
    FHeader->SetPaintSuppressed(true);
    FSliding = true;

    const int from = up ? FHeightDown : FHeightUp;
    const int to = up ? FHeightUp : FHeightDown;
    FSlideUp = up;
    FSlideMove = up ? -FStep : FStep;
    // No steps when the target lies the wrong way, as when a larger HeightUp is rolled up to.
    FSlideSteps = (up ? from >= to : from <= to) ? (std::abs(to - from) / FStep + 1) : 0;
    FSlideDone = 0;
    FSlideHeight = from;
    if (!Showing() || !Application || FSlideSteps == 0) {
        while (FSlideDone < FSlideSteps) SlideStep();
        EndSlide();
        return;
    }
    // The steps spread evenly over the slide's time, the first at once; a
    // step whose moment has passed (a slow screen) is not shown on its own.
    FSlideStart = Application->Backend().NowMs();
    // The default roll-up: 85 steps × 3 ms = 255 ms, interval 255 / 85 = 3 ms.
    FSlideTotal = static_cast<std::uint64_t>(std::min(FSlideSteps * StepMs, MaxSlideMs));
    SlideStep();
    FSlideTimer->SetInterval(static_cast<unsigned>(std::max<int>(1, static_cast<int>(FSlideTotal) / FSlideSteps)));
    FSlideTimer->SetEnabled(true);
}

void KelSimplePanel::SlideStep() {
    // The height is set before the children move, and FSlideHeight then advances for the next
    // step.
    SetHeight(FSlideHeight);
    for (int k = 0; k < ControlCount(); ++k) {
        TControl* child = Controls(k);
        if (child == FHeader) continue;
        child->SetTop(child->Top() + FSlideMove);
        // Rolling up hides a child once its top passes above 20; rolling down shows it while it is
        // still above 20.
        if (child->Top() < kHiddenAbove) child->SetVisible(!FSlideUp);
    }
    FSlideHeight += FSlideMove;
    ++FSlideDone;
}

void KelSimplePanel::SlideTimer() {
    const std::uint64_t elapsed = Application->Backend().NowMs() - FSlideStart;
    // Steps due so far, the first counted as done at once: after 30 ms of 255 with 85 steps, 1 +
    // 30 × 85 / 255 = 11. Late steps run together here.
    const auto due = static_cast<int>(std::min<std::uint64_t>(
        static_cast<std::uint64_t>(FSlideSteps), 1 + elapsed * static_cast<std::uint64_t>(FSlideSteps) / FSlideTotal));
    while (FSlideDone < due) SlideStep();
    // The last step stays its while on the screen too.
    if (FSlideDone >= FSlideSteps && elapsed >= FSlideTotal) EndSlide();
}

// Also called directly when a slide finishes at once, so the timer may already be stopped.
void KelSimplePanel::EndSlide() {
    FSlideTimer->SetEnabled(false);
    FHeader->SetPaintSuppressed(false);
    FSliding = false;
    FHeader->Repaint();
}

}  // namespace qv
