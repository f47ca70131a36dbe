/*
 * Tests shape drawing on Surface: rectangle fills, lines drawn with the surface's pen and draw
 * mode, polygon fills, icons blended by alpha, and state setters. Lines leave out their end point
 * and move the pen there, which lets lineTo calls chain without gaps or doubly drawn pixels; the
 * exclusive-or tests depend on that, since a pixel drawn twice cancels. Polygons fill the pixels
 * whose centres lie inside, and the star test shows that regions crossed twice stay empty.
 */
#include <gtest/gtest.h>

#include "tests/gui/PixelHelpers.h"

namespace orv {
namespace {

using test::countDifferences;
using test::countPixels;
using test::patternedSurface;

TEST(FillRect, FillsExactlyTheRectangleAndClipsAtEveryEdge) {
    // Rectangles are half-open; the list holds one inside the surface, others past different
    // edges, and one covering the whole surface.
    const Rect rects[] = {{2, 3, 6, 5}, {-4, 2, 3, 4}, {5, -2, 7, 3}, {6, 6, 20, 20}, {-9, -9, 99, 99}};
    for (const Rect& r : rects) {
        Surface s(10, 8);
        ASSERT_EQ(fillRect(&s, r, kPaleCream), 1);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) ASSERT_EQ(s.pixel(x, y), r.contains(x, y) ? kPaleCream : kBlack);
    }
}

TEST(Lines, EndPointIsNotDrawnAndBecomesThePenPosition) {
    Surface s(10, 5);
    s.selectPen(kWhitePen);
    drawLine(&s, Point{1, 2}, Point{7, 2});
    // From (1,2) to (7,2) sets columns 1 to 6, six pixels, leaving (7,2) untouched.
    EXPECT_EQ(countPixels(s, kWhite), 6);
    EXPECT_EQ(s.pixel(1, 2), kWhite);
    EXPECT_EQ(s.pixel(6, 2), kWhite);
    EXPECT_EQ(s.pixel(7, 2), kBlack);
    EXPECT_EQ(s.penPosition().x, 7);
    EXPECT_EQ(s.penPosition().y, 2);
}

TEST(Lines, DiagonalTouchesOnePixelPerStep) {
    Surface s(10, 10);
    s.selectPen(kWhitePen);
    drawLine(&s, Point{0, 0}, Point{6, 6});
    // A 45-degree line from (0,0) to (6,6) steps once in both x and y per pixel, setting exactly
    // (0,0) to (5,5).
    EXPECT_EQ(countPixels(s, kWhite), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.pixel(i, i), kWhite);
}

TEST(Lines, SteepLineIsConnected) {
    Surface s(10, 20);
    s.selectPen(kWhitePen);
    drawLine(&s, Point{2, 1}, Point{5, 16});
    // The line spans rows 1 to 15, so a connected line with no doubled pixels sets exactly 15
    // pixels, one per row.
    EXPECT_EQ(countPixels(s, kWhite), 15);
    for (int y = 1; y < 16; ++y) {
        int inRow = 0;
        for (int x = 0; x < 10; ++x) inRow += s.pixel(x, y) == kWhite;
        EXPECT_EQ(inRow, 1) << "row " << y;
    }
}

TEST(Lines, ContinuingFromThePenPositionLeavesNoGapOrOverlap) {
    // A gauge drawn as a white column then continued in black, as the preset bar does.
    Surface s(3, 20);
    fillRect(&s, s.bounds(), kPaleBlue);
    s.selectPen(kWhitePen);
    moveTo(&s, 1, 18);
    lineTo(&s, 1, 11);
    s.selectPen(kBlackPen);
    lineTo(&s, 1, 3);
    for (int y = 0; y < 20; ++y) {
        // White covers rows 18 down to 12 and black rows 11 down to 4; row 11 is black because the
        // first lineTo stopped short of it, and row 3, the final end point, keeps the background.
        const Colour expected = y > 18 || y <= 3 ? kPaleBlue : y > 11 ? kWhite : kBlack;
        EXPECT_EQ(s.pixel(1, y), expected) << y;
    }
}

TEST(Lines, ExclusiveOrLineDrawnTwiceLeavesTheSurfaceUnchanged) {
    const Surface original = patternedSurface(40, 30);
    // Includes one line in both directions, a corner-to-corner line beyond the surface edges, a
    // zero-length line and one with far-off ends.
    const Point ends[][2] = {{{3, 4}, {35, 20}},   {{35, 20}, {3, 4}},  {{20, 2}, {22, 28}},
                             {{-10, -5}, {50, 40}}, {{0, 29}, {39, 0}}, {{5, 5}, {5, 5}},
                             {{-100000, 15}, {100000, 16}}};
    for (const auto& e : ends) {
        Surface s = original;
        s.selectPen(kWhitePen);
        const DrawMode old = s.setDrawMode(DrawMode::Xor);
        EXPECT_EQ(old, DrawMode::Copy);
        drawLine(&s, e[0], e[1]);
        const int changed = countDifferences(s, original);
        drawLine(&s, e[0], e[1]);
        // Drawing the same line again must toggle each touched pixel back, restoring the original
        // exactly.
        EXPECT_EQ(countDifferences(s, original), 0);
        // A zero-length line draws nothing, since its only point is the excluded end point.
        if (e[0].x != e[1].x || e[0].y != e[1].y) {
            EXPECT_GT(changed, 0);
        }
    }
}

TEST(Lines, ExclusiveOrInvertsOnlyTheLinePixels) {
    Surface s(8, 3);
    fillRect(&s, s.bounds(), rgb(0x12, 0x34, 0x56));
    s.selectPen(kWhitePen);
    s.setDrawMode(DrawMode::Xor);
    drawLine(&s, Point{0, 1}, Point{8, 1});
    // Exclusive-or with a white pen inverts each channel: 0x12 becomes 0xED, 0x34 becomes 0xCB,
    // 0x56 becomes 0xA9; the other 16 pixels of the 8x3 surface keep the fill.
    EXPECT_EQ(countPixels(s, rgb(0xED, 0xCB, 0xA9)), 8);
    EXPECT_EQ(countPixels(s, rgb(0x12, 0x34, 0x56)), 16);
}

TEST(Lines, FarAwayEndPointsAreClippedWithoutWalkingTheWholeLine) {
    Surface s(16, 16);
    s.selectPen(kWhitePen);
    drawLine(&s, Point{INT32_MIN, 8}, Point{INT32_MAX, 8});
    EXPECT_EQ(countPixels(s, kWhite), 16);
    // The vertical line through column 3 adds 15 white pixels, not 16, because it crosses the
    // already white (3,8): 16 + 15 = 31.
    drawLine(&s, Point{3, INT32_MAX}, Point{3, INT32_MIN});
    EXPECT_EQ(countPixels(s, kWhite), 31);
}

// The points visit the tips in drawing order, so the edges cross; they are symmetric about x = 50
// (21 and 79, 3 and 97), which lets pixel x mirror pixel 99 - x.
Point star[] = {{50, 5}, {79, 95}, {3, 39}, {97, 39}, {21, 95}};

TEST(Polygons, SelfIntersectingStarLeavesItsCentreEmpty) {
    Surface s(100, 100);
    ASSERT_EQ(fillPolygon(&s, star, 5, kWhite), 1);
    EXPECT_EQ(s.pixel(50, 55), kBlack);  // inside the inner pentagon: crossed twice
    EXPECT_EQ(s.pixel(50, 15), kWhite);  // top point
    EXPECT_EQ(s.pixel(10, 41), kWhite);  // left point
    EXPECT_EQ(s.pixel(90, 41), kWhite);  // right point
    EXPECT_EQ(s.pixel(25, 90), kWhite);  // lower left point
    EXPECT_EQ(s.pixel(50, 90), kBlack);  // between the lower points
    EXPECT_EQ(s.pixel(2, 2), kBlack);
    // Filled and unfilled regions are mirror images about the star's axis.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) ASSERT_EQ(s.pixel(x, y), s.pixel(99 - x, y)) << x << "," << y;
}

TEST(Polygons, AxisAlignedRectangleFillsTheSamePixelsAsARectangleFill) {
    const Point square[] = {{2, 3}, {9, 3}, {9, 7}, {2, 7}};
    Surface a(12, 12), b(12, 12);
    fillPolygon(&a, square, 4, kPaleBlue);
    // With centre-based filling the polygon's right edge at 9 and bottom edge at 7 are exclusive,
    // exactly as the rectangle's are.
    fillRect(&b, Rect{2, 3, 9, 7}, kPaleBlue);
    EXPECT_EQ(countDifferences(a, b), 0);
}

TEST(Polygons, TrapezoidOfTheFragmentViewIsFilledByPixelCentres) {
    const Point quad[] = {{0, 10}, {4, 10}, {8, 0}, {0, 0}};
    Surface s(12, 10);
    fillPolygon(&s, quad, 4, kWhite);
    for (int y = 0; y < 10; ++y) {
        // The slanted edge runs from (4, 10) to (8, 0): at row centre y + 0.5 it lies at
        // x = 8 - 0.4 * (y + 0.5); pixels whose centre is left of it are filled.
        int expected = 0;
        // For example row 0 puts the edge at 8 - 0.2 = 7.8, so columns 0 to 7 fill; row 9 puts it
        // at 4.2, so columns 0 to 3.
        for (int x = 0; x < 12; ++x) expected += (x + 0.5) < 8 - 0.4 * (y + 0.5);
        int filled = 0;
        for (int x = 0; x < 12; ++x) filled += s.pixel(x, y) == kWhite;
        EXPECT_EQ(filled, expected) << "row " << y;
    }
}

TEST(Polygons, ClipsAtEveryEdgeAndIgnoresDegenerateInput) {
    const Point big[] = {{-50, -50}, {60, -50}, {60, 70}, {-50, 70}};
    Surface s(10, 8);
    fillPolygon(&s, big, 4, kWhite);
    EXPECT_EQ(countPixels(s, kWhite), 80);
    Surface t(10, 8);
    // Fewer than three points still count as a completed call but fill nothing.
    EXPECT_EQ(fillPolygon(&t, big, 2, kWhite), 1);
    EXPECT_EQ(countPixels(t, kWhite), 0);
}

TEST(Icons, AlphaDecidesHowMuchOfTheIconCovers) {
    Bitmap icon(kIconSize, kIconSize, rgb(200, 100, 0));
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) icon.setAlpha(x, y, x < 4 ? 0 : x < 8 ? 128 : 255);
    Surface s(kIconSize, kIconSize);
    fillRect(&s, s.bounds(), rgb(0, 100, 200));
    ASSERT_EQ(drawIcon(&s, 0, 0, &icon), 1);
    EXPECT_EQ(s.pixel(1, 5), rgb(0, 100, 200));
    // Alpha 128 of 255 lands about halfway between icon and background in each channel: red (200 +
    // 0) / 2 = 100, blue (0 + 200) / 2 = 100; alpha 0 keeps the background and 255 the icon.
    EXPECT_EQ(s.pixel(5, 5), rgb(100, 100, 100));
    EXPECT_EQ(s.pixel(12, 5), rgb(200, 100, 0));
}

TEST(Icons, ClipAtEveryEdge) {
    const Bitmap icon(kIconSize, kIconSize, kWhite);
    for (Point at : {Point{-8, 2}, Point{2, -8}, Point{12, 2}, Point{2, 12}, Point{-15, -15}}) {
        Surface s(20, 20);
        drawIcon(&s, at.x, at.y, &icon);
        // The expected count is the part of the icon's square that overlaps the 20x20 surface; at
        // (-8,2) only the icon's columns from 8 onwards remain.
        const Rect expected = intersect(Rect{at.x, at.y, at.x + kIconSize, at.y + kIconSize}, s.bounds());
        EXPECT_EQ(countPixels(s, kWhite), expected.width() * expected.height());
    }
}

TEST(SurfaceState, SettersAnswerThePreviousValue) {
    Surface s(2, 2);
    EXPECT_EQ(s.setDrawMode(DrawMode::Xor), DrawMode::Copy);
    EXPECT_EQ(s.setDrawMode(DrawMode::Copy), DrawMode::Xor);
    // The surface starts with a pen of the black pen's colour.
    EXPECT_EQ(s.selectPen(kWhitePen).colour, kBlackPen.colour);
    EXPECT_EQ(s.selectPen(kBlackPen).colour, kWhite);
    s.setTextColour(kPaleBlue);
    EXPECT_EQ(s.setTextColour(kPaleCream), kPaleBlue);
    s.setBackgroundMode(BackgroundMode::Transparent);
    EXPECT_EQ(s.setBackgroundMode(BackgroundMode::Opaque), BackgroundMode::Transparent);
    // Selecting a null font answers the current font and leaves it in place; both equal the panel
    // font the surface starts with.
    EXPECT_EQ(s.selectFont(nullptr), makePanelFont());
    EXPECT_EQ(s.font(), makePanelFont());
}

}  // namespace
}  // namespace orv
