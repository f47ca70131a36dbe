// Cost of processing one frame in each build, through the host interface, as a host
// would see it. Reported as time per block; divide by the block size for ns per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/host/PluginHost.h"

namespace {

const char* const kBuilds[] = {"HelicorStereo", "Helicor", "StratelStereo", "Stratel",
                               "ScatraStereo",  "Scatra",  "KamoraStereo",  "Kamora"};

void processBuild(benchmark::State& state, const char* build) {
    const int block = static_cast<int>(state.range(0));
    orvhost::PluginLibrary library(std::string(ORV_PLUGIN_DIR) + "/" + build + ".so");
    orvhost::HostedPlugin plugin(library);
    if (!plugin) {
        state.SkipWithError("cannot load the plug-in");
        return;
    }
    plugin.start(44100.0f, block);
    std::vector<std::vector<float>> in(2, std::vector<float>(block)), out(2, std::vector<float>(block));
    std::uint32_t seed = 1;
    for (auto& channel : in)
        for (float& v : channel) {
            seed = seed * 1664525u + 1013904223u;
            v = (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.5f;
        }
    float* inPtr[2] = {in[0].data(), in[1].data()};
    float* outPtr[2] = {out[0].data(), out[1].data()};
    for (auto _ : state) {
        plugin.processReplacing(inPtr, outPtr, block);
        benchmark::DoNotOptimize(out[0].data());
    }
    state.SetItemsProcessed(state.iterations() * block);
    state.counters["time_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations() * block),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct Registrar {
    Registrar() {
        for (const char* build : kBuilds)
            benchmark::RegisterBenchmark((std::string("process/") + build).c_str(), processBuild, build)
                ->Arg(64)
                ->Arg(512);
    }
} registrar;

}  // namespace
