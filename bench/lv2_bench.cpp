// Cost of the LV2 run against the VST 2 processReplacing of the same build, block for
// block on the same input. The reported time is the LV2 run's; the counter
// `lv2_over_vst2` is the ratio of the two totals (1.00 is the same cost).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <lv2/core/lv2.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/host/PluginHost.h"

namespace {

const char* const kLv2Builds[] = {"HelicorStereo", "Helicor", "StratelStereo", "Stratel",
                                  "ScatraStereo",  "Scatra",  "KamoraStereo",  "Kamora"};

// The DSP library of a bundle, instantiated without features: the audio ports only are
// connected (inputs first, then the two outputs); controls keep the effect's own values.
class Lv2Plugin {
public:
    Lv2Plugin(const char* build, double rate) {
        // The bundle is looked up beside the VST 2 directory, not inside it:
        // <dir>/../lv2/<build>.lv2/<build>.so.
        const std::string path = std::string(ORV_PLUGIN_DIR) + "/../lv2/" + build + ".lv2/" + build + ".so";
        // RTLD_NOW makes unresolved symbols fail here instead of during a run. RTLD_LOCAL keeps
        // this library's symbols out of symbol resolution for the VST 2 library of the same build,
        // which is loaded alongside it.
        library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) return;
        auto entry = reinterpret_cast<const LV2_Descriptor* (*)(uint32_t)>(dlsym(library, "lv2_descriptor"));
        // Only the first descriptor is used. A missing entry point or descriptor leaves handle
        // null, so operator bool reports failure.
        descriptor = entry ? entry(0) : nullptr;
        const LV2_Feature* none[] = {nullptr};
        // The feature list holds only its null terminator, and the bundle path is empty.
        if (descriptor) handle = descriptor->instantiate(descriptor, rate, "", none);
    }
    // descriptor is non-null whenever handle is, because handle is only set after the descriptor
    // check.
    ~Lv2Plugin() {
        if (handle) {
            descriptor->deactivate(handle);
            descriptor->cleanup(handle);
        }
        if (library) dlclose(library);
    }
    explicit operator bool() const { return handle != nullptr; }
    // Audio inputs are ports 0 to inputs-1, followed by the two outputs, so a mono build uses
    // ports 0, 1 and 2 and a stereo one ports 0 to 3. All are connected before activate; other
    // ports stay unconnected.
    void start(int inputs, float** in, float** out) {
        for (int i = 0; i < inputs; ++i) descriptor->connect_port(handle, static_cast<uint32_t>(i), in[i]);
        descriptor->connect_port(handle, static_cast<uint32_t>(inputs), out[0]);
        descriptor->connect_port(handle, static_cast<uint32_t>(inputs + 1), out[1]);
        descriptor->activate(handle);
    }
    void run(int frames) { descriptor->run(handle, static_cast<uint32_t>(frames)); }

private:
    void* library = nullptr;
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle handle = nullptr;
};

void lv2AgainstVst2(benchmark::State& state, const char* build) {
    const int block = static_cast<int>(state.range(0));
    orvhost::PluginLibrary library(std::string(ORV_PLUGIN_DIR) + "/" + build + ".so");
    orvhost::HostedPlugin vst(library);
    Lv2Plugin lv2(build, 44100.0);
    if (!vst || !lv2) {
        state.SkipWithError("cannot load both formats of the build");
        return;
    }
    // Both formats read the same input but write separate outputs, so neither run writes into what
    // the other reads.
    std::vector<std::vector<float>> in(2, std::vector<float>(static_cast<std::size_t>(block)));
    std::vector<std::vector<float>> vstOut(2, std::vector<float>(static_cast<std::size_t>(block)));
    std::vector<std::vector<float>> lv2Out(2, std::vector<float>(static_cast<std::size_t>(block)));
    std::uint32_t seed = 1;
    for (auto& channel : in)
        for (float& v : channel) {
            seed = seed * 1664525u + 1013904223u;
            // seed >> 8 divided by 16777216 lies in [0, 1); subtracting 0.5 and halving gives
            // noise in [-0.25, 0.25), the same peak measureBuild uses.
            v = (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.5f;
        }
    float* inPtr[2] = {in[0].data(), in[1].data()};
    float* vstPtr[2] = {vstOut[0].data(), vstOut[1].data()};
    float* lv2Ptr[2] = {lv2Out[0].data(), lv2Out[1].data()};
    vst.start(44100.0f, block);
    // The LV2 instance gets as many inputs as the VST 2 record declares.
    lv2.start(vst.effect()->numInputs, inPtr, lv2Ptr);

    using Clock = std::chrono::steady_clock;
    double lv2Seconds = 0.0, vstSeconds = 0.0;
    bool lv2First = true;
    for (auto _ : state) {
        // Alternating which format goes first keeps the caches fair to both.
        for (int pass = 0; pass < 2; ++pass) {
            // When lv2First is true, pass 0 runs LV2 and pass 1 runs VST 2; the next iteration
            // swaps the order.
            const bool lv2Now = (pass == 0) == lv2First;
            const auto t0 = Clock::now();
            if (lv2Now) lv2.run(block);
            else vst.processReplacing(inPtr, vstPtr, block);
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            (lv2Now ? lv2Seconds : vstSeconds) += seconds;
            // Under UseManualTime, only the LV2 run's duration becomes the reported iteration
            // time.
            if (lv2Now) state.SetIterationTime(seconds);
        }
        lv2First = !lv2First;
        benchmark::DoNotOptimize(lv2Out[0].data());
        benchmark::DoNotOptimize(vstOut[0].data());
    }
    // Answers 0 when no VST 2 time was measured, which avoids a division by zero.
    state.counters["lv2_over_vst2"] = vstSeconds > 0.0 ? lv2Seconds / vstSeconds : 0.0;
    state.SetItemsProcessed(state.iterations() * block);
}

// The static object's constructor runs before main and registers each build with blocks of 64 and
// 512.
struct Registrar {
    Registrar() {
        for (const char* build : kLv2Builds)
            benchmark::RegisterBenchmark((std::string("lv2_vs_vst2/") + build).c_str(), lv2AgainstVst2, build)
                ->Arg(64)
                ->Arg(512)
                ->UseManualTime();
    }
} registrar;

}  // namespace
