// How every format builds the deliverable's effect object. Each library supplies
// `createEffectInstance` (a generated file naming its effect class); `buildEffect` wraps it
// in the construction-failure protocol.
#pragma once

#include "core/AudioEffect.h"

namespace orv {

// Builds the deliverable's effect object, or answers null when out of memory.
AudioEffect* createEffectInstance(vst2::audioMasterCallback audioMaster);

// Construction with the failure protocol: a complete effect object, or null (nothing is
// left behind when a step of the constructor failed or threw).
AudioEffect* buildEffect(vst2::audioMasterCallback audioMaster);

}  // namespace orv
