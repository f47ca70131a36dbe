// The bridge from a bundle's UI library to its DSP library. The host hands the UI the DSP's
// instance handle (instance access); that handle is this table, so the UI library reaches
// the effect and its editor through the DSP library's own code (its one editor object, its
// window factory, its counters) and holds no copy of either.
// Threads: every entry runs on the host's UI thread.
#pragma once

#include <cstdint>

namespace orv::lv2 {

// The first word of a table of this layout, so a UI refuses a handle of anything else.
constexpr std::uint32_t kEditorLinkMagic = 0x4F52564Cu;

// Receives a parameter the user set on the panel, as the control port behind it.
using PortWrite = void (*)(void* context, std::uint32_t port, float value);
// Asks the host to give the UI a new size; answers whether it did.
using HostResize = bool (*)(void* context, int width, int height);

struct EditorLink {
    std::uint32_t magic = kEditorLinkMagic;
    // Binds the panel to one UI: false when the effect has no editor or another UI holds it.
    bool (*attach)(EditorLink* link, PortWrite write, void* writeContext, HostResize resize,
                   void* resizeContext) = nullptr;
    // Opens the editor inside the X window `parent`; answers the editor's own window (0 on
    // failure) and its size at the editor's scale.
    unsigned long (*open)(EditorLink* link, unsigned long parent, int* width, int* height) = nullptr;
    // Handles the window's events and draws what changed.
    void (*idle)(EditorLink* link) = nullptr;
    // Asks for a redraw from the effect's values at the next idle call.
    void (*refresh)(EditorLink* link) = nullptr;
    // Closes the window and unbinds the UI.
    void (*detach)(EditorLink* link) = nullptr;
};

}  // namespace orv::lv2
