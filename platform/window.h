// The editor's window as the operating system sees it: a child of the host's window
// that shows a block of 32-bit pixels (0x00RRGGBB) and reports the mouse. Drawing never
// happens here; the editor draws into its own pixels and asks the window to present them.
#pragma once

#include <cstdint>
#include <memory>

namespace orv::platform {

struct MouseEvent {
    enum class Kind { Move, ButtonDown, ButtonUp };
    Kind kind = Kind::Move;
    int x = 0;  // client pixels; may be negative while the button is held outside
    int y = 0;
    bool shift = false;
    bool control = false;
};

// Implemented by the editor: what the window asks of it while events are dispatched.
class WindowClient {
public:
    virtual ~WindowClient() = default;
    // The window needs its whole content shown again.
    virtual void windowPaint() = 0;
    // A left-button press; the editor may run a modal tracking loop inside this call,
    // polling with takeMouseEvent until the button is released.
    virtual void windowButtonDown(const MouseEvent& event) = 0;
    // A left-button release that no tracking loop consumed.
    virtual void windowButtonUp(const MouseEvent& event) = 0;
};

class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    // The plug-in's own name, under which the system knows the window (on Windows the
    // window class); set before create.
    virtual void setName(const char* /*name*/) {}
    // [UI thread] Creates the child window inside `parent` (a host window handle or id).
    virtual bool create(void* parent, int width, int height, WindowClient* client) = 0;
    virtual void destroy() = 0;
    virtual bool isOpen() const = 0;
    // Gives the open window a new size (the editor's scale changed); false when it cannot.
    virtual bool resize(int /*width*/, int /*height*/) { return false; }
    // Shows the rectangle (x, y, w, h) of a pixel block of the window's size.
    virtual void present(const std::uint32_t* pixels, int stride, int x, int y, int w, int h) = 0;
    // Handles every pending event (paint, button presses and releases), without waiting.
    virtual void dispatchEvents() = 0;
    // Takes the next mouse event addressed to the window, waiting at most about a
    // millisecond; answers false when there is none.
    virtual bool takeMouseEvent(MouseEvent& event) = 0;
};

// A window of the platform's own kind (X11 on Linux, Win32 on Windows).
std::unique_ptr<NativeWindow> makeNativeWindow();

}  // namespace orv::platform
