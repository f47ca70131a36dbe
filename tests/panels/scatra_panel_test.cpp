// The Scatra panels: both builds against their table, and fragment views that show what
// the effect reports for each voice pair.
#include <vector>

#include "effects/scatra/ScatraVST.h"
#include "gui/widgets/FragmentView.h"
#include "tests/panels/PanelRig.h"

namespace panels_test {

// Each case pairs a build name with a factory that makes a fresh effect for the given host
// callback; the static vector is built once and then outlives the parameterised instantiation that
// reads it.
const std::vector<BuildCase>& buildCases() {
    static const std::vector<BuildCase> cases = {
        {"ScatraStereo", [](vst2::audioMasterCallback host) { return new orv::ScatraStereoVST(host); }},
        {"Scatra", [](vst2::audioMasterCallback host) { return new orv::ScatraVST(host); }},
    };
    return cases;
}

namespace {

class ScatraPanel : public testing::TestWithParam<BuildCase> {
protected:
    // The stereo and mono classes each have their own reportGrain, so the stereo cast is tried
    // first; the fallback is a reference cast, which throws std::bad_cast for an effect of neither
    // type instead of yielding null.
    bool report(int channel, float* start, float* end, float* fade) {
        if (auto* stereo = dynamic_cast<orv::ScatraStereoVST*>(rig.effect.get()))
            return stereo->reportGrain(channel, start, end, fade);
        return dynamic_cast<orv::ScatraVST&>(*rig.effect).reportGrain(channel, start, end, fade);
    }
    void run(int blocks) {
        std::vector<float> in1(256), in2(256), out1(256), out2(256);
        // Both inputs carry the same square wave with a period of 64 samples: 32 samples at 0.5,
        // then 32 at -0.5.
        for (std::size_t i = 0; i < in1.size(); ++i) in1[i] = in2[i] = (i % 64 < 32) ? 0.5f : -0.5f;
        float* ins[2] = {in1.data(), in2.data()};
        float* outs[2] = {out1.data(), out2.data()};
        for (int b = 0; b < blocks; ++b) rig.effect->processReplacing(ins, outs, 256);
    }
    PanelRig rig{GetParam()};
};

TEST_P(ScatraPanel, EachFragmentViewShowsTheFragmentOfItsVoicePair) {
    ASSERT_TRUE(rig.open());
    for (int round = 0; round < 6; ++round) {
        // Each round feeds 40 blocks of 256 samples (10240 samples) before the panel's idle
        // refresh, so the report can differ from round to round.
        run(40);
        rig.panel->idle();
        for (int row : {28, 29}) {
            auto* view = dynamic_cast<orv::FragmentView*>(rig.panel->builtControl(row)->widget);
            ASSERT_NE(view, nullptr);
            float start = 0, end = 0, fade = 0;
            const bool sounding = report(view->voicePair(), &start, &end, &fade);
            const float width = static_cast<float>(view->rectangle().width());
            // A silent voice pair is expected to show an empty fragment at the left with fade 0.5.
            if (!sounding) {
                start = 0.0f;
                end = 0.0f;
                fade = 0.5f;
            }
            // This mirrors the view's two-pixel minimum. For a view 200 pixels wide with start =
            // end = 0, end becomes 2 / 200 = 0.01; std::min keeps it at or below 1.
            if (width * (end - start) < 2.0f) end = std::min(1.0f, start + 2.0f / width);
            EXPECT_EQ(view->shownStart(), start) << "view " << row << ", round " << round;
            EXPECT_EQ(view->shownEnd(), end) << "view " << row << ", round " << round;
            EXPECT_EQ(view->shownFade(), fade) << "view " << row << ", round " << round;
        }
    }
}

// Each build case becomes its own test, named by BuildCaseName.
INSTANTIATE_TEST_SUITE_P(Builds, ScatraPanel, testing::ValuesIn(buildCases()), BuildCaseName());

}  // namespace
}  // namespace panels_test
