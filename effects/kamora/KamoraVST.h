// The two Kamora builds: five resonators per channel.
#pragma once

#include "effects/scaffold/PassThroughEffect.h"

namespace orv {

constexpr EffectIdentity kKamoraStereoIdentity{2, 24, vst2::fourChars('O', 'v', 'K', 'S'), "Kamora Filter Stereo",
                                               "Orv Kamora Filter Stereo", true, "Init KamoraStereo"};
constexpr EffectIdentity kKamoraMonoIdentity{1, 24, vst2::fourChars('O', 'v', 'K', 'M'), "Kamora Filter",
                                             "Orv Kamora Filter", true, "Init Kamora"};

class Kamora5StereoVST : public PassThroughEffect {
public:
    explicit Kamora5StereoVST(vst2::audioMasterCallback m) : PassThroughEffect(m, kKamoraStereoIdentity) {}
};

class Kamora5VST : public PassThroughEffect {
public:
    explicit Kamora5VST(vst2::audioMasterCallback m) : PassThroughEffect(m, kKamoraMonoIdentity) {}
};

}  // namespace orv
