// Painting helpers of the picture generator, on top of the drawing kit: colour mixing,
// gradients, anti-aliased shapes and large titles. Only exact arithmetic and square
// roots are used, so every build draws the same bytes.
#pragma once

#include <functional>

#include "gui/draw/Bitmap.h"
#include "gui/draw/Rect.h"
#include "gui/draw/Surface.h"

namespace orv::pictures {

// a + (b - a) * t / 255, per channel, rounded.
Colour mix(Colour a, Colour b, unsigned t);

// Blends `c` over the pixel with opacity 0..255.
void blendPixel(Surface& s, int x, int y, Colour c, unsigned opacity);

// Fills the rectangle with a vertical gradient from `top` (first row) to `bottom` (last row).
void verticalGradient(Surface& s, const Rect& r, Colour top, Colour bottom);

// A one-pixel frame: `light` on the top and left edges, `dark` on the bottom and right.
void bevel(Surface& s, const Rect& r, Colour light, Colour dark);

// Fraction of the pixel (x, y) inside a shape, 0..255, from a 4 x 4 grid of samples; the
// shape is a test on continuous coordinates where pixel (x, y) spans [x, x + 1) x [y, y + 1).
using Shape = std::function<bool(double x, double y)>;
unsigned coverage(const Shape& inside, int x, int y);

// Paints a shape with edge smoothing, colouring each covered pixel by `paint(x, y)`.
void fillShape(Surface& s, const Rect& area, const Shape& inside, const std::function<Colour(int x, int y)>& paint);

// Shapes on continuous coordinates.
Shape roundedRect(double left, double top, double right, double bottom, double radius);
Shape disc(double cx, double cy, double radius);

// Text in the panel font enlarged `scale` times (2 to 4) with smoothed diagonals, drawn
// in `colour` with its top-left at x, y. Answers the width drawn.
int drawLargeText(Surface& s, const char* text, int x, int y, int scale, Colour colour);
int largeTextWidth(const char* text, int scale);

// The pixels of a surface as a bitmap (opaque).
Bitmap toBitmap(const Surface& s);

}  // namespace orv::pictures
