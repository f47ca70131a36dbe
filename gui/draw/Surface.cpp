/*
 * Holds a surface's pixel buffer and its drawing state. The constructors size the buffer and fill
 * it, and pixel access checks bounds. Each setter stores the new value and hands back the old one,
 * and plotPen combines the pen with one pixel through the current draw mode.
 */
#include "gui/draw/Surface.h"

#include <algorithm>

#include "gui/font/PanelFont.h"

namespace orv {

Surface::Surface(std::int32_t width, std::int32_t height)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kBlack),
      font_(makePanelFont()) {}

Surface::Surface(const Bitmap& bitmap) : Surface(bitmap.width(), bitmap.height()) {
    // width_ was taken from bitmap.width(), so each copied row is exactly one bitmap row.
    for (std::int32_t y = 0; y < height_; ++y) std::copy(bitmap.row(y), bitmap.row(y) + width_, row(y));
}

Colour Surface::pixel(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kBlack;
    return row(y)[x];
}

void Surface::setPixel(std::int32_t x, std::int32_t y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Masking keeps the top byte zero, so stored pixels stay in 0x00RRGGBB form; the colour
    // setters below mask for the same reason.
    row(y)[x] = c & 0xFFFFFFu;
}

DrawMode Surface::setDrawMode(DrawMode mode) {
    const DrawMode old = drawMode_;
    drawMode_ = mode;
    return old;
}

Pen Surface::selectPen(Pen pen) {
    const Pen old = pen_;
    pen_ = Pen{pen.colour & 0xFFFFFFu};
    return old;
}

Point Surface::setPenPosition(Point p) {
    const Point old = penPosition_;
    penPosition_ = p;
    return old;
}

Colour Surface::setTextColour(Colour c) {
    const Colour old = textColour_;
    textColour_ = c & 0xFFFFFFu;
    return old;
}

BackgroundMode Surface::setBackgroundMode(BackgroundMode mode) {
    const BackgroundMode old = backgroundMode_;
    backgroundMode_ = mode;
    return old;
}

Colour Surface::setBackgroundColour(Colour c) {
    const Colour old = backgroundColour_;
    backgroundColour_ = c & 0xFFFFFFu;
    return old;
}

const Font* Surface::selectFont(const Font* font) {
    const Font* old = font_;
    // A null argument is replaced by the panel font, since drawTextAt dereferences font() without
    // a check.
    font_ = font ? font : makePanelFont();
    return old;
}

void Surface::plotPen(std::int32_t x, std::int32_t y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Colour& p = row(y)[x];
    switch (drawMode_) {
        case DrawMode::Black: p = kBlack; break;
        // The mask clears the top byte that ~ sets. With a masked pen, Xor leaves that byte at
        // zero, and applying it twice restores the pixel.
        case DrawMode::Not: p = ~p & 0xFFFFFFu; break;
        case DrawMode::Xor: p ^= pen_.colour; break;
        case DrawMode::Nop: break;
        case DrawMode::Copy: p = pen_.colour; break;
        case DrawMode::White: p = kWhite; break;
    }
}

}  // namespace orv
