// SPDX-License-Identifier: MIT
#include "FontEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

#include "Cp1252.h"
#include "Font.h"

namespace qv {

namespace {

// Pixel sizes beyond this are clamped: a glyph bitmap stays a few MiB at most.
constexpr long long kMaxEm = 1024;
constexpr int kDefaultEm = 11;
// Last resort when fontconfig finds nothing usable.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

int RoundPx(long v) { return static_cast<int>(v >= 0 ? (v + 32) / 64 : -((-v + 32) / 64)); }

struct TResolved {
    bool Ok = false;
    std::string File;
    int Index = 0;
    bool SynthBold = false;
    bool SynthOblique = false;
};

// The process-wide cache. Created on first use and never destroyed, so no
// static initialisation or destruction order can bite; everything in it stays
// reachable from the static pointer.
struct TEngine {
    FT_Library Lib = nullptr;
    bool FcOk = false;
    std::map<std::tuple<std::string, bool, bool>, TResolved> Resolved;
    std::map<std::pair<std::string, int>, FT_Face> Files;
    std::map<std::tuple<std::string, int, long long, bool, bool>, std::unique_ptr<TFontFace>> Faces;
    std::map<std::tuple<std::string, int, bool, bool>, const TFontFace*> Fonts;
    TFontFace Empty;
};

TEngine& Engine() {
    static TEngine* engine = [] {
        auto* e = new TEngine;
        if (FT_Init_FreeType(&e->Lib) != 0) e->Lib = nullptr;
        // fontconfig's configuration stays for the whole run, as every user
        // of it in the process expects: FcFini at exit aborts the program
        // where another library still holds its caches (pango, in the window
        // frames' plugin on Wayland).
        e->FcOk = FcInit() == FcTrue;
        return e;
    }();
    return *engine;
}

// Fontconfig's patterns, freed on every way out.
struct TPatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternFree>;

TResolved ResolveUncached(const std::string& name, bool bold, bool italic) {
    TResolved result;
    if (!Engine().FcOk) return result;
    const TPattern pattern(FcPatternCreate());
    if (!pattern) return result;
    // The family is added as a plain string, not parsed: names like "Foo-12"
    // or "A:B" must not turn into sizes or properties.
    std::string family = Cp1252ToUtf8(name);
    family.erase(std::find(family.begin(), family.end(), '\0'), family.end());
    if (!family.empty()) FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult res = FcResultNoMatch;
    const TPattern match(FcFontMatch(nullptr, pattern.get(), &res));
    if (!match) return result;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch && file && *file) {
        result.Ok = true;
        result.File = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) result.Index = index;
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);
        // A desktop's configuration may already have said how to fake the
        // style (emboldening, a slanting matrix) and given the match the
        // asked weight and slant in its place: that still needs drawing.
        FcBool embolden = FcFalse;
        FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden);
        FcMatrix* matrix = nullptr;
        const bool slanted =
            FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch && matrix && matrix->xy != 0;
        result.SynthBold = bold && (embolden == FcTrue || weight < FC_WEIGHT_DEMIBOLD);
        result.SynthOblique = italic && (slanted || slant == FC_SLANT_ROMAN);
    }
    return result;
}

const TResolved& Resolve(const std::string& name, bool bold, bool italic) {
    auto key = std::make_tuple(name, bold, italic);
    auto& cache = Engine().Resolved;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, ResolveUncached(name, bold, italic)).first;
    return it->second;
}

// The FreeType face of a file, loaded once; null if it cannot be used.
FT_Face OpenFile(const std::string& file, int index) {
    TEngine& e = Engine();
    auto key = std::make_pair(file, index);
    auto it = e.Files.find(key);
    if (it != e.Files.end()) return it->second;
    FT_Face face = nullptr;
    if (e.Lib && FT_New_Face(e.Lib, file.c_str(), index, &face) == 0) {
        if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
            FT_Done_Face(face);
            face = nullptr;
        } else if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0) {
            FT_Set_Charmap(face, face->charmaps[0]);
        }
    } else {
        face = nullptr;
    }
    e.Files.emplace(key, face);
    return face;
}

// The face of a file at one em size, created once.
TFontFace* SizedFace(FT_Face ft, const TResolved& r, long long em) {
    em = std::clamp(em, 1LL, kMaxEm);
    TEngine& e = Engine();
    auto key = std::make_tuple(r.File, r.Index, em, r.SynthBold, r.SynthOblique);
    auto it = e.Faces.find(key);
    if (it != e.Faces.end()) return it->second.get();

    FT_Size size = nullptr;
    if (FT_New_Size(ft, &size) != 0) return nullptr;
    if (FT_Activate_Size(size) != 0 || FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(em)) != 0) {
        FT_Done_Size(size);
        return nullptr;
    }
    auto face = std::make_unique<TFontFace>();
    face->Size = size;
    face->Face = ft;
    face->File = r.File;
    face->EmPixels = static_cast<int>(em);
    face->SynthBold = r.SynthBold;
    face->SynthOblique = r.SynthOblique;
    const FT_Size_Metrics& m = size->metrics;
    face->Ascent = std::max(0, RoundPx(m.ascender));
    face->Descent = std::max(0, -RoundPx(m.descender));
    if (face->Ascent + face->Descent == 0) {
        face->Ascent = static_cast<int>(em);
        face->Descent = static_cast<int>(em) / 4;
    }
    int thickness = std::max(1, static_cast<int>(em) / 14);
    face->LineThickness = thickness;
    // Underline: centred on the font's underline position, below the baseline.
    int centre = -RoundPx(FT_MulFix(ft->underline_position, m.y_scale));
    face->UnderlineOffset = std::max(1, centre - thickness / 2);
    // Strike-out: from the OS/2 table if there is one, else about 30 % of the em.
    int strike = static_cast<int>(em * 3 / 10);
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF && os2->yStrikeoutPosition > 0)
        strike = RoundPx(FT_MulFix(os2->yStrikeoutPosition, m.y_scale));
    face->StrikeOutOffset = strike + thickness / 2;
    TFontFace* result = face.get();
    e.Faces.emplace(key, std::move(face));
    return result;
}

// Positive heights are cell heights: the largest em whose ascent plus
// descent fits. The estimate from the design metrics can be off by the
// rounding of ascent and descent, up to two pixels; a step down takes off
// about a pixel where the font's line is as tall as its em, less where it
// is shorter.
TFontFace* FaceForCell(FT_Face ft, const TResolved& r, long long cell) {
    long long span = static_cast<long long>(ft->ascender) - ft->descender;
    long long em = span > 0 ? std::llround(static_cast<double>(cell) * ft->units_per_EM / span) : cell;
    em = std::clamp(em, 1LL, kMaxEm);
    TFontFace* best = SizedFace(ft, r, em);
    if (!best) return nullptr;
    auto cellOf = [](const TFontFace* f) { return static_cast<long long>(f->Ascent) + f->Descent; };
    while (cellOf(best) > cell && best->EmPixels > 1) {
        TFontFace* smaller = SizedFace(ft, r, best->EmPixels - 1);
        if (!smaller) break;
        best = smaller;
    }
    for (int step = 0; step < 4 && best->EmPixels < kMaxEm; ++step) {
        TFontFace* larger = SizedFace(ft, r, best->EmPixels + 1);
        if (!larger || cellOf(larger) > cell) break;
        best = larger;
    }
    return best;
}

}  // namespace

const TGlyph& TFontFace::Glyph(unsigned char c) const {
    TGlyph& g = Glyphs[c];
    if (g.Loaded) return g;
    g.Loaded = true;
    if (!Valid()) return g;
    auto ft = static_cast<FT_Face>(Face);
    if (FT_Activate_Size(static_cast<FT_Size>(Size)) != 0) return g;
    char32_t code = Cp1252ToUnicode(c);
    FT_UInt index = FT_Get_Char_Index(ft, code);
    if (index == 0 && ft->charmap && ft->charmap->encoding == FT_ENCODING_MS_SYMBOL)
        index = FT_Get_Char_Index(ft, 0xF000u | c);
    if (FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL) != 0) return g;
    FT_GlyphSlot slot = ft->glyph;
    if (SynthOblique && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Oblique(slot);
    if (SynthBold) FT_GlyphSlot_Embolden(slot);
    g.Advance = std::max(0, RoundPx(slot->advance.x));
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0 || !bm.buffer) return g;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) return g;
    int width = static_cast<int>(bm.width), rows = static_cast<int>(bm.rows);
    g.Coverage.assign(static_cast<std::size_t>(width) * rows, 0);
    int grays = bm.pixel_mode == FT_PIXEL_MODE_GRAY ? std::max(2, static_cast<int>(bm.num_grays)) : 2;
    for (int y = 0; y < rows; ++y) {
        const unsigned char* src =
            bm.buffer + (bm.pitch >= 0 ? static_cast<long>(y) * bm.pitch : static_cast<long>(rows - 1 - y) * -bm.pitch);
        std::uint8_t* dst = g.Coverage.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else
                dst[x] = static_cast<std::uint8_t>(grays == 256 ? src[x] : std::min(255, src[x] * 255 / (grays - 1)));
        }
    }
    g.Width = width;
    g.Rows = rows;
    g.Left = slot->bitmap_left;
    g.Top = slot->bitmap_top;
    return g;
}

namespace fontengine {

const TFontFace* FindFace(const std::string& name, int height, bool bold, bool italic) {
    TEngine& e = Engine();
    auto key = std::make_tuple(name, height, bold, italic);
    auto it = e.Fonts.find(key);
    if (it != e.Fonts.end()) return it->second;

    TResolved r = Resolve(name, bold, italic);
    FT_Face ft = r.Ok ? OpenFile(r.File, r.Index) : nullptr;
    if (!ft) {
        r = Resolve("sans-serif", bold, italic);
        ft = r.Ok ? OpenFile(r.File, r.Index) : nullptr;
    }
    if (!ft) {
        r = TResolved{true, kDejaVuSans, 0, bold, italic};
        ft = OpenFile(r.File, r.Index);
    }
    const TFontFace* face = nullptr;
    if (ft) {
        if (height > 0)
            face = FaceForCell(ft, r, height);
        else
            face = SizedFace(ft, r, height == 0 ? kDefaultEm : -static_cast<long long>(height));
    }
    if (!face) face = &e.Empty;
    e.Fonts.emplace(key, face);
    return face;
}

std::string ResolveFile(const std::string& name, bool bold, bool italic) {
    const TResolved& r = Resolve(name, bold, italic);
    return r.Ok ? r.File : std::string();
}

}  // namespace fontengine

}  // namespace qv
