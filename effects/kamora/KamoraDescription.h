// Kamora's descriptions for the program engine: record layout, morph order, the single
// synchronisable parameter ("InterSpd"), the factory tables and the earlier record format.
// The builds differ in their program name and in three " Volume " cells.
#pragma once

#include "presets/EffectDescription.h"

namespace orv::kamora {

const EffectDescription& kamoraStereoDescription();
const EffectDescription& kamoraMonoDescription();
// The description of the build with this many input channels.
const EffectDescription& kamoraDescription(int channels);

}  // namespace orv::kamora
