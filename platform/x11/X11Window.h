// The editor window on X11: a child of the host's window on a display connection of
// its own (the host's connection is not ours to use, and its thread set-up is unknown).
// The X11 headers stay inside the implementation: their macros clash with everything.
#pragma once

#include "platform/window.h"

struct _XDisplay;
struct _XGC;
union _XEvent;

namespace orv::platform {

class X11Window : public NativeWindow {
public:
    ~X11Window() override { destroy(); }
    bool create(void* parent, int width, int height, WindowClient* client) override;
    void destroy() override;
    bool isOpen() const override { return window_ != 0; }
    bool resize(int width, int height) override;
    void present(const std::uint32_t* pixels, int stride, int x, int y, int w, int h) override;
    void dispatchEvents() override;
    bool takeMouseEvent(MouseEvent& event) override;

    unsigned long handle() const { return window_; }

private:
    static bool toMouseEvent(const _XEvent& xe, MouseEvent& out);
    void setSizeHints(int width, int height);

    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    _XGC* gc_ = nullptr;
    void* visual_ = nullptr;  // the screen's Visual
    int depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool directPixels_ = false;  // the visual takes 0x00RRGGBB words as they are
    WindowClient* client_ = nullptr;
};

}  // namespace orv::platform
