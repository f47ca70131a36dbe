#include "formats/effect_factory.h"

#include "core/construction.h"

namespace orv {

AudioEffect* buildEffect(vst2::audioMasterCallback audioMaster) {
    AudioEffect* effect = nullptr;
    try {
        clearConstructionFailed();
        effect = createEffectInstance(audioMaster);
    } catch (...) {
        // The object, if any, was already released by the failed new-expression.
        return nullptr;
    }
    if (!effect) return nullptr;
    if (constructionFailed()) {
        delete effect;
        return nullptr;
    }
    return effect;
}

}  // namespace orv
