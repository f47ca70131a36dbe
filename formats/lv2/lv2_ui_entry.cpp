// The LV2 X11 UI of a bundle: the effect's own editor inside the host's parent window.
// The editor lives in the DSP library; the host's instance access hands this UI the DSP
// instance, whose editor link opens it. Without instance access (or a parent window) the
// UI is refused and the host shows its own controls.
#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <cstdint>
#include <cstring>
#include <new>

#include "formats/lv2/EditorLink.h"

#ifndef ORV_DELIVERABLE
#error "ORV_DELIVERABLE names the build this library is"
#endif

namespace {

using orv::lv2::EditorLink;

struct PanelUi {
    EditorLink* link = nullptr;
    LV2UI_Write_Function write = nullptr;
    LV2UI_Controller controller = nullptr;
    const LV2UI_Resize* resize = nullptr;
};

PanelUi* self(LV2UI_Handle handle) {
    return static_cast<PanelUi*>(handle);
}

const LV2_Feature* feature(const LV2_Feature* const* features, const char* uri) {
    for (; features && *features; ++features)
        if ((*features)->URI && !std::strcmp((*features)->URI, uri)) return *features;
    return nullptr;
}

void writePort(void* context, std::uint32_t port, float value) {
    PanelUi* ui = self(context);
    ui->write(ui->controller, port, sizeof value, 0, &value);
}

bool resizeHost(void* context, int width, int height) {
    const LV2UI_Resize* resize = self(context)->resize;
    return resize && resize->ui_resize && resize->ui_resize(resize->handle, width, height) == 0;
}

LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char* pluginUri, const char*, LV2UI_Write_Function write,
                         LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features) {
    const LV2_Feature* parent = feature(features, LV2_UI__parent);
    const LV2_Feature* access = feature(features, LV2_INSTANCE_ACCESS_URI);
    if (!pluginUri || std::strcmp(pluginUri, "urn:orv:" ORV_DELIVERABLE) || !write || !widget || !parent ||
        !parent->data || !access || !access->data)
        return nullptr;
    auto* link = static_cast<EditorLink*>(access->data);
    if (link->magic != orv::lv2::kEditorLinkMagic) return nullptr;
    auto* ui = new (std::nothrow) PanelUi;
    if (!ui) return nullptr;
    ui->link = link;
    ui->write = write;
    ui->controller = controller;
    if (const LV2_Feature* resize = feature(features, LV2_UI__resize)) ui->resize = static_cast<const LV2UI_Resize*>(resize->data);
    if (!link->attach(link, writePort, ui, resizeHost, ui)) {
        delete ui;
        return nullptr;
    }
    int width = 0, height = 0;
    const unsigned long window =
        link->open(link, static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(parent->data)), &width, &height);
    if (!window) {
        link->detach(link);
        delete ui;
        return nullptr;
    }
    resizeHost(ui, width, height);
    *widget = reinterpret_cast<LV2UI_Widget>(static_cast<std::uintptr_t>(window));
    return ui;
}

void cleanup(LV2UI_Handle handle) {
    PanelUi* ui = self(handle);
    ui->link->detach(ui->link);
    delete ui;
}

// A host's change of a control reaches the effect through the control port when the DSP
// next runs (the audio thread, as a VST 2 host's parameter change does), and the effect
// then asks its editor to redraw. Here only a redraw is asked for, so a late echo of the
// UI's own write cannot pull a control back under the pointer.
void portEvent(LV2UI_Handle handle, uint32_t, uint32_t size, uint32_t format, const void*) {
    PanelUi* ui = self(handle);
    if (format == 0 && size == sizeof(float)) ui->link->refresh(ui->link);
}

int idle(LV2UI_Handle handle) {
    PanelUi* ui = self(handle);
    ui->link->idle(ui->link);
    return 0;
}

const void* extensionData(const char* uri) {
    static const LV2UI_Idle_Interface idleInterface = {idle};
    return uri && !std::strcmp(uri, LV2_UI__idleInterface) ? &idleInterface : nullptr;
}

const LV2UI_Descriptor descriptor = {"urn:orv:" ORV_DELIVERABLE ":ui", instantiate, cleanup, portEvent,
                                     extensionData};

}  // namespace

extern "C" __attribute__((visibility("default"))) const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
    return index == 0 ? &descriptor : nullptr;
}
