// Helicor's cost through the host interface, as a host sees it: nanoseconds per frame and
// the realtime factor at 44.1 kHz, for both builds, with the starting program (two creeping
// voices) and with everything moving (transposed voices crossfading, both modulation sources,
// feedback through the limiter and the period detector on).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/host/PluginHost.h"

namespace {

constexpr double kAudioRate = 44100.0;

enum class Setting { Initial, Busy };

void busy(orvhost::HostedPlugin& plugin) {
    plugin.setParameter(3, 0.62f);   // "transp1": about +7 semitones
    plugin.setParameter(6, 0.40f);   // "transp2": about -5 semitones
    plugin.setParameter(9, 0.5f);    // "fr mod "
    plugin.setParameter(10, 1.0f);   // "amp mod"
    plugin.setParameter(12, 0.8f);   // "fr ran "
    plugin.setParameter(13, 1.0f);   // "amp ran"
    plugin.setParameter(15, 0.7f);   // "feedback"
    plugin.setParameter(16, 0.5f);   // "stereo"
    plugin.setParameter(18, 0.3f);   // "Xfade "
    plugin.setParameter(20, 1.0f);   // "pitch d."
}

void helicorBuild(benchmark::State& state, const char* build, Setting setting) {
    const int block = static_cast<int>(state.range(0));
    orvhost::PluginLibrary library(std::string(ORV_PLUGIN_DIR) + "/" + build + ".so");
    orvhost::HostedPlugin plugin(library);
    if (!plugin) {
        state.SkipWithError("cannot load the plug-in");
        return;
    }
    plugin.start(44100.0f, block);
    if (setting == Setting::Busy) busy(plugin);
    std::vector<std::vector<float>> in(2, std::vector<float>(static_cast<std::size_t>(block)));
    std::vector<std::vector<float>> out = in;
    std::uint32_t seed = 1;
    for (auto& channel : in)
        for (float& v : channel) {
            seed = seed * 1664525u + 1013904223u;
            v = (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.5f;
        }
    float* inPtr[2] = {in[0].data(), in[1].data()};
    float* outPtr[2] = {out[0].data(), out[1].data()};
    // Past the gains' fade-in and through the delay lines once.
    for (int frames = 0; frames < 140000; frames += block) plugin.processReplacing(inPtr, outPtr, block);
    for (auto _ : state) {
        plugin.processReplacing(inPtr, outPtr, block);
        benchmark::DoNotOptimize(out[0].data());
        benchmark::ClobberMemory();
    }
    const double frames = static_cast<double>(state.iterations()) * block;
    state.SetItemsProcessed(static_cast<std::int64_t>(frames));
    state.counters["ns_per_frame"] =
        benchmark::Counter(frames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] = benchmark::Counter(frames / kAudioRate, benchmark::Counter::kIsRate);
}

struct Registrar {
    Registrar() {
        for (const char* build : {"HelicorStereo", "Helicor"}) {
            benchmark::RegisterBenchmark((std::string("helicor/") + build + "/initial").c_str(), helicorBuild, build,
                                         Setting::Initial)
                ->Arg(64)
                ->Arg(512);
            benchmark::RegisterBenchmark((std::string("helicor/") + build + "/busy").c_str(), helicorBuild, build,
                                         Setting::Busy)
                ->Arg(64)
                ->Arg(512);
        }
    }
} registrar;

}  // namespace
