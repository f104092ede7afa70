// SPDX-License-Identifier: MIT
// The text functions take whatever a program hands them: any bytes and any
// numbers, including ones outside the limits a careful caller keeps, must
// give their defined result without reading or writing out of bounds.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "FuzzUtil.h"
#include "components/KelLibrary.h"

using namespace qv;

namespace {

bool Blank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string Decimal(uint32_t n) { return std::to_string(n); }

std::string Without(std::string s, const std::string& chars) {
    std::erase_if(s, [&](char c) { return chars.find(c) != std::string::npos; });
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    KelLibrary lib(nullptr);
    const int start = in.ConsumeIntegral<int>();
    const int length = in.ConsumeIntegral<int>();
    const int len = in.ConsumeIntegralInRange<int>(INT_MIN / 2, 1 << 16);
    const uint32_t numero = in.ConsumeIntegral<uint32_t>();
    const int cifre = in.ConsumeIntegral<int>();
    const int tipo = in.ConsumeIntegralInRange<int>(-1, 6);
    const std::string text = in.ConsumeRemainingBytesAsString();

    // Trims take blanks from their end only.
    std::string right = text, left = text;
    lib.Rtrim(right);
    lib.Ltrim(left);
    QV_FUZZ_CHECK(text.compare(0, right.size(), right) == 0);
    QV_FUZZ_CHECK(right.empty() || !Blank(right.back()));
    QV_FUZZ_CHECK(std::all_of(text.begin() + static_cast<long>(right.size()), text.end(), Blank));
    QV_FUZZ_CHECK(text.size() >= left.size() && text.compare(text.size() - left.size(), left.size(), left) == 0);
    QV_FUZZ_CHECK(left.empty() || !Blank(left.front()));

    // A piece of the text from start, no longer than asked, without a line
    // feed or NUL; nothing at all for a length of 0 or less.
    std::string piece = "old";
    lib.Substr(text, piece, start, length);
    if (length <= 0) {
        QV_FUZZ_CHECK(piece == "old");
    } else if (start < 1 || static_cast<std::size_t>(start) > text.size()) {
        QV_FUZZ_CHECK(piece.empty());
    } else {
        QV_FUZZ_CHECK(piece.size() <= static_cast<std::size_t>(length));
        QV_FUZZ_CHECK(text.compare(static_cast<std::size_t>(start) - 1, piece.size(), piece) == 0);
        QV_FUZZ_CHECK(piece.find_first_of(std::string("\n\0", 2)) == std::string::npos);
    }

    std::string padded = text;
    lib.Mettispazi(padded, len);
    const std::size_t want = len > 1 ? static_cast<std::size_t>(len) - 1 : 0;
    QV_FUZZ_CHECK(padded.size() == want);
    QV_FUZZ_CHECK(padded.compare(0, std::min(want, text.size()), text, 0, std::min(want, text.size())) == 0);

    // However it is laid out, the number reads back whole.
    const std::string shown = lib.NumToStr(numero, cifre, tipo);
    const int width = tipo == 4 ? std::clamp(cifre, 3, 30) : std::clamp(cifre, 1, 40);
    const int digits = std::max(width, static_cast<int>(Decimal(numero).size()));
    if (tipo == 4) {
        QV_FUZZ_CHECK(shown.size() == static_cast<std::size_t>(digits + digits / 3));
        QV_FUZZ_CHECK(lib.StrToNum(Without(shown, ". ")) == numero);
    } else if (tipo == 3) {
        QV_FUZZ_CHECK(shown == Decimal(numero));
    } else {
        QV_FUZZ_CHECK(shown.size() == static_cast<std::size_t>(digits));
        QV_FUZZ_CHECK(lib.StrToNum(shown) == numero);
        QV_FUZZ_CHECK(tipo == 2 || shown.find(' ') == std::string::npos);
    }

    // Any text gives some number; a plain decimal one gives its value.
    const uint32_t parsed = lib.StrToNum(text);
    std::string trimmed = text;
    lib.Rtrim(trimmed);
    lib.Ltrim(trimmed);
    if (!trimmed.empty() && trimmed.size() <= 9 &&
        std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; }))
        QV_FUZZ_CHECK(parsed == static_cast<uint32_t>(std::stoul(trimmed)));
    return 0;
}
