// Stratel's cost through the host interface, as a host sees it: nanoseconds per frame and
// the realtime factor at 44.1 kHz, for both builds in pass mode (the initial program) and
// in reject mode. The coefficients come from the tables: nothing is designed while running.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "tools/host/PluginHost.h"

namespace {

enum class Mode { Pass, Reject };

// Processor time of this thread: other work on the machine does not count against us.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void stratelBuild(benchmark::State& state, const char* build, int channels, Mode mode) {
    const int block = static_cast<int>(state.range(0));
    orvhost::PluginLibrary library(std::string(ORV_PLUGIN_DIR) + "/" + build + ".so");
    orvhost::HostedPlugin plugin(library);
    if (!plugin) {
        state.SkipWithError("cannot load the plug-in");
        return;
    }
    plugin.start(44100.0f, block);
    if (mode == Mode::Reject) {
        plugin.setParameter(9, 1.0f);  // "L p/r" / "pass/reject"
        if (channels == 2) plugin.setParameter(15, 1.0f);
    }
    std::vector<std::vector<float>> in(2, std::vector<float>(block)), out(2, std::vector<float>(block));
    std::uint32_t seed = 1;
    for (auto& channel : in)
        for (float& v : channel) {
            seed = seed * 1664525u + 1013904223u;
            v = (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.5f;
        }
    float* inPtr[2] = {in[0].data(), in[1].data()};
    float* outPtr[2] = {out[0].data(), out[1].data()};
    // Past the fade-in and the glide of the edges.
    for (int i = 0; i < 20000 / block + 1; ++i) plugin.processReplacing(inPtr, outPtr, block);
    const double begin = threadCpuSeconds();
    for (auto _ : state) {
        plugin.processReplacing(inPtr, outPtr, block);
        benchmark::DoNotOptimize(out[0].data());
        benchmark::ClobberMemory();
    }
    const double seconds = threadCpuSeconds() - begin;
    const double frames = static_cast<double>(state.iterations()) * block;
    if (frames <= 0.0 || seconds <= 0.0) return;
    state.counters["ns_per_frame"] = seconds * 1e9 / frames;
    // Audio seconds rendered per second of processing time, at the reference rate.
    state.counters["realtime_factor"] = frames / 44100.0 / seconds;
}

struct Registrar {
    Registrar() {
        struct Build {
            const char* name;
            int channels;
        };
        for (const Build build : {Build{"StratelStereo", 2}, Build{"Stratel", 1}})
            for (Mode mode : {Mode::Pass, Mode::Reject})
                benchmark::RegisterBenchmark(
                    (std::string("stratel/") + build.name + (mode == Mode::Pass ? "/pass" : "/reject")).c_str(),
                    stratelBuild, build.name, build.channels, mode)
                    ->Arg(64)
                    ->Arg(512);
    }
} registrar;

}  // namespace
