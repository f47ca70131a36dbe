// What a build tells the host about itself before any sound is made.
#pragma once

#include "core/vst2.h"

namespace orv {

struct EffectIdentity {
    vst2::int32 inputs;
    vst2::int32 numParams;
    vst2::int32 uniqueID;
    const char* effectName;
    const char* productString;
    bool canMono;  // can-mono flag; the mono Helicor build leaves it clear
    const char* defaultProgramName;
};

constexpr vst2::int32 kProgramCount = 5;

}  // namespace orv
