// Both Stratel libraries driven as a host drives them, through the AEffect record only:
// every factory slot at the block sizes hosts use, silence and full-scale noise, both
// outputs, adding and replacing, and the tables found in the library itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/host/PluginHost.h"

using orvhost::HostedPlugin;
using orvhost::PluginLibrary;

namespace {

constexpr int kPreset = 0;
constexpr int kSpeed = 2;

struct Build {
    const char* library;
    int inputs;
};

void PrintTo(const Build& b, std::ostream* os) {
    *os << b.library;
}

struct Rendered {
    bool finite = true;
    double rms = 0.0;          // of output 0 over the second half
    bool outputsEqual = true;  // output 1 equals output 0 sample for sample
};

class StratelPlugin : public testing::TestWithParam<Build> {
protected:
    void SetUp() override {
        library = std::make_unique<PluginLibrary>(std::string(ORV_PLUGIN_DIR) + "/" + GetParam().library + ".so");
        ASSERT_TRUE(library->ok()) << library->error();
        plugin = std::make_unique<HostedPlugin>(*library);
        ASSERT_TRUE(*plugin);
        plugin->start(44100.0f, 4096);
    }

    float nextNoise() {
        noiseState = noiseState * 1664525u + 1013904223u;
        return static_cast<float>(noiseState >> 8) / 8388608.0f - 1.0f;
    }

    // Renders `frames` frames in blocks of `block`: full-scale noise, or silence.
    Rendered render(long frames, int block, bool noise) {
        std::vector<float> in0(block), in1(block), out0(block), out1(block);
        float* inputs[2] = {in0.data(), in1.data()};
        float* outputs[2] = {out0.data(), out1.data()};
        Rendered r;
        double sum = 0.0;
        long counted = 0;
        for (long done = 0; done < frames; done += block) {
            for (int i = 0; i < block; ++i) {
                in0[i] = noise ? nextNoise() : 0.0f;
                in1[i] = noise ? nextNoise() : 0.0f;
            }
            plugin->processReplacing(inputs, outputs, block);
            for (int i = 0; i < block; ++i) {
                if (!std::isfinite(out0[i]) || !std::isfinite(out1[i])) r.finite = false;
                if (out0[i] != out1[i]) r.outputsEqual = false;
                if (done >= frames / 2) {
                    sum += static_cast<double>(out0[i]) * out0[i];
                    ++counted;
                }
            }
        }
        r.rms = counted ? std::sqrt(sum / static_cast<double>(counted)) : 0.0;
        return r;
    }

    void loadSlot(int k) {
        plugin->setParameter(kSpeed, 0.0f);
        plugin->setParameter(kPreset, static_cast<float>(k) / 15.0f);
    }

    std::unique_ptr<PluginLibrary> library;
    std::unique_ptr<HostedPlugin> plugin;
    std::uint32_t noiseState = 7;
};

TEST_P(StratelPlugin, EveryFactorySlotRendersFiniteSoundAtEveryBlockSize) {
    for (int block : {1, 64, 4096}) {
        plugin = std::make_unique<HostedPlugin>(*library);
        ASSERT_TRUE(*plugin);
        plugin->start(44100.0f, block);
        // Silence first: the slots change while only the anti-denormal noise runs.
        for (int k = 0; k < 16; ++k) {
            loadSlot(k);
            const Rendered silence = render(8192, block, false);
            EXPECT_TRUE(silence.finite) << "slot " << k << ", block " << block;
            EXPECT_LT(silence.rms, 1e-9) << "slot " << k << ", block " << block;
        }
        for (int k = 0; k < 16; ++k) {
            loadSlot(k);
            const Rendered noise = render(16384, block, true);
            EXPECT_TRUE(noise.finite) << "slot " << k << ", block " << block;
            // Every slot lets some of the noise through (the narrowest is a single edge).
            EXPECT_GT(noise.rms, 0.01) << "slot " << k << ", block " << block;
            EXPECT_LT(noise.rms, 4.0) << "slot " << k << ", block " << block;
        }
    }
}

TEST_P(StratelPlugin, TheMonoBuildWritesItsChannelToBothOutputs) {
    const Rendered r = render(4096, 64, true);
    EXPECT_EQ(r.outputsEqual, GetParam().inputs == 1);
}

TEST_P(StratelPlugin, ProcessAddsToWhatTheHostLeftInTheOutputs) {
    std::vector<float> in(256, 0.25f), a0(256, 0.5f), a1(256, -0.5f), r0(256), r1(256);
    float* inputs[2] = {in.data(), in.data()};
    float* adding[2] = {a0.data(), a1.data()};
    plugin->process(inputs, adding, 256);
    // A second instance in the same state, replacing.
    HostedPlugin twin(*library);
    ASSERT_TRUE(twin);
    twin.start(44100.0f, 4096);
    float* replacing[2] = {r0.data(), r1.data()};
    twin.processReplacing(inputs, replacing, 256);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(a0[i], 0.5f + r0[i]) << i;
        EXPECT_EQ(a1[i], -0.5f + r1[i]) << i;
    }
}

TEST_P(StratelPlugin, TheTablesAreFoundInTheLibraryItself) {
    // A band in the middle passes a sine; without the tables the output would be silent.
    std::vector<float> in(4096), out0(4096), out1(4096);
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {out0.data(), out1.data()};
    double peak = 0.0;
    for (int b = 0; b < 20; ++b) {
        for (int i = 0; i < 4096; ++i)
            in[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979 * 1000.0 * (b * 4096 + i) / 44100.0));
        plugin->processReplacing(inputs, outputs, 4096);
        if (b == 19)
            for (float v : out0) peak = std::max(peak, std::fabs(static_cast<double>(v)));
    }
    EXPECT_NEAR(peak, 1.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Builds, StratelPlugin, testing::Values(Build{"StratelStereo", 2}, Build{"Stratel", 1}),
                         [](const testing::TestParamInfo<Build>& info) { return std::string(info.param.library); });

}  // namespace
