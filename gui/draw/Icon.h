// Icons: small bitmaps with transparency, drawn over what is already on the surface.
#pragma once

#include <cstdint>

#include "gui/draw/Bitmap.h"
#include "gui/draw/Surface.h"

namespace orv {

constexpr std::int32_t kIconSize = 16;

// Draws the icon with its top-left corner at x, y: each pixel is blended over the surface
// by its alpha (0 leaves the surface, 255 covers it); an icon without alpha is opaque.
// Answers 0 and draws nothing for a null surface or icon.
int drawIcon(Surface* dc, std::int32_t x, std::int32_t y, const Bitmap* icon);

}  // namespace orv
