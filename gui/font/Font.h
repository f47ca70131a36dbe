// A bitmap font: one-bit glyphs in cells of a fixed height, proportional widths.
#pragma once

#include <cstdint>

namespace orv {

struct Glyph {
    static constexpr int kMaxHeight = 16;
    std::uint8_t width = 0;                // ink columns; the advance adds one blank column
    std::uint16_t rows[kMaxHeight] = {};   // bit c set: column c of that row is inked
};

class Font {
public:
    // `glyphs` holds one glyph per byte value (256 entries), `height` the cell height.
    Font(const Glyph* glyphs, int height) : glyphs_(glyphs), height_(height) {}

    int height() const { return height_; }
    const Glyph& glyph(unsigned char c) const { return glyphs_[c]; }
    int advance(unsigned char c) const { return glyphs_[c].width + 1; }

    // Width of a single line of text in pixels: the advances without the last blank column.
    int textWidth(const char* text) const;

private:
    const Glyph* glyphs_;
    int height_;
};

}  // namespace orv
