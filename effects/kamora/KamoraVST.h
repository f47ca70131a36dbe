// The two Kamora builds: five resonators per channel. They share everything but their
// identity, their channel count and a few factory cells.
#pragma once

#include "effects/kamora/KamoraEffect.h"

namespace orv {

constexpr EffectIdentity kKamoraStereoIdentity{2, 24, vst2::fourChars('O', 'v', 'K', 'S'), "Kamora Filter Stereo",
                                               "Orv Kamora Filter Stereo", true, "Init KamoraStereo"};
constexpr EffectIdentity kKamoraMonoIdentity{1, 24, vst2::fourChars('O', 'v', 'K', 'M'), "Kamora Filter",
                                             "Orv Kamora Filter", true, "Init Kamora"};

class Kamora5StereoVST : public kamora::KamoraEffect<2> {
public:
    explicit Kamora5StereoVST(vst2::audioMasterCallback m) : KamoraEffect(m, kKamoraStereoIdentity) {}
};

class Kamora5VST : public kamora::KamoraEffect<1> {
public:
    explicit Kamora5VST(vst2::audioMasterCallback m) : KamoraEffect(m, kKamoraMonoIdentity) {}
};

}  // namespace orv
