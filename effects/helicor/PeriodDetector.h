// Helicor's period detector: a cascade of six one-pole low-passes leaves little more than
// the fundamental of the input, and the spacing of its upward zero crossings is taken as
// the period once two successive measurements agree. The estimate, smoothed, is stored
// beside every written sample, so a voice's jump can follow the pitch under its tap.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "dsp/Truncate.h"

namespace orv::helicor {

struct PeriodDetector {
    static constexpr int kStages = 6;
    static constexpr float kLowpassRate = 0.05f;
    static constexpr float kPeriodSmoothing = 0.005f;
    // Beyond this many samples without an accepted crossing the default period returns.
    static constexpr std::int32_t kLongestWait = 2000;
    // Two successive periods closer than this (in samples) count as a measurement.
    static constexpr std::int32_t kAgreement = 10;
    static constexpr float kInitialPeriod = 32768.0f;

    std::int32_t counter = 0;
    std::int32_t lastPeriod = 0;
    float acceptedPeriod = kInitialPeriod;
    float smoothedPeriod = 0.0f;
    float stage[kStages] = {};

    // A period as stored in the period buffer: whole samples, held to the 16-bit range.
    static std::int16_t storedPeriod(float period) {
        if (!(period > 0.0f)) return 0;
        return period < 32767.0f ? static_cast<std::int16_t>(truncateToInt(period)) : std::int16_t{32767};
    }

    // [audio thread] Feeds one sample; answers the period estimate to store beside it. With
    // detection off the estimate is the default period, but the detector keeps listening.
    std::int16_t step(float x, float defaultPeriod, bool detect) {
        ++counter;
        const float previous = stage[kStages - 1];
        stage[0] += (x - stage[0]) * kLowpassRate;
        for (int k = 1; k < kStages; ++k) stage[k] += (stage[k - 1] - stage[k]) * kLowpassRate;

        if (counter > kLongestWait) {
            acceptedPeriod = defaultPeriod;
            counter = 0;
        } else if (static_cast<float>(counter) >= defaultPeriod) {
            // Crossings earlier than the default period are taken for overtones and ignored.
            const float longest = 4.0f * defaultPeriod;
            if (static_cast<float>(counter) > longest) counter = truncateToInt(longest);
            if (previous < 0.0f && stage[kStages - 1] >= 0.0f) {
                if (std::abs(counter - lastPeriod) < kAgreement) acceptedPeriod = static_cast<float>(counter);
                lastPeriod = counter;
                counter = 0;
            }
        }
        if (detect)
            smoothedPeriod += (acceptedPeriod - smoothedPeriod) * kPeriodSmoothing;
        else
            smoothedPeriod = defaultPeriod;
        return storedPeriod(smoothedPeriod);
    }
};

}  // namespace orv::helicor
