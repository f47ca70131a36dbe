/*
 * Draws single-line text from the selected font's glyph bitmaps. drawTextCentred works out the
 * top-left corner that centres the text's width and the font height in the rectangle, then hands
 * it to drawTextAt. drawTextAt fills the box behind the text in opaque mode, then sets each pixel
 * whose glyph bit is on. All of it is clipped to both the clip rectangle and the surface.
 */
#include "gui/draw/Text.h"

#include <cstdint>

#include "gui/draw/Shapes.h"
#include "gui/font/Font.h"

namespace orv {

int drawTextAt(Surface* dc, const char* text, std::int32_t x, std::int32_t y, const Rect& clip) {
    if (!dc || !text) return 0;
    const Font& font = *dc->font();
    const Rect area = intersect(clip, dc->bounds());
    // Nothing is visible, yet the answer is still 1 because the surface and text were valid.
    if (area.isEmpty()) return 1;
    if (dc->backgroundMode() == BackgroundMode::Opaque) {
        // x plus the text width can leave the int32 range; clamping keeps the box's edges
        // representable.
        const auto clampToInt = [](std::int64_t v) {
            return static_cast<std::int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
        };
        const Rect box{x, y, clampToInt(static_cast<std::int64_t>(x) + font.textWidth(text)),
                       clampToInt(static_cast<std::int64_t>(y) + font.height())};
        fillRect(dc, intersect(box, area), dc->backgroundColour());
    }
    const Colour colour = dc->textColour();
    std::int64_t penX = x;
    // penX is 64-bit, so adding advances cannot overflow. The loop stops once the pen passes the
    // right edge, since no later glyph could show.
    for (const char* p = text; *p && penX < area.right; ++p) {
        const auto code = static_cast<unsigned char>(*p);
        const Glyph& glyph = font.glyph(code);
        for (int row = 0; row < font.height() && row < Glyph::kMaxHeight; ++row) {
            const std::int64_t py = static_cast<std::int64_t>(y) + row;
            if (py < area.top || py >= area.bottom || glyph.rows[row] == 0) continue;
            for (int col = 0; col < glyph.width; ++col) {
                const std::int64_t px = penX + col;
                // Bit col of a glyph row is column col, the lowest bit being the leftmost column.
                if ((glyph.rows[row] >> col & 1u) && px >= area.left && px < area.right)
                    dc->row(static_cast<std::int32_t>(py))[px] = colour;
            }
        }
        penX += font.advance(code);
    }
    return 1;
}

int drawTextCentred(Surface* dc, const char* text, const Rect& rect) {
    if (!dc || !text) return 0;
    const Font& font = *dc->font();
    const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left;
    const std::int64_t height = static_cast<std::int64_t>(rect.bottom) - rect.top;
    // Example: width 100 and text width 30 give x = left + 35. Text wider than the rectangle
    // starts left of it and is clipped on both sides.
    const std::int64_t x = rect.left + (width - font.textWidth(text)) / 2;
    const std::int64_t y = rect.top + (height - font.height()) / 2;
    // A corner outside the int32 range draws nothing but still answers 1.
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return 1;
    return drawTextAt(dc, text, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), rect);
}

}  // namespace orv
