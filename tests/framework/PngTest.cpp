// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Png.h"
#include "support/GuardPage.h"
#include "support/OpenDescriptors.h"
#include "support/Pixels.h"
#include "support/ScratchDir.h"

using namespace qv;
using namespace qv::test;

namespace {

// Files of this test run, in a folder of its own removed at exit.
std::string TempPath(const std::string& name) {
    // The static scratch directory is made on the first call and shared by every test in the run,
    // so two tests using the same name share one file.
    static const TScratchDir dir("qv-png");
    return (dir / name).string();
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector, because the
// stream yields nothing.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// trunc replaces earlier content, so a name reused inside a loop holds only the latest bytes. An
// empty vector leaves a zero-length file.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// A PNG of any colour type and depth written with libpng's own writer.
struct TRawImage {
    // Width and Height go straight into IHDR. Rows must hold Height rows of packed samples at the
    // given depth, e.g. eight 1-bit pixels in one byte.
    int Width = 0;
    int Height = 0;
    int ColorType = PNG_COLOR_TYPE_RGB;
    int Depth = 8;
    bool Interlaced = false;
    std::vector<std::vector<std::uint8_t>> Rows;  // packed samples, big-endian for 16 bits
    // Palette and Transparency are written only when non-empty. Transparency becomes tRNS alpha
    // entries, one per palette index counted from index 0.
    std::vector<png_color> Palette;
    std::vector<std::uint8_t> Transparency;
};

// libpng write callback. The io pointer set by png_set_write_fn is the output vector, and each
// block is appended in order, so the vector ends up holding the whole file.
void AppendBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Encodes img in memory with libpng. It returns false when libpng reports an error, which longjmps
// back to the setjmp point where both structs are freed.
bool EncodeRaw(const TRawImage& img, std::vector<std::uint8_t>* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp must run before any libpng call that can fail. On an error, control comes back here
    // with a nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, nullptr);
    png_set_IHDR(png, info, img.Width, img.Height, img.Depth, img.ColorType,
                 img.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!img.Palette.empty()) png_set_PLTE(png, info, img.Palette.data(), static_cast<int>(img.Palette.size()));
    if (!img.Transparency.empty())
        png_set_tRNS(png, info, img.Transparency.data(), static_cast<int>(img.Transparency.size()), nullptr);
    png_write_info(png, info);
    // With Adam7, libpng reports seven passes and takes every full row again on each pass, picking
    // out the pixels of that pass. Without interlacing it reports one pass.
    int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (const auto& row : img.Rows) png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
// returning void. A failed encode or load is recorded, and the bitmap is returned as the loader
// left it.
TBitmap Decode(const TRawImage& img) {
    std::vector<std::uint8_t> data;
    EXPECT_TRUE(EncodeRaw(img, &data));
    TBitmap b;
    TPngResult r = LoadPngFromMemory(data.data(), data.size(), b, "raw.png");
    EXPECT_TRUE(r.Ok) << r.Error;
    return b;
}

// CRC-32 as PNG chunks use it: reflected polynomial 0xEDB88320, with the start value and the final
// XOR all ones. 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the
// polynomial is mixed in without a branch. Empty input gives 0.
std::uint32_t Crc(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return c ^ 0xFFFFFFFFu;
}

// Appends x as four bytes, most significant first, as PNG stores lengths and sizes. For example,
// 13 becomes 00 00 00 0D.
void PutBE(std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(x >> s));
}

// Packs red, green and blue into bits 23–16, 15–8 and 7–0, each channel taken modulo 256 so
// neighbouring pixels differ. For example, x=1, y=0 gives red 37 (0x25), green 0 and blue 1, so
// 0x250001.
TBitmap Pattern(int w, int h) {
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y,
                       static_cast<TPixel>((x * 37 + y * 11) & 0xFF) << 16 | ((x * y * 7) & 0xFF) << 8 |
                           ((x + y * 255) & 0xFF));
    return b;
}

// The message must start with exactly name plus ": " (rfind from position 0 tests for a prefix)
// and carry text after it, so a bare "file: " fails.
void ExpectError(const TPngResult& r, const std::string& name) {
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(static_cast<bool>(r));
    EXPECT_EQ(r.Error.rfind(name + ": ", 0), 0u) << r.Error;
    EXPECT_GT(r.Error.size(), name.size() + 2) << r.Error;
}

}  // namespace

TEST(Png, Save_then_load_gives_the_same_pixels) {
    TBitmap original = Pattern(61, 37);
    // Pure white and pure black at the two first pixels check that the extreme channel values
    // survive the round trip alongside the pattern.
    original.SetPixel(0, 0, 0xFFFFFF);
    original.SetPixel(1, 0, 0x000000);
    const std::string path = TempPath("roundtrip.png");
    TPngResult saved = SavePng(path, original);
    ASSERT_TRUE(saved.Ok) << saved.Error;
    TBitmap loaded;
    TPngResult r = LoadPng(path, loaded);
    ASSERT_TRUE(r.Ok) << r.Error;
    ASSERT_EQ(loaded.Width(), 61);
    ASSERT_EQ(loaded.Height(), 37);
    ASSERT_TRUE(SamePixels(loaded, original));
    // The file is a plain 8-bit RGB PNG.
    std::vector<std::uint8_t> data = ReadFile(path);
    // The offsets follow from the PNG layout: 8 signature bytes, then IHDR's 4-byte length, 4-byte
    // type, 4-byte width and 4-byte height put bit depth at offset 24 and colour type at 25. 33 is
    // the signature plus the whole IHDR chunk (8 + 4 + 4 + 13 + 4).
    ASSERT_GT(data.size(), 33u);
    EXPECT_EQ(data[24], 8);  // bit depth
    EXPECT_EQ(data[25], 2);  // colour type RGB
}

TEST(Png, Grey_palette_alpha_sixteen_bit_and_interlaced_images_load_as_rgb) {
    {
        TRawImage img{3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0x00, 0x80, 0xFF}}, {}, {}};
        TBitmap b = Decode(img);
        EXPECT_EQ(b.Pixel(0, 0), 0x000000u);
        EXPECT_EQ(b.Pixel(1, 0), 0x808080u);
        EXPECT_EQ(b.Pixel(2, 0), 0xFFFFFFu);
    }
    {
        // One-bit grey is packed from the high bit: 0b10100000 gives 1,0,1,0,0,0,0,0. Each 1 must
        // be scaled to full white 0xFFFFFF.
        TRawImage img{8, 1, PNG_COLOR_TYPE_GRAY, 1, false, {{0b10100000}}, {}, {}};
        TBitmap b = Decode(img);
        EXPECT_EQ(b.Pixel(0, 0), 0xFFFFFFu);
        EXPECT_EQ(b.Pixel(1, 0), 0x000000u);
        EXPECT_EQ(b.Pixel(2, 0), 0xFFFFFFu);
        EXPECT_EQ(b.Pixel(7, 0), 0x000000u);
    }
    {
        TRawImage img{2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{0x40, 0x00, 0xC0, 0xFF}}, {}, {}};
        TBitmap b = Decode(img);
        EXPECT_EQ(b.Pixel(0, 0), 0x404040u);  // alpha dropped, not composited
        EXPECT_EQ(b.Pixel(1, 0), 0xC0C0C0u);
    }
    {
        // Alpha 0x00 on the first pixel still yields its colour, so fully transparent pixels are
        // not blanked either.
        TRawImage img{2, 1, PNG_COLOR_TYPE_RGBA, 8, false, {{0x12, 0x34, 0x56, 0x00, 0xAB, 0xCD, 0xEF, 0x80}}, {}, {}};
        TBitmap b = Decode(img);
        EXPECT_EQ(b.Pixel(0, 0), 0x123456u);
        EXPECT_EQ(b.Pixel(1, 0), 0xABCDEFu);
    }
    {
        // Two-bit indices are read from the high bits: 00, 01, 10 and a padding 00 pick red, green
        // and blue. Transparency marks entry 0 fully transparent, yet it still loads as plain red.
        TRawImage img{3, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {{0b00011000}}, {}, {}};
        img.Palette = {{0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0x00, 0x00, 0xFF}};
        img.Transparency = {0, 255};
        TBitmap b = Decode(img);
        EXPECT_EQ(b.Pixel(0, 0), 0xFF0000u);
        EXPECT_EQ(b.Pixel(1, 0), 0x00FF00u);
        EXPECT_EQ(b.Pixel(2, 0), 0x0000FFu);
    }
    {
        // 16-bit samples are big-endian: 0xABCD, 0x1234 and 0xFF00 must come out as 0xAB, 0x12 and
        // 0xFF.
        TRawImage img{1, 1, PNG_COLOR_TYPE_RGB, 16, false, {{0xAB, 0xCD, 0x12, 0x34, 0xFF, 0x00}}, {}, {}};
        TBitmap b = Decode(img);
        EXPECT_EQ(b.Pixel(0, 0), 0xAB12FFu);
    }
    {
        // Nine by nine holds a whole 8 by 8 Adam7 block plus one extra row and column, so every
        // pass has pixels. x*20 and y*20 stay below 256; for example, pixel (8,8) must read
        // 0xA0A007.
        TRawImage img{9, 9, PNG_COLOR_TYPE_RGB, 8, true, {}, {}, {}};
        for (int y = 0; y < 9; ++y) {
            std::vector<std::uint8_t> row;
            for (int x = 0; x < 9; ++x) row.insert(row.end(), {std::uint8_t(x * 20), std::uint8_t(y * 20), 7});
            img.Rows.push_back(row);
        }
        TBitmap b = Decode(img);
        ASSERT_EQ(b.Width(), 9);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) ASSERT_EQ(b.Pixel(x, y), TPixel(x * 20) << 16 | TPixel(y * 20) << 8 | 7);
    }
}

TEST(Png, Unreadable_files_give_an_error_naming_the_file_and_leave_the_bitmap_alone) {
    const std::string good = TempPath("good.png");
    ASSERT_TRUE(SavePng(good, Pattern(40, 30)).Ok);
    std::vector<std::uint8_t> valid = ReadFile(good);

    // b is handed only to loads meant to fail, while the loads that succeed use separate bitmaps.
    // The final unchanged() check shows that no failing load resized or repainted b.
    TBitmap b(3, 2);
    b.Fill(0x010203);
    auto unchanged = [&] { return b.Width() == 3 && b.Height() == 2 && b.Pixel(2, 1) == 0x010203; };

    const std::string missing = TempPath("missing.png");
    // Removing the name first means it truly does not exist, whatever an earlier run left behind.
    std::filesystem::remove(missing);
    ExpectError(LoadPng(missing, b), missing);

    const std::string empty = TempPath("empty.png");
    WriteFile(empty, {});
    ExpectError(LoadPng(empty, b), empty);
    // The same message must come both from an empty file and from a memory load of zero bytes,
    // even though that load gets a valid pointer.
    for (const TPngResult& r : {LoadPng(empty, b), LoadPngFromMemory(valid.data(), 0, b, "none.png")})
        EXPECT_NE(r.Error.find("file is empty"), std::string::npos) << r.Error;

    const std::string random = TempPath("random.png");
    std::vector<std::uint8_t> noise;
    // i * 131 + 7, kept to its low byte, gives varied bytes starting with 7, which differs from
    // the 0x89 that opens the signature used below.
    for (int i = 0; i < 500; ++i) noise.push_back(static_cast<std::uint8_t>(i * 131 + 7));
    WriteFile(random, noise);
    const TPngResult notPng = LoadPng(random, b);
    ExpectError(notPng, random);
    EXPECT_NE(notPng.Error.find("not a PNG file"), std::string::npos) << notPng.Error;
    // Nor is one whose signature is wrong in its first or its last byte only.
    for (const std::size_t at : {0, 7}) {
        std::vector<std::uint8_t> oneWrong = valid;
        // Flipping only the lowest bit of byte 0 or of byte 7 must still be caught, so both ends
        // of the eight-byte signature matter.
        oneWrong[at] ^= 0x01;
        const TPngResult wrong = LoadPngFromMemory(oneWrong.data(), oneWrong.size(), b, "wrong.png");
        ExpectError(wrong, "wrong.png");
        EXPECT_NE(wrong.Error.find("not a PNG file"), std::string::npos) << at << ": " << wrong.Error;
    }

    // A PNG signature followed by garbage.
    std::vector<std::uint8_t> signature(valid.begin(), valid.begin() + 8);
    signature.insert(signature.end(), noise.begin(), noise.end());
    const std::string garbage = TempPath("garbage.png");
    WriteFile(garbage, signature);
    // Capture has to start before the load and be collected right after it, so only output from
    // this load is checked.
    testing::internal::CaptureStderr();
    const TPngResult garbled = LoadPng(garbage, b);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the error is ours to tell, not libpng's to print";
    ExpectError(garbled, garbage);

    // The cuts fall at 8 (signature only), 20 (inside IHDR), 40 (just past IHDR, which ends at
    // 33), half way (inside the image data) and 5 bytes before the end (inside the closing chunk).
    // Each must be reported as truncated.
    for (std::size_t cut : {std::size_t(8), std::size_t(20), std::size_t(40), valid.size() / 2, valid.size() - 5}) {
        const std::string truncated = TempPath("truncated.png");
        WriteFile(truncated, std::vector<std::uint8_t>(valid.begin(), valid.begin() + cut));
        SCOPED_TRACE(cut);
        const TPngResult r = LoadPng(truncated, b);
        ExpectError(r, truncated);
        EXPECT_NE(r.Error.find("truncated"), std::string::npos) << r.Error << ": a PNG, cut short";
    }
    // Read from memory, a cut file is never read past its end.
    const test::TGuardPage guard(valid.size());
    for (std::size_t cut : {std::size_t(20), valid.size() / 2, valid.size() - 5}) {
        // Each load reads a copy of the first cut bytes handed out by guard.Text, with cut as its
        // length, rather than the full buffer valid.
        const std::string_view at = guard.Text({reinterpret_cast<const char*>(valid.data()), cut});
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(at.data());
        TBitmap scratch;
        EXPECT_STAYS_INSIDE(LoadPngFromMemory(bytes, cut, scratch, "cut.png")) << cut;
    }

    // A signature alone is a PNG cut short too.
    const TPngResult signatureOnly = LoadPngFromMemory(valid.data(), 8, b, "signature.png");
    ExpectError(signatureOnly, "signature.png");
    EXPECT_NE(signatureOnly.Error.find("truncated"), std::string::npos) << signatureOnly.Error;

    std::vector<std::uint8_t> flipped = valid;
    flipped[valid.size() / 2] ^= 0x5A;  // inside the image data: CRC or zlib error
    ExpectError(LoadPngFromMemory(flipped.data(), flipped.size(), b, "flipped.png"), "flipped.png");

    // A directory named like a PNG still opens by name, yet loading it must fail with the path in
    // the message.
    const std::string dir = TempPath("a_directory.png");
    std::filesystem::create_directories(dir);
    ExpectError(LoadPng(dir, b), dir);

    // A null pointer with zero length still gives an error prefixed by the label.
    ExpectError(LoadPngFromMemory(nullptr, 0, b, "nothing"), "nothing");

    // Read or refused, no file is left open.
    TBitmap scratchOpen;
    const long before = test::OpenDescriptors();
    // One file that loads, one that fails after reading, a directory and an empty file. The
    // descriptor count must come back to its start, so every outcome closes what it opened.
    for (const std::string& file : {good, garbage, dir, empty}) LoadPng(file, scratchOpen);
    EXPECT_EQ(test::OpenDescriptors(), before);

    // Over a gigabyte: refused by its size, before a byte is read (the file
    // is sparse, so it takes no room on the disk either).
    const std::string huge = TempPath("huge.png");
    WriteFile(huge, valid);
    // resize_file extends the file to 2^30 + 1 = 1073741825 bytes, while its first bytes stay a
    // valid PNG, so only the size can explain the refusal.
    std::filesystem::resize_file(huge, (std::uintmax_t(1) << 30) + 1);
    const long openBefore = test::OpenDescriptors();
    const TPngResult tooLarge = LoadPng(huge, b);
    EXPECT_EQ(test::OpenDescriptors(), openBefore);
    ExpectError(tooLarge, huge);
    EXPECT_NE(tooLarge.Error.find("too large"), std::string::npos) << tooLarge.Error;
    std::filesystem::remove(huge);
    EXPECT_TRUE(unchanged());
}

TEST(Png, Absurdly_large_dimensions_are_refused_and_the_longest_side_allowed_loads) {
    // 16384 pixels is the longest side read; a line that long loads either way.
    for (const auto& [w, h] : {std::pair(16384, 1), std::pair(1, 16384)}) {
        TRawImage line;
        line.Width = w;
        line.Height = h;
        line.ColorType = PNG_COLOR_TYPE_GRAY;
        line.Depth = 1;
        // (w + 7) / 8 bytes per 1-bit row: 2048 bytes for the 16384-wide line and 1 byte for the
        // 1-wide column. 0xFF makes every pixel white.
        line.Rows.assign(h, std::vector<std::uint8_t>((w + 7) / 8, 0xFF));
        const TBitmap b = Decode(line);
        EXPECT_EQ(b.Width(), w);
        EXPECT_EQ(b.Height(), h);
    }

    // A header, and the start of image data that never comes.
    const auto headerOnly = [](std::uint32_t w, std::uint32_t h, std::uint8_t colorType) {
        std::vector<std::uint8_t> data = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        std::vector<std::uint8_t> chunk = {'I', 'H', 'D', 'R'};
        PutBE(chunk, w);
        PutBE(chunk, h);
        chunk.insert(chunk.end(), {8, colorType, 0, 0, 0});
        PutBE(data, 13);
        data.insert(data.end(), chunk.begin(), chunk.end());
        PutBE(data, Crc(chunk.data(), chunk.size()));
        PutBE(data, 100);
        data.insert(data.end(), {'I', 'D', 'A', 'T'});
        return data;
    };
    // 20000 is past the 16384 side limit, 0x7FFFFFFF is the largest width the PNG standard allows,
    // and 0 is no width at all. Each must be refused, with b left empty.
    for (std::uint32_t w : {20000u, 0x7FFFFFFFu, 0u}) {
        const std::vector<std::uint8_t> data = headerOnly(w, 20000, PNG_COLOR_TYPE_RGB);
        TBitmap b;
        ExpectError(LoadPngFromMemory(data.data(), data.size(), b, "huge.png"), "huge.png");
        EXPECT_TRUE(b.Empty());
    }
    // 2^26 pixels is the most read: a grey picture that many is read until
    // its data runs out, one row more is refused by its size.
    for (const auto& [h, refused] : {std::pair(8192u, false), std::pair(8193u, true)}) {
        const std::vector<std::uint8_t> data = headerOnly(8192, h, PNG_COLOR_TYPE_GRAY);
        TBitmap b;
        const TPngResult r = LoadPngFromMemory(data.data(), data.size(), b, "most.png");
        ExpectError(r, "most.png");
        EXPECT_EQ(r.Error.find("too large") != std::string::npos, refused) << h << ": " << r.Error;
    }
}

TEST(Png, Saving_reports_errors_with_the_path) {
    const std::string nowhere = TempPath("no_such_dir/x.png");
    // A file in a directory that does not exist, and then an empty bitmap, must each fail with the
    // path as the message prefix.
    ExpectError(SavePng(nowhere, Pattern(2, 2)), nowhere);
    const std::string path = TempPath("empty_bitmap.png");
    ExpectError(SavePng(path, TBitmap()), path);
}
