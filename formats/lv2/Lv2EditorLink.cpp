// The editor link of an LV2 instance: the UI library opens the effect's own editor (the
// one the VST 2 build opens) through it, and the user's changes come back as port writes.
#include "formats/lv2/Lv2Instance.h"
#include "gui/editor/MyEditor.h"
#include "platform/x11/X11Window.h"

namespace orv::lv2 {

namespace {

// Sound because Lv2Instance derives from EditorLink and the links these entries receive are
// instances handed out as that base.
Lv2Instance& instanceOf(EditorLink* link) {
    return *static_cast<Lv2Instance*>(link);
}

}  // namespace

void Lv2Instance::parameterAutomated(int param, float value) {
    if (!uiWrite) return;
    static_assert(std::atomic<float>::is_always_lock_free, "the audio thread takes these without a lock");
    // portLayoutOf adds each parameter index once, so at most one port is written per report.
    for (int c = 0; c < layout.controlCount; ++c) {
        if (layout.controlParam[c] != param) continue;
        // Noted before the host hears of it, so its echo is known when the port brings it.
        panelWrote[c].store(value, std::memory_order_release);
        uiWrite(uiWriteContext, layout.firstControl() + c, value);
    }
}

void Lv2Instance::fillEditorLink() {
    attach = [](EditorLink* link, PortWrite write, void* writeContext, HostResize resize, void* resizeContext) {
        Lv2Instance& self = instanceOf(link);
        auto* editor = dynamic_cast<MyEditor*>(self.effect->getEditor());
        // A second UI is refused while uiWrite is set, so only one UI at a time writes ports; a
        // null write function is refused too.
        if (!editor || self.uiWrite || !write) return false;
        self.uiWrite = write;
        self.uiWriteContext = writeContext;
        editor->setResizeRequest(resize, resizeContext);
        return true;
    };
    open = [](EditorLink* link, unsigned long parent, int* width, int* height) -> unsigned long {
        Lv2Instance& self = instanceOf(link);
        auto* editor = dynamic_cast<MyEditor*>(self.effect->getEditor());
        vst2::AEffect* aeffect = self.effect->getAeffect();
        void* parentWindow = reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent));
        // The editor must answer effEditOpen with 1; a null parent or no editor answers 0 without
        // opening.
        if (!editor || !parent || aeffect->dispatcher(aeffect, vst2::effEditOpen, 0, 0, parentWindow, 0.0f) != 1)
            return 0;
        const auto* window = dynamic_cast<const platform::X11Window*>(editor->nativeWindow());
        // Without an open X11 window the open is undone with effEditClose, so a later open starts
        // from a closed editor.
        if (!window || !window->isOpen()) {
            aeffect->dispatcher(aeffect, vst2::effEditClose, 0, 0, nullptr, 0.0f);
            return 0;
        }
        const EditorSize size = editor->editorSize();
        if (width) *width = size.width;
        if (height) *height = size.height;
        return window->handle();
    };
    idle = [](EditorLink* link) {
        vst2::AEffect* aeffect = instanceOf(link).effect->getAeffect();
        aeffect->dispatcher(aeffect, vst2::effEditIdle, 0, 0, nullptr, 0.0f);
    };
    refresh = [](EditorLink* link) {
        if (AEffEditor* editor = instanceOf(link).effect->getEditor()) editor->postUpdate();
    };
    // The editor is closed first; then the resize request and uiWrite are cleared, so attach can
    // bind a new UI and automation stops writing ports.
    detach = [](EditorLink* link) {
        Lv2Instance& self = instanceOf(link);
        vst2::AEffect* aeffect = self.effect->getAeffect();
        aeffect->dispatcher(aeffect, vst2::effEditClose, 0, 0, nullptr, 0.0f);
        if (auto* editor = dynamic_cast<MyEditor*>(self.effect->getEditor())) editor->setResizeRequest(nullptr, nullptr);
        self.uiWrite = nullptr;
        self.uiWriteContext = nullptr;
    };
}

}  // namespace orv::lv2
