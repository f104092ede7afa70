// SPDX-License-Identifier: MIT
// The score file is shared by every player of the machine and may hold
// anything: the line splitter, the high-score reader, the list rows built
// from it and the player statistics must take any bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzUtil.h"
#include "framework/Font.h"
#include "game/model/ScoreFile.h"

using namespace qv;

namespace {

// The pieces the readers are meant to see, written the plain way: at most
// 255 bytes each, a piece ends after a line feed, an editor's byte-order mark
// at the start is passed over.
std::vector<std::string> ExpectedPieces(std::string_view data) {
    if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);
    std::vector<std::string> pieces;
    std::string cur;
    for (char c : data) {
        cur += c;
        if (c == '\n' || cur.size() == 255) pieces.push_back(std::exchange(cur, {}));
    }
    if (!cur.empty()) pieces.push_back(cur);
    return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // First byte: the level asked for (low nibble), the list length (bits
    // 4-5) and whether the rest is repeated past the reader's 64 KiB buffer
    // (bit 6), so pieces straddling that seam get tried too.
    const std::uint8_t control = data[0];
    const int level = control & 0x0F;
    const std::size_t limits[4] = {0, 1, 3, kHighScoreRows};
    const std::size_t limit = limits[(control >> 4) & 3];
    std::string content(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((control & 0x40) && !content.empty()) {
        std::string unit = content;
        while (content.size() <= (std::size_t(1) << 16) + 255) content += unit;
    }

    const std::string path = fuzz::ScratchDir() + "/" + kScoreFileName;
    fuzz::WriteFile(path, content.data(), content.size());

    std::vector<std::string> pieces;
    QV_FUZZ_CHECK(ForEachScoreLine(path, [&](std::string_view p) { pieces.emplace_back(p); }));
    QV_FUZZ_CHECK(pieces == ExpectedPieces(content));

    auto keys = ReadHighScoreKeys(path, level, limit);
    QV_FUZZ_CHECK(keys.has_value());
    QV_FUZZ_CHECK(keys->size() <= limit);
    QV_FUZZ_CHECK(std::is_sorted(keys->begin(), keys->end(),
                                 [](const std::string& a, const std::string& b) { return HighScoreKeyLess(a, b); }));
    for (const std::string& k : *keys) QV_FUZZ_CHECK(k.size() >= 11);

    // The rows are measured with the list's real font, as the game does.
    static const TFont font = [] {
        TFont f;
        f.SetName("Tahoma");
        f.SetHeight(-11);
        return f;
    }();
    auto rows = BuildHighScoreRows(*keys, [](std::string_view s) { return font.TextWidth(s); });
    QV_FUZZ_CHECK(rows.size() == static_cast<std::size_t>(kHighScoreRows));

    // A player named like the file's first bytes, so names that match occur.
    const std::string name = content.substr(0, std::min<std::size_t>(content.size(), 12));
    auto stats = CountPlayerStats(path, name);
    QV_FUZZ_CHECK(stats.has_value());
    QV_FUZZ_CHECK(stats->Won <= stats->Played);
    QV_FUZZ_CHECK(static_cast<std::size_t>(stats->Played) <= pieces.size());

    QV_FUZZ_CHECK(LeadingNumber(content) >= 0);

    // A record appended after whatever the file holds keeps every byte before
    // it and is read back whole as the last line; at most a line end goes first.
    const std::string record =
        FormatScoreRecord({CleanPlayerName(name), TGameOutcome::Solved, level % 6, 1234567, 36001, 3});
    QV_FUZZ_CHECK(static_cast<bool>(AppendScoreLine(path, record)));
    std::vector<std::string> after;
    QV_FUZZ_CHECK(ForEachScoreLine(path, [&](std::string_view p) { after.emplace_back(p); }));
    QV_FUZZ_CHECK(!after.empty() && after.back() == record);
    std::string whole;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) whole.append(chunk, n);
        std::fclose(f);
    }
    QV_FUZZ_CHECK(whole.starts_with(content));
    const std::string between = whole.substr(content.size(), whole.size() - content.size() - record.size());
    QV_FUZZ_CHECK(between.empty() || between == "\n" || between == "\r\n");
    QV_FUZZ_CHECK(whole.ends_with(record));
    return 0;
}
