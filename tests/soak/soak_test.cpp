// A long session: 64 instances, eight of each build, play for a simulated stretch of
// audio at random block sizes while a host automates their parameters, loads slots with
// morphs, moves the slider, changes programs, changes the tempo, and takes and restores
// chunks. Every output sample must stay finite, the audio thread must never allocate,
// lock or wait, and the program must end with exactly the heap it had after the start.
//
// ORV_SOAK_SECONDS sets the simulated seconds per instance (the default fits CI; `make
// soak-long` runs an hour); ORV_SOAK_SEED varies the session.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/fuzz/VirtualClock.h"
#include "tests/plugin/plugin_builds.h"
#include "tests/realtime/AudioThreadCounters.h"
#include "tools/host/PluginHost.h"

namespace {

using namespace orvtest;

constexpr int kInstancesPerBuild = 8;
constexpr int kWorkers = 2;
constexpr double kRate = 44100.0;
constexpr int kRoundMs = 100;  // every instance plays this much audio per round
constexpr int kRoundFrames = static_cast<int>(kRate * kRoundMs / 1000);
constexpr int kMaxBlock = 2048;
constexpr int kPrograms = 5;

long settingFromEnvironment(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 2862933555777941757ull + 3037000493ull) {}
    std::uint32_t next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    bool chance(double p) { return next() < p * 4294967296.0 / 2.0; }
    float unit() { return static_cast<float>(next() % 1000001u) / 1000000.0f; }

private:
    std::uint64_t state_;
};

// One hosted instance and everything the host keeps for it, allocated before the session.
struct Session {
    Session(const orvhost::PluginLibrary& library, const BuildIdentity& identity, std::uint64_t seed)
        : build(identity), plugin(library), random(seed) {
        bankCopy.reserve(64 * 1024);
    }

    const BuildIdentity& build;
    orvhost::HostedPlugin plugin;
    Random random;
    std::vector<std::uint8_t> bankCopy;
    double energy = 0.0;
    std::string fault;
};

// What one worker thread owns: its buffers and the sessions it plays.
struct Worker {
    std::vector<float> in[2] = {std::vector<float>(kMaxBlock), std::vector<float>(kMaxBlock)};
    std::vector<float> out[2] = {std::vector<float>(kMaxBlock), std::vector<float>(kMaxBlock)};
    std::vector<Session*> sessions;
};

// The host's side between two stretches of audio: automation, slots, slider, programs,
// tempo, chunks. All of it on the thread that plays the instance, outside the audio call.
void hostActs(Session& s) {
    Random& r = s.random;
    orvhost::HostedPlugin& p = s.plugin;
    const int params = s.build.params;
    if (r.chance(0.3)) {
        const int index = 3 + r.below(params - 3);
        float value = r.unit();
        // Now and then a host sends what no parameter can take.
        if (r.chance(0.01)) value = r.chance(0.5) ? std::numeric_limits<float>::quiet_NaN() : 1e30f;
        p.setParameter(index, value);
    }
    if (r.chance(0.05)) p.setParameter(1, r.unit());
    if (r.chance(0.02)) p.setParameter(0, static_cast<float>(r.below(16)) / 15.0f);
    if (r.chance(0.01)) p.setParameter(2, r.unit() * 0.1f);
    if (r.chance(0.01)) p.settings().tempo = 40.0 + r.below(200);
    if (r.chance(0.005)) p.dispatch(vst2::effSetProgram, 0, r.below(kPrograms));
    if (r.chance(0.005)) {
        const bool preset = r.chance(0.5);
        void* data = nullptr;
        const vst2::intptr size = p.dispatch(vst2::effGetChunk, preset ? 1 : 0, 0, &data);
        if (size > 0 && data && static_cast<std::size_t>(size) <= s.bankCopy.capacity()) {
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            s.bankCopy.assign(bytes, bytes + size);
            p.dispatch(vst2::effSetChunk, preset ? 1 : 0, size, s.bankCopy.data());
        }
    }
    if (r.chance(0.001)) {
        p.dispatch(vst2::effMainsChanged, 0, 0);
        p.dispatch(vst2::effMainsChanged, 0, 1);
    }
}

// The input of one block: noise, a sine, impulses or silence, chosen per round.
void fillInput(Worker& w, Random& r, int kind, int frames, long position) {
    for (auto& channel : w.in)
        for (int i = 0; i < frames; ++i) {
            float v = 0.0f;
            if (kind == 0) v = 0.5f * (r.unit() * 2.0f - 1.0f);
            if (kind == 1) v = 0.7f * static_cast<float>(std::sin(0.031 * static_cast<double>(position + i)));
            if (kind == 2) v = r.chance(0.001) ? 1.0f : 0.0f;
            channel[i] = v;
        }
}

// One round of one session: the host acts, then the round's frames play in random blocks.
void playRound(Worker& w, Session& s, long round) {
    hostActs(s);
    Random& r = s.random;
    const int kind = r.below(4);
    int left = kRoundFrames;
    long position = round * kRoundFrames;
    while (left > 0 && s.fault.empty()) {
        int frames = r.chance(0.1) ? 1 + r.below(8) : 1 + r.below(kMaxBlock);
        if (frames > left) frames = left;
        fillInput(w, r, kind, frames, position);
        float* inputs[2] = {w.in[0].data(), w.in[1].data()};
        float* outputs[2] = {w.out[0].data(), w.out[1].data()};
        const bool replacing = r.below(4) != 0;
        if (!replacing)
            for (auto& channel : w.out) std::fill(channel.begin(), channel.begin() + frames, 0.0f);
        {
            orvrt::AudioCall call;
            if (replacing)
                s.plugin.processReplacing(inputs, outputs, frames);
            else
                s.plugin.process(inputs, outputs, frames);
        }
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < frames; ++i) {
                const float v = w.out[c][i];
                if (!std::isfinite(v)) {
                    s.fault = std::string(s.build.library) + ": sample not finite at " +
                              std::to_string(static_cast<double>(position + i) / kRate) + " s";
                    return;
                }
                s.energy += static_cast<double>(v) * v;
            }
        left -= frames;
        position += frames;
    }
}

long residentKilobytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST(Soak, SixtyFourInstancesStayFiniteRealTimeSafeAndKeepTheirMemory) {
    const long seconds = settingFromEnvironment("ORV_SOAK_SECONDS", ORV_SOAK_DEFAULT_SECONDS);
    const long seed = settingFromEnvironment("ORV_SOAK_SEED", 1);
    const long rounds = seconds * 1000 / kRoundMs;
    ASSERT_GT(rounds, 0);

    orvfuzz::VirtualTimeScope clock;
    std::vector<std::unique_ptr<orvhost::PluginLibrary>> libraries;
    std::vector<std::unique_ptr<Session>> sessions;
    for (const BuildIdentity& build : allBuilds()) {
        libraries.push_back(std::make_unique<orvhost::PluginLibrary>(pluginPath(build.library)));
        ASSERT_TRUE(libraries.back()->ok()) << libraries.back()->error();
        for (int i = 0; i < kInstancesPerBuild; ++i) {
            sessions.push_back(std::make_unique<Session>(*libraries.back(), build, seed * 1000 + sessions.size()));
            ASSERT_TRUE(sessions.back()->plugin);
            sessions.back()->plugin.start(static_cast<float>(kRate), 512);
        }
    }
    Worker workers[kWorkers];
    for (std::size_t i = 0; i < sessions.size(); ++i) workers[i % kWorkers].sessions.push_back(sessions[i].get());

    auto runRound = [&](long round) {
        std::thread threads[kWorkers];
        for (int t = 0; t < kWorkers; ++t)
            threads[t] = std::thread([&, t] {
                orvfuzz::useVirtualTime(true);
                for (Session* s : workers[t].sessions) playRound(workers[t], *s, round);
            });
        for (auto& thread : threads) thread.join();
        orvfuzz::advanceVirtualMilliseconds(kRoundMs);
    };

    // A first round lets every instance and the host reach their working sizes.
    runRound(0);
    const long heapBefore = orvrt::heapBytesInUse();
    const long residentBefore = residentKilobytes();
    orvrt::resetCounts();
    // The calendar clock: the monotonic one runs on simulated time here.
    const auto started = std::chrono::system_clock::now();
    for (long round = 1; round < rounds; ++round) {
        runRound(round);
        bool faulty = false;
        for (const auto& s : sessions) faulty = faulty || !s->fault.empty();
        if (faulty) break;
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::system_clock::now() - started).count();
    const long heapAfter = orvrt::heapBytesInUse();
    const orvrt::Counts counted = orvrt::counts();

    for (const auto& s : sessions) {
        EXPECT_EQ(s->fault, "");
        EXPECT_GT(s->energy, 0.0) << s->build.library << " played nothing";
    }
    EXPECT_EQ(heapAfter, heapBefore) << "heap in use changed during the session";
    EXPECT_EQ(counted.total(), 0) << orvrt::describeCounted();
    std::printf("soak: %zu instances x %ld s simulated (%.1f h of audio) in %.1f s; heap %ld -> %ld bytes; "
                "resident %ld -> %ld kB; audio thread: %ld allocations, %ld frees, %ld locks, %ld waits\n",
                sessions.size(), seconds, static_cast<double>(sessions.size()) * seconds / 3600.0, wallSeconds,
                heapBefore, heapAfter, residentBefore, residentKilobytes(), counted.allocations, counted.frees,
                counted.locks, counted.waits);
}

}  // namespace
