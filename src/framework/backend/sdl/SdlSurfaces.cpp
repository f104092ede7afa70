// SPDX-License-Identifier: MIT
#include "SdlSurfaces.h"

#include <algorithm>
#include <cstring>

#include "framework/Bitmap.h"
#include "framework/Region.h"

namespace qv {

SDL_Surface* SurfaceOfBitmap(const TBitmap& bitmap) {
    // RGB888 keeps 32 bits a pixel with an unused top byte, so each bitmap row can be copied
    // unchanged as Width × 4 bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, bitmap.Width(), bitmap.Height(), 32, SDL_PIXELFORMAT_RGB888);
    if (!s) return nullptr;
    // Rows go one at a time because the surface's pitch may be longer than a row: a 100-pixel
    // bitmap copies 400 bytes into each pitch-long row.
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, bitmap.ScanLine(y),
                    static_cast<std::size_t>(bitmap.Width()) * 4);
    return s;
}

SDL_Surface* MaskOfRegion(const TRegion& region, int width, int height) {
    SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!mask) return nullptr;
    // Cleared to zero first, so every pixel outside the region stays fully transparent.
    SDL_FillRect(mask, nullptr, 0);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(mask->pixels) + y * mask->pitch);
        // Each span is filled from x0 up to but not including x1, clipped to 0..width, so a span
        // reaching past an edge fills only what lies on the mask.
        for (auto [x0, x1] : region.Spans(y))
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) row[x] = 0xFFFFFFFFu;
    }
    return mask;
}

void CopyToSurface(const TBitmap& bitmap, const TRect& r, SDL_Surface* surface, TPoint at) {
    // Surfaces that need locking are locked for the pixel access and unlocked at the end.
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    auto* dst = static_cast<Uint8*>(surface->pixels) + at.Y * surface->pitch + at.X * surface->format->BytesPerPixel;
    const TPixel* src = bitmap.ScanLine(r.Top) + r.Left;
    Uint32 fmt = surface->format->format;
    // These two formats share the bitmap's 32-bit layout, so rows go across with memcpy. Any other
    // format goes through SDL's conversion, which reads the bitmap as RGB888 with a pitch of its
    // full width × 4.
    if (fmt == SDL_PIXELFORMAT_RGB888 || fmt == SDL_PIXELFORMAT_ARGB8888) {
        for (int y = r.Top; y < r.Bottom; ++y) {
            std::memcpy(dst, src, static_cast<std::size_t>(r.Width()) * 4);
            dst += surface->pitch;
            src += bitmap.Width();
        }
    } else {
        SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_RGB888, src, bitmap.Width() * 4, fmt, dst,
                          surface->pitch);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace qv
