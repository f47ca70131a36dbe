// The LV2 entry point: one plug-in per library, named by the URI of its deliverable.
#include <cstring>

#include "formats/lv2/Lv2Instance.h"

#ifndef ORV_DELIVERABLE
#error "ORV_DELIVERABLE names the build this library is"
#endif

namespace {

using orv::lv2::Lv2Instance;

// The handle is the instance's editor link: what a UI given this handle through instance
// access reads first.
Lv2Instance* self(LV2_Handle handle) {
    // Mirrors instantiate, which hands out the EditorLink base of the instance; a UI reading the
    // handle through instance access sees its magic first.
    return static_cast<Lv2Instance*>(static_cast<orv::lv2::EditorLink*>(handle));
}

LV2_Handle instantiate(const LV2_Descriptor*, double rate, const char*, const LV2_Feature* const* features) {
    Lv2Instance* instance = Lv2Instance::create(rate, features);
    // A failed create answers a null handle, which the host takes as refused instantiation.
    return instance ? static_cast<orv::lv2::EditorLink*>(instance) : nullptr;
}

void connectPort(LV2_Handle handle, uint32_t port, void* data) {
    self(handle)->connectPort(port, data);
}

void activate(LV2_Handle handle) {
    self(handle)->activate();
}

void run(LV2_Handle handle, uint32_t frames) {
    self(handle)->run(frames);
}

void deactivate(LV2_Handle handle) {
    self(handle)->deactivate();
}

void cleanup(LV2_Handle handle) {
    // Deleting the instance releases the effect through its destructor's effClose.
    delete self(handle);
}

LV2_State_Status save(LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state, uint32_t,
                      const LV2_Feature* const*) {
    return self(handle)->save(store, state);
}

LV2_State_Status restore(LV2_Handle handle, LV2_State_Retrieve_Function retrieve, LV2_State_Handle state, uint32_t,
                         const LV2_Feature* const*) {
    return self(handle)->restore(retrieve, state);
}

const void* extensionData(const char* uri) {
    // One state interface, shared by all instances; any other extension URI, or null, answers
    // null.
    static const LV2_State_Interface state = {save, restore};
    return uri && !std::strcmp(uri, LV2_STATE__interface) ? &state : nullptr;
}

// The plug-in URI is built by string concatenation from ORV_DELIVERABLE and must equal the one the
// generator writes and the one the UI library checks.
const LV2_Descriptor descriptor = {"urn:orv:" ORV_DELIVERABLE, instantiate, connectPort, activate, run,
                                   deactivate, cleanup, extensionData};

}  // namespace

// The library holds exactly one plug-in, so only index 0 answers a descriptor.
extern "C" __attribute__((visibility("default"))) const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    return index == 0 ? &descriptor : nullptr;
}
