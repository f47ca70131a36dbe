// The editor object a VST 2 effect owns. The host reaches it only through the
// dispatcher's editor opcodes (UI thread); the effect touches it from any thread
// only through postUpdate, a single store.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/vst2.h"

namespace orv {

class AudioEffect;

class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* owner) : effect(owner) {}
    virtual ~AEffEditor() = default;

    // [UI thread] Stores a pointer to an editor-owned rectangle; answers 1 when it did.
    virtual vst2::intptr getRect(vst2::ERect** rect) {
        if (rect) *rect = nullptr;
        return 0;
    }
    // [UI thread] Opens the editor inside the host's window; answers 1 on success.
    virtual vst2::intptr open(void* parentWindow) {
        systemWindow = parentWindow;
        return 0;
    }
    virtual void close() { systemWindow = nullptr; }
    virtual void idle() {
        if (updateFlag.exchange(0, std::memory_order_relaxed)) update();
    }
    virtual void update() {}
    // [UI thread] Draws the whole panel into a caller's block of 0x00RRGGBB pixels of the
    // editor's size, open or not; answers 1 when it drew.
    virtual vst2::int32 drawInto(std::uint32_t* /*pixels*/, vst2::int32 /*width*/, vst2::int32 /*height*/) {
        return 0;
    }
    // [any thread] Asks for a refresh at the next idle call.
    virtual void postUpdate() { updateFlag.store(1, std::memory_order_relaxed); }

protected:
    AudioEffect* effect;
    void* systemWindow = nullptr;
    std::atomic<vst2::int32> updateFlag{0};  // set from any thread, read at idle
};

}  // namespace orv
