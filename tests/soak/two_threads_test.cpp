// A host's two threads at once: while its audio thread plays an instance without pause,
// its user-interface thread automates parameters, loads slots, moves the slider, changes
// programs, copies and renames them, takes and restores chunks, writes and reads preset
// files and asks for every text. Nothing is locked anywhere, so values may be seen half
// applied; but no call may reach outside the instance's memory (the sanitizer builds
// check that) and every output sample must stay finite.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/myEffectVST.h"
#include "tests/plugin/plugin_builds.h"
#include "tools/host/PluginHost.h"

namespace {

using namespace orvtest;

constexpr int kMaxBlock = 1024;
// The work each thread does at least; each keeps going until the other has done its own,
// so the two overlap however the machine schedules them.
constexpr long kBlocks = 1000;
constexpr long kActions = 5000;
// Only a safety stop for a thread that hangs: a loaded machine takes a few seconds.
constexpr auto kSafetyLimit = std::chrono::seconds(300);

class TwoThreads : public testing::TestWithParam<BuildIdentity> {};

std::uint32_t nextRandom(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

void presetFileRoundTrip(orvhost::HostedPlugin& plugin) {
    char* buffer = nullptr;
    std::size_t size = 0;
    if (std::FILE* out = open_memstream(&buffer, &size)) {
        plugin.dispatch(orv::effOrvWritePreset, 0, 0, out);
        std::fclose(out);
    }
    if (buffer && size > 0)
        if (std::FILE* in = fmemopen(buffer, size, "rb")) {
            plugin.dispatch(orv::effOrvReadPreset, 0, 0, in);
            std::fclose(in);
        }
    std::free(buffer);
}

// One thing a user or a host's UI thread does.
void uiAction(orvhost::HostedPlugin& plugin, int params, std::uint32_t& random, std::vector<std::uint8_t>& copy) {
    char text[256];
    switch (nextRandom(random) % 10) {
    case 0:
        plugin.setParameter(static_cast<int>(nextRandom(random) % params), (nextRandom(random) % 1001) / 1000.0f);
        break;
    case 1:
        plugin.setParameter(0, (nextRandom(random) % 16) / 15.0f);
        break;
    case 2:
        plugin.setParameter(1, (nextRandom(random) % 1001) / 1000.0f);
        break;
    case 3:
        plugin.dispatch(vst2::effSetProgram, 0, nextRandom(random) % 5);
        break;
    case 4: {
        const bool preset = nextRandom(random) % 2;
        void* data = nullptr;
        const vst2::intptr size = plugin.dispatch(vst2::effGetChunk, preset, 0, &data);
        if (size > 0 && data) {
            copy.assign(static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
            plugin.dispatch(vst2::effSetChunk, preset, size, copy.data());
        }
        break;
    }
    case 5:
        plugin.dispatch(vst2::effCopyProgram, static_cast<int>(nextRandom(random) % 5));
        plugin.dispatch(vst2::effSetProgramName, 0, 0, const_cast<char*>("two threads"));
        break;
    case 6:
        presetFileRoundTrip(plugin);
        break;
    case 7:
        for (int i = 0; i < params; ++i) {
            plugin.dispatch(vst2::effGetParamDisplay, i, 0, text);
            plugin.dispatch(vst2::effGetParamLabel, i, 0, text);
        }
        break;
    case 8:
        plugin.setParameter(2, (nextRandom(random) % 101) / 10000.0f);
        break;
    default:
        plugin.dispatch(vst2::effEditIdle);
        plugin.dispatch(vst2::effGetVu);
        break;
    }
}

TEST_P(TwoThreads, UserInterfaceCallsDuringPlaybackKeepTheOutputFinite) {
    orvhost::PluginLibrary library(pluginPath(GetParam().library));
    ASSERT_TRUE(library.ok()) << library.error();
    orvhost::HostedPlugin plugin(library);
    ASSERT_TRUE(plugin);
    plugin.start(44100.0f, 512);

    std::atomic<long> blocks{0};
    std::atomic<long> actions{0};
    std::atomic<bool> overdue{false};
    std::atomic<bool> audioEnded{false};
    auto bothDone = [&] { return blocks.load() >= kBlocks && actions.load() >= kActions; };
    std::string fault;
    std::thread audio([&] {
        std::vector<float> in[2] = {std::vector<float>(kMaxBlock), std::vector<float>(kMaxBlock)};
        std::vector<float> out[2] = {std::vector<float>(kMaxBlock), std::vector<float>(kMaxBlock)};
        std::uint32_t random = 7;
        while (!bothDone() && !overdue.load() && fault.empty()) {
            const int frames = 1 + static_cast<int>(nextRandom(random) % kMaxBlock);
            for (auto& channel : in)
                for (int i = 0; i < frames; ++i) channel[i] = (nextRandom(random) % 2001) / 1000.0f - 1.0f;
            float* inputs[2] = {in[0].data(), in[1].data()};
            float* outputs[2] = {out[0].data(), out[1].data()};
            plugin.processReplacing(inputs, outputs, frames);
            for (auto& channel : out)
                for (int i = 0; i < frames; ++i)
                    if (!std::isfinite(channel[i])) fault = "a sample not finite in block " + std::to_string(blocks.load());
            blocks.fetch_add(1);
        }
        audioEnded.store(true);
    });

    std::uint32_t random = 11;
    std::vector<std::uint8_t> copy;
    copy.reserve(64 * 1024);
    // The calendar clock, so that a program that replaces the monotonic one still ends.
    const auto limit = std::chrono::system_clock::now() + kSafetyLimit;
    while (!bothDone() && !audioEnded.load() && !overdue.load()) {
        uiAction(plugin, GetParam().params, random, copy);
        actions.fetch_add(1);
        if (std::chrono::system_clock::now() > limit) overdue.store(true);
    }
    audio.join();

    EXPECT_EQ(fault, "");
    EXPECT_FALSE(overdue.load()) << "stopped by the safety limit after " << blocks.load() << " blocks and "
                                 << actions.load() << " calls";
    EXPECT_GE(blocks.load(), kBlocks);
    EXPECT_GE(actions.load(), kActions);
}

INSTANTIATE_TEST_SUITE_P(Plugins, TwoThreads, testing::ValuesIn(allBuilds()), BuildName());

}  // namespace
