// The audio thread of every build, counted: while process and processReplacing run, and
// while a host automates parameters from the audio thread between blocks, not one
// allocation, free, lock or wait may happen - with the sound steady, with a preset morph
// running, and with the interpolation slider moving.
#include <gtest/gtest.h>

#include <sched.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/fuzz/VirtualClock.h"
#include "tests/plugin/plugin_builds.h"
#include "tests/realtime/AudioThreadCounters.h"
#include "tools/host/PluginHost.h"

namespace {

using namespace orvtest;
using orvrt::AudioCall;

constexpr int kPresetParam = 0;
constexpr int kSliderParam = 1;
constexpr int kSpeedParam = 2;
constexpr int kMaxBlock = 4096;

// Runs `work` on a thread of its own, as a host's audio thread, on the shared virtual clock.
void onAudioThread(const std::function<void()>& work) {
    std::thread audio([&] {
        orvfuzz::useVirtualTime(true);
        work();
        orvfuzz::useVirtualTime(false);
    });
    audio.join();
}

class AudioThread : public testing::TestWithParam<BuildIdentity> {
protected:
    void SetUp() override {
        clock = std::make_unique<orvfuzz::VirtualTimeScope>();
        library = std::make_unique<orvhost::PluginLibrary>(pluginPath(GetParam().library));
        ASSERT_TRUE(library->ok()) << library->error();
        plugin = std::make_unique<orvhost::HostedPlugin>(*library);
        ASSERT_TRUE(*plugin);
        plugin->start(44100.0f, 512);
        for (auto& channel : in) channel.assign(kMaxBlock, 0.0f);
        for (auto& channel : out) channel.assign(kMaxBlock, 0.0f);
        orvrt::resetCounts();
    }
    void TearDown() override {
        plugin.reset();
        library.reset();
        clock.reset();
    }

    std::uint32_t nextRandom() {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    }

    // One block of noise, counted; the virtual wall clock moves on by the block's length.
    void block(int frames, bool replacing) {
        for (auto& channel : in)
            for (int i = 0; i < frames; ++i) channel[i] = 0.5f * (static_cast<float>(nextRandom()) / 8388608.0f - 1.0f);
        float* inputs[2] = {in[0].data(), in[1].data()};
        float* outputs[2] = {out[0].data(), out[1].data()};
        {
            AudioCall call;
            if (replacing)
                plugin->processReplacing(inputs, outputs, frames);
            else
                plugin->process(inputs, outputs, frames);
        }
        for (int i = 0; i < frames; ++i) energy += out[0][i] * out[0][i] + out[1][i] * out[1][i];
        framesPlayed += frames;
        orvfuzz::setVirtualMilliseconds(1000 + static_cast<std::uint64_t>(framesPlayed * 1000 / 44100));
    }

    std::vector<float> parameters() {
        std::vector<float> values;
        for (int i = 0; i < GetParam().params; ++i) values.push_back(plugin->getParameter(i));
        return values;
    }

    void expectNothingCounted() {
        const orvrt::Counts c = orvrt::counts();
        EXPECT_EQ(c.allocations, 0) << orvrt::describeCounted();
        EXPECT_EQ(c.frees, 0) << orvrt::describeCounted();
        EXPECT_EQ(c.locks, 0) << orvrt::describeCounted();
        EXPECT_EQ(c.waits, 0) << orvrt::describeCounted();
        // The blocks were processed, not refused.
        EXPECT_GT(energy, 0.0);
    }

    std::unique_ptr<orvfuzz::VirtualTimeScope> clock;
    std::unique_ptr<orvhost::PluginLibrary> library;
    std::unique_ptr<orvhost::HostedPlugin> plugin;
    std::vector<float> in[2];
    std::vector<float> out[2];
    std::uint32_t seed = 12345;
    double energy = 0.0;
    long framesPlayed = 0;
};

TEST_P(AudioThread, SteadyProcessingAtAnyBlockSizeAndTempo) {
    onAudioThread([&] {
        for (int n = 0; n < 400; ++n) {
            // Blocks of 1 frame, odd sizes and more than the announced 512.
            const int frames = n % 5 == 0 ? 1 : 1 + static_cast<int>(nextRandom() % kMaxBlock);
            if (n % 7 == 0) plugin->settings().tempo = 60.0 + nextRandom() % 180;
            block(frames, n % 3 != 0);
        }
    });
    expectNothingCounted();
}

TEST_P(AudioThread, APresetMorphRunningThroughTheBlocks) {
    // The user loads the last slot with a 0.6 s morph; the audio thread plays it out.
    plugin->setParameter(kSpeedParam, 0.02f);
    const std::vector<float> before = parameters();
    plugin->setParameter(kPresetParam, 1.0f);
    onAudioThread([&] {
        for (int n = 0; n < 300; ++n) block(1 + static_cast<int>(nextRandom() % 600), n % 2 == 0);
    });
    expectNothingCounted();
    EXPECT_NE(parameters(), before) << "the morph did not move any value";
}

TEST_P(AudioThread, HostAutomationOnTheAudioThreadWithTheSliderMoving) {
    const std::vector<float> before = parameters();
    const int params = GetParam().params;
    onAudioThread([&] {
        for (int n = 0; n < 400; ++n) {
            {
                AudioCall call;
                // The slider sweeps its whole range; other parameters get any value, and now
                // and then the preset selector starts a morph from the audio thread.
                plugin->setParameter(kSliderParam, static_cast<float>(n % 50) / 49.0f);
                const int index = 3 + static_cast<int>(nextRandom() % static_cast<std::uint32_t>(params - 3));
                const float values[] = {0.0f, 1.0f, 0.25f, std::numeric_limits<float>::quiet_NaN(), 1e30f};
                plugin->setParameter(index, values[nextRandom() % 5]);
                if (n % 40 == 0) plugin->setParameter(kPresetParam, static_cast<float>(nextRandom() % 16) / 15.0f);
                for (int i = 0; i < params; ++i) (void)plugin->getParameter(i);
            }
            block(1 + static_cast<int>(nextRandom() % 1024), n % 2 == 0);
        }
    });
    expectNothingCounted();
    EXPECT_NE(parameters(), before);
}

// Switches tempo synchronisation on for every parameter that may follow the tempo, the
// way a host restoring a project hands over a program: through its chunk. A record keeps
// its eight slider assignments (0..7 in a fresh program) right before its 24 entries of
// {16-bit may-follow, 16-bit follows, 32-bit count, 32-bit note}. Answers how many it set.
int synchroniseEverything(orvhost::HostedPlugin& plugin) {
    void* data = nullptr;
    const vst2::intptr size = plugin.dispatch(vst2::effGetChunk, 1, 0, &data);
    if (size <= 0 || !data) return 0;
    std::vector<std::uint8_t> record(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    const std::int32_t assignments[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    int switched = 0;
    for (std::size_t at = 0; at + sizeof assignments + 24 * 12 <= record.size(); at += 4) {
        if (std::memcmp(record.data() + at, assignments, sizeof assignments) != 0) continue;
        for (std::size_t entry = at + sizeof assignments; entry < at + sizeof assignments + 24 * 12; entry += 12) {
            std::int16_t flags[2];
            std::memcpy(flags, record.data() + entry, sizeof flags);
            if (flags[0] == 0) continue;
            flags[1] = 1;
            std::memcpy(record.data() + entry, flags, sizeof flags);
            ++switched;
        }
        break;
    }
    plugin.dispatch(vst2::effSetChunk, 1, size, record.data());
    return switched;
}

TEST_P(AudioThread, SynchronisedTimesFollowingEveryTempoChange) {
    ASSERT_GT(synchroniseEverything(*plugin), 0);
    // The morph time now shows a note value: the entries were taken.
    EXPECT_EQ(plugin->parameterDisplay(kSpeedParam), "T/1");
    onAudioThread([&] {
        for (int n = 0; n < 300; ++n) {
            plugin->settings().tempo = 60.0 + (n * 37) % 150;
            plugin->settings().timeSigNumerator = 3 + n % 4;
            block(1 + static_cast<int>(nextRandom() % 700), n % 2 == 0);
        }
    });
    expectNothingCounted();
}

INSTANTIATE_TEST_SUITE_P(Plugins, AudioThread, testing::ValuesIn(allBuilds()), BuildName());

// The counters themselves: they see a plug-in's allocations, the program's own locks and
// waits, and nothing outside an audio call.
TEST(AudioThreadCounters, SeeThePluginsAllocationsAndFrees) {
    orvhost::PluginLibrary library(pluginPath("Kamora"));
    ASSERT_TRUE(library.ok());
    orvrt::resetCounts();
    {
        AudioCall call;
        orvhost::HostedPlugin plugin(library);
        ASSERT_TRUE(plugin);
    }
    EXPECT_GT(orvrt::counts().allocations, 2);
    EXPECT_GT(orvrt::counts().frees, 2);
}

TEST(AudioThreadCounters, SeeLocksWaitsAndTheCAllocator) {
    orvrt::resetCounts();
    std::mutex mutex;
    {
        AudioCall call;
        mutex.lock();
        mutex.unlock();
        sched_yield();
        if (orvrt::countsCAllocator()) {
            // Through a volatile pointer, or the compiler drops the pair.
            void* volatile memory = std::malloc(16);
            std::free(memory);
        }
    }
    EXPECT_EQ(orvrt::counts().locks, 2);
    EXPECT_EQ(orvrt::counts().waits, 1);
    EXPECT_EQ(orvrt::counts().allocations, orvrt::countsCAllocator() ? 1 : 0);
    EXPECT_EQ(orvrt::counts().frees, orvrt::countsCAllocator() ? 1 : 0);
}

TEST(AudioThreadCounters, IgnoreEverythingOutsideAnAudioCall) {
    orvrt::resetCounts();
    std::mutex mutex;
    mutex.lock();
    mutex.unlock();
    std::vector<int> v(100);
    EXPECT_EQ(orvrt::counts().total(), 0);
}

}  // namespace
