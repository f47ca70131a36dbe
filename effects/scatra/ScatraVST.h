// The two Scatra builds: stereo (a fragment buffer per input) and mono (one buffer that
// both voice pairs read). They share everything but their identity and channel count.
#pragma once

#include "effects/scatra/ScatraEffect.h"

namespace orv {

constexpr EffectIdentity kScatraStereoIdentity{2, 15, vst2::fourChars('O', 'v', 'C', 'S'), "Scatra Stereo",
                                               "Orv Scatra Stereo", true, "Init ScatraStereo"};
constexpr EffectIdentity kScatraMonoIdentity{1, 15, vst2::fourChars('O', 'v', 'C', 'M'), "Scatra",
                                             "Orv Scatra", true, "Init Scatra"};

class ScatraStereoVST : public scatra::ScatraEffect<2> {
public:
    explicit ScatraStereoVST(vst2::audioMasterCallback m) : ScatraEffect(m, kScatraStereoIdentity) {
        completeConstruction();
    }
};

class ScatraVST : public scatra::ScatraEffect<1> {
public:
    explicit ScatraVST(vst2::audioMasterCallback m) : ScatraEffect(m, kScatraMonoIdentity) {
        completeConstruction();
    }
};

}  // namespace orv
