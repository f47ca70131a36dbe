// The audio thread of every LV2 build, counted: while `run` plays blocks with the host
// moving controls (NaN among them), the preset selector starting a morph, and a new tempo
// and signature on the time port at every block, not one allocation, free, lock or wait.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/lv2/Lv2TestHost.h"
#include "tests/realtime/AudioThreadCounters.h"

namespace {

using orvrt::AudioCall;

constexpr int kMaxBlock = 4096;

class Lv2AudioThread : public testing::TestWithParam<const char*> {};

TEST_P(Lv2AudioThread, RunNeverAllocatesLocksOrWaits) {
    orvlv2::Instance instance(GetParam());
    ASSERT_TRUE(instance.ok());
    std::vector<float> in[2], out[2];
    for (auto& channel : in) channel.assign(kMaxBlock, 0.0f);
    for (auto& channel : out) channel.assign(kMaxBlock, 0.0f);
    if (instance.inputs() == 1) {
        instance.connect(instance.portIndex("in"), in[0].data());
    } else {
        instance.connect(instance.portIndex("in_l"), in[0].data());
        instance.connect(instance.portIndex("in_r"), in[1].data());
    }
    instance.connect(instance.portIndex("out_l"), out[0].data());
    instance.connect(instance.portIndex("out_r"), out[1].data());
    // The first three controls are the preset selector, the slider and the morph speed.
    const std::vector<std::string>& controls = instance.controlSymbols();
    instance.control(controls[2]) = 0.02f;
    instance.activate();

    std::uint32_t seed = 99;
    auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    const float values[] = {0.0f, 1.0f, 0.25f, std::numeric_limits<float>::quiet_NaN(), 0.8f};
    double energy = 0.0;
    orvrt::resetCounts();
    for (int n = 0; n < 300; ++n) {
        // What the host does between blocks: new input, control values and a position.
        const int frames = n % 5 == 0 ? 1 : 1 + static_cast<int>(next() % kMaxBlock);
        for (auto& channel : in)
            for (int i = 0; i < frames; ++i) channel[static_cast<std::size_t>(i)] = static_cast<float>(next()) / 8388608.0f - 1.0f;
        instance.control(controls[3 + next() % (controls.size() - 3)]) = values[next() % 5];
        instance.control(controls[1]) = static_cast<float>(n % 50) / 49.0f;
        if (n % 40 == 0) instance.control(controls[0]) = static_cast<float>(next() % 16) / 15.0f;
        instance.sendPosition(60.0 + (n * 37) % 150, 3 + n % 4, 4);
        {
            AudioCall call;
            instance.run(static_cast<std::uint32_t>(frames));
        }
        for (int i = 0; i < frames; ++i) energy += out[0][static_cast<std::size_t>(i)] * out[0][static_cast<std::size_t>(i)];
    }
    const orvrt::Counts c = orvrt::counts();
    EXPECT_EQ(c.total(), 0) << orvrt::describeCounted();
    EXPECT_GT(energy, 0.0) << "the blocks were processed, not refused";
}

INSTANTIATE_TEST_SUITE_P(Lv2, Lv2AudioThread, testing::ValuesIn(orvlv2::kDeliverables),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
