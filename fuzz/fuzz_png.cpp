// SPDX-License-Identifier: MIT
// Artwork is read from PNG files beside the program, which anyone could
// replace: any bytes must give a picture or an error, never a crash.
//
// libpng itself carries no coverage instrumentation, so blind mutation
// rarely gets past its checksums. The first input byte picks one of two ways
// in: the bytes as a file with every chunk checksum made right, or a
// well-formed image built from the bytes (any size, pixel format, palette,
// interlacing and row filters), which must then load.
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "FuzzUtil.h"
#include "framework/Bitmap.h"
#include "framework/Png.h"

using namespace qv;

namespace {

struct TReader {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Pos = 0;
    std::uint8_t Byte() { return Pos < Size ? Data[Pos++] : 0; }
};

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t Get32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// The bytes as they are, but with each chunk's CRC recomputed.
std::vector<std::uint8_t> WithGoodChecksums(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out(data, data + size);
    std::size_t pos = 8;
    while (pos + 12 <= out.size()) {
        std::uint32_t length = Get32(&out[pos]);
        if (length > out.size() - pos - 12) break;
        std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, &out[pos + 4], length + 4));
        for (int i = 0; i < 4; ++i) out[pos + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        pos += 12 + length;
    }
    return out;
}

struct TFormat {
    std::uint8_t Colour, Depth, Channels;
};
constexpr TFormat kFormats[] = {{0, 1, 1}, {0, 2, 1},  {0, 4, 1},  {0, 8, 1}, {0, 16, 1},
                                {2, 8, 3}, {2, 16, 3}, {3, 1, 1},  {3, 2, 1}, {3, 4, 1},
                                {3, 8, 1}, {4, 8, 2},  {4, 16, 2}, {6, 8, 4}, {6, 16, 4}};

// A valid PNG whose every field comes from the input.
std::vector<std::uint8_t> BuildImage(TReader& in, std::uint32_t& width, std::uint32_t& height) {
    width = 1 + in.Byte() % 70;
    height = 1 + in.Byte() % 70;
    const TFormat f = kFormats[in.Byte() % std::size(kFormats)];
    const bool interlaced = in.Byte() & 1;

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    Put32(ihdr, width);
    Put32(ihdr, height);
    ihdr.insert(ihdr.end(), {f.Depth, f.Colour, 0, 0, static_cast<std::uint8_t>(interlaced)});
    Chunk(png, "IHDR", ihdr);
    if (f.Colour == 3) {
        // Enough entries for every index the depth can name.
        std::vector<std::uint8_t> plte(3u << f.Depth);
        for (auto& b : plte) b = in.Byte();
        Chunk(png, "PLTE", plte);
        if (in.Byte() & 1) Chunk(png, "tRNS", {in.Byte(), in.Byte()});
    }

    // Rows of each pass: a filter type, then the packed samples.
    static constexpr int kX0[7] = {0, 4, 0, 2, 0, 1, 0}, kDx[7] = {8, 8, 4, 4, 2, 2, 1};
    static constexpr int kY0[7] = {0, 0, 4, 0, 2, 0, 1}, kDy[7] = {8, 8, 8, 4, 4, 2, 2};
    std::vector<std::uint8_t> raw;
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        std::uint32_t w = interlaced ? (width + kDx[pass] - 1 - kX0[pass]) / kDx[pass] : width;
        std::uint32_t h = interlaced ? (height + kDy[pass] - 1 - kY0[pass]) / kDy[pass] : height;
        if (w == 0 || h == 0 ||
            (interlaced && (width <= std::uint32_t(kX0[pass]) || height <= std::uint32_t(kY0[pass]))))
            continue;
        std::size_t rowBytes = (std::size_t(w) * f.Depth * f.Channels + 7) / 8;
        for (std::uint32_t y = 0; y < h; ++y) {
            raw.push_back(in.Byte() % 5);
            for (std::size_t i = 0; i < rowBytes; ++i) raw.push_back(in.Byte());
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 1) != Z_OK) std::abort();
    packed.resize(packedSize);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    TReader in{data + 1, size - 1};
    std::uint32_t width = 0, height = 0;
    const bool built = data[0] & 1;
    std::vector<std::uint8_t> file = built ? BuildImage(in, width, height) : WithGoodChecksums(data + 1, size - 1);

    TBitmap bitmap(3, 2);
    TPngResult r = LoadPngFromMemory(file.data(), file.size(), bitmap, "fuzz.png");
    if (built) {
        // A well-formed image of a supported format always loads, whole.
        QV_FUZZ_CHECK(r.Ok);
        QV_FUZZ_CHECK(bitmap.Width() == static_cast<int>(width) && bitmap.Height() == static_cast<int>(height));
    }
    if (r) {
        QV_FUZZ_CHECK(r.Error.empty());
        QV_FUZZ_CHECK(bitmap.Width() > 0 && bitmap.Height() > 0);
        QV_FUZZ_CHECK(bitmap.Width() <= 16384 && bitmap.Height() <= 16384);
        // Touch the far corner, so a short pixel buffer shows.
        volatile TPixel sink = bitmap.ScanLine(bitmap.Height() - 1)[bitmap.Width() - 1];
        (void)sink;
    } else {
        QV_FUZZ_CHECK(r.Error.rfind("fuzz.png: ", 0) == 0);
        // A failed load leaves the bitmap as it was.
        QV_FUZZ_CHECK(bitmap.Width() == 3 && bitmap.Height() == 2);
    }
    return 0;
}
