// The two Stratel builds: the stereo band filter with per-channel controls and link,
// and the mono build with one set of controls sent to both outputs.
#pragma once

#include "effects/stratel/StratelEffect.h"

namespace orv {

constexpr EffectIdentity kStratelStereoIdentity{2, 21, vst2::fourChars('O', 'v', 'S', 'S'), "Stratel Stereo",
                                                "Orv Stratel Stereo", true, "Init Stratel Stereo"};
constexpr EffectIdentity kStratelMonoIdentity{1, 11, vst2::fourChars('O', 'v', 'S', 'M'), "Stratel",
                                              "Orv Stratel", true, "Init Stratel"};

class StratelStereoVST : public stratel::StratelEffect<2> {
public:
    explicit StratelStereoVST(vst2::audioMasterCallback m) : StratelEffect(m, kStratelStereoIdentity) {}
};

class StratelVST : public stratel::StratelEffect<1> {
public:
    explicit StratelVST(vst2::audioMasterCallback m) : StratelEffect(m, kStratelMonoIdentity) {}
};

}  // namespace orv
