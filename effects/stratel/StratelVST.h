// The two Stratel builds: the stereo band filter with per-channel controls and link,
// and the mono build with one set of controls.
#pragma once

#include "effects/scaffold/PassThroughEffect.h"

namespace orv {

constexpr EffectIdentity kStratelStereoIdentity{2, 21, vst2::fourChars('O', 'v', 'S', 'S'), "Stratel Stereo",
                                                "Orv Stratel Stereo", true, "Init Stratel Stereo"};
constexpr EffectIdentity kStratelMonoIdentity{1, 11, vst2::fourChars('O', 'v', 'S', 'M'), "Stratel",
                                              "Orv Stratel", true, "Init Stratel"};

class StratelStereoVST : public PassThroughEffect {
public:
    explicit StratelStereoVST(vst2::audioMasterCallback m) : PassThroughEffect(m, kStratelStereoIdentity) {}
};

class StratelVST : public PassThroughEffect {
public:
    explicit StratelVST(vst2::audioMasterCallback m) : PassThroughEffect(m, kStratelMonoIdentity) {}
};

}  // namespace orv
