/*
 * Measures a line's pixel width by summing the advance of each byte's glyph.
 */
#include "gui/font/Font.h"

namespace orv {

int Font::textWidth(const char* text) const {
    if (!text || !*text) return 0;
    int width = 0;
    for (const char* p = text; *p; ++p) width += advance(static_cast<unsigned char>(*p));
    return width - 1;
}

}  // namespace orv
