// Small helpers shared by the drawing-kit tests.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/draw/DrawingKit.h"

namespace orv::test {

// A surface whose every pixel differs from its neighbours, so a misplaced copy shows.
inline Surface patternedSurface(std::int32_t w, std::int32_t h) {
    Surface s(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) s.setPixel(x, y, rgb(x * 7 + 3, y * 11 + 5, (x * y) & 0xFF));
    return s;
}

inline Bitmap patternedBitmap(std::int32_t w, std::int32_t h, unsigned seed = 1) {
    Bitmap b(w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) b.setPixel(x, y, rgb(x * 13 + seed, y * 17 + seed * 3, x + y * w));
    return b;
}

inline int countPixels(const Surface& s, Colour c) {
    int n = 0;
    for (Colour p : s.pixels()) n += p == c;
    return n;
}

inline int countDifferences(const Surface& a, const Surface& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] != b.pixels()[i];
    return n;
}

// The smallest rectangle around every pixel of colour c; empty when there is none.
inline Rect boundsOf(const Surface& s, Colour c) {
    Rect r{s.width(), s.height(), 0, 0};
    for (std::int32_t y = 0; y < s.height(); ++y)
        for (std::int32_t x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == c) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r.isEmpty() ? Rect{0, 0, 0, 0} : r;
}

}  // namespace orv::test
