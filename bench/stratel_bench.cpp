// Stratel's cost through the host interface, as a host sees it: nanoseconds per frame and
// the realtime factor at 44.1 kHz, for both builds in pass mode (the initial program) and
// in reject mode. The coefficients come from the tables: nothing is designed while running.
#include "bench/BenchHost.h"

namespace {

// Past the fade-in and the glide of the edges.
constexpr int kWarmUpFrames = 20001;

// Every channel's "p/r" on.
void reject(orvbench::BenchPlugin& bench) {
    bench.host().setParameter(9, 1.0f);  // "L p/r" / "pass/reject"
    if (bench.host().effect()->numInputs == 2) bench.host().setParameter(15, 1.0f);
}

const bool registered [[maybe_unused]] = orvbench::registerVariants(
    "stratel", {"StratelStereo", "Stratel"}, kWarmUpFrames, {{"pass", nullptr}, {"reject", reject}});

}  // namespace
