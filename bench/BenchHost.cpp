/*
 * Wraps one hosted build for benchmarking. The constructor loads the shared library, creates the
 * hosted instance and starts it at kAudioRate with the benchmark's block size. The feed methods
 * fill two fixed input buffers, and process, timedProcess and measure run whole blocks through
 * processReplacing, timed on the calling thread's processor clock. measureBuild runs the steps in
 * a fixed order: load check, noise, optional prepare, warm-up, then measurement. registerVariants
 * registers one closure per build, variant and block size that calls it.
 */
#include "bench/BenchHost.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace orvbench {

// Counts only processor time used by the calling thread, so time spent descheduled or in other
// threads is left out.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

BenchPlugin::BenchPlugin(const char* build, int block)
    : block(block), library(std::string(ORV_PLUGIN_DIR) + "/" + build + ".so") {
    plugin = std::make_unique<orvhost::HostedPlugin>(library);
    for (int c = 0; c < 2; ++c) {
        in[c].assign(static_cast<std::size_t>(block), 0.0f);
        out[c].assign(static_cast<std::size_t>(block), 0.0f);
    }
    // Starting happens only when the instance loaded; a failed load is reported later by loaded().
    if (*plugin) plugin->start(static_cast<float>(kAudioRate), block);
}

bool BenchPlugin::loaded(benchmark::State& state) const {
    if (*plugin) return true;
    state.SkipWithError("cannot load the plug-in");
    return false;
}

void BenchPlugin::feedNoise(float level) {
    std::uint32_t seed = 1;
    for (auto& channel : in)
        for (float& v : channel) {
            // The seed restarts at 1 on each call, so every instance gets the same input. seed >>
            // 8 is 0..16777215, and dividing by 8388608 gives 0 to just under 2, so v lies in
            // [-level, level).
            seed = seed * 1664525u + 1013904223u;
            v = level * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        }
}

void BenchPlugin::feedSilence() {
    for (auto& channel : in) channel.assign(channel.size(), 0.0f);
}

void BenchPlugin::process(int blocks) {
    float* inputs[2] = {in[0].data(), in[1].data()};
    float* outputs[2] = {out[0].data(), out[1].data()};
    for (int b = 0; b < blocks; ++b) plugin->processReplacing(inputs, outputs, block);
    // Keeps the compiler from discarding processing whose output is never read.
    benchmark::DoNotOptimize(out[0].data());
    benchmark::ClobberMemory();
}

void BenchPlugin::processFrames(int frames) {
    // Rounds up to whole blocks: 140000 frames at 512 gives (140000 + 511) / 512 = 274 blocks, or
    // 140288 frames; 0 frames gives no block.
    process((frames + block - 1) / block);
}

double BenchPlugin::timedProcess(int blocks) {
    const double begin = threadSeconds();
    process(blocks);
    return threadSeconds() - begin;
}

void BenchPlugin::measure(benchmark::State& state) {
    const double begin = threadSeconds();
    for (auto _ : state) process();
    const double seconds = threadSeconds() - begin;
    // Example: 1000 iterations of 64-frame blocks taking 0.01 s give 156.25 ns per frame and a
    // realtime factor near 145.
    const double frames = static_cast<double>(state.iterations()) * block;
    state.SetItemsProcessed(static_cast<std::int64_t>(frames));
    // Leaves the counters unset rather than divide by zero when nothing ran or no time was
    // measured.
    if (frames <= 0.0 || seconds <= 0.0) return;
    state.counters["ns_per_frame"] = seconds * 1e9 / frames;
    state.counters["realtime_factor"] = frames / kAudioRate / seconds;
}

void measureBuild(benchmark::State& state, const char* build, int warmUpFrames,
                  const std::function<void(BenchPlugin&)>& prepare) {
    BenchPlugin plugin(build, static_cast<int>(state.range(0)));
    if (!plugin.loaded(state)) return;
    plugin.feedNoise(0.25f);
    if (prepare) prepare(plugin);
    plugin.processFrames(warmUpFrames);
    plugin.measure(state);
}

bool registerVariants(const char* family, const std::vector<const char*>& builds, int warmUpFrames,
                      std::initializer_list<Variant> variants) {
    for (const char* build : builds)
        for (const Variant& variant : variants) {
            std::string name = std::string(family) + "/" + build;
            // With an empty variant name the benchmark is just "<family>/<build>", as
            // process_bench uses.
            if (variant.name[0] != '\0') name += std::string("/") + variant.name;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [build, warmUpFrames, prepare = variant.prepare](benchmark::State& state) {
                                             measureBuild(state, build, warmUpFrames, prepare);
                                         })
                ->Arg(64)
                ->Arg(512);
        }
    return true;
}

}  // namespace orvbench
