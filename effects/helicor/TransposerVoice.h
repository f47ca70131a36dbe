// One Helicor voice: a read tap whose distance behind the write position changes by `rate`
// samples every sample, which transposes what it reads. When the tap leaves its window it
// jumps back by one period and crossfades from the old tap (which keeps moving) to the new
// one. Per-sample work is inline: it runs twice per frame.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>

#include "dsp/Truncate.h"
#include "effects/helicor/DelayTaps.h"

namespace orv::helicor {

// What a voice reads of the parameter side, once per block.
struct VoiceSettings {
    float gainTarget = 1.0f;     // linear; a voice at 0.01 or below is not computed
    float baseDelay = 0.0f;      // samples
    float crossfade = 1.0f;      // Xf, 0.55..1: the share of the window spent crossfading
    float fallbackPeriod = 0.0f; // whole samples; stands in for period entries never written
};

struct TransposerVoice {
    // 1/11025: no crossfade lasts longer than a quarter second at 44.1 kHz.
    static constexpr float kMinStep = 9.0702946e-05f;
    static constexpr float kGainFloor = 0.01f;
    static constexpr float kGainSmoothing = 0.0005f;

    float position = kLineLengthF * 0.01f;  // the main tap's distance behind the write index
    float rate = 0.0f;
    float previousRate = 0.0f;
    float smoothedGain = 0.0f;
    bool crossfading = false;
    bool restart = false;
    float newTapGain = 1.0f;
    float oldTapGain = 0.0f;
    float upperBound = kLineLengthF * 0.25f;
    float lowerBound = 0.0f;
    float crossfadeLength = 0.0f;
    float jumpDistance = 0.0f;
    float crossfadeStep = kMinStep;

    // Gain moved per sample for a crossfade of `length` samples of movement at `rate`. A
    // length of 0 gives an infinite step (the crossfade ends at once); a rate of 0 with a
    // length of 0 would give NaN, which is caught with the short steps.
    static float stepFor(float rate, float length) {
        const float step = std::fabs(rate) / length;
        return step >= kMinStep ? step : kMinStep;
    }

    // The old tap sits `jumpDistance` ahead of the main tap in the direction of travel it
    // had at the jump: beyond it while the delay grows (rate above 0), short of it otherwise.
    static bool growing(float r) { return r > 0.0f; }
    float oldTapDistance() const { return growing(rate) ? position + jumpDistance : position - jumpDistance; }

    // [audio thread, once per block] A new rate. Crossing between growing and not growing
    // during a crossfade turns the old tap into the main one instead of starting a new jump.
    void setRate(float newRate) {
        rate = newRate;
        if (rate != previousRate) {
            crossfadeStep = stepFor(rate, crossfadeLength);
            if (crossfading && growing(previousRate) != growing(rate)) {
                std::swap(newTapGain, oldTapGain);
                position += growing(rate) ? -jumpDistance : jumpDistance;
            }
        }
        previousRate = rate;
    }

    // [audio thread] One sample read from `line`; `periods` holds the period estimate of
    // each written sample. Answers the voice's output.
    float run(const float* line, const std::int16_t* periods, std::int32_t write, const VoiceSettings& s) {
        if (!(s.gainTarget > kGainFloor)) return 0.0f;
        smoothedGain += (s.gainTarget - smoothedGain) * kGainSmoothing;
        position += rate;
        const bool restarting = restart && !crossfading;
        if (rate > 0.0f && (position > upperBound || restarting))
            jumpBack(true, periods, write, s);
        else if (rate < 0.0f && (position < lowerBound || restarting))
            jumpBack(false, periods, write, s);

        const float now = static_cast<float>(write);
        float out = 0.0f;
        if (crossfading) {
            out += readInterpolated(line, now - oldTapDistance()) * oldTapGain * smoothedGain;
            if (oldTapGain > 0.0f) oldTapGain -= crossfadeStep;
            if (oldTapGain <= 0.0f) {
                oldTapGain = 0.0f;
                crossfading = false;
            }
        }
        out += readInterpolated(line, now - position) * newTapGain * smoothedGain;
        if (newTapGain < 1.0f) {
            newTapGain += crossfadeStep;
            if (newTapGain > 1.0f) newTapGain = 1.0f;
        }
        return out;
    }

    // Jumps back by one period (of the sample under the tap) and starts a crossfade; the
    // window becomes one period above the base delay, less the crossfade.
    void jumpBack(bool growingDelay, const std::int16_t* periods, std::int32_t write, const VoiceSettings& s) {
        if (restart && !crossfading) restart = false;
        crossfading = true;
        float period = periods[truncateToInt(static_cast<float>(write) - position) & kLineMask];
        if (period <= 0.0f) period = s.fallbackPeriod;
        const float length = period / (1.0f - s.crossfade * 0.5f) - period;
        const float room = growingDelay ? kLineLengthF - position : position;
        crossfadeLength = length < room ? length : room;
        crossfadeStep = stepFor(rate, crossfadeLength);
        oldTapGain = newTapGain;
        newTapGain = 1.0f - newTapGain;
        upperBound = period + s.baseDelay;
        if (upperBound > kLineLengthF - length) upperBound = kLineLengthF - length;
        lowerBound = upperBound + length - period;
        const float from = position;
        if (growingDelay) {
            position = lowerBound - crossfadeLength;
            jumpDistance = from - position;
        } else {
            position = upperBound + crossfadeLength;
            jumpDistance = position - from;
        }
    }
};

}  // namespace orv::helicor
