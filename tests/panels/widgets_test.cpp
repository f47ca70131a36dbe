// The panel widgets on their own, over the engine's test effect: the band view's strip,
// the fragment view's trapezoid and sliver, the level meter's scale and pace, and the
// two kinds of panel button.
#include <cmath>
#include <functional>

#include "gui/widgets/BandView.h"
#include "gui/widgets/FragmentView.h"
#include "gui/widgets/LevelMeter.h"
#include "gui/widgets/PanelButton.h"
#include "tests/controls/ControlRig.h"

namespace panels_test {
namespace {

using controls_test::Rig;
using orv::Colour;
using orv::Rect;
using orvtest::kLevel;
using orvtest::kMode;
using orvtest::kTime;

// A strip over the pad of the test pictures, where the picture has no black pixel.
constexpr Rect kStrip{20, 40, 220, 53};

// Adds row readers over the control rig so that widget pixels can be compared with the background
// picture.
class WidgetRig : public Rig {
protected:
    // What a row of the widget shows: 1 where the picture is, 0 where black, -1 else.
    std::vector<int> rowShows(int y, const Rect& r) {
        std::vector<int> v;
        for (int x = r.left; x < r.right; ++x) {
            const Colour c = drawn(x, y);
            // A pixel equal to the background counts as picture first. For black to mean drawn
            // black, the picture under the widget must have no black pixel, which
            // expectPictureHasNoBlack checks.
            v.push_back(c == backgroundAt(x, y) ? 1 : c == orv::kBlack ? 0 : -1);
        }
        return v;
    }
    static int count(const std::vector<int>& v, int what) {
        int n = 0;
        for (int s : v) n += s == what;
        return n;
    }
    // Index of the first entry showing `what`, or -1.
    static int first(const std::vector<int>& v, int what) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] == what) return static_cast<int>(i);
        return -1;
    }
    // ASSERT_NE inside a void helper returns only from this helper, so the fixture's SetUp goes on
    // after a failure is recorded.
    void expectPictureHasNoBlack(const Rect& r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) ASSERT_NE(backgroundAt(x, y), orv::kBlack);
    }
};

class BandViewTest : public WidgetRig {
protected:
    void SetUp() override {
        WidgetRig::SetUp();
        // The widget is added before open(). Its three parameters are, in order, the low edge,
        // high edge and mode used by the tests below.
        band = static_cast<orv::BandView*>(editor->addWidget(std::make_unique<orv::BandView>(
            effect.get(), editor, editor->backgroundContext(), kStrip, kLevel, kTime, kMode)));
        open();
        expectPictureHasNoBlack(kStrip);
    }
    // With kStrip rows 40..52, stripTop is 41 and stripBase is 52, so the middle row is y = 46.
    std::vector<int> middleRow() { return rowShows((band->stripTop() + band->stripBase()) / 2, kStrip); }
    orv::BandView* band = nullptr;
};

TEST_F(BandViewTest, StripLeavesOneRowOfPictureAboveAndBelow) {
    effect->setParameter(kLevel, 0.25f);
    effect->setParameter(kTime, 0.75f);
    editor->drawAll(nullptr);
    EXPECT_EQ(band->stripTop(), kStrip.top + 1);
    EXPECT_EQ(band->stripBase(), kStrip.bottom - 1);
    // Row 40 lies above the strip and row 52 (stripBase) below it; both must show the picture
    // across the full width of 200 columns.
    for (int y : {kStrip.top, kStrip.bottom - 1}) EXPECT_EQ(count(rowShows(y, kStrip), 1), kStrip.width()) << y;
    for (int y = band->stripTop(); y < band->stripBase(); ++y) EXPECT_EQ(rowShows(y, kStrip), middleRow()) << y;
}

TEST_F(BandViewTest, PassModeShowsThePictureOverTheBandOnly) {
    effect->setParameter(kLevel, 0.25f);
    effect->setParameter(kTime, 0.75f);
    editor->drawAll(nullptr);
    const std::vector<int> row = middleRow();
    EXPECT_EQ(first(row, 1), 50);  // 0.25 of 200 columns
    // The band 0.25..0.75 covers 100 of the 200 columns, and the other 100 are black.
    EXPECT_EQ(count(row, 1), 100);
    EXPECT_EQ(count(row, 0), 100);
}

TEST_F(BandViewTest, BandNarrowerThanTwoPixelsIsDrawnTwoPixelsWide) {
    effect->setParameter(kLevel, 0.5f);
    effect->setParameter(kTime, 0.5f);
    editor->drawAll(nullptr);
    const std::vector<int> row = middleRow();
    // A band of zero width at 0.5 is drawn over columns 100 and 101, and the reported high edge
    // becomes 0.5 + 2 / 200 = 0.51.
    EXPECT_EQ(count(row, 1), 2);
    EXPECT_EQ(first(row, 1), 100);
    EXPECT_FLOAT_EQ(band->shownHigh(), 0.5f + 2.0f / 200.0f);
}

TEST_F(BandViewTest, BandReachingPastTheRightEndIsCutAtOne) {
    // An edge at 0.999 starts at column 199.8. Widening it by 0.01 would reach 1.009, so the high
    // edge is cut to 1.0 and only the last column, 199, is lit.
    effect->setParameter(kLevel, 0.999f);
    effect->setParameter(kTime, 0.999f);
    editor->drawAll(nullptr);
    EXPECT_EQ(band->shownHigh(), 1.0f);
    const std::vector<int> row = middleRow();
    EXPECT_EQ(count(row, 1), 1);
    EXPECT_EQ(row.back(), 1);
}

TEST_F(BandViewTest, RejectModeInvertsWhatShowsThePicture) {
    effect->setParameter(kLevel, 0.1f);
    effect->setParameter(kTime, 0.4f);
    editor->drawAll(nullptr);
    const std::vector<int> pass = middleRow();
    effect->setParameter(kMode, 1.0f);
    // update() refreshes only widgets whose values changed; the mode change makes the band view
    // redraw.
    editor->update();
    const std::vector<int> reject = middleRow();
    ASSERT_EQ(band->shownMode(), 1);
    // Requiring reject = 1 - pass also requires every pass entry to be 0 or 1, with no stray
    // colours.
    for (std::size_t i = 0; i < pass.size(); ++i) EXPECT_EQ(reject[i], 1 - pass[i]) << i;
}

TEST_F(BandViewTest, RefreshRedrawsOnlyWhenAnEdgeOrTheModeChanged) {
    effect->setParameter(kLevel, 0.2f);
    effect->setParameter(kTime, 0.6f);
    editor->drawAll(nullptr);
    // x = 120 is column 100, which is 0.5 of the width and inside the band 0.2..0.6. A white
    // marker written there survives only if the view does not redraw.
    const int x = kStrip.left + 100, y = band->stripTop();
    editor->currentContext()->setPixel(x, y, orv::kWhite);
    editor->update();
    EXPECT_EQ(drawn(x, y), orv::kWhite) << "nothing changed, nothing drawn";
    effect->setParameter(kTime, 0.7f);
    editor->update();
    // After the high edge moves to 0.7, the view redraws. Column 100 is still inside the band, so
    // it shows the picture again.
    EXPECT_EQ(drawn(x, y), backgroundAt(x, y));
}

// A fragment report the test sets.
struct ScriptedFragment {
    // The report the view's callback returns. asked counts the calls and lastChannel records the
    // voice pair requested.
    bool sounding = false;
    float start = 0, end = 0, fade = 0;
    int asked = 0;
};

class FragmentViewTest : public WidgetRig {
protected:
    void SetUp() override {
        WidgetRig::SetUp();
        view = static_cast<orv::FragmentView*>(editor->addWidget(std::make_unique<orv::FragmentView>(
            editor, editor->backgroundContext(), kStrip, 1, [this](int32_t channel, float* s, float* e, float* f) {
                ++fragment.asked;
                lastChannel = channel;
                *s = fragment.start;
                *e = fragment.end;
                *f = fragment.fade;
                return fragment.sounding;
            })));
        open();
        expectPictureHasNoBlack(kStrip);
    }
    std::vector<int> row(int y) { return rowShows(y, kStrip); }
    ScriptedFragment fragment;
    int lastChannel = -1;
    orv::FragmentView* view = nullptr;
};

TEST_F(FragmentViewTest, NoFragmentShowsASliverTwoPixelsWideAtTheLeftEnd) {
    editor->drawAll(nullptr);
    EXPECT_EQ(lastChannel, 1) << "asks for its own voice pair";
    for (int y = view->stripTop(); y < view->stripBase(); ++y) {
        const std::vector<int> r = row(y);
        EXPECT_EQ(count(r, 1), 2) << y;
        // With no sounding fragment, only columns 0 and 1 show the picture and the other 198 are
        // black.
        EXPECT_EQ(first(r, 1), 0) << y;
        EXPECT_EQ(count(r, 0), kStrip.width() - 2) << y;
    }
    // Two rows of picture above and below the strip.
    EXPECT_EQ(view->stripTop(), kStrip.top + 2);
    EXPECT_EQ(view->stripBase(), kStrip.bottom - 2);
}

TEST_F(FragmentViewTest, FragmentIsATrapezoidShortenedAtTheTopByItsFades) {
    fragment = {true, 0.25f, 0.75f, 0.5f};
    editor->drawAll(nullptr);
    const std::vector<int> base = row(view->stripBase() - 1);
    const std::vector<int> top = row(view->stripTop());
    // The slanted sides pass a pixel's centre a little inside the base's ends.
    EXPECT_NEAR(first(base, 1), 50, 2);
    EXPECT_NEAR(count(base, 1), 100, 4);
    // Ramps of (0.75 - 0.25) x 0.5 x 200 x 0.5 = 25 pixels at each side of the top.
    EXPECT_NEAR(first(top, 1), 75, 1);
    EXPECT_NEAR(count(top, 1), 50, 2);
    int previous = count(base, 1);
    // Walking from the base row up to stripTop, the lit count may stay the same or shrink but
    // never grow.
    for (int y = view->stripBase() - 1; y >= view->stripTop(); --y) {
        const int lit = count(row(y), 1);
        EXPECT_LE(lit, previous) << "narrower toward the top, row " << y;
        previous = lit;
    }
}

TEST_F(FragmentViewTest, WithoutFadesTheFragmentIsARectangle) {
    // With fade 0 there are no ramps, so every row shows columns 100..199 (0.5 to 1.0 of 200).
    fragment = {true, 0.5f, 1.0f, 0.0f};
    editor->drawAll(nullptr);
    for (int y = view->stripTop(); y < view->stripBase(); ++y) {
        EXPECT_EQ(first(row(y), 1), 100);
        EXPECT_EQ(count(row(y), 1), 100);
    }
}

TEST_F(FragmentViewTest, UnchangedFragmentIsNotDrawnAgain) {
    fragment = {true, 0.1f, 0.4f, 0.2f};
    editor->drawAll(nullptr);
    // x = 170 is column 150, which is 0.75 of the width: outside the old fragment 0.1..0.4 and
    // inside the new one 0.6..0.9.
    const int x = kStrip.left + 150, y = view->stripTop();
    editor->currentContext()->setPixel(x, y, orv::kWhite);
    editor->update();
    EXPECT_EQ(drawn(x, y), orv::kWhite);
    fragment.start = 0.6f;
    fragment.end = 0.9f;
    editor->update();
    EXPECT_EQ(drawn(x, y), backgroundAt(x, y)) << "column 0.75 lies inside the new fragment";
}

// An editor whose level the test sets, over the test effect.
class VuEditor : public orv::MyPanelEditor {
public:
    explicit VuEditor(orv::myProgramEffect* fx) : MyPanelEditor(fx, "MeterRig") {}
    // Counting reads lets a test prove that the meter did not even ask for the level.
    float getVu() override {
        ++reads;
        return vu;
    }
    float vu = 0.0f;
    int reads = 0;
};

class LevelMeterTest : public testing::Test {
protected:
    void SetUp() override {
        // The scripted window factory is installed before the editor opens and removed in TearDown
        // after the effect is gone.
        orv::setEditorWindowFactory(&controls_test::makeScriptedWindow);
        effect = std::make_unique<controls_test::PanelEffect>();
        editor = new VuEditor(effect.get());
        effect->takeEditor(editor);
        meter = static_cast<orv::LevelMeter*>(
            editor->addWidget(std::make_unique<orv::LevelMeter>(editor, editor->backgroundContext(), kStrip)));
        ASSERT_EQ(editor->open(reinterpret_cast<void*>(0x42)), 1);
    }
    void TearDown() override {
        effect.reset();
        orv::setEditorWindowFactory(nullptr);
    }
    // Columns of the middle row that show the picture; -1 when a column is neither
    // picture nor black, or the lit part is not one piece from the left.
    int litColumns() {
        const int y = (kStrip.top + kStrip.bottom) / 2;
        int lit = 0;
        bool dark = false;
        for (int x = kStrip.left; x < kStrip.right; ++x) {
            const Colour c = editor->currentContext()->pixel(x, y);
            const bool picture = c == editor->backgroundContext()->pixel(x, y);
            if (!picture && c != orv::kBlack) return -1;
            if (picture && dark) return -1;
            dark = dark || !picture;
            lit += picture;
        }
        return lit;
    }
    void showLevel(float level) {
        // Advancing 5 ms puts each reading past the meter's 2 ms pace, so updateIfChanged is free
        // to read and redraw.
        clock.advance(5);
        editor->vu = level;
        meter->updateIfChanged();
    }

    orvtest::ManualClock clock;
    std::unique_ptr<controls_test::PanelEffect> effect;
    VuEditor* editor = nullptr;
    orv::LevelMeter* meter = nullptr;
};

TEST_F(LevelMeterTest, SilenceIsAllBlackAndZeroDecibelsAndAboveAllPicture) {
    editor->vu = 0.0f;
    editor->drawAll(nullptr);
    EXPECT_EQ(litColumns(), 0);
    showLevel(1.0f);
    EXPECT_EQ(litColumns(), kStrip.width());
    showLevel(0.0f);
    EXPECT_EQ(litColumns(), 0);
    // A level of 4.0, above 0 dB, still fills exactly the full width.
    showLevel(4.0f);
    EXPECT_EQ(litColumns(), kStrip.width());
    // 10^(-100/20) is -100 dB, below the -96 dB floor, so the meter is all black.
    showLevel(std::pow(10.0f, -100.0f / 20.0f));
    EXPECT_EQ(litColumns(), 0) << "below -96 dB";
}

TEST_F(LevelMeterTest, LevelsSitOnANinetySixDecibelScale) {
    EXPECT_EQ(orv::meterPosition(0.0f), 0.0f);
    // Negative levels map to 0, the same as silence.
    EXPECT_EQ(orv::meterPosition(-0.5f), 0.0f);
    EXPECT_EQ(orv::meterPosition(1.0f), 1.0f);
    // Together these checks give position = 1 + dB / 96: -48 dB gives 0.5 and -24 dB gives 0.75.
    EXPECT_NEAR(orv::meterPosition(std::pow(10.0f, -48.0f / 20.0f)), 0.5f, 1e-5f);
    EXPECT_NEAR(orv::meterPosition(std::pow(10.0f, -24.0f / 20.0f)), 0.75f, 1e-5f);
    editor->drawAll(nullptr);
    showLevel(std::pow(10.0f, -24.0f / 20.0f));
    // 0.75 × 200 gives 150 lit columns; -72 dB gives 0.25 × 200 = 50.
    EXPECT_NEAR(litColumns(), 150, 1);
    showLevel(std::pow(10.0f, -72.0f / 20.0f));
    EXPECT_NEAR(litColumns(), 50, 1);
}

TEST_F(LevelMeterTest, RedrawsAtMostOnceEveryTwoMilliseconds) {
    editor->vu = 0.0f;
    editor->drawAll(nullptr);
    editor->vu = 1.0f;
    // Only 1 ms has passed since drawAll, so the new level of 1.0 is not drawn yet.
    clock.advance(1);
    meter->updateIfChanged();
    EXPECT_EQ(litColumns(), 0) << "1 ms after the last drawing";
    clock.advance(1);
    meter->updateIfChanged();
    EXPECT_EQ(litColumns(), kStrip.width()) << "2 ms after it";
    editor->vu = 0.0f;
    const int readsBefore = editor->reads;
    // The clock has not moved since the last drawing, so the meter must skip getVu entirely and
    // keep the full-width picture.
    meter->updateIfChanged();
    EXPECT_EQ(editor->reads, readsBefore) << "not even asked within 2 ms";
    EXPECT_EQ(litColumns(), kStrip.width());
}

TEST_F(LevelMeterTest, DrawsOnlyWhenTheLevelChanged) {
    editor->drawAll(nullptr);
    showLevel(0.5f);
    // Beyond -6 dB's 94 %: a lower level blackens from its own position to the end.
    const int x = kStrip.left + 190, y = kStrip.top;
    // x = 210 is column 190, past -6 dB's position of about 187.5, so a redraw at any lower level
    // blackens it.
    editor->currentContext()->setPixel(x, y, orv::kWhite);
    showLevel(0.5f);
    EXPECT_EQ(editor->currentContext()->pixel(x, y), orv::kWhite);
    showLevel(-1.0f);  // nothing measured since the last reading
    EXPECT_EQ(editor->currentContext()->pixel(x, y), orv::kWhite);
    // 0.01 is -40 dB, a position of about 0.58 (column 117), so column 190 turns black.
    showLevel(0.01f);
    EXPECT_EQ(editor->currentContext()->pixel(x, y), orv::kBlack);
}

TEST_F(LevelMeterTest, FreshPanelWithNothingMeasuredShowsSilence) {
    // -1 means nothing has been measured yet, and a fresh panel treats that as silence.
    editor->vu = -1.0f;
    editor->drawAll(nullptr);
    EXPECT_EQ(litColumns(), 0);
}

class PanelButtonTest : public WidgetRig {};

TEST_F(PanelButtonTest, ToggleFlipsItsParameterAndShowsTheCaptionOfItsState) {
    auto* button = static_cast<orv::PanelButton*>(
        editor->addWidget(orv::PanelButton::toggle(effect.get(), editor, kMode, kStrip, "pass", "reject")));
    open();
    editor->drawAll(nullptr);
    EXPECT_EQ(button->state(), 0);
    // (100, 45) lies inside kStrip, which spans x 20..219 and y 40..52.
    click(100, 45);
    EXPECT_EQ(effect->getParameter(kMode), 1.0f);
    EXPECT_EQ(button->state(), 1);
    EXPECT_STREQ(button->caption(button->state()), "reject");
    click(100, 45);
    EXPECT_EQ(effect->getParameter(kMode), 0.0f);
    EXPECT_EQ(button->state(), 0);
}

TEST_F(PanelButtonTest, ToggleFaceFollowsTheParameterOnRefresh) {
    auto* button = static_cast<orv::PanelButton*>(
        editor->addWidget(orv::PanelButton::toggle(effect.get(), editor, kMode, kStrip, "off", "on")));
    open();
    editor->drawAll(nullptr);
    std::vector<Colour> off;
    // Row 46 of the button face is sampled before and after the refresh.
    for (int x = kStrip.left; x < kStrip.right; ++x) off.push_back(drawn(x, 46));
    effect->setParameter(kMode, 1.0f);
    editor->update();
    EXPECT_EQ(button->state(), 1);
    std::vector<Colour> on;
    for (int x = kStrip.left; x < kStrip.right; ++x) on.push_back(drawn(x, 46));
    EXPECT_NE(on, off);
}

TEST_F(PanelButtonTest, MomentaryActsOnceAfterTheReleaseEvenOutsideIt) {
    int actions = 0, pressedWhileHeld = 0, actionsWhileHeld = 0;
    auto* button = static_cast<orv::PanelButton*>(editor->addWidget(
        orv::PanelButton::momentary(effect.get(), editor, kMode, kStrip, "flip", [&] { ++actions; })));
    open();
    editor->drawAll(nullptr);
    window().beforeTake = [&] {
        pressedWhileHeld += button->state() == 1;
        actionsWhileHeld += actions;
    };
    // The press is inside the button at x = 30. The move and release at (400, 300) are outside,
    // yet the action must still run exactly once, after the release.
    press(30, 45);
    moveTo(400, 300);
    release(400, 300);
    play();
    EXPECT_GT(pressedWhileHeld, 0);
    EXPECT_EQ(actionsWhileHeld, 0);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(button->state(), 0);
    EXPECT_EQ(effect->getParameter(kMode), 0.0f) << "a momentary button sets no parameter itself";
}

}  // namespace
}  // namespace panels_test
