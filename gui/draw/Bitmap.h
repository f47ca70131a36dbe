// A pixel image decoded from a resource: 0x00RRGGBB pixels, top row first, and an
// optional alpha plane (0 transparent .. 255 opaque) for icons.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/draw/Colour.h"

namespace orv {

class Bitmap {
public:
    // A width x height image filled with `fill`; negative sizes count as 0.
    Bitmap(std::int32_t width, std::int32_t height, Colour fill = kBlack);

    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

    // Pixel access; reads outside the image give black, writes outside are ignored.
    Colour pixel(std::int32_t x, std::int32_t y) const;
    void setPixel(std::int32_t x, std::int32_t y, Colour c);
    const Colour* row(std::int32_t y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    Colour* row(std::int32_t y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }

    // Transparency: an image without an alpha plane is opaque everywhere.
    bool hasAlpha() const { return !alpha_.empty(); }
    std::uint8_t alpha(std::int32_t x, std::int32_t y) const;
    void setAlpha(std::int32_t x, std::int32_t y, std::uint8_t a);  // creates the plane on first use
    void dropAlpha() { alpha_.clear(); }

private:
    bool inside(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    std::size_t index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }

    std::int32_t width_;
    std::int32_t height_;
    std::vector<Colour> pixels_;
    std::vector<std::uint8_t> alpha_;
};

}  // namespace orv
