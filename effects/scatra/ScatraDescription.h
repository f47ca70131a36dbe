// Scatra's description for the program engine: record layout, morphable values, the
// synchronisable slide time, factory table and the earlier record format.
#pragma once

#include "presets/EffectDescription.h"

namespace orv::scatra {

// The builds differ only in the name of a fresh program: 2 inputs "Init ScatraStereo",
// 1 input "Init Scatra".
const EffectDescription& scatraDescription(int inputs);

}  // namespace orv::scatra
