/*
 * Produces both voices' rates once per block. Each rate is the voice's base rate plus depth times
 * a sine-table reading plus a smoothed random offset. Voice 2 reads the table phaseOffset·1024
 * entries further on.
 */
#include "effects/helicor/HelicorModulation.h"

#include <cmath>

#include "dsp/Truncate.h"

namespace orv::helicor {

namespace {
// The oscillator wraps by 1023 entries, not 1024: a cycle is 1023 table steps long.
constexpr float kPhaseWrap = 1023.0f;
// A draw of 0..32767 scaled onto -1.0 .. 1.048.
constexpr float kDrawScale = 6.25e-05f;
}  // namespace

HelicorModulation::HelicorModulation() {
    const double pi = 4.0 * std::atan(1.0);
    for (std::int32_t i = 0; i < kTableSize; ++i)
        table_[i] = static_cast<float>(std::sin(2.0 * pi * i * (1.0 / kTableSize)));
}

void HelicorModulation::restartRandom() {
    random_[0].countdown = 0;
    random_[1].countdown = 0;
}

void HelicorModulation::stepRandom(RandomSource& source, const HelicorState& settings, float blocksPerSecond) {
    if (source.countdown <= 0) {
        // The number of blocks until the next draw. At 100 blocks per second and 4 Hz it is 24, so
        // a new value comes every 25 blocks.
        source.countdown = truncateToInt(blocksPerSecond / settings.randomHz - 1.0f);
        if (settings.randomHz != 0.0f) source.value = static_cast<float>(generator_.draw()) * kDrawScale - 1.0f;
    } else {
        --source.countdown;
    }
    const float k = settings.smoothing;
    // Squaring the coefficient makes the smoothing steeper. At smoothing 0.5 each block closes a
    // quarter of the gap.
    source.smoothed += k * k * (settings.randomAmount * source.value - source.smoothed);
}

void HelicorModulation::advance(const HelicorState& settings, float blocksPerSecond, float rates[2]) {
    // The phase advances 1024·lfoHz table entries per second, spread over the blocks.
    phase_ += 1024.0f * settings.lfoHz / blocksPerSecond;
    if (phase_ > kPhaseWrap) {
        phase_ -= kPhaseWrap;
        // A fast oscillator over a long block advances by more than a whole cycle.
        if (phase_ > kPhaseWrap) phase_ = std::fmod(phase_, kPhaseWrap);
    }
    // A negative or NaN phase restarts at 0.
    if (!(phase_ >= 0.0f && phase_ <= kPhaseWrap)) phase_ = 0.0f;
    const std::int32_t entry = truncateToInt(phase_);

    stepRandom(random_[0], settings, blocksPerSecond);
    rates[0] = settings.voice[0].baseRate + settings.depth * sine(entry) + random_[0].smoothed;

    stepRandom(random_[1], settings, blocksPerSecond);
    const std::int32_t shifted = truncateToInt(1024.0f * settings.phaseOffset + static_cast<float>(entry));
    rates[1] = settings.voice[1].baseRate + settings.depth * sine(shifted) + random_[1].smoothed;
}

}  // namespace orv::helicor
