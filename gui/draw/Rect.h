// Rectangles and points in client pixels. Rect has the field order and meaning of the
// platform rectangle: right and bottom are exclusive.
#pragma once

#include <cstdint>

namespace orv {

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct Rect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;

    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

// Same size and field order as the platform rectangle, so the two convert by copying.
static_assert(sizeof(Rect) == 16 && sizeof(Point) == 8, "Rect must hold four 32-bit fields");

// The overlap of two rectangles; empty (all zero) when they do not overlap.
inline Rect intersect(const Rect& a, const Rect& b) {
    Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
           a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (r.isEmpty()) return Rect{0, 0, 0, 0};
    return r;
}

}  // namespace orv
