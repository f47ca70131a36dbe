// The Kamora panels: both builds against their table, and the level meter following the
// resonators' level.
#include <vector>

#include "effects/kamora/KamoraVST.h"
#include "gui/widgets/LevelMeter.h"
#include "tests/panels/PanelRig.h"

namespace panels_test {

const std::vector<BuildCase>& buildCases() {
    static const std::vector<BuildCase> cases = {
        {"KamoraStereo", [](vst2::audioMasterCallback host) { return new orv::Kamora5StereoVST(host); }},
        {"Kamora", [](vst2::audioMasterCallback host) { return new orv::Kamora5VST(host); }},
    };
    return cases;
}

namespace {

// Number of the level meter's row in kKamoraRows.
constexpr int kMeter = 8;

class KamoraPanel : public testing::TestWithParam<BuildCase> {
protected:
    void run(float level) {
        std::vector<float> in1(512), in2(512), out1(512), out2(512);
        // A square wave of plus and minus level with a 40-sample period, the same on both inputs;
        // level 0 gives silence.
        for (std::size_t i = 0; i < in1.size(); ++i) in1[i] = in2[i] = (i % 40 < 20) ? level : -level;
        float* ins[2] = {in1.data(), in2.data()};
        float* outs[2] = {out1.data(), out2.data()};
        // One 512-sample block through the effect, so the meter has a level to show.
        rig.effect->processReplacing(ins, outs, 512);
    }
    int litColumns(const orv::Rect& r) {
        int lit = 0;
        const int y = (r.top + r.bottom) / 2;
        // Counts the non-black columns along the rectangle's middle row.
        for (int x = r.left; x < r.right; ++x) lit += rig.drawn(x, y) != orv::kBlack;
        return lit;
    }
    PanelRig rig{GetParam()};
};

TEST_P(KamoraPanel, MeterIsDarkInSilenceAndLightsWithSound) {
    ASSERT_TRUE(rig.open());
    auto* meter = dynamic_cast<orv::LevelMeter*>(rig.panel->builtControl(kMeter)->widget);
    ASSERT_NE(meter, nullptr);
    const orv::Rect r = meter->rectangle();
    run(0.0f);
    rig.panel->drawAll(nullptr);
    EXPECT_EQ(litColumns(r), 0);

    run(0.5f);
    // Moves the rig's hand-driven tick source on by 10, so the idle pass sees time has passed
    // since the block ran.
    handClock() += 10;
    rig.panel->idle();
    const int lit = litColumns(r);
    EXPECT_GT(lit, 0);
    // The lit width must be the meter's width times the position of the level it shows, truncated;
    // across 130 pixels, a position of 0.5 lights 65 columns.
    EXPECT_EQ(lit, static_cast<int>(static_cast<float>(r.width()) * orv::meterPosition(meter->shownLevel())));
}

INSTANTIATE_TEST_SUITE_P(Builds, KamoraPanel, testing::ValuesIn(buildCases()), BuildCaseName());

}  // namespace
}  // namespace panels_test
