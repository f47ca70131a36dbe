// The two Helicor builds: stereo (two delay lines) and mono (one line for both voices).
#pragma once

#include "effects/scaffold/PassThroughEffect.h"

namespace orv {

constexpr EffectIdentity kHelicorStereoIdentity{2, 24, vst2::fourChars('O', 'v', 'H', 'S'), "Helicor",
                                                "Orv Helicor", true, "Init Helicor"};
constexpr EffectIdentity kHelicorMonoIdentity{1, 24, vst2::fourChars('O', 'v', 'H', 'M'), "Helicor",
                                              "Orv Helicor", false, "Init Helicor"};

class HelicorSVST : public PassThroughEffect {
public:
    explicit HelicorSVST(vst2::audioMasterCallback m) : PassThroughEffect(m, kHelicorStereoIdentity) {}
};

class HelicorVST : public PassThroughEffect {
public:
    explicit HelicorVST(vst2::audioMasterCallback m) : PassThroughEffect(m, kHelicorMonoIdentity) {}
};

}  // namespace orv
