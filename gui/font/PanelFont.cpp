/*
 * Turns the text-art table into a 256-entry glyph array once and hands out one static Font over
 * it; each '#' becomes bit c of its row, and bytes outside printable ASCII and 0xB0 copy the
 * missing glyph.
 */
#include "gui/font/PanelFont.h"

#include "gui/font/PanelGlyphs.h"

namespace orv {

namespace {

struct PanelGlyphTable {
    Glyph glyphs[256];

    PanelGlyphTable() {
        for (std::size_t i = 0; i < kPanelGlyphCount; ++i) {
            const GlyphArt& art = kPanelGlyphArt[i];
            Glyph& g = glyphs[art.code];
            g.width = static_cast<std::uint8_t>(art.width);
            // Stops at the first null row, so an entry may list fewer than 12 rows.
            for (int r = 0; r < kPanelCellHeight && art.rows[r]; ++r) {
                const int row = art.top + r;
                // Rows that `top` shifts outside the 12-row cell are dropped.
                if (row < 0 || row >= kPanelCellHeight) continue;
                for (int c = 0; c < art.width && art.rows[r][c]; ++c)
                    if (art.rows[r][c] == '#') g.rows[row] |= static_cast<std::uint16_t>(1u << c);
            }
        }
        // Every byte without a drawing of its own shows the missing-glyph box.
        for (int c = 0; c < 256; ++c) {
            const bool covered = (c >= 0x20 && c <= 0x7E) || c == 0xB0;
            if (!covered) glyphs[c] = glyphs[kMissingGlyph];
        }
    }
};

}  // namespace

const Font* makePanelFont() {
    // Both statics are built on the first call, the table first, so the Font never points at an
    // unbuilt array.
    static const PanelGlyphTable table;
    static const Font font(table.glyphs, kPanelCellHeight);
    return &font;
}

}  // namespace orv
