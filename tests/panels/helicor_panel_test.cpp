// The Helicor panels: both builds against their table, and the "pitch d." button.
#include "effects/helicor/HelicorVST.h"
#include "gui/widgets/PanelButton.h"
#include "tests/panels/PanelRig.h"

namespace panels_test {

// This executable's builds: the stereo and mono Helicor effects, each made with the rig's
// recording host callback.
const std::vector<BuildCase>& buildCases() {
    static const std::vector<BuildCase> cases = {
        {"HelicorStereo", [](vst2::audioMasterCallback host) { return new orv::HelicorSVST(host); }},
        {"Helicor", [](vst2::audioMasterCallback host) { return new orv::HelicorVST(host); }},
    };
    return cases;
}

namespace {

// Parameter index of pitch detection, the one row 45 of kHelicorRows binds.
constexpr int kPitchDetection = 20;
constexpr int kPitchButton = 45;

class HelicorPanel : public testing::TestWithParam<BuildCase> {
protected:
    orv::PanelButton& button() {
        // Reaches the button through the built control's widget pointer; the result of the cast is
        // not checked, so row 45 must hold a PanelButton.
        return *dynamic_cast<orv::PanelButton*>(rig.panel->builtControl(kPitchButton)->widget);
    }
    std::vector<orv::Colour> pixelsOf(const orv::Rect& r) {
        std::vector<orv::Colour> v;
        // Reads the last drawn picture row by row over the half-open rectangle, so two snapshots
        // compare pixel for pixel.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) v.push_back(rig.drawn(x, y));
        return v;
    }
    PanelRig rig{GetParam()};
};

TEST_P(HelicorPanel, PitchButtonSaysOffAndOnAndFlipsItsParameterWithoutAutomation) {
    ASSERT_TRUE(rig.open());
    EXPECT_STREQ(button().caption(0), "off");
    EXPECT_STREQ(button().caption(1), "on");
    const orv::Rect r = button().rectangle();
    // Centre of the button; for the table's {353, 228, 406, 242} that is (379, 235).
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    ASSERT_EQ(rig.effect->getParameter(kPitchDetection), 0.0f);
    EXPECT_EQ(button().state(), 0);

    const std::vector<orv::Colour> off = pixelsOf(r);
    rig.click(cx, cy);
    EXPECT_EQ(rig.effect->getParameter(kPitchDetection), 1.0f);
    EXPECT_EQ(button().state(), 1);
    // The parameter changes, but the host never hears of it as automation.
    EXPECT_FALSE(rig.automated(kPitchDetection));
    EXPECT_NE(pixelsOf(r), off) << "the button shows its new state";

    rig.click(cx, cy);
    EXPECT_EQ(rig.effect->getParameter(kPitchDetection), 0.0f);
    EXPECT_EQ(button().state(), 0);
}

TEST_P(HelicorPanel, PitchButtonFollowsAProgramThatSwitchesDetectionOn) {
    ASSERT_TRUE(rig.open());
    rig.effect->setParameter(kPitchDetection, 1.0f);
    // The button's state is checked only after an idle pass, which is where the open panel picks
    // up the change made from outside.
    rig.panel->idle();
    EXPECT_EQ(button().state(), 1);
    rig.effect->setParameter(kPitchDetection, 0.0f);
    rig.panel->idle();
    EXPECT_EQ(button().state(), 0);
}

// Runs every test once per build, each instance named by its library.
INSTANTIATE_TEST_SUITE_P(Builds, HelicorPanel, testing::ValuesIn(buildCases()), BuildCaseName());

}  // namespace
}  // namespace panels_test
