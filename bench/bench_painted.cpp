// SPDX-License-Identifier: MIT
// The library's self-painted controls on a form of the headless backend.
// Goals: each paint under 20 µs median, and a KelDigit paint request within
// 3× of a FillRect of its 32 × 48 through the same canvas (both listed side
// by side). "Repaint" rows go through the form as a setter's "repaint at
// once" does: the parent's background under the control, then the control.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "components/KelBtRound.h"
#include "components/KelBtWinControl.h"
#include "components/KelDigit.h"
#include "components/KelSwitch.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Form.h"
#include "framework/backend/headless/HeadlessBackend.h"

namespace {

using namespace qv;

// One shown 400 × 200 form with a control of type T on it.
template <class T>
struct TOnForm {
    TOnForm() : App(std::make_unique<THeadlessBackend>()) {
        Form = App.CreateForm<TForm>();
        Form->SetPosition(TPosition::poDesigned);
        Form->SetBounds(0, 0, 400, 200);
        Form->Show();
        Control = new T(Form);
        Control->SetParent(Form);
        Control->SetBounds(40, 30, 64, 32);
        static_cast<THeadlessBackend&>(App.Backend()).Flush();
    }
    TApplication App;
    TForm* Form = nullptr;
    T* Control = nullptr;
};

void BM_FillRect_32x48(benchmark::State& state) {
    TOnForm<KelDigit> f;
    TCanvas& c = f.Control->Canvas();
    c.Brush().Style = TBrushStyle::bsSolid;
    c.Brush().Color = RGB(192, 192, 192);
    for (auto _ : state) {
        c.FillRect({0, 0, 32, 48});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillRect_32x48);

// The paint request of a digit whose character was drawn before.
void BM_KelDigit_Paint(benchmark::State& state) {
    TOnForm<KelDigit> f;
    f.Control->SetKind(TKindKelDigit::n8);
    for (auto _ : state) {
        f.Control->Paint();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KelDigit_Paint);

// Every character in turn, each drawn from scratch and repainted through the
// form; the counter is the time per character.
void BM_KelDigit_SetKind_All62(benchmark::State& state) {
    TOnForm<KelDigit> f;
    for (auto _ : state) {
        for (int k = 0; k < KelDigit::kKindCount; ++k) f.Control->SetKind(static_cast<TKindKelDigit>(k));
        benchmark::ClobberMemory();
    }
    state.counters["per_kind"] = benchmark::Counter(
        KelDigit::kKindCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KelDigit_SetKind_All62)->Unit(benchmark::kMicrosecond);

// The character with the most segments, drawn from scratch each time.
void BM_KelDigit_SetKind_Worst(benchmark::State& state) {
    TOnForm<KelDigit> f;
    bool flip = false;
    for (auto _ : state) {
        f.Control->SetKind((flip = !flip) ? TKindKelDigit::n8 : TKindKelDigit::N);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KelDigit_SetKind_Worst);

void BM_KelSwitch_Paint(benchmark::State& state) {
    TOnForm<KelSwitch> f;
    f.Control->SetUp(state.range(0) != 0);
    for (auto _ : state) {
        f.Control->Paint();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KelSwitch_Paint)->Arg(1)->Arg(0);

// A left press: the lever flips and the switch repaints through the form.
void BM_KelSwitch_Flip(benchmark::State& state) {
    TOnForm<KelSwitch> f;
    for (auto _ : state) {
        f.Control->MouseDown(TMouseButton::mbLeft, 0, 8, 8);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KelSwitch_Flip);

enum TRoundLook { kStandardUp, kWin95Flat, kWin95Hover, kPressed, kDisabled };

void BM_KelBtRound_Paint(benchmark::State& state) {
    TOnForm<KelBtRound> f;
    KelBtRound& bt = *f.Control;
    switch (static_cast<TRoundLook>(state.range(0))) {
        case kStandardUp:
            break;
        case kWin95Flat:
            bt.SetTipo(TTipo::Win95);
            break;
        case kWin95Hover:
            bt.SetTipo(TTipo::Win95);
            bt.MouseEnter();
            break;
        case kPressed:
            bt.MouseDown(TMouseButton::mbLeft, 0, 32, 16);
            break;
        case kDisabled:
            bt.SetEnabled(false);
            break;
    }
    for (auto _ : state) {
        bt.Paint();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KelBtRound_Paint)->DenseRange(kStandardUp, kDisabled)->ArgName("look");

// Press and release: two repaints through the form.
void BM_KelBtRound_PressRelease(benchmark::State& state) {
    TOnForm<KelBtRound> f;
    for (auto _ : state) {
        f.Control->MouseDown(TMouseButton::mbLeft, 0, 32, 16);
        f.Control->MouseUp(TMouseButton::mbLeft, 0, 32, 16);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KelBtRound_PressRelease);

void BM_KelBtWinControl_Paint(benchmark::State& state) {
    TOnForm<KelBtWinControl> f;
    f.Control->SetKind(TKindKelBtWinControl::wcClose);
    if (state.range(0) == 1) f.Control->MouseDown(TMouseButton::mbLeft, 0, 8, 7);
    if (state.range(0) == 2) f.Control->SetEnabled(false);
    for (auto _ : state) {
        f.Control->Paint();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KelBtWinControl_Paint)->Arg(0)->Arg(1)->Arg(2)->ArgName("up_pushed_inactive");

}  // namespace
