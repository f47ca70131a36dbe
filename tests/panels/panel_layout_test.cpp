// Each build's panel against its table: every row makes the right control at the right
// rectangle with the right parameters, a click at the centre of each control changes
// the parameter it is bound to, or makes the button act, and a drag on a window at scale
// 2 does exactly what it does at scale 1.
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gui/widgets/BandView.h"
#include "gui/widgets/FragmentView.h"
#include "gui/widgets/LevelMeter.h"
#include "gui/widgets/PanelButton.h"
#include "gui/font/PanelFont.h"
#include "resources/pictures/PanelArt.h"
#include "resources/pictures/Palette.h"
#include "tests/panels/PanelRig.h"

namespace panels_test {
namespace {

using orv::Rect;

// Compares all four edges; the built rectangle must equal the table's exactly.
bool sameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Label for SCOPED_TRACE, so a failing expectation names the row it came from.
std::string describe(const Row& row) { return "control " + std::to_string(row.number); }

// Edges may touch: a box equal to the outer one counts as inside.
bool sameRectInside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Each test runs once per build; the fixture's rig makes that build's effect and panel, and the
// table is found by the same library name.
class PanelLayout : public testing::TestWithParam<BuildCase> {
protected:
    PanelRig rig{GetParam()};
    const PanelTable& table = panelTable(GetParam().library);

    // Snapshot of parameters 0 to numParams - 1, compared before and after a click.
    static std::vector<float> allParameters(PanelRig& rig) {
        std::vector<float> v;
        for (int i = 0; i < rig.effect->getAeffect()->numParams; ++i) v.push_back(rig.effect->getParameter(i));
        return v;
    }
};

TEST_P(PanelLayout, EveryRowMakesItsControlAtItsRectangleWithItsParameters) {
    // The panel is never opened here: making the effect is enough for the built controls to exist.
    ASSERT_NE(rig.panel, nullptr);
    // The panel's window class must be the library name itself.
    EXPECT_STREQ(rig.panel->windowClass(), GetParam().library);
    const auto& built = rig.panel->builtControls();
    // One built control per row, so a row missing on either side fails here.
    ASSERT_EQ(built.size(), table.rows->size());
    int highest = 0, faders = 0, displays = 0;
    for (const auto& b : built) {
        highest = std::max(highest, b.entry.number);
        faders += b.fader != nullptr;
        displays += b.display != nullptr;
    }
    // For Helicor: 45 rows, but the highest number is 47, because numbering starts at 2 and skips
    // 44.
    EXPECT_EQ(highest, table.entries);
    EXPECT_EQ(faders, table.faders);
    EXPECT_EQ(displays, table.displays);

    for (const Row& row : *table.rows) {
        SCOPED_TRACE(describe(row));
        const orv::LayoutPanel::Built* b = rig.panel->builtControl(row.number);
        ASSERT_NE(b, nullptr);
        const int p = row.params[0];
        // Each kind checks the pointer its widget lands in, its rectangle and its bound
        // parameters.
        switch (row.kind) {
        case Kind::VFader:
        case Kind::HFader:
            ASSERT_NE(b->fader, nullptr);
            EXPECT_TRUE(sameRect(b->fader->rectangle(), row.rect));
            EXPECT_EQ(b->fader->parameterIndex(), p);
            // The direction follows the row's kind, not the rectangle's shape.
            EXPECT_EQ(b->fader->isVertical(), row.kind == Kind::VFader);
            break;
        case Kind::Display:
            ASSERT_NE(b->display, nullptr);
            EXPECT_TRUE(sameRect(b->display->rectangle(), row.rect));
            EXPECT_EQ(b->display->parameterIndex(), p);
            break;
        case Kind::Preset:
            ASSERT_NE(b->presetBar, nullptr);
            EXPECT_TRUE(sameRect(b->presetBar->rectangle(), row.rect));
            // The panel's own accessor must return the same bar this row built.
            EXPECT_EQ(rig.panel->presetBar(), b->presetBar);
            break;
        case Kind::SuperPreset:
            ASSERT_NE(b->superPresetBar, nullptr);
            EXPECT_TRUE(sameRect(b->superPresetBar->rectangle(), row.rect));
            EXPECT_EQ(rig.panel->superPresetBar(), b->superPresetBar);
            break;
        case Kind::Pad:
            ASSERT_NE(b->pad, nullptr);
            EXPECT_TRUE(sameRect(b->pad->rectangle(), row.rect));
            EXPECT_EQ(b->pad->xParameter(), p);
            EXPECT_EQ(b->pad->yParameter(), row.params[1]);
            break;
        case Kind::Switch:
            ASSERT_NE(b->toggle, nullptr);
            EXPECT_TRUE(sameRect(b->toggle->rectangle(), row.rect));
            EXPECT_EQ(b->toggle->parameterIndex(), p);
            break;
        case Kind::Save:
        case Kind::Load:
        case Kind::About:
            // Places on the editor itself; the click test finds them.
            EXPECT_EQ(b->widget, nullptr);
            break;
        case Kind::Button: {
            auto* button = dynamic_cast<orv::PanelButton*>(b->widget);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(sameRect(button->rectangle(), row.rect));
            EXPECT_EQ(button->parameterIndex(), p);
            break;
        }
        case Kind::Band: {
            auto* band = dynamic_cast<orv::BandView*>(b->widget);
            ASSERT_NE(band, nullptr);
            EXPECT_TRUE(sameRect(band->rectangle(), row.rect));
            EXPECT_EQ(band->lowParameter(), row.params[0]);
            EXPECT_EQ(band->highParameter(), row.params[1]);
            EXPECT_EQ(band->modeParameter(), row.params[2]);
            break;
        }
        case Kind::Fragment: {
            auto* view = dynamic_cast<orv::FragmentView*>(b->widget);
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(sameRect(view->rectangle(), row.rect));
            EXPECT_EQ(view->voicePair(), p);
            break;
        }
        case Kind::Meter: {
            auto* meter = dynamic_cast<orv::LevelMeter*>(b->widget);
            ASSERT_NE(meter, nullptr);
            EXPECT_TRUE(sameRect(meter->rectangle(), row.rect));
            break;
        }
        }
    }
}

// A fader's value at the centre of its track, as the fader's own arithmetic gives it.
float centreValue(const Row& row) {
    // A VFader measures from the bottom: for Helicor row 2 {519, 6, 532, 225}, the centre y is
    // 115, giving (225 - 6 - 115) / (219 - 13) = 104 / 206, about 0.505.
    const Rect& r = row.rect;
    constexpr int kHalfKnob = 6, kKnob = 13;
    if (row.kind == Kind::VFader)
        return static_cast<float>(r.bottom - kHalfKnob - (r.top + r.bottom) / 2) / static_cast<float>(r.height() - kKnob);
    // An HFader measures from the left: for Helicor row 8 {74, 128, 173, 143}, the centre x is
    // 123, giving (123 - 74 - 6) / (99 - 13) = 43 / 86 = 0.5.
    return static_cast<float>((r.left + r.right) / 2 - r.left - kHalfKnob) / static_cast<float>(r.width() - kKnob);
}

// Each control on a fresh instance, so that no earlier click (an edge clamped by the
// other, a slot assigned) changes what the next one can do.
TEST_P(PanelLayout, AClickAtTheCentreOfEachControlChangesWhatItIsBoundTo) {
    // The fixture's rig is built too but is not used here; the rig made inside the loop shadows
    // it.
    for (const Row& row : *table.rows) {
        SCOPED_TRACE(describe(row));
        // Its constructor resets the shared host record and the hand clock, so each row starts
        // with zero counts.
        PanelRig rig(GetParam());
        ASSERT_NE(rig.panel, nullptr);
        ASSERT_TRUE(rig.open());
        auto& fx = *rig.effect;
        const int cx = (row.rect.left + row.rect.right) / 2, cy = (row.rect.top + row.rect.bottom) / 2;
        const int p = row.params[0];
        // Drops whatever opening the panel reported, so only the click's automation is looked at.
        host().automated.clear();
        switch (row.kind) {
        case Kind::VFader:
        case Kind::HFader: {
            // Starting from 0, the centre click must raise the value to exactly what centreValue()
            // predicts.
            fx.setParameter(p, 0.0f);
            rig.click(cx, cy);
            ASSERT_TRUE(rig.automated(p));
            EXPECT_NEAR(rig.lastAutomated(p), centreValue(row), 1e-6f);
            EXPECT_GT(fx.getParameter(p), 0.0f);
            break;
        }
        case Kind::Display: {
            const float before = fx.getParameter(p);
            // Towards the middle, so that the step cannot stop at an end.
            const int dy = before >= 0.5f ? 3 : -3;
            rig.press(cx, cy);
            rig.moveTo(cx, cy + dy);
            rig.release(cx, cy + dy);
            rig.play();
            ASSERT_TRUE(rig.automated(p));
            // Dragging down lowers a display's value, and dragging up raises it.
            if (dy > 0)
                EXPECT_LT(fx.getParameter(p), before);
            else
                EXPECT_GT(fx.getParameter(p), before);
            break;
        }
        case Kind::Pad: {
            // Both axes start at 0, so the centre click has to report each of them.
            fx.setParameter(p, 0.0f);
            fx.setParameter(row.params[1], 0.0f);
            rig.click(cx, cy);
            EXPECT_TRUE(rig.automated(p));
            EXPECT_TRUE(rig.automated(row.params[1]));
            break;
        }
        case Kind::Switch: {
            const float before = fx.getParameter(p);
            rig.click(cx, cy);
            ASSERT_TRUE(rig.automated(p));
            // A switch flips: from 0.5 or more it goes to 0, and from below 0.5 it goes to 1.
            EXPECT_EQ(fx.getParameter(p), before >= 0.5f ? 0.0f : 1.0f);
            break;
        }
        case Kind::Preset: {
            rig.click(cx, cy);
            ASSERT_TRUE(rig.automated(0));
            // Maps the reported value onto cells 0 to 15; e.g. 0.4 gives cell 6.
            const int cell = static_cast<int>(15.0f * rig.lastAutomated(0));
            EXPECT_TRUE(rig.panel->presetBar()->rectangle().contains(cx, cy));
            EXPECT_GE(cell, 0);
            EXPECT_LE(cell, 15);
            break;
        }
        case Kind::SuperPreset: {
            // A click assigns nothing; a drag upward on the first cell moves it one slot on.
            const int before = rig.panel->getSuperPresetCell(0);
            // Eight pixels in from the bar's left edge lands in the first 20-pixel cell; the floor
            // of 2 keeps the press on the window if an edge lies far to the left.
            const int x = std::max(row.rect.left + 8, 2);
            rig.click(x, cy);
            EXPECT_TRUE(host().automated.empty());
            EXPECT_EQ(rig.panel->getSuperPresetCell(0), before);
            rig.press(x, cy);
            rig.moveTo(x, cy - 6);
            rig.release(x, cy - 6);
            rig.play();
            EXPECT_EQ(rig.panel->getSuperPresetCell(0), before + 1);
            break;
        }
        case Kind::Save:
            rig.click(cx, cy);
            // The scripted chooser counts the request and cancels it, so nothing is written.
            EXPECT_EQ(host().saveDialogs, 1);
            host().saveDialogs = 0;
            break;
        case Kind::Load:
            rig.click(cx, cy);
            EXPECT_EQ(host().loadDialogs, 1);
            host().loadDialogs = 0;
            break;
        case Kind::About:
            rig.click(cx, cy);
            EXPECT_EQ(host().aboutBoxes, 1);
            host().aboutBoxes = 0;
            break;
        case Kind::Button: {
            auto* button = dynamic_cast<orv::PanelButton*>(rig.panel->builtControl(row.number)->widget);
            ASSERT_NE(button, nullptr);
            // Momentary buttons change other parameters instead of their own, so the whole
            // snapshot is compared.
            if (button->isMomentary()) {
                // Copy and flip buttons move the channel settings; make the channels differ.
                fx.setParameter(16, 0.0f);
                fx.setParameter(5, 0.8f);
                fx.setParameter(11, 0.6f);
                // Taken after the three settings above, so only the click's change shows.
                const std::vector<float> before = allParameters(rig);
                rig.click(cx, cy);
                EXPECT_NE(allParameters(rig), before);
            } else {
                const float before = fx.getParameter(p);
                rig.click(cx, cy);
                // A toggling button goes from exactly 0 to 1 and from anything else to 0; the
                // second click then ends at 0 if it started at 0, and otherwise at 1.
                EXPECT_EQ(fx.getParameter(p), before == 0.0f ? 1.0f : 0.0f);
                // Toggled without reporting it to the host as automation.
                EXPECT_FALSE(rig.automated(p));
                rig.click(cx, cy);
                EXPECT_EQ(fx.getParameter(p), before == 0.0f ? 0.0f : 1.0f);
            }
            break;
        }
        case Kind::Band:
        case Kind::Fragment:
        case Kind::Meter: {
            // Views and the meter take no input: a click must change no parameter and report
            // nothing.
            const std::vector<float> before = allParameters(rig);
            rig.click(cx, cy);
            EXPECT_TRUE(host().automated.empty());
            EXPECT_EQ(allParameters(rig), before);
            break;
        }
        }
    }
}

// What a press, a short drag and a release on a control left behind.
struct Outcome {
    // Every parameter after the drag, in index order.
    std::vector<float> parameters;
    // Every automation report in order, as index and value pairs, so even the number of reports
    // must match.
    std::vector<std::pair<int, float>> automated;
    // Save, load and about counts packed as decimal digits; e.g. one load dialog alone gives 10.
    int dialogs = 0;
    // The eight super-preset cells after the drag.
    std::vector<int> slotCells;
    // The drawn panel's pixels, at panel size whatever the scale.
    std::vector<orv::Colour> panel;
    // Compares member by member with exact float equality, so the scaled window must reach the
    // very same values.
    bool operator==(const Outcome& o) const {
        return parameters == o.parameters && automated == o.automated && dialogs == o.dialogs &&
               slotCells == o.slotCells && panel == o.panel;
    }
};

// Drags from the control's centre 5 panel pixels right and up, on a fresh instance whose
// window shows the panel at `scale`; the window's pointer positions are `scale` times the
// panel's, anywhere inside each pixel's block.
Outcome dragOnControl(const BuildCase& build, const Row& row, int scale) {
    // Set before the rig is built, so the new instance sees this call's scale; each call
    // overwrites it.
    setenv("ORV_UI_SCALE", std::to_string(scale).c_str(), 1);
    PanelRig rig(build);
    Outcome o;
    if (!rig.panel || !rig.open()) {
        ADD_FAILURE() << "the panel opens";
        return o;
    }
    // The window's width is the picture's width times the scale.
    EXPECT_EQ(rig.window().width(), rig.panel->pictureWidth() * scale);
    const int cx = (row.rect.left + row.rect.right) / 2, cy = (row.rect.top + row.rect.bottom) / 2;
    // Offset inside a pixel's block: 0 at scale 1 and 1 at scale 2, so events land on the block's
    // last column or row and must still map to the same panel pixel; centre x 123 at scale 2
    // presses at 247, and 247 / 2 is 123 again.
    const int inBlock = scale - 1;
    rig.press(cx * scale + inBlock, cy * scale);
    rig.moveTo((cx + 5) * scale, (cy - 5) * scale + inBlock);
    rig.release((cx + 5) * scale + inBlock, (cy - 5) * scale + inBlock);
    rig.play();
    for (int i = 0; i < rig.effect->getAeffect()->numParams; ++i) o.parameters.push_back(rig.effect->getParameter(i));
    for (const Automation& a : host().automated) o.automated.emplace_back(a.index, a.value);
    o.dialogs = host().saveDialogs * 100 + host().loadDialogs * 10 + host().aboutBoxes;
    for (int cell = 0; cell < 8; ++cell) o.slotCells.push_back(rig.panel->getSuperPresetCell(cell));
    o.panel = rig.panel->currentContext()->pixels();
    // The window shows that panel, each pixel as a scale x scale block.
    int wrong = 0;
    for (int y = 0; y < rig.window().height(); ++y)
        for (int x = 0; x < rig.window().width(); ++x)
            wrong += (rig.window().pixel(x, y) & 0xFFFFFF) != (rig.drawn(x / scale, y / scale) & 0xFFFFFF);
    EXPECT_EQ(wrong, 0) << "window pixels unlike the panel's";
    unsetenv("ORV_UI_SCALE");
    return o;
}

TEST_P(PanelLayout, ADragOnEachControlAtScaleTwoDoesWhatItDoesAtScaleOne) {
    for (const Row& row : *table.rows) {
        SCOPED_TRACE(describe(row));
        const Outcome designed = dragOnControl(GetParam(), row, 1);
        const Outcome doubled = dragOnControl(GetParam(), row, 2);
        EXPECT_TRUE(designed == doubled);
        // A fader must actually report something, so equal outcomes cannot mean that both drags
        // did nothing.
        if (row.kind == Kind::HFader || row.kind == Kind::VFader) {
            EXPECT_FALSE(designed.automated.empty());
        }
    }
}

// The host's name of a parameter, trimmed, with runs of blanks as one.
std::string hostName(orv::AudioEffect& fx, int index) {
    // Zeroed, so the scan stops at once if the effect writes nothing.
    char raw[64] = {};
    fx.getParameterName(index, raw);
    std::string name;
    // Keeps a blank only after a non-blank, which drops leading blanks and folds runs; the loop
    // after it drops a final blank, so '  Dry  Mix ' becomes 'Dry Mix'.
    for (const char* c = raw; *c; ++c)
        if (*c != ' ' || (!name.empty() && name.back() != ' ')) name += *c;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// Every label in the build's panel design must read exactly as the host name of the first
// parameter of its control's row.
TEST_P(PanelLayout, EveryLabelOnThePictureNamesItsParameterAsTheHostDoes) {
    const orv::pictures::PanelDesign* design = orv::pictures::panelDesignFor(GetParam().library);
    ASSERT_NE(design, nullptr);
    ASSERT_NE(rig.effect, nullptr);
    for (const auto& label : design->labels) {
        const Row* row = nullptr;
        // Finds the row by control number; when several rows match, the last one wins.
        for (const Row& r : *table.rows)
            if (r.number == label.control) row = &r;
        ASSERT_NE(row, nullptr) << "label '" << label.text << "' names no control";
        EXPECT_EQ(label.text, hostName(*rig.effect, row->params[0])) << "control " << row->number;
    }
}

// Widens a rectangle by `by` on each side; grow(r, 1) adds the one-pixel frame.
Rect grow(const Rect& r, int by) { return Rect{r.left - by, r.top - by, r.right + by, r.bottom + by}; }
// Two rectangles overlap when their intersection is not empty.
bool overlap(const Rect& a, const Rect& b) { return !orv::intersect(a, b).isEmpty(); }

// What a control covers of the picture: its rectangle with the frame drawn around it; of
// a super-preset bar only its cells, of a pad nothing (its axis names sit inside it).
std::vector<Rect> coveredBy(const orv::LayoutEntry& e) {
    if (e.part == orv::PanelPart::Fader2D) return {};
    if (e.part != orv::PanelPart::SuperPresetBar) return {grow(e.rect, 1)};
    // Cells are 20 pixels wide, spread so that the first starts at the bar's left edge and the
    // eighth ends at its right.
    constexpr int kCell = 20;
    std::vector<Rect> cells;
    for (int k = 0; k < 8; ++k) {
        // Multiplies before dividing: for Helicor's bar from 2 to 528, 526 - 20 = 506, so cell 1
        // starts at 2 + 72 = 74 and cell 7 starts at 508 and ends at 528.
        const int left = e.rect.left + k * (e.rect.width() - kCell) / 7;
        cells.push_back(Rect{left, e.rect.top, left + kCell, e.rect.bottom});
    }
    return cells;
}

TEST_P(PanelLayout, LabelsStayOnThePanelClearOfTheControlsAndOfEachOther) {
    const orv::pictures::PanelDesign* design = orv::pictures::panelDesignFor(GetParam().library);
    ASSERT_NE(design, nullptr);
    // The panel less a one-pixel border, so no label may touch the outermost pixels.
    const Rect panel{1, 1, table.width - 1, table.height - 1};
    struct Ink {
        std::string text;
        Rect box;
        int inGrooveOf;  // the fader a label sits in, or 0
    };
    std::vector<Ink> inks;
    for (const auto& label : design->labels) {
        const orv::LayoutEntry* control = nullptr;
        for (std::size_t i = 0; i < design->layoutSize; ++i)
            if (design->layout[i].number == label.control) control = &design->layout[i];
        ASSERT_NE(control, nullptr);
        // Where the design places this label beside its control.
        const Rect box = orv::pictures::labelBox(*control, label);
        // Glyphs are inked from the cell's third row to its tenth; the rest is air.
        const bool up = label.side == orv::pictures::Side::LeftUp;
        // For a LeftUp label, the inked band is taken across x instead of y.
        const Rect ink = up ? Rect{box.left + 2, box.top, box.left + 10, box.bottom}
                            : Rect{box.left, box.top + 2, box.right, box.top + 10};
        const bool inGroove = label.side == orv::pictures::Side::Inside;
        inks.push_back({label.text, ink, inGroove ? control->number : 0});
        // A label inside a fader's groove must stay within that fader; every other label must stay
        // within the inset panel.
        EXPECT_TRUE(sameRectInside(ink, inGroove ? control->rect : panel)) << label.text;
    }
    for (const auto& label : design->freeLabels) {
        // Free labels belong to no control; their width comes from the panel font, and a
        // right-aligned one ends at label.x.
        const int w = orv::makePanelFont()->textWidth(label.text);
        const int x = label.rightAligned ? label.x - w : label.x;
        inks.push_back({label.text, Rect{x, label.y + 2, x + w, label.y + 10}, 0});
        EXPECT_TRUE(sameRectInside(inks.back().box, panel)) << label.text;
    }
    for (const Ink& a : inks) {
        for (std::size_t i = 0; i < design->layoutSize; ++i) {
            const orv::LayoutEntry& e = design->layout[i];
            // A groove label is not checked against the fader it sits in.
            if (e.number == a.inGrooveOf) continue;
            for (const Rect& covered : coveredBy(e))
                EXPECT_FALSE(overlap(a.box, covered)) << "'" << a.text << "' under control " << e.number;
        }
        // Each pair is checked both ways round, so one collision fails twice.
        for (const Ink& b : inks)
            if (&a != &b) {
                EXPECT_FALSE(overlap(a.box, b.box)) << "'" << a.text << "' on '" << b.text << "'";
            }
    }
}

// One instance per build of this executable, named by its library.
INSTANTIATE_TEST_SUITE_P(Builds, PanelLayout, testing::ValuesIn(buildCases()), BuildCaseName());

}  // namespace
}  // namespace panels_test
