/*
 * Draws a build's panel background from its PanelDesign as a stack of layers, each painted over
 * the last. drawPanel lays down the plain gradient panel, then the section boxes, then a
 * decoration under each layout entry chosen by its part, then the control labels, the free labels
 * and the title, and finally converts the surface to a bitmap. Each control label finds its
 * control by number in the layout table, and labelBox places it against that control's rectangle.
 * labelBox and drawFaderTrack both use knobPath, so an Inside label sits centred in the same
 * groove the track paints. panelDesignFor picks the design from the deliverable's name.
 */
#include "resources/pictures/PanelArt.h"

#include <string>

#include "gui/draw/Shapes.h"
#include "gui/draw/Text.h"
#include "gui/font/PanelFont.h"
#include "resources/pictures/Paint.h"
#include "resources/pictures/Palette.h"
#include "resources/pictures/PanelDesigns.h"

namespace orv::pictures {

namespace {

constexpr Colour kLabelColour = rgb(0xD8, 0xDB, 0xE0);
constexpr Colour kDimLabelColour = rgb(0x9C, 0xA3, 0xAE);
constexpr int kLabelGap = 4;   // between a label and its control
constexpr int kTabWidth = 12;  // the heading tab of a section
constexpr int kTextHeight = 12;
constexpr int kUnitGap = 3;  // between a label and its unit

// A negative `by` shrinks the rectangle; grow(r, -1) is the inner area one pixel in from an
// outline.
Rect grow(const Rect& r, int by) { return Rect{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

int textWidth(const char* text) { return makePanelFont()->textWidth(text); }

void writeText(Surface& s, const char* text, int x, int y, Colour c) {
    s.setTextColour(c);
    drawTextAt(&s, text, x, y, s.bounds());
}

// Text read from bottom to top, centred in `box`.
void writeTextUp(Surface& s, const char* text, const Rect& box, Colour c) {
    // Draws the text in white on a separate surface exactly as wide as the text and 12 pixels
    // high, then copies it rotated, setting only pixels that are exactly white.
    const int w = textWidth(text);
    Surface flat(w, kTextHeight);
    flat.setBackgroundMode(BackgroundMode::Transparent);
    flat.setTextColour(kWhite);
    drawTextAt(&flat, text, 0, 0, flat.bounds());
    // The rotated text is kTextHeight wide and w tall, so the two axes swap for centring; e.g. a
    // 12 x 60 box with w = 40 gives x0 = box.left and y0 = box.top + 10.
    const int x0 = box.left + (box.width() - kTextHeight) / 2;
    const int y0 = box.top + (box.height() - w) / 2;
    // Text row ty becomes column x0 + ty, and text column tx becomes row y0 + w - 1 - tx, so the
    // first character lands at the bottom and the text reads upwards.
    for (int ty = 0; ty < kTextHeight; ++ty)
        for (int tx = 0; tx < w; ++tx)
            if (flat.pixel(tx, ty) == kWhite) s.setPixel(x0 + ty, y0 + (w - 1 - tx), c);
}

// A field sunk into the panel: dark edge above and left, light edge below and right.
void sunkenFrame(Surface& s, const Rect& inner) { bevel(s, grow(inner, 1), kPanelShade, kPanelLight); }

// The accent line fills row 1 inside the bevel and runs from x 1 to panelWidth - 1, a 110/255 mix
// of the accent into the panel top.
void plainPanel(Surface& s, const Deliverable& d) {
    verticalGradient(s, s.bounds(), kPanelTop, kPanelBottom);
    bevel(s, s.bounds(), kPanelLight, kPanelShade);
    fillRect(&s, Rect{1, 1, d.panelWidth - 1, 2}, mix(kPanelTop, d.accent, 110));
}

void drawSection(Surface& s, const Section& sec, Colour accent) {
    const Rect& b = sec.box;
    // Two rounded fills: the full box in the shade colour, then the box inset by one pixel, which
    // leaves a one-pixel dark rim.
    const Colour fill = mix(kPanelTop, kPanelLight, 46);
    fillShape(s, b, roundedRect(b.left, b.top, b.right, b.bottom, 3.0), [](int, int) { return kPanelShade; });
    fillShape(s, grow(b, -1), roundedRect(b.left + 1, b.top + 1, b.right - 1, b.bottom - 1, 2.0), [&](int, int y) {
        // Shades from `fill` at the top toward kPanelBottom, never past 120/255; e.g. height 46
        // gives 45 * 120 / 46 = 117 on the last row.
        return mix(fill, kPanelBottom, static_cast<unsigned>((y - b.top) * 120 / b.height()));
    });
    // A section with a null heading gets only its box.
    if (!sec.heading) return;
    if (sec.tab) {
        // The tab spans x left+1 to left+12 and the section's full height inside the rim; its
        // heading is written rotated and centred in it.
        const Rect tab{b.left + 1, b.top + 1, b.left + kTabWidth, b.bottom - 1};
        fillShape(s, tab, roundedRect(tab.left, tab.top, tab.right, tab.bottom, 2.0),
                  [&](int, int) { return mix(kPanelBottom, accent, 52); });
        writeTextUp(s, sec.heading, tab, mix(accent, kWhite, 40));
    } else {
        writeText(s, sec.heading, b.left + 6, b.top + 1, mix(accent, kWhite, 40));
    }
}

// The knob's path along a fader: the knob is drawn one pixel in from the track's
// leading edge and reaches one pixel past a vertical track's bottom.
Rect knobPath(const LayoutEntry& e) {
    const Rect& r = e.rect;
    // Vertical: a 12-pixel-wide column from left+1, running from the top to one row past the
    // bottom. Horizontal: a 12-pixel-high row from top+1 across the full width.
    if (e.part == PanelPart::VerticalFader) return Rect{r.left + 1, r.top, r.left + 13, r.bottom + 1};
    return Rect{r.left, r.top + 1, r.right, r.top + 13};
}

void drawFaderTrack(Surface& s, const LayoutEntry& e) {
    const Rect path = knobPath(e);
    // Fills a one-pixel outline ring around the path first, then the groove inside it.
    fillRect(&s, grow(path, 1), kOutline);
    fillRect(&s, path, kGroove);
    const Colour line = mix(kGroove, kPanelLight, 110);
    if (e.part == PanelPart::VerticalFader) {
        // The centre line sits 6 pixels from the path's leading edge and stops 6 pixels short of
        // both ends; e.g. path.left 10 puts it at x 16.
        const int x = path.left + 6;
        fillRect(&s, Rect{x, path.top + 6, x + 1, path.bottom - 6}, line);
    } else {
        const int y = path.top + 6;
        fillRect(&s, Rect{path.left + 6, y, path.right - 6, y + 1}, line);
    }
}

void drawPad(Surface& s, const Rect& r, Colour accent) {
    verticalGradient(s, r, mix(kGroove, accent, 26), kGroove);
    const Colour grid = mix(kGroove, kPanelLight, 70);
    const Colour axis = mix(kGroove, accent, 90);
    for (int k = 1; k < 4; ++k) {
        // Integer quarter positions; width 100 gives lines at left+25, 50 and 75. The middle one
        // (k == 2) is drawn in the accent axis colour.
        const int x = r.left + r.width() * k / 4;
        const int y = r.top + r.height() * k / 4;
        fillRect(&s, Rect{x, r.top, x + 1, r.bottom}, k == 2 ? axis : grid);
        fillRect(&s, Rect{r.left, y, r.right, y + 1}, k == 2 ? axis : grid);
    }
    sunkenFrame(s, r);
}

// Under a band or fragment view: the lit picture that the view uncovers where the band
// or the fragment is.
void drawLitStrip(Surface& s, const Rect& r, int inset, Colour accent) {
    fillRect(&s, r, kGroove);
    // Only the lit part is inset, by `inset` rows top and bottom: 1 for a band view, 2 for a
    // fragment view. The groove shows in the rows left over.
    const Rect lit{r.left, r.top + inset, r.right, r.bottom - inset};
    verticalGradient(s, lit, mix(accent, kWhite, 90), mix(accent, kGroove, 110));
    sunkenFrame(s, r);
}

void drawMeterScale(Surface& s, const Rect& r) {
    for (int x = r.left; x < r.right; ++x) {
        // Position across the strip as a percentage 0..100; the divisor is at least 1, so a
        // one-pixel strip still works. E.g. width 101: offset 70 gives 70, which is amber, and
        // offset 88 gives 88, which is red.
        const int p = (x - r.left) * 100 / (r.width() > 1 ? r.width() - 1 : 1);
        Colour c = p < 70 ? rgb(0x58, 0xCC, 0x6A) : p < 88 ? rgb(0xEE, 0xCC, 0x4E) : rgb(0xEE, 0x5E, 0x50);
        // Every third column (offsets 2, 5, 8, ...) is darkened, which splits the scale into
        // segments.
        if ((x - r.left) % 3 == 2) c = mix(c, kGroove, 170);
        verticalGradient(s, Rect{x, r.top, x + 1, r.bottom}, mix(c, kWhite, 50), mix(c, kGroove, 70));
    }
    sunkenFrame(s, r);
}

void drawAboutFace(Surface& s, const Rect& r, const Deliverable& d) {
    fillShape(s, r, roundedRect(r.left, r.top, r.right, r.bottom, 4.0), [](int, int) { return kOutline; });
    fillShape(s, grow(r, -1), roundedRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, 3.0), [&](int, int y) {
        // The blend runs 0..255 over the height, so it reaches (h - 1) * 255 / h on the last row,
        // just short of the darker colour.
        return mix(rgb(0x4A, 0x50, 0x5B), rgb(0x24, 0x27, 0x2D), static_cast<unsigned>((y - r.top) * 255 / r.height()));
    });
    const int w = largeTextWidth(kFamilyName, 2);
    // The family name is centred and nudged one pixel right; the word "about" sits 15 pixels above
    // the bottom.
    drawLargeText(s, kFamilyName, r.left + (r.width() - w) / 2 + 1, r.top + 1, 2, d.accent);
    const int aw = textWidth("about");
    writeText(s, "about", r.left + (r.width() - aw) / 2, r.bottom - 15, kLabelColour);
}

void drawDecoration(Surface& s, const LayoutEntry& e, const Deliverable& d) {
    switch (e.part) {
        case PanelPart::VerticalFader:
        case PanelPart::HorizontalFader:
            drawFaderTrack(s, e);
            break;
        case PanelPart::ValueDisplay:
        case PanelPart::PresetBar:
            sunkenFrame(s, e.rect);
            break;
        case PanelPart::Fader2D:
            drawPad(s, e.rect, d.accent);
            break;
        case PanelPart::BandView:
            drawLitStrip(s, e.rect, 1, d.accent);
            break;
        case PanelPart::FragmentView:
            drawLitStrip(s, e.rect, 2, d.accent);
            break;
        case PanelPart::LevelMeter:
            drawMeterScale(s, e.rect);
            break;
        case PanelPart::AboutButton:
            drawAboutFace(s, e.rect, d);
            break;
        case PanelPart::Switch:
        case PanelPart::PanelButton:
        case PanelPart::SaveButton:
        case PanelPart::LoadButton:
            // Fills the control's rectangle together with a one-pixel border in the outline
            // colour.
            fillRect(&s, grow(e.rect, 1), kOutline);
            break;
        // Super-preset bars get no decoration.
        case PanelPart::SuperPresetBar:
            break;
    }
}

// Linear search that answers the first entry with that number; null when there is none, and
// drawPanel then skips the label.
const LayoutEntry* findControl(const PanelDesign& design, int number) {
    for (std::size_t i = 0; i < design.layoutSize; ++i)
        if (design.layout[i].number == number) return &design.layout[i];
    return nullptr;
}

void drawTitle(Surface& s, const Deliverable& d, int x, int y) {
    const int w = drawLargeText(s, d.title, x, y, 3, kWhite);
    const int right = x + w + 8;
    writeText(s, kFamilyName, right, y + 6, d.accent);
    writeText(s, d.channels, right + textWidth(kFamilyName) + 5, y + 6, kPaleCream);
    writeText(s, d.description, right, y + 19, kDimLabelColour);
}

}  // namespace

// The width of a label with its unit.
int labelWidth(const ControlLabel& label) {
    const int w = textWidth(label.text);
    return label.unit ? w + kUnitGap + textWidth(label.unit) : w;
}

// Each side gives a box 12 pixels high, or 12 wide for LeftUp, placed against the control's
// rectangle. E.g. Left with rect {100, 20, 200, 40} and w 30: midY 30 gives {66, 24, 96, 36}.
Rect labelBox(const LayoutEntry& control, const ControlLabel& label) {
    const Rect& r = control.rect;
    const int w = labelWidth(label);
    const int midY = (r.top + r.bottom) / 2;
    const int midX = (r.left + r.right) / 2;
    Rect box{0, 0, 0, 0};
    switch (label.side) {
    case Side::Left:
        box = Rect{r.left - kLabelGap - w, midY - kTextHeight / 2, r.left - kLabelGap, midY + kTextHeight / 2};
        break;
    case Side::Right:
        box = Rect{r.right + kLabelGap, midY - kTextHeight / 2, r.right + kLabelGap + w, midY + kTextHeight / 2};
        break;
    case Side::Above:
        // Above and Below leave a one-pixel gap to the control and centre the text on its middle.
        box = Rect{midX - w / 2, r.top - 1 - kTextHeight, midX - w / 2 + w, r.top - 1};
        break;
    case Side::Below:
        box = Rect{midX - w / 2, r.bottom + 1, midX - w / 2 + w, r.bottom + 1 + kTextHeight};
        break;
    case Side::LeftUp:
        // LeftUp swaps the axes: the box is kTextHeight wide and w tall, for writeTextUp.
        box = Rect{r.left - kLabelGap - kTextHeight, midY - w / 2, r.left - kLabelGap, midY - w / 2 + w};
        break;
    case Side::Inside: {
        const Rect path = knobPath(control);
        // Centred vertically in the knob path; for a horizontal fader the path is 12 high, so y is
        // path.top.
        const int y = path.top + (path.height() - kTextHeight) / 2;
        box = Rect{midX - w / 2, y, midX - w / 2 + w, y + kTextHeight};
        break;
    }
    }
    // The hand offsets dx and dy move the box after every side's placement.
    return Rect{box.left + label.dx, box.top + label.dy, box.right + label.dx, box.bottom + label.dy};
}

const PanelDesign* panelDesignFor(const char* deliverable) {
    // A null name becomes empty, matches nothing and gives null.
    const std::string name = deliverable ? deliverable : "";
    // The stereo and mono names share one design here, except for Stratel, which has two.
    if (name == "HelicorStereo" || name == "Helicor") return &helicorDesign();
    if (name == "StratelStereo") return &stratelStereoDesign();
    if (name == "Stratel") return &stratelMonoDesign();
    if (name == "ScatraStereo" || name == "Scatra") return &scatraDesign();
    if (name == "KamoraStereo" || name == "Kamora") return &kamoraDesign();
    return nullptr;
}

Bitmap drawPanel(const Deliverable& d, const PanelDesign& design) {
    Surface s(d.panelWidth, d.panelHeight);
    // Transparent mode, so text draws only its glyphs over the painted layers.
    s.setBackgroundMode(BackgroundMode::Transparent);
    plainPanel(s, d);
    for (const Section& sec : design.sections) drawSection(s, sec, d.accent);
    for (std::size_t i = 0; i < design.layoutSize; ++i) drawDecoration(s, design.layout[i], d);
    for (const ControlLabel& label : design.labels) {
        const LayoutEntry* control = findControl(design, label.control);
        // Labels whose control number is absent from the layout table are skipped.
        if (!control) continue;
        const Rect box = labelBox(*control, label);
        if (label.side == Side::LeftUp) {
            writeTextUp(s, label.text, box, kLabelColour);
        } else if (label.side == Side::Inside) {
            // A groove strip 2 pixels wider on each side and 2 pixels shorter at top and bottom
            // than the text box hides the track's centre line behind the label.
            fillRect(&s, Rect{box.left - 2, box.top + 2, box.right + 2, box.bottom - 2}, kGroove);
            writeText(s, label.text, box.left, box.top, kDimLabelColour);
        } else {
            writeText(s, label.text, box.left, box.top, kLabelColour);
            if (label.unit)
                writeText(s, label.unit, box.left + textWidth(label.text) + kUnitGap, box.top, kDimLabelColour);
        }
    }
    for (const FreeLabel& label : design.freeLabels) {
        // A right-aligned free label ends at x.
        const int x = label.rightAligned ? label.x - textWidth(label.text) : label.x;
        writeText(s, label.text, x, label.y, label.dim ? kDimLabelColour : kLabelColour);
    }
    drawTitle(s, d, design.titleX, design.titleY);
    return toBitmap(s);
}

}  // namespace orv::pictures
