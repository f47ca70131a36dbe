/*
 * Checks the panel bitmap font and centred text drawing. The raw glyph art table is checked first
 * for unique codes, row widths and cell fit. The Font from makePanelFont is then checked for glyph
 * size, ink, distinct shapes and the missing-glyph fallback, and after that textWidth.
 * drawTextCentred is checked last, on Surfaces read back through the PixelHelpers bounds and pixel
 * counters. The drawing tests share drawnText, which paints only glyph pixels in kPaleCream, so
 * boundsOf with that colour gives exactly the ink.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "gui/font/PanelGlyphs.h"
#include "tests/gui/PixelHelpers.h"

namespace orv {
namespace {

using test::boundsOf;
using test::countPixels;

// Codes that must have a glyph of their own: 0x20 to 0x7E plus 0xB0, which
// DegreeSignIsASmallRaisedRing reads as the degree sign. The last test expects every other code to
// show the missing box.
bool printable(int c) { return (c >= 0x20 && c <= 0x7E) || c == 0xB0; }

// The glyph's width and rows as text, for comparing glyphs.
std::string glyphKey(const Glyph& g) {
    // Width first, then every row up to kMaxHeight, joined by commas. Two glyphs share a key only
    // when the width and all row bit masks match, and the commas keep rows 1,23 apart from 12,3.
    std::string key = std::to_string(g.width);
    for (int r = 0; r < Glyph::kMaxHeight; ++r) key += "," + std::to_string(g.rows[r]);
    return key;
}

TEST(PanelFontArt, EveryRowMatchesItsGlyphWidthAndFitsTheCell) {
    std::set<int> codes;
    // A code seen twice fails the set insert, and each drawn row must be exactly art.width
    // characters long.
    for (std::size_t i = 0; i < kPanelGlyphCount; ++i) {
        const GlyphArt& art = kPanelGlyphArt[i];
        EXPECT_TRUE(codes.insert(art.code).second) << "glyph " << int(art.code) << " drawn twice";
        int rows = 0;
        // Rows end at the first null pointer or at 12, so shorter art is allowed. The count feeds
        // the cell-height check below.
        for (; rows < 12 && art.rows[rows]; ++rows) {
            EXPECT_EQ(std::strlen(art.rows[rows]), static_cast<std::size_t>(art.width)) << "glyph " << art.code;
            // strspn over "#." equals strlen only when the row holds no other character.
            EXPECT_EQ(std::strspn(art.rows[rows], "#."), std::strlen(art.rows[rows])) << "glyph " << art.code;
        }
        EXPECT_GE(art.top, 0);
        EXPECT_LE(art.top + rows, kPanelCellHeight) << "glyph " << art.code;
    }
    // Coverage in the other direction: every printable code must appear in the art table.
    for (int c = 0; c < 256; ++c)
        if (printable(c)) {
            EXPECT_TRUE(codes.count(c)) << "no glyph for " << c;
        }
}

TEST(PanelFont, IsTwelvePixelsHighWithNarrowInkedGlyphs) {
    const Font& font = *makePanelFont();
    EXPECT_EQ(font.height(), 12);
    int total = 0, count = 0;
    // Starts at 0x21, so the inkless space is left out of the ink check and the width average.
    for (int c = 0x21; c < 256; ++c) {
        if (!printable(c)) continue;
        const Glyph& g = font.glyph(static_cast<unsigned char>(c));
        EXPECT_GE(g.width, 1) << c;
        EXPECT_LE(g.width, 6) << c;
        int ink = 0;
        for (int r = 0; r < Glyph::kMaxHeight; ++r) {
            ink += __builtin_popcount(g.rows[r]);
            // Bits at or above the width must be clear. For example, a 4-wide glyph may use only
            // bits 0 to 3, so rows[r] >> 4 must be 0.
            EXPECT_EQ(g.rows[r] >> g.width, 0) << "ink beyond the width of " << c;
            // Rows past the 12-pixel font height, up to kMaxHeight, must stay empty.
            if (r >= font.height()) {
                EXPECT_EQ(g.rows[r], 0);
            }
        }
        EXPECT_GT(ink, 0) << c;
        total += g.width;
        ++count;
    }
    // Mean advance over the inked printable glyphs. The 3.5 to 5.0 band keeps the font narrow on
    // average, while each glyph stays 1 to 6 pixels wide.
    const double average = double(total) / count;
    EXPECT_GE(average, 3.5);
    EXPECT_LE(average, 5.0);
}

TEST(PanelFont, PrintableGlyphsAreAllDifferentAndOthersShowTheMissingBox) {
    const Font& font = *makePanelFont();
    std::set<std::string> shapes;
    // Starts at 0x20, so the blank space must also differ from every inked glyph and from the
    // missing box.
    for (int c = 0x20; c < 256; ++c) {
        if (!printable(c)) continue;
        EXPECT_TRUE(shapes.insert(glyphKey(font.glyph(static_cast<unsigned char>(c)))).second)
            << "glyph " << c << " repeats another";
    }
    // The missing box must look like no printable glyph. Control codes, 0x80, the neighbours 0xAF
    // and 0xB1 of the degree sign, and 0xFF must all map to it.
    const std::string missing = glyphKey(font.glyph(kMissingGlyph));
    EXPECT_FALSE(shapes.count(missing));
    for (int c : {0x00, 0x0A, 0x80, 0xAF, 0xB1, 0xFF})
        EXPECT_EQ(glyphKey(font.glyph(static_cast<unsigned char>(c))), missing) << c;
}

TEST(PanelFont, DegreeSignIsASmallRaisedRing) {
    const Glyph& g = makePanelFont()->glyph(0xB0);
    int lowestInkRow = -1;
    // Keeps the last row that has any ink; a last inked row no lower than 5 keeps the ring in the
    // upper part of the 12-row cell.
    for (int r = 0; r < 12; ++r)
        if (g.rows[r]) lowestInkRow = r;
    EXPECT_LE(lowestInkRow, 5);
    EXPECT_LE(g.width, 4);
}

// Each glyph's width is added, with a one-pixel gap between glyphs but none after the last, so
// "10" is width('1') + 1 + width('0'). Empty and null strings measure 0.
TEST(TextMeasure, WidthIsTheSumOfAdvancesWithoutTheLastGap) {
    const Font& font = *makePanelFont();
    EXPECT_EQ(font.textWidth(""), 0);
    EXPECT_EQ(font.textWidth(nullptr), 0);
    EXPECT_EQ(font.textWidth("1"), font.glyph('1').width);
    EXPECT_EQ(font.textWidth("10"), font.glyph('1').width + 1 + font.glyph('0').width);
}

// Draws in Transparent mode on a blank surface. The 60 by 30 default leaves room around the
// rectangles the tests use.
Surface drawnText(const char* text, const Rect& rect, int w = 60, int h = 30) {
    Surface s(w, h);
    s.setBackgroundMode(BackgroundMode::Transparent);
    s.setTextColour(kPaleCream);
    drawTextCentred(&s, text, rect);
    return s;
}

TEST(CentredText, InkIsCentredHorizontallyInRectanglesOfEveryWidth) {
    // "H" is inked in its first and last column, so its ink shows the text's extent.
    for (int width = 10; width < 40; ++width) {
        const Rect r{5, 4, 5 + width, 20};
        // For every width from 10 to 39, the two margins may differ by at most one pixel, the
        // rounding of an odd leftover.
        const Rect ink = boundsOf(drawnText("HH", r), kPaleCream);
        ASSERT_FALSE(ink.isEmpty());
        const int leftMargin = ink.left - r.left, rightMargin = r.right - ink.right;
        EXPECT_LE(std::abs(leftMargin - rightMargin), 1) << "width " << width;
    }
}

TEST(CentredText, CellIsCentredVertically) {
    // Capitals fill cell rows 2 to 9, so in a rectangle 12 + 2k high they start at row 2 + k.
    for (int extra = 0; extra < 10; ++extra) {
        // A height of 12 + 2k leaves an even 2k spare rows, so k go above the cell. For example, k
        // = 3 with top 3 puts capitals at 3 + 3 + 2 = 8, and their bottom edge at 3 + 3 + 10 = 16.
        const Rect r{0, 3, 60, 3 + 12 + 2 * extra};
        const Rect ink = boundsOf(drawnText("HIT", r), kPaleCream);
        EXPECT_EQ(ink.top, r.top + extra + 2);
        EXPECT_EQ(ink.bottom, r.top + extra + 10);
    }
}

TEST(CentredText, TransparentModeChangesOnlyGlyphPixels) {
    // Any pixel that differs from the patterned copy must be the text colour, so no background was
    // painted. More than 20 changes shows the text was drawn.
    Surface s = test::patternedSurface(60, 20);
    const Surface before = s;
    s.setBackgroundMode(BackgroundMode::Transparent);
    s.setTextColour(kWhite);
    drawTextCentred(&s, "Load 16", Rect{0, 0, 60, 20});
    for (std::size_t i = 0; i < s.pixels().size(); ++i)
        if (s.pixels()[i] != before.pixels()[i]) {
            ASSERT_EQ(s.pixels()[i], kWhite);
        }
    EXPECT_GT(test::countDifferences(s, before), 20);
}

TEST(CentredText, OpaqueModeFillsTheTextBoxWithTheBackgroundColour) {
    Surface s(60, 20);
    s.setBackgroundMode(BackgroundMode::Opaque);
    s.setBackgroundColour(kPaleBlue);
    s.setTextColour(kBlack);
    const char* text = "save";
    drawTextCentred(&s, text, Rect{0, 0, 60, 20});
    // The pale blue box is exactly the measured text width and one 12-row cell, not the whole 60
    // by 20 rectangle.
    const Rect box = boundsOf(s, kPaleBlue);
    EXPECT_EQ(box.width(), makePanelFont()->textWidth(text));
    EXPECT_EQ(box.height(), 12);
}

TEST(CentredText, IsClippedToItsRectangle) {
    // The caption is far wider than this 10-pixel rectangle. Ink must still show, yet stay within
    // the rectangle's left and right edges.
    const Rect narrow{20, 5, 30, 25};
    const Surface s = drawnText("a long caption", narrow);
    const Rect ink = boundsOf(s, kPaleCream);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left, narrow.left);
    EXPECT_LE(ink.right, narrow.right);
}

TEST(CentredText, ClipsAtEverySurfaceEdge) {
    // Each rectangle hangs off one edge of the 60 by 30 surface: left, right, top or bottom. The
    // ink must show and stay inside the part of the rectangle that lies on the surface.
    for (const Rect& r : {Rect{-20, 0, 10, 12}, Rect{40, 0, 80, 12}, Rect{0, -8, 60, 4}, Rect{0, 24, 60, 36}}) {
        const Surface s = drawnText("HHHHHH", r);
        const Rect ink = boundsOf(s, kPaleCream);
        EXPECT_FALSE(ink.isEmpty());
        const Rect visible = intersect(r, s.bounds());
        EXPECT_GE(ink.left, visible.left);
        EXPECT_LE(ink.right, visible.right);
        EXPECT_GE(ink.top, visible.top);
        EXPECT_LE(ink.bottom, visible.bottom);
    }
}

TEST(CentredText, DifferentCharactersDrawDifferentPixels) {
    const Rect r{0, 0, 60, 30};
    const Surface a = drawnText("1000 Hz", r);
    const Surface b = drawnText("1000 dB", r);
    // Only the last two characters differ, so more than 5 differing pixels shows each character
    // draws its own glyph. The pixel count rules out both texts drawing nothing.
    EXPECT_GT(test::countDifferences(a, b), 5);
    EXPECT_GT(countPixels(a, kPaleCream), 30);
}

}  // namespace
}  // namespace orv
