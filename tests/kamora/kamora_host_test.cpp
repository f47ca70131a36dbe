// Both Kamora builds as a host sees them: names and texts, the resonators' sound, the
// level meter, chunks, and every factory slot at every block size. Driven only through
// the AEffect record of the built libraries.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/kamora/bank_runner.h"
#include "tools/host/PluginHost.h"

namespace {

using kamoratest::impulse;
using kamoratest::noise;
using kamoratest::peakOf;
using kamoratest::strongestPeriod;

// Expected byte size of one program's chunk. The bank chunk must be exactly five of these, one per
// program slot the test reads names from.
constexpr int kRecordSize = 6452;
// Byte size of the shorter earlier record layout that effSetChunk must still accept. Its program
// name sits 24 bytes before its end.
constexpr int kEarlierRecordSize = 1556;
// Byte offsets of the wet/dry and volume floats inside a record. The earlier-record test writes at
// the same offsets, so both layouts share them, with master delay at offset 0.
constexpr int kWetDryOffset = 88;
constexpr int kVolumeOffset = 72;
constexpr float kVolumeGain = 0.2f;  // the resonators' input gain at " Volume " 0 dB

// Parameters by host index.
constexpr int kPreset = 0, kInterSpd = 2, kWetDry = 3, kVolume = 4, kMastDel = 5, kDel1 = 6, kMastRes = 11,
              kRes1 = 12, kMastFil = 17, kFilter1 = 18;

// Normalised values from the units on the panel, by the curves of the parameter list.
float valueForHz(double hz) {
    // Inverts hz = 45 + a·(e^(6v) − 1), where a is chosen so that v = 0 gives 45 Hz and v = 1
    // gives 45 + 19955 = 20000 Hz. For example, 1000 Hz gives a ≈ 49.59, ln(1004.59 / 49.59) / 6 ≈
    // 0.5014, the value the parameter test shows as " 1000 Hz".
    const double a = 19955.0 / (std::exp(6.0) - 1.0);
    return static_cast<float>(std::log((hz - 45.0 + a) / a) / 6.0);
}
// Inverts fraction = ln(1 + k·v) / ln(1 + k) with k = 100(e − 1) ≈ 171.8. For example, 0.9 gives
// (e^(0.9·ln 172.8) − 1) / k ≈ 0.595, the value shown as " 90.0 %".
float valueForFeedback(double fraction) {
    const double k = 100.0 * (std::exp(1.0) - 1.0);
    return static_cast<float>((std::exp(fraction * std::log(1.0 + k)) - 1.0) / k);
}

// One library under test: its file stem, the input count its AEffect must report, and the name
// each program starts with.
struct Build {
    const char* library;
    int inputs;
    const char* programName;
};
// Each TEST_P of KamoraHost runs once per entry, named by buildName.
const Build kBuilds[] = {{"KamoraStereo", 2, "Init KamoraStereo"}, {"Kamora", 1, "Init Kamora"}};

std::string buildName(const testing::TestParamInfo<Build>& info) { return info.param.library; }

// Every test gets a fresh library and plugin, started at 44100 Hz with a 512-frame maximum block.
// TearDown releases the plugin before the library it was loaded from.
class KamoraHost : public testing::TestWithParam<Build> {
protected:
    void SetUp() override { open(GetParam()); }
    void open(const Build& build) {
        library = std::make_unique<orvhost::PluginLibrary>(std::string(ORV_PLUGIN_DIR) + "/" + build.library + ".so");
        // A failure here ends open before a plugin is made, and gtest then skips the test body.
        ASSERT_TRUE(library->ok()) << library->error();
        plugin = std::make_unique<orvhost::HostedPlugin>(*library);
        ASSERT_TRUE(*plugin);
        plugin->start(44100.0f, 512);
    }
    void TearDown() override {
        plugin.reset();
        library.reset();
    }

    // Renders a signal (fed to every input) in blocks; answers the left output and, when
    // asked, the right one.
    std::vector<float> render(const std::vector<float>& in, int block = 512, std::vector<float>* rightOut = nullptr) {
        std::vector<float> outL(in.size()), outR(in.size());
        for (std::size_t start = 0; start < in.size(); start += static_cast<std::size_t>(block)) {
            const auto n = static_cast<vst2::int32>(std::min<std::size_t>(static_cast<std::size_t>(block), in.size() - start));
            float* inputs[2] = {const_cast<float*>(in.data()) + start, const_cast<float*>(in.data()) + start};
            float* outputs[2] = {outL.data() + start, outR.data() + start};
            plugin->processReplacing(inputs, outputs, n);
        }
        if (rightOut) *rightOut = outR;
        return outL;
    }
    std::vector<float> silence(std::size_t n) { return std::vector<float>(n, 0.0f); }
    // Lets the delays glide onto their targets, then empties the loops as a host's
    // suspend and resume do.
    void settle() {
        // 70000 samples of silence give the smoothed delays ample time to reach their targets
        // before the loops are emptied.
        render(silence(70000));
        // The off-then-on order is the host's suspend and resume, so each measurement starts with
        // no earlier signal in the lines.
        plugin->dispatch(vst2::effMainsChanged, 0, 0);
        plugin->dispatch(vst2::effMainsChanged, 0, 1);
    }
    // Loads preset slot k at once (a morph time of 0 completes at the next block).
    void loadSlot(int k) {
        // A morph speed of 0 makes the load immediate. The selector spreads the 16 slots over 0..1
        // in steps of 1/15, so slot 15 is at 1.0. The short wait comes before the 16-frame block
        // on which the load completes.
        plugin->setParameter(kInterSpd, 0.0f);
        plugin->setParameter(kPreset, static_cast<float>(k) / 15.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        render(silence(16), 16);
    }
    void setEveryResonator(int first, float value) {
        for (int k = 0; k < 5; ++k) plugin->setParameter(first + k, value);
    }
    // Index 1 asks for the current program and 0 for the whole bank. The bytes are copied out of
    // the plugin's buffer. No data or a size of zero or below answers an empty vector.
    std::vector<unsigned char> chunk(bool isPreset) {
        void* data = nullptr;
        const auto size = plugin->dispatch(vst2::effGetChunk, isPreset ? 1 : 0, 0, &data);
        if (!data || size <= 0) return {};
        const auto* bytes = static_cast<const unsigned char*>(data);
        return std::vector<unsigned char>(bytes, bytes + size);
    }
    void setChunk(std::vector<unsigned char> bytes, bool isPreset) {
        // The vector's length is passed as the chunk size.
        plugin->dispatch(vst2::effSetChunk, isPreset ? 1 : 0, static_cast<vst2::intptr>(bytes.size()), bytes.data());
    }

    std::unique_ptr<orvhost::PluginLibrary> library;
    std::unique_ptr<orvhost::HostedPlugin> plugin;
};

// The expected texts are those of the freshly started program, one per host index, in the same
// order as the names.
TEST_P(KamoraHost, ListsItsParametersWithTheirNamesAndStartingTexts) {
    const char* names[] = {"preset",   " SuperS ", "InterSpd", "wet/dry",  " Volume ", "mast del", "del 1   ",
                           "del 2   ", "del 3   ", "del 4   ", "del 5   ", "mast res", "res 1   ", "res 2   ",
                           "res 3   ", "res 4   ", "res 5   ", "mast fil", "filter 1", "filter 2", "filter 3",
                           "filter 4", "filter 5", "load speed"};
    const char* texts[] = {"",         "0.0000 %", "2.0 s",    "  100 %",  "   0 dB",  "1.00",     " 1000 Hz",
                           " 1000 Hz", " 1000 Hz", " 1000 Hz", " 1000 Hz", "1.00",     " 90.0 %",  " 90.0 %",
                           " 90.0 %",  " 90.0 %",  " 90.0 %",  "1.00",     "20000 Hz", "20000 Hz", "20000 Hz",
                           "20000 Hz", "20000 Hz", "off"};
    ASSERT_EQ(plugin->effect()->numParams, 24);
    ASSERT_EQ(plugin->effect()->numInputs, GetParam().inputs);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(plugin->parameterName(i), names[i]) << i;
        EXPECT_EQ(plugin->parameterDisplay(i), texts[i]) << i;
    }
    // Each of the first five program slots carries the build's starting name.
    for (int p = 0; p < 5; ++p) EXPECT_EQ(plugin->programNameIndexed(p), GetParam().programName);
}

TEST_P(KamoraHost, TheStartingProgramRingsAtOneKilohertz) {
    settle();
    const auto out = render(impulse(30000));
    // 44100 / 1000 Hz = 44.1 samples, read 44 behind the write position.
    EXPECT_EQ(strongestPeriod(out, 1000, 21000, 10, 700), 44);
}

TEST_P(KamoraHost, AResonatorTunedToAFrequencyWithFeedbackNearFullRingsAtIt) {
    // Only the middle resonator rings; the others get feedback 0. Read distances truncate, so the
    // rung frequency must lie from hz up to the frequency of one sample less. For example, 500 Hz
    // is 88.2 samples, read at 88, which gives 501.1 Hz, under the bound 44100 / 87.2 ≈ 505.7.
    for (double hz : {200.0, 500.0, 2500.0}) {
        for (int k = 0; k < 5; ++k) {
            plugin->setParameter(kDel1 + k, k == 2 ? valueForHz(hz) : 0.0f);
            plugin->setParameter(kRes1 + k, k == 2 ? valueForFeedback(0.998) : 0.0f);
        }
        settle();
        const auto out = render(impulse(30000));
        const int period = strongestPeriod(out, 1500, 25000, 8, 600);
        const double rung = 44100.0 / period;
        EXPECT_GE(rung, hz * 0.9999) << hz;
        EXPECT_LT(rung, 44100.0 / (44100.0 / hz - 1.0)) << hz;
    }
}

TEST_P(KamoraHost, MasterDelayAtZeroGivesTheLongestDelay) {
    setEveryResonator(kRes1, 0.0f);
    plugin->setParameter(kMastDel, 0.0f);
    settle();
    // 64 extra frames so that index 32768 exists.
    const auto out = render(impulse(32768 + 64));
    EXPECT_LT(peakOf(out, 1, 32768), 1e-6f);
    // All five return the impulse, each at the resonators' input gain.
    EXPECT_NEAR(out[32768], 5.0f * kVolumeGain, 1e-4f);
}

// With full feedback but the master filter at 0, the first pass still arrives at 44 samples while
// later trips at 88 and 132 stay silent. This shows the filter closes only the feedback path.
TEST_P(KamoraHost, MasterFilterAtZeroLetsNoFeedbackIn) {
    plugin->setParameter(kMastRes, 1.0f);
    setEveryResonator(kRes1, 1.0f);
    plugin->setParameter(kMastFil, 0.0f);
    settle();
    const auto out = render(impulse(200));
    EXPECT_NEAR(out[44], 5.0f * kVolumeGain, 1e-4f);
    EXPECT_LT(std::abs(out[88]), 1e-3f);
    EXPECT_LT(std::abs(out[132]), 1e-3f);
}

TEST_P(KamoraHost, FullFeedbackRingsOnUndampedAndStaysBounded) {
    plugin->setParameter(kMastRes, 1.0f);
    setEveryResonator(kRes1, 1.0f);
    plugin->setParameter(kMastFil, 1.0f);
    settle();
    const auto out = render(impulse(44 * 21));
    // Feedback limited to exactly 1 and an open filter: each return nearly as strong as the
    // first; only the DC state takes a little (a feedback of 0.99 would leave 0.82 by now).
    for (int trip = 1; trip <= 20; ++trip) EXPECT_NEAR(out[static_cast<std::size_t>(44 * trip)], 1.0f, 0.03f) << trip;
    // Ten seconds of full-scale noise into the lossless loops must stay finite and below 5001.
    const auto loud = render(noise(441000));
    for (float v : loud) ASSERT_TRUE(std::isfinite(v));
    EXPECT_LT(peakOf(loud), 5001.0f);
}

TEST_P(KamoraHost, WetDryTakesEffectAtTheNextSample) {
    // The input noise leaves the loops holding energy for the dry and wet checks below.
    render(noise(20000));  // the loops ring loudly now
    plugin->setParameter(kWetDry, 0.0f);
    std::vector<float> in(64, 0.25f);
    const auto dry = render(in, 64);
    // At wet/dry 0 every sample of the very next block is the input unchanged.
    for (float v : dry) EXPECT_NEAR(v, 0.25f, 1e-6f);
    // Going back to wet shows the loops kept ringing while the output was dry.
    plugin->setParameter(kWetDry, 1.0f);
    const auto wet = render(silence(64), 64);
    EXPECT_GT(peakOf(wet), 0.01f);
}

TEST_P(KamoraHost, LevelMeterReportsThePeakThenMinusOne) {
    settle();
    render(impulse(512));
    // The meter sum of 1.0 is reported scaled to 32767. The next read answers the reset value −1
    // scaled the same way.
    const auto vu = plugin->dispatch(vst2::effGetVu);
    // The five resonators return the impulse together: a left sum of 5 x 0.2.
    EXPECT_NEAR(static_cast<double>(vu), 32767.0, 50.0);
    EXPECT_EQ(plugin->dispatch(vst2::effGetVu), -32767);
}

TEST_P(KamoraHost, ThePresetSelectorAtOneLoadsTheSixteenthSlot) {
    loadSlot(15);
    // The sixteenth row's master delay reads 0.6, which the panel shows as 1.2.
    EXPECT_FLOAT_EQ(plugin->getParameter(kMastDel), 0.6f);
    EXPECT_EQ(plugin->parameterDisplay(kDel1), "  200 Hz");
    EXPECT_EQ(plugin->parameterDisplay(kMastRes), "0.92");
    // The selector reads back 0 once the slot is loaded.
    EXPECT_EQ(plugin->getParameter(kPreset), 0.0f);
}

TEST_P(KamoraHost, MonoDiffersFromStereoOnlyInThreeVolumes) {
    for (int k = 0; k < 16; ++k) {
        loadSlot(k);
        const std::string volume = plugin->parameterDisplay(kVolume);
        const bool mono = GetParam().inputs == 1;
        // The same volumes hold in both builds except slots 8, 10 and 16, set below.
        const char* expected = k == 5 ? " -20 dB" : k == 6 ? " -10 dB" : k == 11 ? " -12 dB" : k == 12 ? " -10 dB" : "   0 dB";
        if (k == 7) expected = mono ? " -12 dB" : "  -6 dB";
        if (k == 9) expected = mono ? "  -6 dB" : "   0 dB";
        if (k == 15) expected = mono ? " -12 dB" : "   0 dB";
        EXPECT_EQ(volume, expected) << "slot " << k + 1;
    }
}

TEST_P(KamoraHost, ChunksCarryTheKamoraRecord) {
    // The current program is one record; the bank is five.
    EXPECT_EQ(chunk(true).size(), static_cast<std::size_t>(kRecordSize));
    EXPECT_EQ(chunk(false).size(), static_cast<std::size_t>(5 * kRecordSize));
    plugin->setParameter(kWetDry, 0.35f);
    plugin->setParameter(kVolume, 0.5f);
    auto bytes = chunk(true);
    float stored = 0.0f;
    std::memcpy(&stored, bytes.data() + kWetDryOffset, 4);
    EXPECT_EQ(stored, 0.35f);
    std::memcpy(&stored, bytes.data() + kVolumeOffset, 4);
    EXPECT_EQ(stored, 0.5f);
    const float wetDry = 0.8f;
    // Only wet/dry is edited in the bytes, so the volume read back after loading must keep its
    // 0.5.
    std::memcpy(bytes.data() + kWetDryOffset, &wetDry, 4);
    setChunk(bytes, true);
    EXPECT_EQ(plugin->getParameter(kWetDry), 0.8f);
    EXPECT_EQ(plugin->getParameter(kVolume), 0.5f);
}

TEST_P(KamoraHost, AnEarlierRecordWithoutTablesIsStillRead) {
    // Everything left zero except master delay at offset 0, volume, wet/dry and the name.
    std::vector<unsigned char> earlier(kEarlierRecordSize, 0);
    const float masterDelay = 0.25f, volume = 0.75f, wetDry = 0.6f;
    std::memcpy(earlier.data(), &masterDelay, 4);
    std::memcpy(earlier.data() + kVolumeOffset, &volume, 4);
    std::memcpy(earlier.data() + kWetDryOffset, &wetDry, 4);
    // Six bytes copy the terminating null with the five letters.
    std::memcpy(earlier.data() + kEarlierRecordSize - 24, "Older", 6);
    setChunk(earlier, true);
    EXPECT_EQ(plugin->getParameter(kMastDel), 0.25f);
    EXPECT_EQ(plugin->getParameter(kVolume), 0.75f);
    EXPECT_EQ(plugin->getParameter(kWetDry), 0.6f);
    EXPECT_EQ(plugin->programNameIndexed(0), "Older");
    // Once an earlier record is read, the plugin answers with a record of the current size.
    EXPECT_EQ(chunk(true).size(), static_cast<std::size_t>(kRecordSize));
}

TEST_P(KamoraHost, ChannelsFollowTheBuild) {
    const auto in = noise(4000);
    std::vector<float> right;
    const auto left = render(in, 512, &right);
    // Checking from sample 1000 on lets the resonators' output build up first.
    EXPECT_GT(peakOf(left, 1000), 0.01f);
    if (GetParam().inputs == 1) {
        EXPECT_EQ(left, right);  // one sum sent to both outputs
    } else {
        // Two channels fed alike differ only by their own anti-denormal noise.
        for (std::size_t i = 0; i < left.size(); ++i) ASSERT_NEAR(left[i], right[i], 1e-9f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, KamoraHost, testing::ValuesIn(kBuilds), buildName);

// Every factory slot of both builds, for silence and for full-scale noise, at block sizes
// of 1, 64 and 4096 frames, for ten seconds each.
// "mast del" of each factory row, as the panel shows it.
const float kRowMasterDelay[16] = {1, 1, .67f, .77f, 1.5f, 1.5f, 1.5f, 2, .98f, .38f, .38f, 1, 1, 1, 1, 1.2f};

struct SlotCase {
    Build build;
    int slot;
};

class SlotRender : public testing::TestWithParam<SlotCase> {};

// 2 builds × 16 slots = 32 cases.
std::vector<SlotCase> allSlots() {
    std::vector<SlotCase> cases;
    for (const Build& b : kBuilds)
        for (int k = 0; k < 16; ++k) cases.push_back({b, k});
    return cases;
}

// Each block size and signal gets a new plugin from the one library, so no state carries over, and
// it is started with that block size as its maximum.
TEST_P(SlotRender, StaysFiniteForTenSecondsAtEveryBlockSize) {
    const SlotCase& c = GetParam();
    orvhost::PluginLibrary library(std::string(ORV_PLUGIN_DIR) + "/" + c.build.library + ".so");
    ASSERT_TRUE(library.ok()) << library.error();
    // The noise seed differs by slot, for example 11 for slot 1 and 26 for slot 16.
    const std::vector<float> loud = noise(441000, 11u + static_cast<std::uint32_t>(c.slot));
    const std::vector<float> quiet(441000, 0.0f);
    for (int block : {1, 64, 4096}) {
        for (const auto* signal : {&quiet, &loud}) {
            orvhost::HostedPlugin plugin(library);
            ASSERT_TRUE(plugin);
            plugin.start(44100.0f, block);
            plugin.setParameter(kInterSpd, 0.0f);
            plugin.setParameter(kPreset, static_cast<float>(c.slot) / 15.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            std::vector<float> outL(signal->size()), outR(signal->size());
            float largest = 0.0f;
            bool finite = true;
            // The same block loop as KamoraHost::render, here with blocks of up to 4096 frames and
            // both outputs kept.
            for (std::size_t start = 0; start < signal->size(); start += static_cast<std::size_t>(block)) {
                const auto n = static_cast<vst2::int32>(
                    std::min<std::size_t>(static_cast<std::size_t>(block), signal->size() - start));
                float* inputs[2] = {const_cast<float*>(signal->data()) + start, const_cast<float*>(signal->data()) + start};
                float* outputs[2] = {outL.data() + start, outR.data() + start};
                plugin.processReplacing(inputs, outputs, n);
            }
            for (std::size_t i = 0; i < outL.size(); ++i) {
                finite = finite && std::isfinite(outL[i]) && std::isfinite(outR[i]);
                largest = std::max({largest, std::abs(outL[i]), std::abs(outR[i])});
            }
            EXPECT_TRUE(finite) << "block " << block << (signal == &loud ? " noise" : " silence");
            if (signal == &quiet) {
                // Silence may carry only the anti-denormal noise, far below 1e-6.
                EXPECT_LT(largest, 1e-6f) << "block " << block;
            }
            // The slot really was the one rendered.
            EXPECT_FLOAT_EQ(plugin.getParameter(kMastDel), kRowMasterDelay[c.slot] / 2.0f);
        }
    }
}

// Gives case names such as "Kamora_slot1".
std::string slotName(const testing::TestParamInfo<SlotCase>& info) {
    return std::string(info.param.build.library) + "_slot" + std::to_string(info.param.slot + 1);
}

INSTANTIATE_TEST_SUITE_P(AllSlots, SlotRender, testing::ValuesIn(allSlots()), slotName);

}  // namespace
