// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "framework/Bitmap.h"
#include "framework/Geometry.h"
#include "framework/GraphicControl.h"

namespace qv {

// The characters a KelDigit shows: capitals, small letters (the letter
// written twice) and the digits, 1 to 9 before 0.
// clang-format off
enum class TKindKelDigit : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    aa, bb, cc, dd, ee, ff, gg, hh, ii, jj, kk, ll, mm, nn, oo, pp, qq, rr, ss, tt, uu, vv, ww, xx, yy, zz,
    n1, n2, n3, n4, n5, n6, n7, n8, n9, n0,
};
// clang-format on

// One character as a lit segment display: green segments on a dark rounded
// screen in a grey bezel, always 32 × 48. Programs line several up to show a
// word or a number.
class KelDigit : public TGraphicControl {
public:
    static constexpr int kWidth = 32;
    static constexpr int kHeight = 48;
    static constexpr int kSegmentCount = 26;
    static constexpr int kKindCount = 62;
    static constexpr int kSegmentCorners = 6;

    // Segment S1 is index 0. Corners in drawing order, in control pixels.
    using TSegment = std::array<TPoint, kSegmentCorners>;
    static const std::array<TSegment, kSegmentCount>& Segments();
    // Bit s - 1 set when segment Ss is lit for the kind.
    static std::uint32_t LitSegments(TKindKelDigit kind);

    explicit KelDigit(TComponent* owner);

    TKindKelDigit Kind() const { return FKind; }
    // Stores the character and repaints at once, even when it is unchanged.
    void SetKind(TKindKelDigit v);

    // Keeps the requested position; the size stays 32 × 48.
    void SetBounds(int left, int top, int width, int height) override;
    void Paint() override;

private:
    TKindKelDigit FKind = TKindKelDigit::n0;
    // The face of FFaceKind, drawn once and copied at every paint.
    TBitmap FFace;
    int FFaceKind = -1;
};

}  // namespace qv
