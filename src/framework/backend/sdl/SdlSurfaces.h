// SPDX-License-Identifier: MIT
#pragma once

#include <SDL.h>

#include "framework/Geometry.h"

namespace qv {

class TBitmap;
class TRegion;

// Copies between the framework's pixels and SDL surfaces. The surfaces
// returned are the caller's to free; null when SDL cannot make one.

// The bitmap as a 32-bit surface, as window icons take it.
SDL_Surface* SurfaceOfBitmap(const TBitmap& bitmap);
// A width × height mask, opaque inside the region, for a shaped window.
SDL_Surface* MaskOfRegion(const TRegion& region, int width, int height);
// Copies an area of the bitmap to the surface, its top-left corner at the
// given point; the area lies inside the bitmap and, moved there, inside the
// surface.
void CopyToSurface(const TBitmap& bitmap, const TRect& area, SDL_Surface* surface, TPoint at);

}  // namespace qv
