// SPDX-License-Identifier: MIT
#include "KelSimplePanel.h"

#include <algorithm>
#include <cstdint>

#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Form.h"

namespace qv {

namespace {

constexpr int kMinWidth = 128;
constexpr int kMinHeight = 24;
// Children whose top lies above this pass under the header.
constexpr int kHiddenAbove = 20;

// Puts a slide's steps on the screen one at a time, evenly spaced over the
// slide's time. A step whose moment has already passed (a slow screen) is
// not drawn on its own: a later one shows it.
class TSlidePacer {
public:
    TSlidePacer(TForm* form, int steps) : FForm(form), FSteps(steps) {
        if (!FForm || !Application || FSteps <= 0) {
            FForm = nullptr;
            return;
        }
        FStart = Application->Backend().NowMs();
        FTotal = static_cast<std::uint64_t>(std::min(FSteps * KelSimplePanel::StepMs, KelSimplePanel::MaxSlideMs));
    }

    void StepDone() {
        if (!FForm) return;
        ++FDone;
        IBackend& backend = Application->Backend();
        const std::uint64_t due =
            FStart + FTotal * static_cast<std::uint64_t>(FDone) / static_cast<std::uint64_t>(FSteps);
        if (backend.NowMs() > due) return;
        FForm->PresentNow();
        const std::uint64_t now = backend.NowMs();
        if (now < due) backend.Delay(static_cast<int>(due - now));
    }

private:
    TForm* FForm;
    int FSteps;
    int FDone = 0;
    std::uint64_t FStart = 0;
    std::uint64_t FTotal = 0;
};

}  // namespace

KelSimplePanel::KelSimplePanel(TComponent* owner) : TCustomPanel(owner) {
    FHeader = new FCustomButton(this);
    FHeader->SetParent(this);
    FHeader->SetCaption(FButtonCaption);
    FHeader->FOnHeaderClick = [this] { SetPanelUp(!FPanelUp); };
    SetBounds(FLeft, FTop, 160, 192);
    FHeader->Show();
}

void KelSimplePanel::SetSignColor(TColor c) {
    FHeader->SetSignColor(c);
    FSignColor = c;
}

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
    if (!FSliding || &child == FHeader) return TCustomPanel::ChildArea(child);
    return {0, FHeader->Top() + FHeader->Height(), FWidth, FHeight};
}

void KelSimplePanel::Slide(bool up) {
    FHeader->SetSign(up ? "+" : "-");
    FPanelUp = up;
    FHeader->SetPaintSuppressed(true);
    FSliding = true;

    const int from = up ? FHeightDown : FHeightUp;
    const int to = up ? FHeightUp : FHeightDown;
    const int move = up ? -FStep : FStep;
    const int steps = (up ? from >= to : from <= to) ? (std::abs(to - from) / FStep + 1) : 0;
    TSlidePacer pacer(Showing() ? ParentForm() : nullptr, steps);
    for (int i = 0, h = from; i < steps; ++i, h += move) {
        SetHeight(h);
        for (int k = 0; k < ControlCount(); ++k) {
            TControl* child = Controls(k);
            if (child == FHeader) continue;
            child->SetTop(child->Top() + move);
            if (child->Top() < kHiddenAbove) child->SetVisible(!up);
        }
        pacer.StepDone();
    }

    FHeader->SetPaintSuppressed(false);
    FSliding = false;
    FHeader->Repaint();
}

}  // namespace qv
