// SPDX-License-Identifier: MIT
// Wayland windows: SDL 2.26 gives a window surface only of the window's size
// on the desktop, which a scaled output (HiDPI) then enlarges, softly. The
// framework draws instead in pixels of the output's own scale, which a
// renderer's streaming texture puts on the screen once per pass of the loop;
// only the areas drawn are copied into the texture.
#include <SDL.h>

#include <cstdio>

#include "SdlBackend.h"

namespace qv {

bool TSdlBackend::EnsureRenderer(TWindow& w) {
    if (w.Renderer) return true;
    w.Renderer = SDL_CreateRenderer(w.Window, -1, SDL_RENDERER_ACCELERATED);
    if (!w.Renderer) std::fprintf(stderr, "quorvastel: no renderer for the window: %s\n", SDL_GetError());
    return w.Renderer != nullptr;
}

void TSdlBackend::DropRenderer(TWindow& w) {
    if (w.Texture) SDL_DestroyTexture(w.Texture);
    if (w.Renderer) SDL_DestroyRenderer(w.Renderer);
    w.Texture = nullptr;
    w.Renderer = nullptr;
    w.Unshown = false;
}

TWindowPixels TSdlBackend::RenderedPixels(TWindow& w) {
    if (!EnsureRenderer(w)) return {};
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(w.Renderer, &width, &height) != 0 || width <= 0 || height <= 0) return {};
    bool fresh = false;
    if (!w.Texture || w.Shadow.Width() != width || w.Shadow.Height() != height) {
        if (w.Texture) SDL_DestroyTexture(w.Texture);
        w.Texture = SDL_CreateTexture(w.Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!w.Texture) {
            w.Shadow = TBitmap();
            return {};
        }
        w.Shadow.SetSize(width, height);
        fresh = true;
    }
    return {w.Shadow.Data(), width, height, fresh, true};
}

void TSdlBackend::PresentRendered(TWindow& w, const TRect& area) {
    if (!w.Texture) return;
    const TRect r = area.Intersect(w.Shadow.BoundsRect());
    if (r.IsEmpty()) return;
    const SDL_Rect rect{r.Left, r.Top, r.Width(), r.Height()};
    SDL_UpdateTexture(w.Texture, &rect, w.Shadow.ScanLine(r.Top) + r.Left, w.Shadow.Width() * 4);
    w.Unshown = true;
}

void TSdlBackend::ShowRendered() {
    for (auto& [id, w] : FWindows) {
        if (!Find(id) || !w.Unshown || !w.Texture) continue;
        w.Unshown = false;
        // The texture has the output's pixels: copied one to one.
        SDL_RenderCopy(w.Renderer, w.Texture, nullptr, nullptr);
        SDL_RenderPresent(w.Renderer);
    }
}

TPoint TSdlBackend::InPixels(const TWindow& w, int x, int y) const {
    if (FX11) return {x, y};
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(w.Window, &width, &height);
    SDL_GetWindowSizeInPixels(w.Window, &pixelWidth, &pixelHeight);
    if (width <= 0 || height <= 0 || (pixelWidth == width && pixelHeight == height)) return {x, y};
    // The middle of what the point covers.
    auto scale = [](int v, int from, int to) { return static_cast<int>((2LL * v + 1) * to / (2LL * from)); };
    return {scale(x, width, pixelWidth), scale(y, height, pixelHeight)};
}

}  // namespace qv
