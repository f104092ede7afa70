// SPDX-License-Identifier: MIT
// Kel_HumanInterface: the segment display and the toggle switch.
#include <optional>
#include <string>
#include <string_view>

#include "GalleryPage.h"
#include "Pages.h"
#include "components/KelDigit.h"
#include "components/KelSwitch.h"
#include "framework/Label.h"

using namespace qv;

namespace gallery {

namespace {

constexpr int kDigitCount = KelDigit::kKindCount;

// The kind that shows a character: capitals, small letters, digits.
std::optional<TKindKelDigit> KindOf(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<TKindKelDigit>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<TKindKelDigit>(26 + (c - 'a'));
    if (c >= '1' && c <= '9') return static_cast<TKindKelDigit>(52 + (c - '1'));
    if (c == '0') return TKindKelDigit::n0;
    return std::nullopt;
}

// The enumeration's own name of a kind: "A", "aa", "n1".
std::string KindName(TKindKelDigit kind) {
    const int k = static_cast<int>(kind);
    if (k < 26) return std::string(1, static_cast<char>('A' + k));
    if (k < 52) return std::string(2, static_cast<char>('a' + k - 26));
    if (k < 61) return std::string{'n', static_cast<char>('0' + k - 51)};
    return "n0";
}

// A row of digits spelling text; a left click on one steps it to the next
// kind, a right click to the one before.
void DigitRow(TGalleryPage& page, std::string_view text, const std::string& caption, bool stepping) {
    const int n = static_cast<int>(text.size());
    const TRect r = page.Cell(n * KelDigit::kWidth, KelDigit::kHeight, caption);
    for (int i = 0; i < n; ++i) {
        auto* digit = page.Put<KelDigit>(r.Left + i * KelDigit::kWidth, r.Top, 0, 0);
        if (auto kind = KindOf(text[static_cast<std::size_t>(i)])) digit->SetKind(*kind);
        if (!stepping) continue;
        digit->OnMouseDown = [&page, digit](TComponent*, TMouseButton button, TShiftState, int, int) {
            const int step = button == TMouseButton::mbRight ? kDigitCount - 1 : 1;
            digit->SetKind(static_cast<TKindKelDigit>((static_cast<int>(digit->Kind()) + step) % kDigitCount));
            page.Report("KelDigit shows " + KindName(digit->Kind()));
        };
    }
}

}  // namespace

void AddSegmentDisplays(TGalleryPage& page) {
    page.Section("KelDigit, a word and a number: click a character to step it (right button: back)");
    DigitRow(page, "Quorvastel", "Kind per character, from the text", true);
    DigitRow(page, "1024", "A number", true);

    page.Section("KelDigit, every Kind: A to Z, aa to zz, n1 to n9 and n0");
    DigitRow(page, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Capitals", false);
    DigitRow(page, "abcdefghijklmnopqrstuvwxyz", "Small letters (aa to zz)", false);
    DigitRow(page, "1234567890", "Digits (n1 to n0)", false);
}

void AddToggleSwitches(TGalleryPage& page) {
    page.Section("KelSwitch: a left press flips the lever");
    for (bool up : {true, false}) {
        const std::string name = up ? "Power" : "Lights";
        auto* sw = page.Place<KelSwitch>(KelSwitch::kWidth, KelSwitch::kHeight, name);
        sw->SetUp(up);
        // Reported on the press, where the lever moves.
        sw->OnMouseDown = [&page, sw, name](TComponent*, TMouseButton button, TShiftState, int, int) {
            if (button == TMouseButton::mbLeft) page.Report(name + " switch " + (sw->Up() ? "up" : "down"));
        };
    }
}

}  // namespace gallery
