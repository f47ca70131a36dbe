// The panel face drawn as text art: one entry per character, its rows from `top`
// downwards, '#' inked and '.' blank.
#pragma once

#include <cstddef>

namespace orv {

struct GlyphArt {
    unsigned char code;
    int top;               // cell row of the first listed row
    int width;             // ink columns
    const char* rows[12];  // as many as the glyph needs, then null
};

// Characters not in the table are drawn with this glyph.
constexpr unsigned char kMissingGlyph = 0x7F;
constexpr int kPanelCellHeight = 12;

extern const GlyphArt kPanelGlyphArt[];
extern const std::size_t kPanelGlyphCount;

}  // namespace orv
