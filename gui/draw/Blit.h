// Bitmap and area transfers between bitmaps and surfaces. Every routine answers 0 and
// draws nothing when a bitmap or surface is null; transfers clip at the surface edges.
#pragma once

#include <cstdint>

#include "gui/draw/Bitmap.h"
#include "gui/draw/Rect.h"
#include "gui/draw/Surface.h"

namespace orv {

// How source pixels combine with the destination; the values are the platform's codes.
enum class RasterOp : std::uint32_t {
    SrcCopy = 0x00CC0020,
    SrcPaint = 0x00EE0086,    // source | destination
    SrcAnd = 0x008800C6,      // source & destination
    SrcInvert = 0x00660046,   // source ^ destination
    NotSrcCopy = 0x00330008,  // ~source
    Blackness = 0x00000042,
    Whiteness = 0x00FF0062,
};

// The rectangle 0, 0, width, height of the bitmap (all zero for a null bitmap).
Rect bitmapRect(const Bitmap* bitmap);

// Copies the whole bitmap to x, y with the raster operation.
int blitBitmap(Surface* dc, std::int32_t x, std::int32_t y, const Bitmap* bitmap, RasterOp op);

// Plain copy when the bitmap has the target's size; otherwise a halftone stretch: every
// target pixel is the area-weighted average of the source pixels it covers. A target
// with no area draws nothing.
int fitBitmap(Surface* dc, const Bitmap* bitmap, const Rect& target);

// Copies the area of `rect` from `source`, reading at `sourcePoint`, into `target` at the
// rectangle's place. Nothing happens for an empty rectangle; pixels whose source lies
// outside the source surface are left unchanged. Target and source may be the same.
int copyArea(Surface* target, const Surface* source, const Rect& rect, Point sourcePoint, RasterOp op);

}  // namespace orv
