/*
 * Implements the bitmap and area transfers. Each public routine checks its arguments, clips the
 * target rectangle to the surface, then hands transfer a callback that returns the source pixels
 * for each target row; transfer copies or combines them under the raster operation. fitBitmap
 * falls back to stretchAreaAverage when the sizes differ, and copyArea copies a same-surface
 * source into a buffer first so overlapping areas read original pixels.
 */
#include "gui/draw/Blit.h"

#include <algorithm>
#include <vector>

#include "gui/draw/Stretch.h"

namespace orv {

namespace {

// Rejects any RasterOp value not named in the enum, such as one cast from a raw platform code,
// before any pixel is touched.
bool knownOp(RasterOp op) {
    switch (op) {
        case RasterOp::SrcCopy:
        case RasterOp::SrcPaint:
        case RasterOp::SrcAnd:
        case RasterOp::SrcInvert:
        case RasterOp::NotSrcCopy:
        case RasterOp::Blackness:
        case RasterOp::Whiteness:
            return true;
    }
    return false;
}

Colour combine(Colour src, Colour dst, RasterOp op) {
    switch (op) {
        case RasterOp::SrcCopy: return src;
        case RasterOp::SrcPaint: return src | dst;
        case RasterOp::SrcAnd: return src & dst;
        case RasterOp::SrcInvert: return src ^ dst;
        // ~ also sets the top byte, so it is masked to keep the 0x00RRGGBB format.
        case RasterOp::NotSrcCopy: return ~src & 0xFFFFFFu;
        case RasterOp::Blackness: return kBlack;
        case RasterOp::Whiteness: return kWhite;
    }
    return dst;
}

// Copies a run of pixels row by row; `srcRow(y)` gives the source pixels of target row y,
// already offset to the first column of the run.
template <typename SourceRow>
void transfer(Surface& dc, const Rect& clipped, RasterOp op, SourceRow srcRow) {
    for (std::int32_t y = clipped.top; y < clipped.bottom; ++y) {
        const Colour* src = srcRow(y);
        Colour* dst = dc.row(y) + clipped.left;
        const std::int32_t n = clipped.width();
        // A plain copy moves whole runs; every other operation combines pixel by pixel with the
        // destination.
        if (op == RasterOp::SrcCopy) {
            std::copy(src, src + n, dst);
        } else {
            for (std::int32_t i = 0; i < n; ++i) dst[i] = combine(src[i], dst[i], op);
        }
    }
}

}  // namespace

Rect bitmapRect(const Bitmap* bitmap) {
    if (!bitmap) return Rect{0, 0, 0, 0};
    return Rect{0, 0, bitmap->width(), bitmap->height()};
}

int blitBitmap(Surface* dc, std::int32_t x, std::int32_t y, const Bitmap* bitmap, RasterOp op) {
    if (!dc || !bitmap || !knownOp(op)) return 0;
    // 64-bit edges: a bitmap placed near the ends of the coordinate range must not wrap.
    const std::int64_t right = static_cast<std::int64_t>(x) + bitmap->width();
    const std::int64_t bottom = static_cast<std::int64_t>(y) + bitmap->height();
    // Edges are capped at INT32_MAX: x = INT32_MAX - 10 with width 50 gives right 2147483687, held
    // at INT32_MAX before clipping.
    const Rect placed{x, y, static_cast<std::int32_t>(std::min<std::int64_t>(right, INT32_MAX)),
                      static_cast<std::int32_t>(std::min<std::int64_t>(bottom, INT32_MAX))};
    const Rect clipped = intersect(placed, dc->bounds());
    if (clipped.isEmpty()) return 1;
    transfer(*dc, clipped, op, [&](std::int32_t row) {
        // Target row r maps to bitmap row r - y; the column offset skips pixels clipped off the
        // left, so x = -3 starts 3 pixels into the bitmap row.
        return bitmap->row(row - y) + (clipped.left - x);
    });
    return 1;
}

int fitBitmap(Surface* dc, const Bitmap* bitmap, const Rect& target) {
    if (!dc || !bitmap) return 0;
    const std::int64_t width = static_cast<std::int64_t>(target.right) - target.left;
    const std::int64_t height = static_cast<std::int64_t>(target.bottom) - target.top;
    // Sizes are compared in 64 bits so a target spanning the whole coordinate range does not wrap.
    if (width == bitmap->width() && height == bitmap->height())
        return blitBitmap(dc, target.left, target.top, bitmap, RasterOp::SrcCopy);
    // Reached only when the sizes differ; a zero-sized bitmap has nothing to average.
    if (target.isEmpty() || bitmap->width() == 0 || bitmap->height() == 0) return 0;
    stretchAreaAverage(*bitmap, *dc, target);
    return 1;
}

int copyArea(Surface* target, const Surface* source, const Rect& rect, Point sourcePoint, RasterOp op) {
    if (!target || !source || !knownOp(op)) return 0;
    if (rect.isEmpty()) return 1;
    // Keep only the part whose source pixels exist, then the part inside the target.
    const std::int64_t dx = static_cast<std::int64_t>(sourcePoint.x) - rect.left;
    const std::int64_t dy = static_cast<std::int64_t>(sourcePoint.y) - rect.top;
    // The source span is clipped to the source surface first, then moved back into target
    // coordinates.
    const std::int64_t srcLeft = std::max<std::int64_t>(0, sourcePoint.x);
    const std::int64_t srcTop = std::max<std::int64_t>(0, sourcePoint.y);
    const std::int64_t srcRight =
        std::min<std::int64_t>(source->width(), static_cast<std::int64_t>(sourcePoint.x) + rect.right - rect.left);
    const std::int64_t srcBottom =
        std::min<std::int64_t>(source->height(), static_cast<std::int64_t>(sourcePoint.y) + rect.bottom - rect.top);
    if (srcLeft >= srcRight || srcTop >= srcBottom) return 1;
    const Rect fromSource{static_cast<std::int32_t>(srcLeft - dx), static_cast<std::int32_t>(srcTop - dy),
                          static_cast<std::int32_t>(srcRight - dx), static_cast<std::int32_t>(srcBottom - dy)};
    const Rect clipped = intersect(fromSource, target->bounds());
    if (clipped.isEmpty()) return 1;

    // sx is the source column of the first clipped target column.
    const auto sx = static_cast<std::int32_t>(clipped.left + dx);
    const auto rowOffset = static_cast<std::int32_t>(dy);
    if (source != target) {
        transfer(*target, clipped, op, [&](std::int32_t y) { return source->row(y + rowOffset) + sx; });
        return 1;
    }
    // Same surface: read from a copy of the source block, so overlapping areas copy as a whole.
    const std::int32_t w = clipped.width();
    // The buffer holds exactly the clipped block, row after row, w pixels per row.
    std::vector<Colour> block(static_cast<std::size_t>(w) * static_cast<std::size_t>(clipped.height()));
    for (std::int32_t y = clipped.top; y < clipped.bottom; ++y) {
        const Colour* src = source->row(y + rowOffset) + sx;
        std::copy(src, src + w, block.data() + static_cast<std::size_t>(y - clipped.top) * w);
    }
    transfer(*target, clipped, op, [&](std::int32_t y) {
        return block.data() + static_cast<std::size_t>(y - clipped.top) * w;
    });
    return 1;
}

}  // namespace orv
