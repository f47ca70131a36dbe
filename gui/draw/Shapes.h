// Brush fills, pen lines and polygon regions on a surface. Every routine answers 0 and
// draws nothing for a null surface; drawing clips at the surface edges.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gui/draw/Colour.h"
#include "gui/draw/Rect.h"
#include "gui/draw/Surface.h"

namespace orv {

// Fills the rectangle (right and bottom exclusive) with a solid brush of the colour.
int fillRect(Surface* dc, const Rect& rect, Colour colour);

// Sets the pen position without drawing.
int moveTo(Surface* dc, std::int32_t x, std::int32_t y);

// Draws with the selected pen and draw mode from the pen position up to, but not
// including, (x, y), which becomes the new pen position. Every pixel of the line is
// touched once, so in exclusive-or mode the same line drawn again restores the surface.
int lineTo(Surface* dc, std::int32_t x, std::int32_t y);

// moveTo(from) then lineTo(to).
int drawLine(Surface* dc, Point from, Point to);

// Fills the polygon region with alternate (even-odd) filling: a pixel is filled when its
// centre lies inside an odd number of times. The outline is not drawn separately.
int fillPolygon(Surface* dc, const Point* points, std::size_t count, Colour colour);

}  // namespace orv
