/*
 * Draws filled rectangles, one-pixel lines and filled polygons straight into surface rows,
 * clipping each to the surface. Lines use the surface's pen: moveTo sets it, lineTo draws from the
 * previous pen position to the new one, and drawLine does both. Polygons are filled by scanlines
 * through pixel centres.
 */
#include "gui/draw/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace orv {

int fillRect(Surface* dc, const Rect& rect, Colour colour) {
    if (!dc) return 0;
    const Rect clipped = intersect(rect, dc->bounds());
    // The clipped rectangle is empty, and nothing is written, when rect lies off the surface.
    for (std::int32_t y = clipped.top; y < clipped.bottom; ++y)
        std::fill(dc->row(y) + clipped.left, dc->row(y) + clipped.right, colour & 0xFFFFFFu);
    return 1;
}

int moveTo(Surface* dc, std::int32_t x, std::int32_t y) {
    if (!dc) return 0;
    dc->setPenPosition(Point{x, y});
    return 1;
}

int lineTo(Surface* dc, std::int32_t x, std::int32_t y) {
    if (!dc) return 0;
    // setPenPosition answers the previous position, so the line starts at the old pen point and
    // the pen is left at x, y.
    const Point from = dc->setPenPosition(Point{x, y});
    const std::int64_t dx = static_cast<std::int64_t>(x) - from.x;
    const std::int64_t dy = static_cast<std::int64_t>(y) - from.y;
    // Equal spans count as x-major; each step moves one pixel along the major axis.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xMajor ? dy : dx;
    const std::int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t majorStart = xMajor ? from.x : from.y;
    const std::int64_t minorStart = xMajor ? from.y : from.x;
    const std::int64_t majorLimit = xMajor ? dc->width() : dc->height();

    // Only the steps whose major coordinate lies on the surface are walked, so a line
    // with far-away end points costs no more than one across the surface.
    std::int64_t lo = 0, hi = steps;  // step range [lo, hi)
    // Example: majorStart -10, dx 30, surface width 15 gives lo = 10 and hi = min(30, 25) = 25, so
    // only steps landing on columns 0..14 are walked.
    if (majorStep > 0) {
        lo = std::max<std::int64_t>(lo, -majorStart);
        hi = std::min<std::int64_t>(hi, majorLimit - majorStart);
    } else {
        lo = std::max<std::int64_t>(lo, majorStart - (majorLimit - 1));
        hi = std::min<std::int64_t>(hi, majorStart + 1);
    }
    // Steps run from 0 to steps - 1, so the end point itself is not plotted and consecutive lines
    // do not draw their shared point twice.
    for (std::int64_t i = lo; i < hi; ++i) {
        // Minor offset rounded to the nearest pixel, halves away from the start.
        const std::int64_t num = 2 * std::llabs(minor) * i + steps;
        const std::int64_t offset = steps == 0 ? 0 : num / (2 * steps);
        const std::int64_t a = majorStart + majorStep * i;
        const std::int64_t b = minorStart + (minor < 0 ? -offset : offset);
        const std::int64_t px = xMajor ? a : b;
        const std::int64_t py = xMajor ? b : a;
        // Only the major axis was clipped, so the minor coordinate is still checked here.
        if (px >= 0 && py >= 0 && px < dc->width() && py < dc->height())
            dc->plotPen(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py));
    }
    return 1;
}

int drawLine(Surface* dc, Point from, Point to) {
    if (!dc) return 0;
    moveTo(dc, from.x, from.y);
    return lineTo(dc, to.x, to.y);
}

int fillPolygon(Surface* dc, const Point* points, std::size_t count, Colour colour) {
    if (!dc || !points) return 0;
    // Fewer than three points enclose no area; this draws nothing but still answers 1.
    if (count < 3) return 1;
    std::int64_t minY = points[0].y, maxY = points[0].y;
    for (std::size_t i = 1; i < count; ++i) {
        minY = std::min<std::int64_t>(minY, points[i].y);
        maxY = std::max<std::int64_t>(maxY, points[i].y);
    }
    const std::int64_t firstRow = std::max<std::int64_t>(minY, 0);
    // Rows whose centre y + 0.5 lies below maxY; the row at maxY would lie outside every edge.
    const std::int64_t endRow = std::min<std::int64_t>(maxY, dc->height());
    std::vector<double> crossings;
    for (std::int64_t y = firstRow; y < endRow; ++y) {
        // Sample each row through the pixel centres; vertices lie on whole coordinates,
        // so no vertex is ever exactly on a sampled line.
        const double yc = static_cast<double>(y) + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const Point a = points[i];
            const Point b = points[(i + 1) % count];
            // An edge counts only when its ends lie on opposite sides of the centre line;
            // horizontal edges never do.
            if ((a.y < yc) == (b.y < yc)) continue;
            const double t = (yc - a.y) / (static_cast<double>(b.y) - a.y);
            crossings.push_back(a.x + t * (static_cast<double>(b.x) - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        Colour* row = dc->row(static_cast<std::int32_t>(y));
        // Sorted crossings pair up as entry and exit, filling by the even-odd rule.
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Pixels whose centre x + 0.5 lies in [left crossing, right crossing).
            const double from = std::max(crossings[k] - 0.5, -1.0);
            const double to = std::min(crossings[k + 1] - 0.5, static_cast<double>(dc->width()));
            const auto x0 = static_cast<std::int32_t>(std::ceil(from));
            const auto x1 = static_cast<std::int32_t>(std::ceil(to));
            for (std::int32_t x = std::max(x0, 0); x < std::min(x1, dc->width()); ++x) row[x] = colour & 0xFFFFFFu;
        }
    }
    return 1;
}

}  // namespace orv
