// A device context on a software surface: 32-bit 0x00RRGGBB pixels plus the drawing
// state that the routines of the kit read (draw mode, pen, pen position, text colour,
// background mode and colour, selected font). Window backends present its pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/draw/Bitmap.h"
#include "gui/draw/Colour.h"
#include "gui/draw/Rect.h"

namespace orv {

class Font;

// How a pen combines with the pixels under it; the values are the platform's codes.
enum class DrawMode : int {
    Black = 1,
    Not = 6,   // inverts the pixel
    Xor = 7,   // pen ^ pixel: drawing the same line twice restores the pixels
    Nop = 11,
    Copy = 13,
    White = 16,
};

enum class BackgroundMode : int { Transparent = 1, Opaque = 2 };

// A solid cosmetic pen, one pixel wide.
struct Pen {
    Colour colour;
};
constexpr Pen kWhitePen{kWhite};
constexpr Pen kBlackPen{kBlack};

class Surface {
public:
    // A width x height surface, black like a fresh compatible bitmap; negative sizes count as 0.
    Surface(std::int32_t width, std::int32_t height);
    // A surface holding a copy of the bitmap's pixels (a memory context with the bitmap selected).
    explicit Surface(const Bitmap& bitmap);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    Rect bounds() const { return Rect{0, 0, width_, height_}; }

    // Rows are contiguous, top row first, `width()` pixels each.
    Colour* row(std::int32_t y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Colour* row(std::int32_t y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::vector<Colour>& pixels() const { return pixels_; }

    // Reads outside give black; writes outside are ignored.
    Colour pixel(std::int32_t x, std::int32_t y) const;
    void setPixel(std::int32_t x, std::int32_t y, Colour c);

    // Each setter answers the previous value, so callers can restore it.
    DrawMode setDrawMode(DrawMode mode);
    DrawMode drawMode() const { return drawMode_; }
    Pen selectPen(Pen pen);
    Pen pen() const { return pen_; }
    Point setPenPosition(Point p);
    Point penPosition() const { return penPosition_; }
    Colour setTextColour(Colour c);
    Colour textColour() const { return textColour_; }
    BackgroundMode setBackgroundMode(BackgroundMode mode);
    BackgroundMode backgroundMode() const { return backgroundMode_; }
    Colour setBackgroundColour(Colour c);
    Colour backgroundColour() const { return backgroundColour_; }
    // A null font selects the panel font.
    const Font* selectFont(const Font* font);
    const Font* font() const { return font_; }

    // Applies the pen to one pixel through the current draw mode; ignored outside.
    void plotPen(std::int32_t x, std::int32_t y);

private:
    std::int32_t width_;
    std::int32_t height_;
    std::vector<Colour> pixels_;
    DrawMode drawMode_ = DrawMode::Copy;
    Pen pen_ = kBlackPen;
    Point penPosition_{0, 0};
    Colour textColour_ = kBlack;
    BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
    Colour backgroundColour_ = kWhite;
    const Font* font_;
};

}  // namespace orv
