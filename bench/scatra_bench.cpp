// Scatra's cost through the host interface, as a host sees it: nanoseconds per frame and
// the realtime factor at 44.1 kHz, for both builds with their initial program and with a
// busy slot (random pitch, partial density, feedback held by the limiter).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "tools/host/PluginHost.h"

namespace {

enum class Sound { Initial, Busy };

// Processor time of this thread: other work on the machine does not count against us.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void scatraBuild(benchmark::State& state, const char* build, Sound sound) {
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
    if (sound == Sound::Busy) {
        // Slot 16 at once (slide time 0), then full feedback and a blended stereo image.
        plugin.setParameter(2, 0.0f);
        plugin.setParameter(0, 1.0f);
        plugin.processReplacing(inPtr, outPtr, block);
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        plugin.processReplacing(inPtr, outPtr, block);
        plugin.setParameter(11, 1.0f);
        plugin.setParameter(13, 0.5f);
    }
    for (int i = 0; i < 200; ++i) plugin.processReplacing(inPtr, outPtr, block);
    const double begin = threadCpuSeconds();
    for (auto _ : state) {
        plugin.processReplacing(inPtr, outPtr, block);
        benchmark::DoNotOptimize(out[0].data());
        benchmark::ClobberMemory();
    }
    const double seconds = threadCpuSeconds() - begin;
    const double frames = static_cast<double>(state.iterations()) * block;
    if (frames <= 0.0 || seconds <= 0.0) return;
    // Audio seconds rendered per second of processing time, at the reference rate.
    state.counters["ns_per_frame"] = seconds * 1e9 / frames;
    state.counters["realtime_factor"] = frames / 44100.0 / seconds;
}

struct Registrar {
    Registrar() {
        for (const char* build : {"ScatraStereo", "Scatra"})
            for (Sound sound : {Sound::Initial, Sound::Busy})
                benchmark::RegisterBenchmark(
                    (std::string("scatra/") + build + (sound == Sound::Busy ? "/busy" : "/initial")).c_str(),
                    scatraBuild, build, sound)
                    ->Arg(64)
                    ->Arg(512);
    }
} registrar;

}  // namespace
