// Helicor's cost through the host interface, as a host sees it: nanoseconds per frame and
// the realtime factor at 44.1 kHz, for both builds, with the starting program (two creeping
// voices) and with everything moving (transposed voices crossfading, both modulation sources,
// feedback through the limiter and the period detector on).
#include "bench/BenchHost.h"

namespace {

void busy(orvbench::BenchPlugin& bench) {
    orvhost::HostedPlugin& plugin = bench.host();
    plugin.setParameter(3, 0.62f);   // "transp1": about +7 semitones
    plugin.setParameter(6, 0.40f);   // "transp2": about -5 semitones
    plugin.setParameter(9, 0.5f);    // "fr mod "
    plugin.setParameter(10, 1.0f);   // "amp mod"
    plugin.setParameter(12, 0.8f);   // "fr ran "
    plugin.setParameter(13, 1.0f);   // "amp ran"
    plugin.setParameter(15, 0.7f);   // "feedback"
    plugin.setParameter(16, 0.5f);   // "stereo"
    plugin.setParameter(18, 0.3f);   // "Xfade "
    plugin.setParameter(20, 1.0f);   // "pitch d."
}

// Past the gains' fade-in and through the delay lines once.
constexpr int kWarmUpFrames = 140000;

const bool registered [[maybe_unused]] = orvbench::registerVariants(
    "helicor", {"HelicorStereo", "Helicor"}, kWarmUpFrames, {{"initial", nullptr}, {"busy", busy}});

}  // namespace
