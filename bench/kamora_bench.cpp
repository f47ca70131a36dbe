// Kamora's cost through the host interface, as a host sees it: nanoseconds per frame and
// the realtime factor at 44.1 kHz, for both builds, with the starting program (five short
// 1000 Hz loops) and with "mast del" at 0 (five loops reading 32768 samples back).
#include "bench/BenchHost.h"

namespace {

constexpr int kMasterDelay = 5;

// Past the delays' glide from 0 and through every line once.
constexpr int kWarmUpFrames = 100000;

void longestLines(orvbench::BenchPlugin& bench) {
    bench.host().setParameter(kMasterDelay, 0.0f);
}

const bool registered [[maybe_unused]] = orvbench::registerVariants(
    "kamora", {"KamoraStereo", "Kamora"}, kWarmUpFrames, {{"short_lines", nullptr}, {"longest_lines", longestLines}});

}  // namespace
