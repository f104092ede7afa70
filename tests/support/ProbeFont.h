// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qv::test {

// A TrueType font of our own, made for a test: an empty glyph 0 and one
// square glyph, 800 units of a 1000-unit em, reached only through the
// private-use code U+F041. Its one character map is either the Microsoft
// symbol map (3, 0), as symbol fonts have, or a Unicode map (3, 1) that has
// nothing at 'A' itself; or it has no character map at all. Its style name
// is the weight fontconfig gives it ("Regular", "Semibold", "Bold"). Its line
// spans `ascender` units above the baseline and `descender` below.
enum class TProbeMap { Symbol, Unicode, None };

inline std::vector<std::uint8_t> ProbeFont(const std::string& family, TProbeMap map,
                                           const std::string& style = "Regular", unsigned ascender = 800,
                                           unsigned descender = 200) {
    const bool symbolMap = map == TProbeMap::Symbol;
    using Bytes = std::vector<std::uint8_t>;
    auto u16 = [](Bytes& b, unsigned v) {
        b.push_back(static_cast<std::uint8_t>(v >> 8));
        b.push_back(static_cast<std::uint8_t>(v));
    };
    auto u32 = [&](Bytes& b, std::uint32_t v) {
        u16(b, v >> 16);
        u16(b, v & 0xFFFF);
    };
    std::map<std::string, Bytes> tables;

    Bytes cmap;
    u16(cmap, 0);  // version
    u16(cmap, 1);  // one map
    u16(cmap, 3);
    u16(cmap, symbolMap ? 0 : 1);
    u32(cmap, 12);
    // Format 4: the segment U+F041 to glyph 1, and the closing segment.
    u16(cmap, 4);
    u16(cmap, 32);  // length
    u16(cmap, 0);   // language
    u16(cmap, 4);   // two segments
    u16(cmap, 4);
    u16(cmap, 1);
    u16(cmap, 0);
    u16(cmap, 0xF041);  // ends
    u16(cmap, 0xFFFF);
    u16(cmap, 0);
    u16(cmap, 0xF041);  // starts
    u16(cmap, 0xFFFF);
    u16(cmap, (1 - 0xF041) & 0xFFFF);  // deltas
    u16(cmap, 1);
    u16(cmap, 0);  // range offsets
    u16(cmap, 0);
    if (map != TProbeMap::None) tables["cmap"] = cmap;

    Bytes& glyf = tables["glyf"];
    u16(glyf, 1);  // one contour
    for (unsigned v : {100u, 0u, 900u, 800u}) u16(glyf, v);
    u16(glyf, 3);                                                         // its last point
    u16(glyf, 0);                                                         // no instructions
    for (int i = 0; i < 4; ++i) glyf.push_back(0x01);                     // on the curve, 16-bit deltas
    for (unsigned dx : {100u, 0u, 800u, 0u}) u16(glyf, dx);               // x
    for (unsigned dy : {0u, 800u, 0u, (0x10000u - 800u)}) u16(glyf, dy);  // y
    Bytes& loca = tables["loca"];
    for (unsigned half : {0u, 0u, static_cast<unsigned>(glyf.size() / 2)}) u16(loca, half);

    Bytes& head = tables["head"];
    u32(head, 0x00010000);
    u32(head, 0x00010000);
    u32(head, 0);  // checksum adjustment
    u32(head, 0x5F0F3CF5);
    u16(head, 0x000B);
    u16(head, 1000);  // units per em
    for (int i = 0; i < 4; ++i) u32(head, 0);
    for (unsigned v : {100u, 0u, 900u, 800u}) u16(head, v);
    u16(head, 0);  // style
    u16(head, 8);
    u16(head, 2);
    u16(head, 0);  // short offsets in loca
    u16(head, 0);

    Bytes& hhea = tables["hhea"];
    u32(hhea, 0x00010000);
    u16(hhea, ascender);
    u16(hhea, 0x10000 - descender);
    u16(hhea, 0);
    u16(hhea, 1000);
    for (unsigned v : {0u, 100u, 900u, 1u, 0u, 0u, 0u, 0u, 0u, 0u, 0u}) u16(hhea, v);
    u16(hhea, 2);  // advances for both glyphs
    Bytes& hmtx = tables["hmtx"];
    for (unsigned v : {1000u, 0u, 1000u, 100u}) u16(hmtx, v);

    Bytes& maxp = tables["maxp"];
    u32(maxp, 0x00010000);
    for (unsigned v : {2u, 4u, 1u, 0u, 0u, 2u, 0u, 0u, 0u, 0u, 0u, 0u, 0u, 0u}) u16(maxp, v);

    Bytes& post = tables["post"];
    u32(post, 0x00030000);
    for (int i = 0; i < 7; ++i) u32(post, 0);

    Bytes& name = tables["name"];
    std::vector<std::pair<unsigned, std::string>> names = {{1, family}, {2, style}, {4, family + " " + style}};
    u16(name, 0);
    u16(name, static_cast<unsigned>(names.size()));
    u16(name, static_cast<unsigned>(6 + 12 * names.size()));
    Bytes strings;
    for (const auto& [id, text] : names) {
        u16(name, 3);
        u16(name, symbolMap ? 0 : 1);
        u16(name, 0x0409);
        u16(name, id);
        u16(name, static_cast<unsigned>(2 * text.size()));
        u16(name, static_cast<unsigned>(strings.size()));
        for (char c : text) u16(strings, static_cast<unsigned char>(c));
    }
    name.insert(name.end(), strings.begin(), strings.end());

    // The file: the table directory, then each table on a 4-byte boundary.
    Bytes font;
    const auto count = static_cast<unsigned>(tables.size());
    u32(font, 0x00010000);
    u16(font, count);
    u16(font, 128);  // search range, entry selector and range shift for 8 or 9 tables
    u16(font, 3);
    u16(font, count * 16 - 128);
    std::uint32_t offset = 12 + 16 * count;
    for (auto& [tag, data] : tables) {
        std::uint32_t sum = 0;
        Bytes padded = data;
        padded.resize((padded.size() + 3) / 4 * 4, 0);
        for (std::size_t i = 0; i < padded.size(); i += 4)
            sum +=
                static_cast<std::uint32_t>(padded[i] << 24 | padded[i + 1] << 16 | padded[i + 2] << 8 | padded[i + 3]);
        for (char c : tag) font.push_back(static_cast<std::uint8_t>(c));
        u32(font, sum);
        u32(font, offset);
        u32(font, static_cast<std::uint32_t>(data.size()));
        offset += static_cast<std::uint32_t>(padded.size());
    }
    for (auto& [tag, data] : tables) {
        font.insert(font.end(), data.begin(), data.end());
        font.resize((font.size() + 3) / 4 * 4, 0);
    }
    return font;
}

}  // namespace qv::test
