// Silence after a loud sound, per build: a feedback path or filter whose state decays
// into denormal numbers makes the silent blocks far dearer than blocks with signal. One
// instance plays noise throughout; another plays a one-second full-scale burst followed
// by ten seconds of silence and then stays silent. Batches of blocks of the two are timed
// in turn on the thread's processor clock; the counters give each cost per frame and
// their ratio, and the label says whether silence stays within 10 % of signal.
#include <string>

#include "bench/BenchHost.h"

namespace {

constexpr int kBlock = 512;
constexpr int kBatch = 16;

void silenceAfterBurst(benchmark::State& state, const char* build) {
    orvbench::BenchPlugin withSignal(build, kBlock);
    orvbench::BenchPlugin afterBurst(build, kBlock);
    if (!withSignal.loaded(state) || !afterBurst.loaded(state)) return;
    const int second = static_cast<int>(orvbench::kAudioRate) / kBlock;
    afterBurst.feedNoise(1.0f);
    afterBurst.process(second);
    afterBurst.feedSilence();
    afterBurst.process(10 * second);
    withSignal.feedNoise(0.5f);
    withSignal.process(11 * second);

    double signalSeconds = 0.0;
    double silenceSeconds = 0.0;
    for (auto _ : state) {
        signalSeconds += withSignal.timedProcess(kBatch);
        silenceSeconds += afterBurst.timedProcess(kBatch);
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
        for (const char* build : orvbench::kAllBuilds)
            benchmark::RegisterBenchmark((std::string("denormal/") + build + "/silence_after_burst").c_str(),
                                         silenceAfterBurst, build)
                ->Unit(benchmark::kMillisecond);
    }
} registrar;

}  // namespace
