// Area-averaging resampling, the halftone stretch of fitBitmap.
#pragma once

#include "gui/draw/Bitmap.h"
#include "gui/draw/Rect.h"
#include "gui/draw/Surface.h"

namespace orv {

// Draws `bitmap` scaled into `target` (non-empty; clipped at the surface edges). Each
// target pixel is the average of the source area it covers, weighted by overlap, in
// exact integer arithmetic, so the result is the same on every machine.
void stretchAreaAverage(const Bitmap& bitmap, Surface& dc, const Rect& target);

}  // namespace orv
