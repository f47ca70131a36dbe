/*
 * Draws the two per-build pictures. drawBackground hands over to drawPanel when the build's name
 * has a design, and otherwise paints the plain panel with the same layers as PanelArt's own plain
 * panel. drawAbout stacks a title block at fixed heights, then the mouse guide from kGuide with a
 * running y cursor, then a footer placed from the picture's bottom.
 */
#include "resources/pictures/Panels.h"

#include <string>

#include "gui/draw/Shapes.h"
#include "gui/draw/Text.h"
#include "resources/pictures/Paint.h"
#include "resources/pictures/PanelArt.h"
#include "resources/pictures/Palette.h"

namespace orv::pictures {

namespace {

// One guide line: the gesture at the left and its action at the right.
struct Gesture {
    const char* how;
    const char* what;
};

struct GuideSection {
    const char* heading;
    // An entry with an empty `how` and a set `what` prints as a continuation line under the
    // previous action.
    Gesture gestures[4];  // unused entries are null
};

const GuideSection kGuide[] = {
    {"FADERS",
     {{"drag", "set the value"},
      {"Ctrl + click", "back to the default value"},
      {"Shift + drag", "fine adjustment"},
      {"Shift + Ctrl + click", "tempo sync on / off"}}},
    {"VALUE FIELDS",
     {{"drag up / down", "step the value"}, {"Shift + Ctrl + click", "tempo sync on / off"}, {}, {}}},
    {"PRESET CELLS",
     {{"click", "morph to the stored preset"},
      {"Ctrl + click", "store the current sound"},
      {"Shift + Ctrl + click", "clear the cell"},
      {}}},
    {"SUPER-PRESET CELLS",
     {{"drag up / down", "choose the preset that sits at"},
      {"", "this position of the long slider"},
      {},
      {}}},
};

void text(Surface& s, const char* t, int x, int y, Colour c) {
    s.setTextColour(c);
    drawTextAt(&s, t, x, y, s.bounds());
}

// Centred across the full width in a band 12 pixels high starting at y.
void centredText(Surface& s, const char* t, int y, Colour c) {
    s.setTextColour(c);
    drawTextCentred(&s, t, Rect{0, y, s.width(), y + 12});
}

void rule(Surface& s, int y, int left, int right, Colour c) {
    fillRect(&s, Rect{left, y, right, y + 1}, c);
}

}  // namespace

// Panels with no design still get the build's size, bevel and accent line.
Bitmap drawBackground(const Deliverable& d) {
    if (const PanelDesign* design = panelDesignFor(d.name)) return drawPanel(d, *design);
    Surface s(d.panelWidth, d.panelHeight);
    verticalGradient(s, s.bounds(), kPanelTop, kPanelBottom);
    bevel(s, s.bounds(), kPanelLight, kPanelShade);
    rule(s, 1, 1, d.panelWidth - 1, mix(kPanelTop, d.accent, 110));
    return toBitmap(s);
}

Bitmap drawAbout(const Deliverable& d) {
    Surface s(kAboutWidth, kAboutHeight);
    s.setBackgroundMode(BackgroundMode::Transparent);
    verticalGradient(s, s.bounds(), rgb(0x34, 0x39, 0x42), rgb(0x1C, 0x1F, 0x24));
    bevel(s, s.bounds(), kPanelLight, kPanelShade);

    // Title block: family, effect name, build, what it does.
    const Colour dimAccent = mix(kPanelBottom, d.accent, 200);
    drawLargeText(s, kFamilyName, (kAboutWidth - largeTextWidth(kFamilyName, 2)) / 2, 18, 2, dimAccent);
    const int titleWidth = largeTextWidth(d.title, 4);
    drawLargeText(s, d.title, (kAboutWidth - titleWidth) / 2, 44, 4, kWhite);
    drawLargeText(s, d.channels, (kAboutWidth - largeTextWidth(d.channels, 2)) / 2, 92, 2, kPaleCream);
    centredText(s, d.description, 124, kPaleBlue);
    const std::string maker = std::string(kVersionText) + "   -   " + kVendorName;
    centredText(s, maker.c_str(), 140, mix(kPaleCream, kPanelBottom, 90));
    rule(s, 164, 40, kAboutWidth - 40, d.accent);

    // The mouse guide: headings in the accent colour, gestures left, actions right.
    const int howX = 44, whatX = 176;
    // Each heading takes 15 pixels, each gesture 13 and each section gap 8: FADERS starts at 176,
    // VALUE FIELDS at 251, PRESET CELLS at 300 and SUPER-PRESET CELLS at 362, whose last line is
    // at 390, above the footer rule at 429.
    int y = 176;
    for (const GuideSection& section : kGuide) {
        text(s, section.heading, howX, y, d.accent);
        y += 15;
        for (const Gesture& g : section.gestures) {
            // Empty entries have a null `what` and take no line.
            if (!g.what) continue;
            text(s, g.how, howX + 8, y, kPaleCream);
            text(s, g.what, whatX, y, kWhite);
            y += 13;
        }
        y += 8;
    }
    // The footer is placed from the bottom edge, so it stays put whatever the guide's length.
    rule(s, kAboutHeight - 36, 40, kAboutWidth - 40, mix(kPanelBottom, d.accent, 90));
    centredText(s, "click to close", kAboutHeight - 26, mix(kPaleCream, kPanelBottom, 110));
    return toBitmap(s);
}

}  // namespace orv::pictures
