// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Canvas.h"

namespace qv {
namespace {

TEST(Bitmap, Copies_are_deep_and_draw_on_their_own_pixels) {
    TBitmap a(4, 3);
    a.SetPixel(1, 1, 0x123456);
    TBitmap b = a;
    EXPECT_EQ(b.Width(), 4);
    EXPECT_EQ(b.Height(), 3);
    EXPECT_EQ(b.Pixel(1, 1), 0x123456u);
    b.Canvas().SetPixels(2, 2, clRed);
    a.SetPixel(1, 1, 0);
    EXPECT_EQ(b.Pixel(1, 1), 0x123456u);
    EXPECT_EQ(a.Pixel(2, 2), 0u);
    EXPECT_EQ(b.Pixel(2, 2), 0xFF0000u);

    TBitmap c;
    c.Canvas();  // a canvas made before the assignment must follow the new size
    c = b;
    c.Canvas().Brush().Color = clBlue;
    c.Canvas().FillRect(Rect(0, 0, 100, 100));
    EXPECT_EQ(c.Pixel(3, 2), 0x0000FFu);
    EXPECT_EQ(b.Pixel(3, 2), 0u);
}

TEST(Bitmap, Resizing_keeps_the_pixels_that_fit_and_adds_black) {
    TBitmap b(3, 3);
    b.Fill(0xABCDEF);
    b.SetSize(5, 2);
    EXPECT_EQ(b.Width(), 5);
    EXPECT_EQ(b.Height(), 2);
    EXPECT_EQ(b.Pixel(2, 1), 0xABCDEFu);
    EXPECT_EQ(b.Pixel(3, 1), 0u);
    EXPECT_EQ(b.Pixel(0, 0), 0xABCDEFu) << "the top row is kept too";
    b.SetSize(1, 1);
    EXPECT_TRUE(b.Present()) << "a single pixel is a picture";
    b.SetSize(1, 3);
    EXPECT_EQ(b.Pixel(0, 0), 0xABCDEFu) << "a single column is kept";
    EXPECT_EQ(b.Pixel(0, 1), 0u);
    b.SetWidth(0);
    EXPECT_FALSE(b.Present()) << "no width";
    b.SetHeight(-4);
    EXPECT_EQ(b.Height(), 0);
    b.SetSize(3, 0);
    EXPECT_FALSE(b.Present()) << "no height";
}

TEST(Bitmap, Reads_outside_give_zero_and_writes_outside_are_ignored) {
    // The 2 x 2 pixels lie in a larger memory, so a write past them shows.
    std::vector<TPixel> memory(16, 0x111111);
    TBitmap b;
    b.UsePixels(memory.data() + 4, 2, 2);
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {2, 1}, {-1, -1}}) b.SetPixel(x, y, 0x222222);
    EXPECT_EQ(std::count(memory.begin(), memory.end(), 0x111111u), 16);
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) EXPECT_EQ(b.Pixel(x, y), 0u);
    EXPECT_EQ(b.Pixel(1, 1), 0x111111u);
}

TEST(Bitmap, Moved_from_bitmap_is_empty_and_safe_to_draw_on) {
    TBitmap a(4, 4);
    a.Canvas().Brush().Color = clRed;
    TBitmap b = std::move(a);
    EXPECT_EQ(b.Width(), 4);
    a.Canvas().FillRect(Rect(0, 0, 4, 4));  // NOLINT(bugprone-use-after-move): must not write anywhere
    EXPECT_TRUE(a.Empty());
    // So is one moved away by assignment; the one it went to tells whoever
    // shows it that all of it changed.
    TBitmap c(3, 2);
    c.Fill(0x123456);
    std::vector<TRect> changes;
    a.OnChange = [&](const TRect& r) { changes.push_back(r); };
    a = std::move(c);
    EXPECT_EQ(a.Pixel(2, 1), 0x123456u);
    EXPECT_EQ(changes, std::vector<TRect>{Rect(0, 0, 3, 2)});
    EXPECT_TRUE(c.Empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(c.Width(), 0);
    EXPECT_EQ(c.Height(), 0);
    EXPECT_EQ(c.Pixel(0, 0), 0u);
    c.Canvas().FillRect(Rect(0, 0, 3, 2));
}

TEST(Bitmap, Copies_share_pixels_until_either_side_writes) {
    TBitmap a(64, 64);
    a.Fill(0x010203);
    const TBitmap b = a;
    const TBitmap& ca = a;
    EXPECT_EQ(ca.Data(), b.Data());  // one picture held once
    struct Write {
        const char* how;
        void (*write)(TBitmap&);
    } writes[] = {
        {"canvas", [](TBitmap& x) { x.Canvas().SetPixels(3, 3, clWhite); }},
        {"scan line", [](TBitmap& x) { x.ScanLine(3)[3] = 0xFFFFFF; }},
        {"fill", [](TBitmap& x) { x.Fill(0xFFFFFF); }},
        {"pixel", [](TBitmap& x) { x.SetPixel(3, 3, 0xFFFFFF); }},
    };
    for (auto w : writes) {
        TBitmap c = b;
        w.write(c);
        EXPECT_EQ(c.Pixel(3, 3), 0xFFFFFFu) << w.how;
        EXPECT_EQ(b.Pixel(3, 3), 0x010203u) << w.how;
        EXPECT_EQ(a.Pixel(3, 3), 0x010203u) << w.how;
    }
}

TEST(Bitmap, Drawing_in_memory_held_elsewhere_writes_there_until_the_bitmap_gets_pixels_of_its_own) {
    std::vector<TPixel> window(4 * 3, 0x123456);
    TBitmap b;
    b.UsePixels(window.data(), 4, 3);
    EXPECT_EQ(b.Width(), 4);
    EXPECT_TRUE(b.UsesOthersPixels());
    b.Canvas().Brush().Color = clRed;
    b.Canvas().FillRect(Rect(1, 1, 3, 2));
    EXPECT_EQ(window[1 * 4 + 1], 0xFF0000u);
    EXPECT_EQ(window[1 * 4 + 3], 0x123456u) << "clipped to the rectangle";
    // A window one pixel wide or high is pixels too; one with no width or no
    // height has none to lend.
    for (const auto& [w, h, lent] : {std::tuple{1, 3, true}, {3, 1, true}, {0, 3, false}, {3, 0, false}}) {
        TBitmap thin;
        thin.UsePixels(window.data(), w, h);
        EXPECT_EQ(thin.UsesOthersPixels(), lent) << w << "x" << h;
        EXPECT_EQ(thin.Empty(), !lent) << w << "x" << h;
    }

    // A copy gets pixels of its own, with what the memory shows.
    TBitmap copy = b;
    TBitmap assigned;
    assigned = b;
    for (TBitmap* c : {&copy, &assigned}) {
        EXPECT_FALSE(c->UsesOthersPixels());
        EXPECT_EQ(c->Pixel(2, 1), 0xFF0000u);
        c->SetPixel(0, 0, 0);
    }
    EXPECT_EQ(window[0], 0x123456u);

    // A new size: pixels of its own; the memory is no longer written.
    b.SetSize(2, 2);
    EXPECT_FALSE(b.UsesOthersPixels());
    b.Fill(0);
    EXPECT_EQ(window[0], 0x123456u);
    b.UsePixels(nullptr, 4, 3);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 0);
}

}  // namespace
}  // namespace qv
