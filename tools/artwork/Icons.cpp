// SPDX-License-Identifier: MIT
// The desktop icons: the splash medallion on a transparent ground, at the
// sizes icon themes ask for, written as RGBA PNG files.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Artwork.h"

namespace qv::art {

namespace {

// Colour premultiplied by coverage, so that averaging over the disc's edge
// does not pull the white ground of the splash into the rim.
struct TRgbaF {
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 0;
};

// The window shows the splash as a disc of radius 237 round (239, 239) of
// the picture; the icon shows the same disc.
constexpr float kDiscCentre = 239.0f;
constexpr float kDiscRadius = 237.0f;
// Share of the icon's width the disc fills, leaving a thin margin as icon
// themes do.
constexpr float kDiscShare = 15.0f / 16.0f;

std::vector<TRgbaF> Medallion(const TImageF& splash) {
    const int w = splash.Width(), h = splash.Height();
    TMask cover = MaskFromDistance(
        w, h, [](float x, float y) { return CircleDistance(x, y, kDiscCentre, kDiscCentre, kDiscRadius); });
    std::vector<TRgbaF> out(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a = cover.At(x, y);
            if (a <= 0) continue;
            // Edge pixels were averaged with the white ground: take it out again.
            const TRgbF& c = splash.At(x, y);
            const float ground = (1.0f - a) * 255.0f;
            out[std::size_t(y) * w + x] = {std::max(c.R - ground, 0.0f), std::max(c.G - ground, 0.0f),
                                           std::max(c.B - ground, 0.0f), a};
        }
    return out;
}

// Overlap of the source pixel [i, i + 1) with [lo, hi).
float Overlap(int i, float lo, float hi) { return std::max(0.0f, std::min(hi, float(i + 1)) - std::max(lo, float(i))); }

}  // namespace

TRgbaImage DrawIcon(const TImageF& splash, int size) {
    const std::vector<TRgbaF> disc = Medallion(splash);
    const int w = splash.Width(), h = splash.Height();

    // The source square round the disc, spread over size × size pixels by
    // area: each output pixel is the mean of the source area under it.
    const float side = 2.0f * kDiscRadius / kDiscShare;
    const float left = kDiscCentre - side / 2, top = kDiscCentre - side / 2;
    const float step = side / float(size);

    TRgbaImage icon;
    icon.Width = size;
    icon.Height = size;
    icon.Pixels.assign(std::size_t(size) * size * 4, 0);
    for (int oy = 0; oy < size; ++oy) {
        const float y0 = top + float(oy) * step, y1 = y0 + step;
        for (int ox = 0; ox < size; ++ox) {
            const float x0 = left + float(ox) * step, x1 = x0 + step;
            TRgbaF sum;
            for (int y = std::max(int(std::floor(y0)), 0); y < std::min(int(std::ceil(y1)), h); ++y) {
                const float wy = Overlap(y, y0, y1);
                for (int x = std::max(int(std::floor(x0)), 0); x < std::min(int(std::ceil(x1)), w); ++x) {
                    const float k = wy * Overlap(x, x0, x1);
                    const TRgbaF& p = disc[std::size_t(y) * w + x];
                    sum.R += p.R * k;
                    sum.G += p.G * k;
                    sum.B += p.B * k;
                    sum.A += p.A * k;
                }
            }
            const float area = step * step;
            const float a = sum.A / area;
            std::uint8_t* px = &icon.Pixels[(std::size_t(oy) * size + ox) * 4];
            if (a <= 0) continue;
            auto channel = [&](float premultiplied) {
                return std::uint8_t(std::clamp(int(std::lround(premultiplied / area / a)), 0, 255));
            };
            px[0] = channel(sum.R);
            px[1] = channel(sum.G);
            px[2] = channel(sum.B);
            px[3] = std::uint8_t(std::clamp(int(std::lround(a * 255.0f)), 0, 255));
        }
    }
    return icon;
}

bool SaveRgbaPng(const std::string& path, const TRgbaImage& image, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.Width);
    png.height = png_uint_32(image.Height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.Pixels.data(), 0, nullptr)) {
        error = path + ": " + png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace qv::art
