// Scatra's cost through the host interface, as a host sees it: nanoseconds per frame and
// the realtime factor at 44.1 kHz, for both builds with their initial program and with a
// busy slot (random pitch, partial density, feedback held by the limiter).
#include <chrono>
#include <thread>

#include "bench/BenchHost.h"

namespace {

// Slot 16 at once (slide time 0), then full feedback and a blended stereo image.
void busy(orvbench::BenchPlugin& bench) {
    bench.host().setParameter(2, 0.0f);
    bench.host().setParameter(0, 1.0f);
    bench.process();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    bench.process();
    bench.host().setParameter(11, 1.0f);
    bench.host().setParameter(13, 0.5f);
}

void warmUp(orvbench::BenchPlugin& bench) {
    bench.process(200);
}

void busyWarm(orvbench::BenchPlugin& bench) {
    busy(bench);
    warmUp(bench);
}

const bool registered [[maybe_unused]] =
    orvbench::registerVariants("scatra", {"ScatraStereo", "Scatra"}, 0, {{"initial", warmUp}, {"busy", busyWarm}});

}  // namespace
