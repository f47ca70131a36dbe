/*
 * Draws an icon by blending each pixel over the surface with its alpha, clipping pixel by pixel so
 * icons partly off the surface draw their visible part.
 */
#include "gui/draw/Icon.h"

namespace orv {

namespace {

unsigned blendChannel(unsigned src, unsigned dst, unsigned alpha) {
    // Rounded integer blend: src 200, dst 100, alpha 128 gives (25600 + 12700 + 127) / 255 = 150.
    return (src * alpha + dst * (255 - alpha) + 127) / 255;
}

}  // namespace

int drawIcon(Surface* dc, std::int32_t x, std::int32_t y, const Bitmap* icon) {
    if (!dc || !icon) return 0;
    for (std::int32_t row = 0; row < icon->height(); ++row) {
        // Positions are computed in 64 bits so y + row cannot overflow near the end of the range.
        const std::int64_t ty = static_cast<std::int64_t>(y) + row;
        if (ty < 0 || ty >= dc->height()) continue;
        for (std::int32_t col = 0; col < icon->width(); ++col) {
            const std::int64_t tx = static_cast<std::int64_t>(x) + col;
            if (tx < 0 || tx >= dc->width()) continue;
            const unsigned a = icon->alpha(col, row);
            // Fully transparent pixels are skipped without reading the surface.
            if (a == 0) continue;
            Colour& dst = dc->row(static_cast<std::int32_t>(ty))[tx];
            const Colour src = icon->pixel(col, row);
            dst = a == 255 ? src
                           : rgb(blendChannel(redOf(src), redOf(dst), a), blendChannel(greenOf(src), greenOf(dst), a),
                                 blendChannel(blueOf(src), blueOf(dst), a));
        }
    }
    return 1;
}

}  // namespace orv
