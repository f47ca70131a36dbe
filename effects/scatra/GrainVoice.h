// One of the four grain voices: an enveloped read head on a fragment buffer.
#pragma once

#include <cstdint>

namespace orv::scatra {

struct GrainVoice {
    std::int16_t active = 0;
    std::int16_t audible = 0;    // chosen by the density draw at each grain start
    float amp = 0.0f;            // envelope level
    float inc = 0.0f;            // envelope step: positive while rising, negative while falling
    std::int32_t countdown = 0;  // samples until this grain hands over to its partner
    float speed = 1.0f;          // read increment in samples per sample
    float glide = 0.0f;          // change of speed per sample
    float pos = 0.0f;            // read position in [0, buffer length)
    float distance = 0.0f;       // write index minus read position at the grain's start
};

// Everything a grain start takes from the parameters, derived when they are set.
struct GrainSettings {
    std::int32_t grainCount = 1;
    float envInc = 1.0f;
    float speedIni = 1.0f;
    float glide = 0.0f;
    float minDelay = 1.0f;
    float delayRange = -1.0f;
    float ranPitch = 1e-15f;
    float density = 1.0f;
};

// What the fragment view draws for one output channel, each figure within 0..1.
struct GrainReport {
    float start = 0.0f;
    float end = 0.0f;
    float fade = 0.0f;
    bool audible = false;
};

}  // namespace orv::scatra
