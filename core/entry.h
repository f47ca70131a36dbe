// The library's entry point. Each deliverable supplies `createEffectInstance`, which
// builds its effect class; `main` wraps it in the construction-failure protocol.
#pragma once

#include "core/AudioEffect.h"

namespace orv {

// Builds the deliverable's effect object, or answers null when out of memory.
AudioEffect* createEffectInstance(vst2::audioMasterCallback audioMaster);

// What `main` does: the version handshake, construction and the failure protocol.
vst2::AEffect* instantiate(vst2::audioMasterCallback audioMaster);

}  // namespace orv
