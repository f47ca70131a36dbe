// Kamora's cost through the host interface, as a host sees it: nanoseconds per frame and
// the realtime factor at 44.1 kHz, for both builds, with the starting program (five short
// 1000 Hz loops) and with "mast del" at 0 (five loops reading 32768 samples back).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "tools/host/PluginHost.h"

namespace {

constexpr double kAudioRate = 44100.0;
constexpr int kMasterDelay = 5;

enum class Lines { Short, Longest };

// Processor time of the calling thread, so that other work on the machine is not counted.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void kamoraBuild(benchmark::State& state, const char* build, Lines lines) {
    const int block = static_cast<int>(state.range(0));
    orvhost::PluginLibrary library(std::string(ORV_PLUGIN_DIR) + "/" + build + ".so");
    orvhost::HostedPlugin plugin(library);
    if (!plugin) {
        state.SkipWithError("cannot load the plug-in");
        return;
    }
    plugin.start(44100.0f, block);
    if (lines == Lines::Longest) plugin.setParameter(kMasterDelay, 0.0f);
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
    // Past the delays' glide from 0 and through every line once.
    for (int frames = 0; frames < 100000; frames += block) plugin.processReplacing(inPtr, outPtr, block);
    const double begin = threadSeconds();
    for (auto _ : state) {
        plugin.processReplacing(inPtr, outPtr, block);
        benchmark::DoNotOptimize(out[0].data());
        benchmark::ClobberMemory();
    }
    const double seconds = threadSeconds() - begin;
    const double frames = static_cast<double>(state.iterations()) * block;
    state.SetItemsProcessed(static_cast<std::int64_t>(frames));
    if (frames > 0.0 && seconds > 0.0) {
        state.counters["ns_per_frame"] = seconds * 1e9 / frames;
        state.counters["realtime_factor"] = frames / kAudioRate / seconds;
    }
}

struct Registrar {
    Registrar() {
        for (const char* build : {"KamoraStereo", "Kamora"}) {
            benchmark::RegisterBenchmark((std::string("kamora/") + build + "/short_lines").c_str(), kamoraBuild, build,
                                         Lines::Short)
                ->Arg(64)
                ->Arg(512);
            benchmark::RegisterBenchmark((std::string("kamora/") + build + "/longest_lines").c_str(), kamoraBuild,
                                         build, Lines::Longest)
                ->Arg(64)
                ->Arg(512);
        }
    }
} registrar;

}  // namespace
