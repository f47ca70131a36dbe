// Both Scatra libraries driven as a host drives them, through the AEffect record only:
// every factory slot, at the block sizes hosts use, with hostile values and chunks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tools/host/PluginHost.h"

using orvhost::HostedPlugin;
using orvhost::PluginLibrary;

namespace {

constexpr int kPreset = 0;
constexpr int kSpeed = 2;
constexpr int kFragment = 5;
constexpr int kDensity = 12;

// Which shared library to load, named without its ".so" suffix; failure messages and test names
// show only this name.
struct Build {
    const char* library;
    int inputs;
};

// gtest calls this to print a Build in failure messages, so it shows the library name instead of
// the struct's raw bytes.
void PrintTo(const Build& b, std::ostream* os) {
    *os << b.library;
}

class ScatraPlugin : public testing::TestWithParam<Build> {
protected:
    // The ASSERTs end the test before any body runs when the library fails to load or no instance
    // is created. Resetting noiseState gives every test the same noise sequence.
    void SetUp() override {
        library = std::make_unique<PluginLibrary>(std::string(ORV_PLUGIN_DIR) + "/" + GetParam().library + ".so");
        ASSERT_TRUE(library->ok()) << library->error();
        plugin = std::make_unique<HostedPlugin>(*library);
        ASSERT_TRUE(*plugin);
        noiseState = 99;
    }

    // Renders `frames` frames of full-scale noise in blocks of `block`. Answers the
    // loudest RMS of both outputs over any window of `window` frames after the first
    // window, or NaN when any sample was not finite.
    double render(long frames, int block, long window) {
        // The buffers hold one block. Because done steps by whole blocks, a length that is not a
        // multiple of the block is rounded up: 8 * 44100 = 352800 frames at block 4096 plays 87
        // blocks, 356352 frames.
        std::vector<float> in1(block), in2(block), o1(block), o2(block);
        float* inputs[2] = {in1.data(), in2.data()};
        float* outputs[2] = {o1.data(), o2.data()};
        double sum = 0.0, loudest = 0.0;
        long counted = 0;
        for (long done = 0; done < frames; done += block) {
            for (int i = 0; i < block; ++i) {
                in1[i] = nextNoise();
                in2[i] = nextNoise();
            }
            plugin->processReplacing(inputs, outputs, block);
            for (int i = 0; i < block; ++i) {
                if (!std::isfinite(o1[i]) || !std::isfinite(o2[i])) return std::nan("");
                // A window of 0 or less skips measurement entirely, so loadSlot's calls just play
                // and answer 0. Otherwise the first window of frames is skipped as warm-up: with
                // 2205, frames 0 to 2204.
                if (window <= 0 || done + i < window) continue;
                // Windows are consecutive and do not overlap, and a partial window at the end is
                // dropped. Each frame adds two squared samples, hence the division by 2 * window:
                // with 2205 the RMS is sqrt(sum / 4410).
                sum += static_cast<double>(o1[i]) * o1[i] + static_cast<double>(o2[i]) * o2[i];
                if (++counted == window) {
                    loudest = std::max(loudest, std::sqrt(sum / (2.0 * static_cast<double>(window))));
                    sum = 0.0;
                    counted = 0;
                }
            }
        }
        return loudest;
    }

    // Loads slot k at once: a slide time of 0 completes at the first block after the
    // millisecond counter has moved on.
    void loadSlot(int k) {
        // Speed goes to 0 before the preset moves, so the slot change completes instead of
        // sliding. The preset value k / 15 spreads slots 0 to 15 over 0 to 1: slot 3 is 0.2 and
        // slot 15 is 1.0.
        plugin->setParameter(kSpeed, 0.0f);
        plugin->setParameter(kPreset, static_cast<float>(k) / 15.0f);
        // The first block lets the plugin take up the change. The sleep moves the millisecond
        // counter on, so the second block finishes it.
        render(64, 64, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        render(64, 64, 0);
    }

    float nextNoise() {
        // A 32-bit linear congruential step; unsigned arithmetic wraps modulo 2^32.
        noiseState = noiseState * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 lie in [0, 2), so the sample lies in [-1, 1). A shifted
        // value of 0 gives -1, and 16777215 gives about 0.99999988.
        return static_cast<float>(noiseState >> 8) / 8388608.0f - 1.0f;
    }

    std::unique_ptr<PluginLibrary> library;
    std::unique_ptr<HostedPlugin> plugin;
    std::uint32_t noiseState = 99;
};

TEST_P(ScatraPlugin, EveryFactorySlotPlaysAudiblyAndFinitelyAtEveryBlockSize) {
    plugin->start(44100.0f, 4096);
    for (int block : {1, 64, 4096}) {
        for (int k = 0; k < 16; ++k) {
            loadSlot(k);
            // Sparse slots sound only a third of their grains: eight seconds hold enough.
            const double rms = render(8 * 44100, block, 2205);
            ASSERT_FALSE(std::isnan(rms)) << "slot " << k << ", block " << block;
            EXPECT_GT(rms, 0.02) << "slot " << k << ", block " << block;
            EXPECT_LT(rms, 2.0) << "slot " << k << ", block " << block;
        }
    }
}

TEST_P(ScatraPlugin, LoadingASlotShowsItsFactoryValues) {
    plugin->start(44100.0f, 64);
    // Each entry is indexed by slot and compared as an exact string, leading spaces included.
    const char* fragments[16] = {" 100 ms", " 700 ms", " 700 ms", " 680 ms", " 680 ms", " 680 ms",
                                 " 238 ms", " 238 ms", " 147 ms", "  20 ms", "   5 ms", "  45 ms",
                                 "   1 ms", " 500 ms", " 680 ms", " 114 ms"};
    const char* densities[16] = {"100 %", "100 %", "100 %", "100 %", "100 %", "100 %", "100 %", "100 %",
                                 "100 %", " 33 %", "100 %", "100 %", "100 %", "100 %", " 35 %", " 73 %"};
    // Counting down loads each slot over the one numbered after it.
    for (int k = 15; k >= 0; --k) {
        loadSlot(k);
        EXPECT_EQ(plugin->parameterDisplay(kFragment), fragments[k]) << "slot " << k;
        EXPECT_EQ(plugin->parameterDisplay(kDensity), densities[k]) << "slot " << k;
    }
}

TEST_P(ScatraPlugin, HostileParameterValuesKeepTheOutputFinite) {
    plugin->start(44100.0f, 512);
    const float hostile[] = {1e6f, -1e6f, 2.0f, -1.0f, std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    for (float x : hostile) {
        // Parameter 0, the preset, is left alone, so no slot is loaded with these values. Every
        // parameter read back must still lie in [0, 1], whatever was sent. A NaN read fails this
        // check, because every comparison with NaN is false.
        for (int p = 1; p < 15; ++p) plugin->setParameter(p, x);
        for (int p = 0; p < 15; ++p) {
            const float v = plugin->getParameter(p);
            EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << "parameter " << p << " after " << x;
        }
        ASSERT_FALSE(std::isnan(render(20000, 512, 1000))) << x;
    }
}

TEST_P(ScatraPlugin, GarbageChunksKeepTheOutputFinite) {
    plugin->start(44100.0f, 256);
    void* data = nullptr;
    // effGetChunk stores a pointer to the chunk in data and answers its size. The junk below has
    // exactly that size, so only its contents are hostile, not its length.
    const auto size = plugin->dispatch(vst2::effGetChunk, 0, 0, &data, 0.0f);
    ASSERT_EQ(size, 5 * 5840);
    std::vector<unsigned char> junk(static_cast<std::size_t>(size));
    std::uint32_t s = 5;
    for (auto& b : junk) {
        // A fixed seed and the top byte of each step make the same junk on every run.
        s = s * 1103515245u + 12345u;
        b = static_cast<unsigned char>(s >> 24);
    }
    // Index 0 asks for a bank chunk rather than a single program's, in VST2 terms.
    plugin->dispatch(vst2::effSetChunk, 0, static_cast<vst2::intptr>(junk.size()), junk.data(), 0.0f);
    for (int p = 0; p < 15; ++p) {
        const float v = plugin->getParameter(p);
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << p;
    }
    ASSERT_FALSE(std::isnan(render(44100, 256, 1000)));
    // Slots 0, 5, 10 and 15 are loaded after the junk, in case any slot load picks up its values.
    for (int k = 0; k < 16; k += 5) {
        loadSlot(k);
        ASSERT_FALSE(std::isnan(render(10000, 256, 1000))) << "slot " << k;
    }
}

TEST_P(ScatraPlugin, SilenceInGivesSilenceOut) {
    plugin->start(44100.0f, 512);
    std::vector<float> zero(512, 0.0f), o1(512), o2(512);
    // Both inputs share one zeroed buffer.
    float* inputs[2] = {zero.data(), zero.data()};
    float* outputs[2] = {o1.data(), o2.data()};
    // 200 blocks of 512 frames are 102400 frames, about 2.3 s at 44100 Hz, and every one of them
    // must stay below 1e-9.
    for (int b = 0; b < 200; ++b) {
        plugin->processReplacing(inputs, outputs, 512);
        for (int i = 0; i < 512; ++i) {
            ASSERT_LT(std::fabs(o1[i]), 1e-9f);
            ASSERT_LT(std::fabs(o2[i]), 1e-9f);
        }
    }
}

// Each test runs once per library. The name generator names the cases after the library, such as
// ScatraStereo and Scatra.
INSTANTIATE_TEST_SUITE_P(Builds, ScatraPlugin, testing::Values(Build{"ScatraStereo", 2}, Build{"Scatra", 1}),
                         [](const testing::TestParamInfo<Build>& info) { return std::string(info.param.library); });

}  // namespace
