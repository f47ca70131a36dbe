// What moves Helicor's transposition once per block: a sine oscillator read from a
// 1024-entry table (voice 2 at a phase offset) and one smoothed random source per voice,
// added to each voice's base rate.
#pragma once

#include <cstdint>

#include "dsp/LinearCongruential.h"
#include "effects/helicor/HelicorState.h"

namespace orv::helicor {

class HelicorModulation {
public:
    static constexpr std::int32_t kTableSize = 1024;
    static constexpr std::int32_t kTableMask = kTableSize - 1;

    struct RandomSource {
        std::int32_t countdown = 0;  // blocks until the next draw
        float value = 0.0f;          // -1.0 .. 1.048
        float smoothed = 0.0f;
    };

    HelicorModulation();

    // [audio thread] Both random sources draw at the next block.
    void restartRandom();
    // [audio thread] Advances the oscillator and the random sources by one block and answers
    // the rates of both voices. `blocksPerSecond` must be positive and finite.
    void advance(const HelicorState& settings, float blocksPerSecond, float rates[2]);

    float sine(std::int32_t index) const { return table_[index & kTableMask]; }
    float phase() const { return phase_; }
    const RandomSource& random(int voice) const { return random_[voice]; }

private:
    void stepRandom(RandomSource& source, const HelicorState& settings, float blocksPerSecond);

    float table_[kTableSize];
    float phase_ = 0.0f;  // in table entries, 0..1023
    RandomSource random_[2];
    // Each instance draws from its own generator, so its output is reproducible and two
    // instances never share (or race on) one state.
    LinearCongruential generator_;
};

}  // namespace orv::helicor
