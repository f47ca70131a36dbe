// The two Helicor builds: stereo (two delay lines) and mono (one line for both voices).
// They share everything but their identity and channel count.
#pragma once

#include "effects/helicor/HelicorEffect.h"

namespace orv {

constexpr EffectIdentity kHelicorStereoIdentity{2, 24, vst2::fourChars('O', 'v', 'H', 'S'), "Helicor",
                                                "Orv Helicor", true, "Init Helicor"};
constexpr EffectIdentity kHelicorMonoIdentity{1, 24, vst2::fourChars('O', 'v', 'H', 'M'), "Helicor",
                                              "Orv Helicor", false, "Init Helicor"};

class HelicorSVST : public helicor::HelicorEffect {
public:
    explicit HelicorSVST(vst2::audioMasterCallback m) : HelicorEffect(m, kHelicorStereoIdentity) {
        finishConstruction();
    }
};

class HelicorVST : public helicor::HelicorEffect {
public:
    explicit HelicorVST(vst2::audioMasterCallback m) : HelicorEffect(m, kHelicorMonoIdentity) {
        finishConstruction();
    }
};

}  // namespace orv
