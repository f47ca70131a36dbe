// What a host hears from both Helicor builds, driven only through the AEffect record of the
// built libraries: transposition measured on a steady tone, accumulating and overwriting
// processing, and every factory slot at every block size for silence and for loud noise.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tools/host/PluginHost.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = 44100.0;

enum Param {
    kPreset = 0,
    kSpeed = 2,
    kTransp1 = 3,
    kGain2 = 8,
    kFeedback = 15,
    kStereo = 16,
    kDirect = 17,
    kXfade = 18,
    kWindow = 19,
};

struct Build {
    const char* library;
    int inputs;
};

const Build kBuilds[] = {{"HelicorStereo", 2}, {"Helicor", 1}};

std::string buildName(const testing::TestParamInfo<Build>& info) {
    return info.param.library;
}

std::string pluginPath(const char* library) {
    return std::string(ORV_PLUGIN_DIR) + "/" + library + ".so";
}

// The normalised value of a transposition in semitones: the inverse of
// s(v) = 24 (e^(2|2v-1|) - 1) / (e^2 - 1), negative below the middle.
float semitoneValue(double s) {
    const double u = std::log(1.0 + std::fabs(s) * (std::exp(2.0) - 1.0) / 24.0) / 2.0;
    return static_cast<float>(s < 0.0 ? 0.5 - u / 2.0 : 0.5 + u / 2.0);
}

std::vector<float> noise(std::size_t n, std::uint32_t seed) {
    std::vector<float> out(n);
    for (float& v : out) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    }
    return out;
}

struct Output {
    std::vector<float> left, right;
};

// Renders a mono signal (fed to every input) in blocks, overwriting or adding to `preset`.
Output render(orvhost::HostedPlugin& plugin, const std::vector<float>& in, int block, bool replacing = true,
              float preset = 0.0f) {
    Output out{std::vector<float>(in.size(), preset), std::vector<float>(in.size(), preset)};
    for (std::size_t at = 0; at < in.size(); at += static_cast<std::size_t>(block)) {
        const auto n = static_cast<vst2::int32>(std::min<std::size_t>(static_cast<std::size_t>(block), in.size() - at));
        float* inputs[2] = {const_cast<float*>(in.data()) + at, const_cast<float*>(in.data()) + at};
        float* outputs[2] = {out.left.data() + at, out.right.data() + at};
        if (replacing)
            plugin.processReplacing(inputs, outputs, n);
        else
            plugin.process(inputs, outputs, n);
    }
    return out;
}

// The frequency of a signal from its upward zero crossings between `from` and `to`.
double measuredFrequency(const std::vector<float>& x, std::size_t from, std::size_t to) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (x[i - 1] < 0.0f && x[i] >= 0.0f) {
            const double at = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
            if (first < 0.0) first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * kRate / (last - first) : 0.0;
}

class HelicorSound : public testing::TestWithParam<Build> {
protected:
    void SetUp() override {
        library = std::make_unique<orvhost::PluginLibrary>(pluginPath(GetParam().library));
        ASSERT_TRUE(library->ok()) << library->error();
    }
    std::unique_ptr<orvhost::HostedPlugin> instance() {
        auto plugin = std::make_unique<orvhost::HostedPlugin>(*library);
        EXPECT_TRUE(*plugin);
        plugin->start(44100.0f, 512);
        return plugin;
    }
    // Voice 1 alone on the left (voice 2 off, no cross-mix, dry at its floor), with the
    // longest windows so that the tap runs 32001 samples between jumps.
    Output transposedTone(double semitones, double toneHz, std::size_t frames) {
        auto plugin = instance();
        plugin->setParameter(kGain2, 0.0f);
        plugin->setParameter(kStereo, 1.0f);
        plugin->setParameter(kDirect, 0.0f);
        plugin->setParameter(kWindow, 1.0f);
        plugin->setParameter(kXfade, 0.0f);
        plugin->setParameter(kTransp1, semitoneValue(semitones));
        std::vector<float> tone(frames);
        for (std::size_t i = 0; i < frames; ++i)
            tone[i] = 0.5f * static_cast<float>(std::sin(2.0 * kPi * toneHz * static_cast<double>(i) / kRate));
        return render(*plugin, tone, 512);
    }
    std::unique_ptr<orvhost::PluginLibrary> library;
};

TEST_P(HelicorSound, TwelveSemitonesUpDoublesTheFrequencyOfASteadyTone) {
    // The tap starts one window above its lower bound and closes in at one sample per sample:
    // from 22070 samples on it reads the tone at twice its speed until the jump at 32001.
    const Output out = transposedTone(12.0, 441.0, 33000);
    EXPECT_NEAR(measuredFrequency(out.left, 23000, 31500), 882.0, 2.0);
}

TEST_P(HelicorSound, TwelveSemitonesDownHalvesTheFrequencyOfASteadyTone) {
    // The tap starts at the base delay and falls back at half a sample per sample.
    const Output out = transposedTone(-12.0, 441.0, 60000);
    EXPECT_NEAR(measuredFrequency(out.left, 20000, 60000), 220.5, 1.0);
}

TEST_P(HelicorSound, ProcessAddsToWhatTheHostLeftAndProcessReplacingOverwrites) {
    auto adding = instance();
    auto replacing = instance();
    const std::vector<float> in = noise(20000, 17);
    const Output added = render(*adding, in, 256, false, 0.25f);
    const Output replaced = render(*replacing, in, 256, true, 0.25f);
    float loudest = 0.0f;
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_NEAR(added.left[i] - 0.25f, replaced.left[i], 1e-6f) << i;
        ASSERT_NEAR(added.right[i] - 0.25f, replaced.right[i], 1e-6f) << i;
        loudest = std::max(loudest, std::fabs(replaced.left[i]));
    }
    EXPECT_GT(loudest, 0.5f) << "the comparison saw a real signal";
}

INSTANTIATE_TEST_SUITE_P(Builds, HelicorSound, testing::ValuesIn(kBuilds), buildName);

// Every factory slot of both builds, for silence and for full-scale noise, at block sizes
// of 1, 64 and 4096 frames, for three seconds each.
// "feedback" of each factory row, in percent.
const float kRowFeedback[16] = {0, 0, 0, 0, 74, 100, 50, 0, 66, 30, 20, 0, 0, 0, 0, 0};

struct SlotCase {
    Build build;
    int slot;
};

class SlotRender : public testing::TestWithParam<SlotCase> {};

std::vector<SlotCase> allSlots() {
    std::vector<SlotCase> cases;
    for (const Build& b : kBuilds)
        for (int k = 0; k < 16; ++k) cases.push_back({b, k});
    return cases;
}

TEST_P(SlotRender, StaysFiniteAndAudibleAtEveryBlockSize) {
    const SlotCase& c = GetParam();
    orvhost::PluginLibrary library(pluginPath(c.build.library));
    ASSERT_TRUE(library.ok()) << library.error();
    const std::size_t frames = 3 * 44100;
    const std::vector<float> loud = noise(frames, 101u + static_cast<std::uint32_t>(c.slot));
    const std::vector<float> quiet(frames, 0.0f);
    for (int block : {1, 64, 4096}) {
        for (const auto* signal : {&quiet, &loud}) {
            const char* what = signal == &loud ? " noise" : " silence";
            orvhost::HostedPlugin plugin(library);
            ASSERT_TRUE(plugin);
            plugin.start(44100.0f, block);
            // A morph time of 0 completes the slot load at the next block a millisecond on.
            plugin.setParameter(kSpeed, 0.0f);
            plugin.setParameter(kPreset, static_cast<float>(c.slot) / 15.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            const Output out = render(plugin, *signal, block);
            bool finite = true;
            float largest = 0.0f;
            double energy = 0.0;
            for (std::size_t i = 0; i < frames; ++i) {
                finite = finite && std::isfinite(out.left[i]) && std::isfinite(out.right[i]);
                largest = std::max({largest, std::fabs(out.left[i]), std::fabs(out.right[i])});
                if (i >= frames - 44100) energy += static_cast<double>(out.left[i]) * out.left[i];
            }
            EXPECT_TRUE(finite) << "block " << block << what;
            if (signal == &quiet) {
                EXPECT_LT(largest, 1e-6f) << "block " << block;
            } else {
                EXPECT_LT(largest, 8.0f) << "block " << block;
                EXPECT_GT(std::sqrt(energy / 44100.0), 0.01) << "block " << block << ": audible";
            }
            EXPECT_FLOAT_EQ(plugin.getParameter(kFeedback), kRowFeedback[c.slot] / 100.0f) << "the slot was loaded";
        }
    }
}

std::string slotName(const testing::TestParamInfo<SlotCase>& info) {
    return std::string(info.param.build.library) + "_slot" + std::to_string(info.param.slot + 1);
}

INSTANTIATE_TEST_SUITE_P(AllSlots, SlotRender, testing::ValuesIn(allSlots()), slotName);

}  // namespace
