// Silence after a loud sound, per build: a feedback path or filter whose state decays
// into denormal numbers makes the silent blocks far dearer than blocks with signal. One
// instance plays noise throughout; another plays a one-second full-scale burst followed
// by ten seconds of silence and then stays silent. Batches of blocks of the two are timed
// in turn on the thread's processor clock; the counters give each cost per frame and
// their ratio, and the label says whether silence stays within 10 % of signal.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "tools/host/PluginHost.h"

namespace {

constexpr int kBlock = 512;
constexpr int kRate = 44100;
constexpr int kBatch = 16;

const char* const kBuilds[] = {"HelicorStereo", "Helicor", "StratelStereo", "Stratel",
                               "ScatraStereo",  "Scatra",  "KamoraStereo",  "Kamora"};

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Player {
    explicit Player(const orvhost::PluginLibrary& library) : plugin(library) {
        if (plugin) plugin.start(static_cast<float>(kRate), kBlock);
    }
    void play(std::vector<float>* input, int blocks) {
        float* in[2] = {input[0].data(), input[1].data()};
        float* out[2] = {output[0].data(), output[1].data()};
        for (int b = 0; b < blocks; ++b) plugin.processReplacing(in, out, kBlock);
        benchmark::DoNotOptimize(output[0].data());
        benchmark::ClobberMemory();
    }
    orvhost::HostedPlugin plugin;
    std::vector<float> output[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
};

void silenceAfterBurst(benchmark::State& state, const char* build) {
    orvhost::PluginLibrary library(std::string(ORV_PLUGIN_DIR) + "/" + build + ".so");
    Player withSignal(library);
    Player afterBurst(library);
    if (!withSignal.plugin || !afterBurst.plugin) {
        state.SkipWithError("cannot load the plug-in");
        return;
    }
    std::vector<float> noise[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
    std::vector<float> loud[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
    std::vector<float> silence[2] = {std::vector<float>(kBlock), std::vector<float>(kBlock)};
    std::uint32_t seed = 1;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kBlock; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const float v = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
            noise[c][i] = 0.5f * v;
            loud[c][i] = v;
        }
    const int second = kRate / kBlock;
    afterBurst.play(loud, second);
    afterBurst.play(silence, 10 * second);
    withSignal.play(noise, 11 * second);

    double signalSeconds = 0.0;
    double silenceSeconds = 0.0;
    for (auto _ : state) {
        double t = threadSeconds();
        withSignal.play(noise, kBatch);
        signalSeconds += threadSeconds() - t;
        t = threadSeconds();
        afterBurst.play(silence, kBatch);
        silenceSeconds += threadSeconds() - t;
    }
    const double frames = static_cast<double>(state.iterations()) * kBatch * kBlock;
    if (frames <= 0.0 || signalSeconds <= 0.0) return;
    const double ratio = silenceSeconds / signalSeconds;
    state.counters["signal_ns_per_frame"] = signalSeconds * 1e9 / frames;
    state.counters["silence_ns_per_frame"] = silenceSeconds * 1e9 / frames;
    state.counters["silence_over_signal"] = ratio;
    state.SetLabel(ratio <= 1.1 && ratio >= 0.9 ? "within 10 %" : "OUTSIDE 10 %");
}

struct Registrar {
    Registrar() {
        for (const char* build : kBuilds)
            benchmark::RegisterBenchmark((std::string("denormal/") + build + "/silence_after_burst").c_str(),
                                         silenceAfterBurst, build)
                ->Unit(benchmark::kMillisecond);
    }
} registrar;

}  // namespace
