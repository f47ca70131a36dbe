// The two Helicor builds: stereo (two delay lines) and mono (one line for both voices).
// They share everything but their identity and channel count.
#pragma once

#include "core/construction.h"
#include "effects/helicor/HelicorEditor.h"
#include "effects/helicor/HelicorEffect.h"
#include "gui/editor/EditorFactory.h"

namespace orv {

constexpr EffectIdentity kHelicorStereoIdentity{2, 24, vst2::fourChars('O', 'v', 'H', 'S'), "Helicor",
                                                "Orv Helicor", true, "Init Helicor"};
constexpr EffectIdentity kHelicorMonoIdentity{1, 24, vst2::fourChars('O', 'v', 'H', 'M'), "Helicor",
                                              "Orv Helicor", false, "Init Helicor"};

class HelicorSVST : public helicor::HelicorEffect {
public:
    explicit HelicorSVST(vst2::audioMasterCallback m) : HelicorEffect(m, kHelicorStereoIdentity) {
        if (!constructionFailed() && adoptEditor(makeEditor<HelicorSEditor>(this))) finishConstruction();
    }
};

class HelicorVST : public helicor::HelicorEffect {
public:
    explicit HelicorVST(vst2::audioMasterCallback m) : HelicorEffect(m, kHelicorMonoIdentity) {
        if (!constructionFailed() && adoptEditor(makeEditor<HelicorEditor>(this))) finishConstruction();
    }
};

}  // namespace orv
