// The two Scatra builds: one fragment buffer per input channel.
#pragma once

#include "effects/scaffold/PassThroughEffect.h"

namespace orv {

constexpr EffectIdentity kScatraStereoIdentity{2, 15, vst2::fourChars('O', 'v', 'C', 'S'), "Scatra Stereo",
                                               "Orv Scatra Stereo", true, "Init ScatraStereo"};
constexpr EffectIdentity kScatraMonoIdentity{1, 15, vst2::fourChars('O', 'v', 'C', 'M'), "Scatra",
                                             "Orv Scatra", true, "Init Scatra"};

class ScatraStereoVST : public PassThroughEffect {
public:
    explicit ScatraStereoVST(vst2::audioMasterCallback m) : PassThroughEffect(m, kScatraStereoIdentity) {}
};

class ScatraVST : public PassThroughEffect {
public:
    explicit ScatraVST(vst2::audioMasterCallback m) : PassThroughEffect(m, kScatraMonoIdentity) {}
};

}  // namespace orv
