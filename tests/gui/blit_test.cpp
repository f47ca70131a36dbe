/*
 * Checks the bitmap and surface copy routines: bitmapRect, blitBitmap with its raster operations,
 * fitBitmap scaling, copyArea, and the null-handle behaviour shared by most drawing calls. Each
 * test builds fresh surfaces, which start black, draws into them, then compares every pixel
 * against an expectation computed from coordinates or against a second surface drawn by a simpler
 * route. Return values are checked too: 1 for a call that was carried out, even when clipping
 * leaves nothing visible, and 0 for null handles, unknown raster operations and empty targets.
 */
#include <gtest/gtest.h>

#include "tests/gui/PixelHelpers.h"

namespace orv {
namespace {

using test::countDifferences;
using test::patternedBitmap;
using test::patternedSurface;

// bitmapRect anchors the bitmap's size at (0,0), so a 7x3 bitmap gives {0,0,7,3}; a null bitmap
// gives an empty rectangle rather than failing.
TEST(BitmapRect, IsTheBitmapSizeAtTheOrigin) {
    const Bitmap b(7, 3);
    const Rect r = bitmapRect(&b);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 7);
    EXPECT_EQ(r.bottom, 3);
    EXPECT_TRUE(bitmapRect(nullptr).isEmpty());
}

TEST(BlitBitmap, CopiesTheWholeBitmapToItsPlace) {
    Surface s(10, 8);
    const Bitmap b = patternedBitmap(4, 3);
    // The bitmap lands with its top-left at (5,2) and covers columns 5 to 8 and rows 2 to 4; every
    // other pixel must keep the surface's initial black.
    ASSERT_EQ(blitBitmap(&s, 5, 2, &b, RasterOp::SrcCopy), 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 5 && x < 9 && y >= 2 && y < 5;
            EXPECT_EQ(s.pixel(x, y), inside ? b.pixel(x - 5, y - 2) : kBlack) << x << "," << y;
        }
}

TEST(BlitBitmap, ClipsAtEveryEdge) {
    const Bitmap b = patternedBitmap(4, 4);
    // Each placement pushes the 4x4 bitmap past one edge or corner of the 10x8 surface while
    // leaving some overlap; for example (-2,1) shows only bitmap columns 2 and 3, at surface
    // columns 0 and 1.
    const Point places[] = {{-2, 1}, {8, 1}, {3, -3}, {3, 6}, {-3, -3}, {8, 6}};
    for (Point at : places) {
        Surface s(10, 8);
        blitBitmap(&s, at.x, at.y, &b, RasterOp::SrcCopy);
        int drawn = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                // Surface pixel (x,y) must show bitmap pixel (x - at.x, y - at.y), so clipping
                // keeps the bitmap's offset instead of sliding the visible part to the surface
                // edge.
                const int bx = x - at.x, by = y - at.y;
                const bool inside = bx >= 0 && bx < 4 && by >= 0 && by < 4;
                EXPECT_EQ(s.pixel(x, y), inside ? b.pixel(bx, by) : kBlack);
                drawn += inside;
            }
        // Guards against a placement that misses the surface entirely, which would let the pixel
        // checks pass without testing anything.
        EXPECT_GT(drawn, 0);
    }
    Surface s(10, 8);
    // Adding the bitmap width 4 to INT32_MAX - 1 goes past the 32-bit range, so clipping must cope
    // with such positions; the call still counts as done while all 80 pixels stay black.
    EXPECT_EQ(blitBitmap(&s, INT32_MAX - 1, INT32_MIN, &b, RasterOp::SrcCopy), 1);
    EXPECT_EQ(test::countPixels(s, kBlack), 80);
}

TEST(BlitBitmap, RasterOperationsCombineWithTheSurface) {
    Bitmap b(1, 1, rgb(0xF0, 0x0F, 0x55));
    const Colour under = rgb(0x3C, 0x3C, 0xFF);
    // Expected colours follow bitwise rules per channel: SrcPaint ORs (0xF0|0x3C = 0xFC), SrcAnd
    // ANDs (0x0F&0x3C = 0x0C), SrcInvert XORs (0x55^0xFF = 0xAA), NotSrcCopy writes the inverted
    // source (0xF0 becomes 0x0F), and Blackness and Whiteness ignore both inputs.
    const struct {
        RasterOp op;
        Colour expected;
    } cases[] = {
        {RasterOp::SrcCopy, rgb(0xF0, 0x0F, 0x55)},   {RasterOp::SrcPaint, rgb(0xFC, 0x3F, 0xFF)},
        {RasterOp::SrcAnd, rgb(0x30, 0x0C, 0x55)},    {RasterOp::SrcInvert, rgb(0xCC, 0x33, 0xAA)},
        {RasterOp::NotSrcCopy, rgb(0x0F, 0xF0, 0xAA)}, {RasterOp::Blackness, kBlack},
        {RasterOp::Whiteness, kWhite},
    };
    for (const auto& c : cases) {
        Surface s(1, 1);
        s.setPixel(0, 0, under);
        blitBitmap(&s, 0, 0, &b, c.op);
        // The operation's value is printed in hex so a failing case can be identified.
        EXPECT_EQ(s.pixel(0, 0), c.expected) << std::hex << static_cast<std::uint32_t>(c.op);
    }
    Surface s(1, 1);
    // An unrecognised raster operation is refused with 0 and leaves the destination pixel black.
    EXPECT_EQ(blitBitmap(&s, 0, 0, &b, static_cast<RasterOp>(0x12345)), 0);
    EXPECT_EQ(s.pixel(0, 0), kBlack);
}

TEST(NullHandles, DrawNothingAndAnswerZero) {
    Surface s = patternedSurface(6, 6);
    // Copied before any call, so the final comparison proves that none of the null-handle calls
    // wrote a pixel.
    const Surface before = s;
    const Bitmap b = patternedBitmap(2, 2);
    // Each entry point must answer 0 when either its surface or its source (bitmap, surface,
    // points, icon or text) is null.
    EXPECT_EQ(blitBitmap(&s, 0, 0, nullptr, RasterOp::SrcCopy), 0);
    EXPECT_EQ(blitBitmap(nullptr, 0, 0, &b, RasterOp::SrcCopy), 0);
    EXPECT_EQ(fitBitmap(&s, nullptr, Rect{0, 0, 3, 3}), 0);
    EXPECT_EQ(fitBitmap(nullptr, &b, Rect{0, 0, 3, 3}), 0);
    EXPECT_EQ(copyArea(&s, nullptr, Rect{0, 0, 3, 3}, Point{1, 1}, RasterOp::SrcCopy), 0);
    EXPECT_EQ(copyArea(nullptr, &before, Rect{0, 0, 3, 3}, Point{1, 1}, RasterOp::SrcCopy), 0);
    EXPECT_EQ(fillRect(nullptr, Rect{0, 0, 3, 3}, kWhite), 0);
    EXPECT_EQ(lineTo(nullptr, 3, 3), 0);
    EXPECT_EQ(fillPolygon(&s, nullptr, 3, kWhite), 0);
    EXPECT_EQ(drawIcon(&s, 0, 0, nullptr), 0);
    EXPECT_EQ(drawTextCentred(nullptr, "x", Rect{0, 0, 6, 6}), 0);
    EXPECT_EQ(drawTextCentred(&s, nullptr, Rect{0, 0, 6, 6}), 0);
    EXPECT_EQ(countDifferences(s, before), 0);
}

TEST(FitBitmap, EqualSizeIsAnExactCopy) {
    Surface s(12, 12);
    const Bitmap b = patternedBitmap(5, 4);
    ASSERT_EQ(fitBitmap(&s, &b, Rect{3, 2, 8, 6}), 1);
    Surface expected(12, 12);
    // The reference is an unscaled blit at the rectangle's top-left, so fitting into a rectangle
    // of the bitmap's own size must match blitBitmap pixel for pixel.
    blitBitmap(&expected, 3, 2, &b, RasterOp::SrcCopy);
    EXPECT_EQ(countDifferences(s, expected), 0);
}

TEST(FitBitmap, DoublingRepeatsEachPixelTwice) {
    const Bitmap b = patternedBitmap(3, 2);
    Surface s(6, 4);
    fitBitmap(&s, &b, Rect{0, 0, 6, 4});
    // Each of the 3x2 source pixels must become a 2x2 block: target (x,y) takes source (x/2, y/2)
    // with no blending across block edges.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(s.pixel(x, y), b.pixel(x / 2, y / 2)) << x << "," << y;
}

TEST(FitBitmap, HalvingAveragesEachBlockOfFour) {
    Bitmap b(4, 2);
    b.setPixel(0, 0, rgb(0, 0, 0));
    b.setPixel(1, 0, rgb(100, 255, 1));
    b.setPixel(0, 1, rgb(200, 0, 2));
    b.setPixel(1, 1, rgb(101, 0, 2));
    // The right half is flat, so the second target pixel must come out exactly (10, 20, 30).
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) b.setPixel(x, y, rgb(10, 20, 30));
    Surface s(2, 1);
    fitBitmap(&s, &b, Rect{0, 0, 2, 1});
    // (0 + 100 + 200 + 101) / 4 = 100.25, (255) / 4 = 63.75, (5) / 4 = 1.25: rounded to nearest.
    EXPECT_EQ(s.pixel(0, 0), rgb(100, 64, 1));
    EXPECT_EQ(s.pixel(1, 0), rgb(10, 20, 30));
}

TEST(FitBitmap, ThreeToTwoWeighsPartlyCoveredPixels) {
    Bitmap b(3, 1);
    b.setPixel(0, 0, rgb(0, 0, 0));
    b.setPixel(1, 0, rgb(90, 90, 90));
    b.setPixel(2, 0, rgb(240, 240, 240));
    Surface s(2, 1);
    fitBitmap(&s, &b, Rect{0, 0, 2, 1});
    // Target pixel 0 covers source 0 fully and half of source 1: (0 + 45) / 1.5 = 30.
    EXPECT_EQ(s.pixel(0, 0), rgb(30, 30, 30));
    // Target pixel 1 covers the other half of source 1 and all of source 2: (45 + 240) / 1.5 = 190
    // in each channel.
    EXPECT_EQ(s.pixel(1, 0), rgb(190, 190, 190));
}

TEST(FitBitmap, AFlatPictureStaysFlatAtAnySize) {
    const Bitmap flat(20, 14, rgb(0x12, 0x9A, 0xFE));
    // Widths run 1, 5, ... 41 and heights 1, 4, ... 28, covering both shrinking and enlarging in
    // each direction.
    for (int w = 1; w < 45; w += 4)
        for (int h = 1; h < 30; h += 3) {
            Surface s(w + 2, h + 2);
            // The target is inset by one pixel so anything spilling outside it would be counted;
            // the exact count means the weights always add back to the flat colour with no
            // rounding drift.
            fitBitmap(&s, &flat, Rect{1, 1, w + 1, h + 1});
            EXPECT_EQ(test::countPixels(s, flat.pixel(0, 0)), w * h) << w << "x" << h;
            EXPECT_EQ(test::boundsOf(s, flat.pixel(0, 0)).width(), w);
        }
}

TEST(FitBitmap, ClippedTargetShowsTheSamePixelsAsTheWholeTarget) {
    const Bitmap b = patternedBitmap(9, 7);
    Surface whole(40, 30);
    fitBitmap(&whole, &b, Rect{0, 0, 23, 17});
    // Each shift puts part of the 23x17 target off the surface, e.g. {30,20} leaves only its
    // top-left 10x10 corner visible; sampling must follow the whole rectangle, not the clipped
    // part.
    for (Point shift : {Point{-5, 0}, Point{0, -4}, Point{30, 20}, Point{-5, 25}}) {
        Surface part(40, 30);
        fitBitmap(&part, &b, Rect{shift.x, shift.y, shift.x + 23, shift.y + 17});
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const int wx = x - shift.x, wy = y - shift.y;
                if (wx >= 0 && wx < 23 && wy >= 0 && wy < 17)
                    ASSERT_EQ(part.pixel(x, y), whole.pixel(wx, wy)) << x << "," << y;
                else
                    ASSERT_EQ(part.pixel(x, y), kBlack);
            }
    }
}

TEST(FitBitmap, EmptyOrInvertedTargetDrawsNothing) {
    const Bitmap b = patternedBitmap(4, 4);
    Surface s(8, 8);
    // A zero-width rectangle and one whose left and top lie past its right and bottom both answer
    // 0 and draw nothing.
    EXPECT_EQ(fitBitmap(&s, &b, Rect{2, 2, 2, 6}), 0);
    EXPECT_EQ(fitBitmap(&s, &b, Rect{6, 6, 2, 2}), 0);
    EXPECT_EQ(test::countPixels(s, kBlack), 64);
}

TEST(CopyArea, CopiesFromTheSourcePointToTheRectangle) {
    const Surface source = patternedSurface(10, 10);
    Surface target(10, 10);
    // Source point (6,3) pairs with the rectangle's top-left (1,2), so target (x,y) reads source
    // (x + 5, y + 1).
    ASSERT_EQ(copyArea(&target, &source, Rect{1, 2, 4, 5}, Point{6, 3}, RasterOp::SrcCopy), 1);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 2 && y < 5;
            EXPECT_EQ(target.pixel(x, y), inside ? source.pixel(x + 5, y + 1) : kBlack);
        }
}

TEST(CopyArea, EmptyRectangleCopiesNothing) {
    const Surface source = patternedSurface(10, 10);
    Surface target(10, 10);
    // Zero width, zero height and an inverted rectangle must all leave the 100 target pixels
    // black.
    copyArea(&target, &source, Rect{3, 3, 3, 8}, Point{0, 0}, RasterOp::SrcCopy);
    copyArea(&target, &source, Rect{3, 3, 8, 3}, Point{0, 0}, RasterOp::SrcCopy);
    copyArea(&target, &source, Rect{8, 8, 3, 3}, Point{0, 0}, RasterOp::SrcCopy);
    EXPECT_EQ(test::countPixels(target, kBlack), 100);
}

TEST(CopyArea, ClipsAtTheTargetAndSourceEdges) {
    const Surface source = patternedSurface(6, 6);
    Surface target(8, 8);
    // Source block starts 2 pixels outside the source to the left and above; the target
    // rectangle runs past the target's right and bottom edges.
    copyArea(&target, &source, Rect{4, 4, 12, 12}, Point{-2, -2}, RasterOp::SrcCopy);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Target (4,4) pairs with source (-2,-2), an offset of 6; target columns and rows 4
            // and 5 map outside the source and stay black, while 6 and 7 receive source 0 and 1.
            const int sx = x - 6, sy = y - 6;
            const bool copied = sx >= 0 && sy >= 0;
            EXPECT_EQ(target.pixel(x, y), copied ? source.pixel(sx, sy) : kBlack) << x << "," << y;
        }
}

TEST(CopyArea, OverlappingCopyWithinOneSurfaceMovesTheWholeBlock) {
    Surface s = patternedSurface(12, 12);
    const Surface original = s;
    // Source and target are one surface: the block at (2,2) moves one pixel down and right onto
    // (3,3), so copying rows top to bottom would smear the first row; the second case moves the
    // other way.
    copyArea(&s, &s, Rect{3, 3, 10, 10}, Point{2, 2}, RasterOp::SrcCopy);
    for (int y = 3; y < 10; ++y)
        for (int x = 3; x < 10; ++x) EXPECT_EQ(s.pixel(x, y), original.pixel(x - 1, y - 1));
    Surface t = original;
    copyArea(&t, &t, Rect{2, 2, 9, 9}, Point{3, 3}, RasterOp::SrcCopy);
    for (int y = 2; y < 9; ++y)
        for (int x = 2; x < 9; ++x) EXPECT_EQ(t.pixel(x, y), original.pixel(x + 1, y + 1));
}

TEST(CopyArea, RestoresABackgroundStripExactly) {
    const Surface background = patternedSurface(20, 20);
    Surface screen = background;
    // The white square erases part of a copy of the background; copying the same area back from
    // the untouched background must restore every pixel.
    fillRect(&screen, Rect{5, 5, 15, 15}, kWhite);
    copyArea(&screen, &background, Rect{5, 5, 15, 15}, Point{5, 5}, RasterOp::SrcCopy);
    EXPECT_EQ(countDifferences(screen, background), 0);
}

}  // namespace
}  // namespace orv
