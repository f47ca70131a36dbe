// What every benchmark does around its measurement: one of our builds loaded and started as
// a host starts it, fed with fixed noise or silence, and timed on the thread's processor
// clock so that other work on the machine is not counted.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/host/PluginHost.h"

namespace orvbench {

constexpr double kAudioRate = 44100.0;

// The eight builds of the family (constant, so the registrars of every file may read it).
inline constexpr const char* kAllBuilds[] = {"HelicorStereo", "Helicor", "StratelStereo", "Stratel",
                                            "ScatraStereo",  "Scatra",  "KamoraStereo",  "Kamora"};

// Processor seconds of the calling thread.
double threadSeconds();

// One build, started at 44.1 kHz for blocks of `block` frames, with two inputs and two
// outputs (a mono build reads the first input only).
class BenchPlugin {
public:
    BenchPlugin(const char* build, int block);
    // False, and the benchmark marked as failed, when the build would not load.
    bool loaded(benchmark::State& state) const;
    orvhost::HostedPlugin& host() { return *plugin; }

    // Both inputs hold a fixed noise of peak `level`, or silence.
    void feedNoise(float level);
    void feedSilence();
    void process(int blocks = 1);
    // At least `frames` frames, in whole blocks.
    void processFrames(int frames);
    // Processor seconds that `blocks` blocks took.
    double timedProcess(int blocks);
    // Processes one block per iteration of `state` and reports ns_per_frame and
    // realtime_factor (audio seconds per processor second at 44.1 kHz).
    void measure(benchmark::State& state);

private:
    int block;
    orvhost::PluginLibrary library;
    std::unique_ptr<orvhost::HostedPlugin> plugin;
    std::vector<float> in[2];
    std::vector<float> out[2];
};

// The usual measurement: `build` loaded for the benchmark's block size (its argument), fed
// with noise of peak 0.25, set up by `prepare`, played for `warmUpFrames` and measured.
void measureBuild(benchmark::State& state, const char* build, int warmUpFrames,
                  const std::function<void(BenchPlugin&)>& prepare = {});

// One way to set a build up before it is measured; an empty name adds nothing to the
// benchmark's name.
struct Variant {
    const char* name;
    std::function<void(BenchPlugin&)> prepare;
};

// Registers "<family>/<build>[/<variant>]" for each build and variant, measured with
// measureBuild for blocks of 64 and 512 frames. Answers true, for a file's registration at
// load time.
bool registerVariants(const char* family, const std::vector<const char*>& builds, int warmUpFrames,
                      std::initializer_list<Variant> variants);

}  // namespace orvbench
