/*
 * Keeps pixels in one row-major vector and creates the alpha plane only on the first setAlpha, so
 * images that never set alpha carry no plane and read as opaque.
 */
#include "gui/draw/Bitmap.h"

namespace orv {

// Sizes are clamped before the product is taken in size_t; the fill is masked so the top byte is
// always zero.
Bitmap::Bitmap(std::int32_t width, std::int32_t height, Colour fill)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill & 0xFFFFFFu) {}

Colour Bitmap::pixel(std::int32_t x, std::int32_t y) const {
    return inside(x, y) ? pixels_[index(x, y)] : kBlack;
}

void Bitmap::setPixel(std::int32_t x, std::int32_t y, Colour c) {
    if (inside(x, y)) pixels_[index(x, y)] = c & 0xFFFFFFu;
}

std::uint8_t Bitmap::alpha(std::int32_t x, std::int32_t y) const {
    if (!inside(x, y)) return 0;
    return alpha_.empty() ? 255 : alpha_[index(x, y)];
}

void Bitmap::setAlpha(std::int32_t x, std::int32_t y, std::uint8_t a) {
    if (!inside(x, y)) return;
    // The new plane starts at 255 everywhere, so pixels never set stay opaque.
    if (alpha_.empty()) alpha_.assign(pixels_.size(), 255);
    alpha_[index(x, y)] = a;
}

}  // namespace orv
