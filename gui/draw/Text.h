// Single-line text in the surface's selected font and text colour.
#pragma once

#include "gui/draw/Rect.h"
#include "gui/draw/Surface.h"

namespace orv {

// Draws `text` on one line, centred horizontally and vertically in `rect` and clipped to
// it. In opaque background mode the text's box is first filled with the background
// colour; in transparent mode only the glyphs' pixels change. Answers 0 for a null
// surface or text.
int drawTextCentred(Surface* dc, const char* text, const Rect& rect);

// Draws `text` with the top-left corner of its first cell at x, y, clipped to `clip`.
int drawTextAt(Surface* dc, const char* text, std::int32_t x, std::int32_t y, const Rect& clip);

}  // namespace orv
