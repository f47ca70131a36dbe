/*
 * Pixel helpers for the picture code: rounded colour mixing, single-pixel blending, gradients,
 * bevels, anti-aliased shape filling by 4 x 4 supersampling, two shape predicates and enlarged
 * text. Large text is rasterised from the panel font into a one-bit mask, then doubled twice with
 * corner smoothing. The fourfold picture is then fitted down to the wanted size, and its per-pixel
 * coverage drives blendPixel. toBitmap copies a finished surface into a Bitmap.
 */
#include "resources/pictures/Paint.h"

#include <cmath>
#include <vector>

#include "gui/draw/Blit.h"
#include "gui/font/PanelFont.h"

namespace orv::pictures {

namespace {

unsigned mixChannel(unsigned a, unsigned b, unsigned t) {
    const int d = static_cast<int>(b) - static_cast<int>(a);
    // The result rounds to nearest, away from zero. With a = 0, b = 255 and t = 128, (32640 + 127)
    // / 255 = 128. A t of 0 gives a and 255 gives b exactly, for either sign of d.
    return static_cast<unsigned>(static_cast<int>(a) + (d * static_cast<int>(t) + (d >= 0 ? 127 : -127)) / 255);
}

// A one-bit picture: true where inked.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<bool> bits;

    // Bits are row-major, at index y * width + x.
    Mask(int w, int h) : width(w), height(h), bits(static_cast<std::size_t>(w) * h, false) {}
    bool at(int x, int y) const {
        // Reads outside the mask count as blank, so smoothing treats the border as empty.
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        return bits[static_cast<std::size_t>(y) * width + x];
    }
    void set(int x, int y) { bits[static_cast<std::size_t>(y) * width + x] = true; }
};

Mask textMask(const char* text) {
    const Font& font = *makePanelFont();
    // The mask is two columns wider than the text and the pen starts at 1, leaving a blank column
    // on each side for smoothing to grow into.
    Mask m(font.textWidth(text) + 2, font.height());
    int penX = 1;
    for (const char* p = text; *p; ++p) {
        const Glyph& g = font.glyph(static_cast<unsigned char>(*p));
        for (int row = 0; row < font.height(); ++row)
            for (int col = 0; col < g.width; ++col)
                if (g.rows[row] >> col & 1u) m.set(penX + col, row);
        // The pen moves by the font's advance, not by the glyph's inked width.
        penX += font.advance(static_cast<unsigned char>(*p));
    }
    return m;
}

// Doubles a one-bit picture, filling the inner corners of diagonal steps, so enlarged
// glyphs get smooth slopes instead of staircases.
Mask doubleSmooth(const Mask& m) {
    Mask out(m.width * 2, m.height * 2);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            // This is the Scale2x rule: p is the pixel, a is above, b right, c left and d below.
            const bool p = m.at(x, y), a = m.at(x, y - 1), b = m.at(x + 1, y), c = m.at(x - 1, y),
                       d = m.at(x, y + 1);
            bool q1 = p, q2 = p, q3 = p, q4 = p;
            // A quarter copies a neighbour only where its two adjacent neighbours agree and differ
            // from the other two. With top and left inked and right and bottom blank, the top-left
            // quarter is filled even though p is blank.
            if (c == a && c != d && a != b) q1 = a;
            if (a == b && a != c && b != d) q2 = b;
            if (d == c && d != b && c != a) q3 = c;
            if (b == d && b != a && d != c) q4 = d;
            if (q1) out.set(2 * x, 2 * y);
            if (q2) out.set(2 * x + 1, 2 * y);
            if (q3) out.set(2 * x, 2 * y + 1);
            if (q4) out.set(2 * x + 1, 2 * y + 1);
        }
    return out;
}

}  // namespace

Colour mix(Colour a, Colour b, unsigned t) {
    return rgb(mixChannel(redOf(a), redOf(b), t), mixChannel(greenOf(a), greenOf(b), t),
               mixChannel(blueOf(a), blueOf(b), t));
}

void blendPixel(Surface& s, int x, int y, Colour c, unsigned opacity) {
    // Zero opacity skips the read and write entirely.
    if (opacity == 0) return;
    s.setPixel(x, y, mix(s.pixel(x, y), c, opacity));
}

void verticalGradient(Surface& s, const Rect& r, Colour top, Colour bottom) {
    // Dividing by height - 1 makes the last row exactly the bottom colour; a single-row rect uses
    // 1 so nothing divides by zero.
    const int span = r.height() > 1 ? r.height() - 1 : 1;
    for (int y = r.top; y < r.bottom; ++y) {
        const Colour c = mix(top, bottom, static_cast<unsigned>((y - r.top) * 255 / span));
        for (int x = r.left; x < r.right; ++x) s.setPixel(x, y, c);
    }
}

void bevel(Surface& s, const Rect& r, Colour light, Colour dark) {
    for (int x = r.left; x < r.right; ++x) {
        s.setPixel(x, r.top, light);
        s.setPixel(x, r.bottom - 1, dark);
    }
    for (int y = r.top; y < r.bottom; ++y) {
        // The top row is drawn first, so top-left and top-right are light; the bottom-left corner
        // is reset dark here.
        s.setPixel(r.left, y, y == r.bottom - 1 ? dark : light);
        s.setPixel(r.right - 1, y, y == r.top ? light : dark);
    }
}

unsigned coverage(const Shape& inside, int x, int y) {
    int hits = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            if (inside(x + (i + 0.5) / 4.0, y + (j + 0.5) / 4.0)) ++hits;
    // The 16 samples sit at quarter-pixel centres, and the count is scaled with rounding: 8 hits
    // give (2040 + 8) / 16 = 128 and 16 hits give 255.
    return static_cast<unsigned>((hits * 255 + 8) / 16);
}

void fillShape(Surface& s, const Rect& area, const Shape& inside, const std::function<Colour(int, int)>& paint) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) blendPixel(s, x, y, paint(x, y), coverage(inside, x, y));
}

Shape roundedRect(double left, double top, double right, double bottom, double radius) {
    return [=](double x, double y) {
        // Points outside the half-open box are rejected. Otherwise the point is compared with the
        // nearest point of the box shrunk by the radius, so straight edges give dx or dy of zero
        // and only corners are rounded.
        if (x < left || x >= right || y < top || y >= bottom) return false;
        const double cx = x < left + radius ? left + radius : x > right - radius ? right - radius : x;
        const double cy = y < top + radius ? top + radius : y > bottom - radius ? bottom - radius : y;
        const double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
}

Shape disc(double cx, double cy, double radius) {
    return [=](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
}

int largeTextWidth(const char* text, int scale) {
    // This agrees with the width drawLargeText returns: (textWidth + 2) * 4 / 4 * scale.
    return (makePanelFont()->textWidth(text) + 2) * scale;
}

int drawLargeText(Surface& s, const char* text, int x, int y, int scale, Colour colour) {
    const Mask m4 = doubleSmooth(doubleSmooth(textMask(text)));
    // Inked pixels are white on black, so any channel of the fitted copy reads as coverage.
    Bitmap big(m4.width, m4.height, kBlack);
    for (int yy = 0; yy < m4.height; ++yy)
        for (int xx = 0; xx < m4.width; ++xx)
            if (m4.at(xx, yy)) big.setPixel(xx, yy, kWhite);
    // Averaging the fourfold picture down to the wanted size gives the edge coverage.
    const int w = m4.width / 4 * scale, h = m4.height / 4 * scale;
    Surface cover(w, h);
    fitBitmap(&cover, &big, Rect{0, 0, w, h});
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) blendPixel(s, x + xx, y + yy, colour, greenOf(cover.pixel(xx, yy)));
    // The width in pixels is returned so that callers can place what follows.
    return w;
}

Bitmap toBitmap(const Surface& s) {
    Bitmap b(s.width(), s.height());
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) b.setPixel(x, y, s.pixel(x, y));
    return b;
}

}  // namespace orv::pictures
