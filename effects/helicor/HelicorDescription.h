// Helicor's description for the program engine: record layout, morphable values,
// synchronisable parameters, factory table and the earlier record format.
#pragma once

#include "presets/EffectDescription.h"

namespace orv::helicor {

// Both builds share it: their records are the same, only their identifiers differ.
const EffectDescription& helicorDescription();

}  // namespace orv::helicor
