// Stratel's descriptions for the program engine, one per build: record and slot layout,
// the morph order (each channel's High, Low, reject and gain, then wet/dry), "speedint" as
// the only synchronisable parameter, the sixteen factory rows and the earlier record
// format each build still reads.
#pragma once

#include "presets/EffectDescription.h"

namespace orv::stratel {

const EffectDescription& stereoDescription();
const EffectDescription& monoDescription();
// The description of the build with this many channels.
const EffectDescription& stratelDescription(int channels);

// The morph-order position of a channel's values and of the mix.
constexpr int kMorphHigh = 0;
constexpr int kMorphLow = 1;
constexpr int kMorphReject = 2;
constexpr int kMorphGain = 3;
constexpr int kMorphPerChannel = 4;
constexpr int morphWetDry(int channels) { return kMorphPerChannel * channels; }

}  // namespace orv::stratel
