// The stereo Stratel panel: its table, the copy and flip buttons with the values they
// set, acting on release wherever the pointer is, and the band views.
#include "effects/stratel/StratelVST.h"
#include "gui/widgets/BandView.h"
#include "gui/widgets/PanelButton.h"
#include "tests/panels/PanelRig.h"

namespace panels_test {

const std::vector<BuildCase>& buildCases() {
    static const std::vector<BuildCase> cases = {
        {"StratelStereo", [](vst2::audioMasterCallback host) { return new orv::StratelStereoVST(host); }},
    };
    return cases;
}

namespace {

// These are effect parameter indices: each channel has a gain, high edge, low edge and mode, and
// kLink is the shared link.
enum : int {
    kLeftGain = 4, kLeftHigh = 5, kLeftLow = 6, kLeftMode = 9,
    kRightGain = 10, kRightHigh = 11, kRightLow = 12, kRightMode = 15, kLink = 16,
};
// These are panel control numbers passed to builtControl, not parameter indices.
constexpr int kLeftToRightButton = 31, kRightToLeftButton = 32, kFlipButton = 34, kLeftModeButton = 19;
constexpr int kLeftBand = 14;

// The field order (high, low, mode, gain) must match both get() and the aggregate initialisers of
// kLowBand and kHighBand.
struct Channel {
    float high, low, mode, gain;
};

class StratelStereoPanel : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rig.open()); }
    void setLeft(Channel c) { set(kLeftHigh, kLeftLow, kLeftMode, kLeftGain, c); }
    void setRight(Channel c) { set(kRightHigh, kRightLow, kRightMode, kRightGain, c); }
    Channel left() { return get(kLeftHigh, kLeftLow, kLeftMode, kLeftGain); }
    Channel right() { return get(kRightHigh, kRightLow, kRightMode, kRightGain); }
    orv::Rect rectOf(int control) { return rig.panel->builtControl(control)->widget->rectangle(); }
    // Clicks the centre of the control's rectangle.
    void clickControl(int control) {
        const orv::Rect r = rectOf(control);
        rig.click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    PanelRig rig{buildCases()[0]};

private:
    void set(int high, int low, int mode, int gain, Channel c) {
        auto& fx = *rig.effect;
        // Widen first, so that neither edge is clamped by the other's old value.
        fx.setParameter(high, 1.0f);
        // Low is set while high is still at 1, and only then is high lowered to its target.
        fx.setParameter(low, c.low);
        fx.setParameter(high, c.high);
        fx.setParameter(mode, c.mode);
        fx.setParameter(gain, c.gain);
    }
    Channel get(int high, int low, int mode, int gain) {
        auto& fx = *rig.effect;
        return {fx.getParameter(high), fx.getParameter(low), fx.getParameter(mode), fx.getParameter(gain)};
    }
};

// Exact equality is used because copy and flip are expected to move stored values unchanged.
void expectChannel(const Channel& got, const Channel& want) {
    EXPECT_EQ(got.high, want.high);
    EXPECT_EQ(got.low, want.low);
    EXPECT_EQ(got.mode, want.mode);
    EXPECT_EQ(got.gain, want.gain);
}

// The right channel's band lies above the left one's, so an edge copied on its own would
// be clamped by the other edge's old value.
constexpr Channel kLowBand{0.3f, 0.2f, 1.0f, 0.5f};
constexpr Channel kHighBand{0.9f, 0.8f, 0.0f, 0.75f};

TEST_F(StratelStereoPanel, LeftToRightCopiesEdgesModeAndGain) {
    // The test requires the link to start off, so the channels begin independent.
    ASSERT_EQ(rig.effect->getParameter(kLink), 0.0f);
    setLeft(kLowBand);
    setRight(kHighBand);
    clickControl(kLeftToRightButton);
    expectChannel(right(), kLowBand);
    expectChannel(left(), kLowBand);
    // The copy is expected to change the effect's values without recording them in the host's
    // automation list.
    EXPECT_TRUE(host().automated.empty()) << "the copies are not reported as automation";
}

TEST_F(StratelStereoPanel, RightToLeftCopiesEdgesModeAndGain) {
    setLeft(kHighBand);
    setRight(kLowBand);
    clickControl(kRightToLeftButton);
    expectChannel(left(), kLowBand);
    expectChannel(right(), kLowBand);
}

TEST_F(StratelStereoPanel, FlipSwapsTheChannels) {
    setLeft(kLowBand);
    setRight(kHighBand);
    clickControl(kFlipButton);
    expectChannel(left(), kHighBand);
    expectChannel(right(), kLowBand);
    // A second flip must restore the original assignment, so flip is its own inverse.
    clickControl(kFlipButton);
    expectChannel(left(), kLowBand);
    expectChannel(right(), kHighBand);
}

TEST_F(StratelStereoPanel, CopyButtonActsOnReleaseWhereverThePointerIs) {
    setLeft(kLowBand);
    setRight(kHighBand);
    auto* button = dynamic_cast<orv::PanelButton*>(rig.panel->builtControl(kLeftToRightButton)->widget);
    ASSERT_NE(button, nullptr);
    const orv::Rect r = button->rectangle();
    int heldStates = 0, copiesWhileHeld = 0;
    // The hook samples state while the scripted events play. If right().high already equals
    // kLowBand.high (0.3), the copy happened before the release.
    rig.window().beforeTake = [&] {
        heldStates += button->state() == 1;
        copiesWhileHeld += right().high == kLowBand.high;
    };
    // The press lands 2 pixels inside the button's corner. Both moves and the release are outside
    // it, so only where the release happens can differ from an ordinary click.
    rig.press(r.left + 2, r.top + 2);
    rig.moveTo(5, 5);
    rig.moveTo(300, 400);
    rig.release(300, 400);
    // The queued press, moves and release are only delivered here.
    rig.play();
    rig.window().beforeTake = nullptr;
    EXPECT_GT(heldStates, 0) << "drawn pressed while held";
    EXPECT_EQ(copiesWhileHeld, 0) << "nothing copied before the release";
    EXPECT_EQ(button->state(), 0) << "drawn released afterwards";
    expectChannel(right(), kLowBand);
}

// Columns of the band strip that show the background picture.
std::vector<bool> litColumns(PanelRig& rig, const orv::BandView& band) {
    std::vector<bool> lit;
    // Reads the middle row of the strip between stripTop and stripBase.
    const int y = (band.stripTop() + band.stripBase()) / 2;
    for (int x = band.rectangle().left; x < band.rectangle().right; ++x)
        lit.push_back(rig.drawn(x, y) == rig.picture(x, y) && rig.picture(x, y) != orv::kBlack);
    return lit;
}

TEST_F(StratelStereoPanel, PassRejectButtonInvertsTheBandView) {
    setLeft({0.7f, 0.3f, 0.0f, 0.5f});
    auto* band = dynamic_cast<orv::BandView*>(rig.panel->builtControl(kLeftBand)->widget);
    ASSERT_NE(band, nullptr);
    // The whole panel is drawn first, so the pass-mode reading comes from a finished drawing.
    rig.panel->drawAll(nullptr);
    const std::vector<bool> pass = litColumns(rig, *band);
    clickControl(kLeftModeButton);
    ASSERT_EQ(rig.effect->getParameter(kLeftMode), 1.0f);
    const std::vector<bool> reject = litColumns(rig, *band);
    int lit = 0;
    for (std::size_t i = 0; i < pass.size(); ++i) {
        // Every single column must change between pass and reject, not just most of them.
        EXPECT_NE(pass[i], reject[i]) << "column " << i;
        lit += pass[i];
    }
    // The band 0.3 .. 0.7 of the strip's width shows the picture in pass mode.
    const int width = band->rectangle().width();
    // For example, a strip 200 pixels wide should give 0.4 × 200 = 80 lit columns, within 2.
    EXPECT_NEAR(lit, 0.4 * width, 2.0);
}

}  // namespace
}  // namespace panels_test
