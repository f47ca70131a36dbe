/*
 * Draws the shared control pictures onto a Surface with the Paint and Shapes helpers, then
 * converts the result to a Bitmap. Knob, button and cell faces go through face, which paints a
 * backdrop, a rounded dark outline and an inset gradient. The puck instead paints a gradient disc
 * and a cross, then overwrites the alpha with disc coverage so that its square corners become
 * transparent. Tints come from palette constants, chosen by stateColour and markColour.
 */
#include "resources/pictures/Controls.h"

#include "gui/draw/Shapes.h"
#include "resources/pictures/Paint.h"
#include "resources/pictures/Palette.h"

namespace orv::pictures {

namespace {

Colour stateColour(KnobState state) {
    switch (state) {
        case KnobState::State0: return kState0;
        case KnobState::State1: return kState1;
        case KnobState::State2: return kState2;
        case KnobState::State3: return kState3;
        case KnobState::Normal: break;
    }
    // Normal leaves the switch and gets plain light metal.
    return kMetalLight;
}

Colour markColour(AxisMark mark) {
    switch (mark) {
        case AxisMark::State0: return kState0;
        case AxisMark::State2: return kState2;
        case AxisMark::None: break;
    }
    // An axis without a mark gets a neutral grey arm.
    return rgb(0x50, 0x55, 0x5E);
}

// A rounded face with a dark outline and a vertical gradient, on the panel colour.
Surface face(int w, int h, Colour top, Colour bottom, Colour backdrop) {
    Surface s(w, h);
    // The backdrop is painted first so that the outline's partly covered corner pixels blend into
    // it.
    fillRect(&s, s.bounds(), backdrop);
    // The outline fills the whole rounded shape; the inner shape painted next covers all but a
    // ring about one pixel wide.
    fillShape(s, s.bounds(), roundedRect(0, 0, w, h, 2.0), [](int, int) { return kOutline; });
    const Rect inner{1, 1, w - 1, h - 1};
    fillShape(s, inner, roundedRect(1, 1, w - 1, h - 1, 1.2), [&](int, int y) {
        // The blend weight runs from 0 at y = 1 to 255 at y = h - 2; with h = 14 that is 11 * 255
        // / 11 at row 12. The h > 3 guard keeps tiny faces from dividing by zero.
        return mix(top, bottom, static_cast<unsigned>((y - 1) * 255 / (h > 3 ? h - 3 : 1)));
    });
    return s;
}

}  // namespace

Bitmap drawKnob(bool vertical, KnobState state) {
    const int w = vertical ? 12 : 13;
    const int h = vertical ? 13 : 12;
    const bool tinted = state != KnobState::Normal;
    const Colour tint = stateColour(state);
    // Tinted knobs lean toward the state colour by 200/255 at the top and 170/255 at the bottom.
    const Colour top = tinted ? mix(kMetalLight, tint, 200) : kMetalLight;
    const Colour bottom = tinted ? mix(kMetalDark, tint, 170) : kMetalDark;
    Surface s = face(w, h, top, bottom, kGroove);

    // The grip across the middle: a dark groove with a lit edge below or to its right.
    const Colour groove = tinted ? mix(tint, kOutline, 150) : rgb(0x3C, 0x40, 0x48);
    const Colour lit = mix(top, kWhite, 160);
    // On a 12 x 13 vertical knob the groove is row 6 and the lit row is 7, from x = 2 to 9.
    if (vertical) {
        for (int x = 2; x < w - 2; ++x) {
            s.setPixel(x, h / 2, groove);
            s.setPixel(x, h / 2 + 1, lit);
        }
    } else {
        // On a 13 x 12 horizontal knob the groove is column 6 and the lit column is 7, from y = 2
        // to 9.
        for (int y = 2; y < h - 2; ++y) {
            s.setPixel(w / 2, y, groove);
            s.setPixel(w / 2 + 1, y, lit);
        }
    }
    return toBitmap(s);
}

Bitmap drawPuck(AxisMark x, AxisMark y, bool synced) {
    constexpr int kSize = 16;
    constexpr double kCentre = 8.0;
    Surface s(kSize, kSize);
    // The outline colour fills the square. Only the band between radius 6 and radius 7 stays
    // visible as a rim, because the alpha step below clears everything beyond radius 7.
    fillRect(&s, s.bounds(), kOutline);
    const Colour top = synced ? mix(kMetalLight, kState1, 230) : kMetalLight;
    const Colour bottom = synced ? mix(kMetalDark, kState1, 190) : kMetalDark;
    fillShape(s, s.bounds(), disc(kCentre, kCentre, 6.0), [&](int, int py) {
        // The weight is py * 255 / 15, so row 0 is the top colour and row 15 the bottom colour.
        return mix(top, bottom, static_cast<unsigned>(py * 255 / (kSize - 1)));
    });

    // The cross: its horizontal arm shows the x axis' mark, its vertical arm the y axis'.
    const Colour xArm = synced ? rgb(0x2A, 0x4A, 0x66) : markColour(x);
    const Colour yArm = synced ? rgb(0x2A, 0x4A, 0x66) : markColour(y);
    // Rects are left, top, right, bottom with exclusive right and bottom. The horizontal arm spans
    // x 4..11 and y 7..8.
    fillRect(&s, Rect{4, 7, 12, 9}, xArm);
    fillRect(&s, Rect{7, 4, 9, 12}, yArm);
    // The shared 2 x 2 centre is repainted in the outline colour over both arms.
    fillRect(&s, Rect{7, 7, 9, 9}, kOutline);

    Bitmap icon = toBitmap(s);
    const Shape outer = disc(kCentre, kCentre, 7.0);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) icon.setAlpha(px, py, static_cast<std::uint8_t>(coverage(outer, px, py)));
    return icon;
}

Bitmap drawButtonUp() {
    Surface s = face(20, 14, rgb(0x62, 0x6A, 0x78), rgb(0x3A, 0x40, 0x4A), kPanelBottom);
    // A highlight row is drawn at y = 1, x 2..17, over the face gradient.
    for (int x = 2; x < 18; ++x) s.setPixel(x, 1, rgb(0x84, 0x8C, 0x9A));
    return toBitmap(s);
}

Bitmap drawButtonDown() {
    Surface s = face(20, 14, rgb(0xFF, 0xF2, 0xDA), rgb(0xE2, 0xC6, 0x92), kPanelBottom);
    for (int x = 2; x < 18; ++x) s.setPixel(x, 1, rgb(0xC8, 0xAE, 0x80));
    return toBitmap(s);
}

Bitmap drawCellPressed() {
    Surface s = face(22, 16, rgb(0x92, 0xB2, 0xD0), rgb(0x5C, 0x7E, 0xA0), kPanelBottom);
    for (int x = 2; x < 20; ++x) s.setPixel(x, 1, rgb(0x4E, 0x6C, 0x8C));
    return toBitmap(s);
}

Bitmap drawStatusField() {
    Surface s(45, 16);
    fillRect(&s, s.bounds(), rgb(0x12, 0x14, 0x18));
    // The light argument gets the outline colour, so the top and left edges are dark and the
    // bottom and right are the panel's light colour.
    bevel(s, s.bounds(), kOutline, kPanelLight);
    // A second dark row lies just inside the top edge, x 1..43.
    for (int x = 1; x < 44; ++x) s.setPixel(x, 1, rgb(0x0A, 0x0B, 0x0D));
    return toBitmap(s);
}

}  // namespace orv::pictures
