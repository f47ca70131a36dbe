// The VST 2 entry point: the version handshake, then the effect object's AEffect record.
#include "formats/effect_factory.h"

namespace orv {
namespace {

vst2::AEffect* instantiate(vst2::audioMasterCallback audioMaster) {
    if (!audioMaster) return nullptr;
    // A host that does not answer the version query does not speak VST 2.
    if (audioMaster(nullptr, vst2::audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    AudioEffect* effect = buildEffect(audioMaster);
    return effect ? effect->getAeffect() : nullptr;
}

}  // namespace
}  // namespace orv

// Hosts look the entry up as "VSTPluginMain" or as "main". A C++ program may not define
// a function called main that returns a pointer, so the second name is an assembler label
// on ELF; Windows libraries export it under both names through their .def file.
#if defined(_WIN32)
#define ORV_ENTRY_VISIBLE
#else
#define ORV_ENTRY_VISIBLE __attribute__((visibility("default")))
#endif
extern "C" {
ORV_ENTRY_VISIBLE vst2::AEffect* VSTPluginMain(vst2::audioMasterCallback audioMaster);
ORV_ENTRY_VISIBLE vst2::AEffect* orvMainEntry(vst2::audioMasterCallback audioMaster)
#if defined(__ELF__)
    __asm__("main")
#endif
    ;
}

vst2::AEffect* VSTPluginMain(vst2::audioMasterCallback audioMaster) {
    return orv::instantiate(audioMaster);
}

vst2::AEffect* orvMainEntry(vst2::audioMasterCallback audioMaster) {
    return orv::instantiate(audioMaster);
}
