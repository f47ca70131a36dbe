#include "platform/x11/X11Window.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/editor_scale.h"

namespace orv::platform {

namespace {
constexpr long kMouseMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

// While the window talks to its connection, an X error on that connection is not fatal:
// the host may have destroyed its own window, and ours with it, before closing the editor,
// and Xlib's default handler would end the host's process. Errors of other connections go
// to the handler that was in place. Xlib keeps one handler per process, so it is swapped
// in only for the length of a call (calls nest: an inner one leaves the outer in place).
Display* trappedDisplay = nullptr;
XErrorHandler outerHandler = nullptr;

int ignoreOwnErrors(Display* display, XErrorEvent* error) {
    if (display == trappedDisplay) return 0;
    return outerHandler ? outerHandler(display, error) : 0;
}

class ErrorTrap {
public:
    explicit ErrorTrap(Display* display) {
        if (!display || trappedDisplay) return;
        trappedDisplay = display;
        outerHandler = XSetErrorHandler(ignoreOwnErrors);
        active = true;
    }
    ~ErrorTrap() {
        if (!active) return;
        XSetErrorHandler(outerHandler);
        trappedDisplay = nullptr;
        outerHandler = nullptr;
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

private:
    bool active = false;
};
}  // namespace

std::unique_ptr<NativeWindow> makeNativeWindow() {
    return std::make_unique<X11Window>();
}

bool X11Window::create(void* parent, int width, int height, WindowClient* client) {
    destroy();
    if (!parent || width <= 0 || height <= 0) return false;
    display_ = XOpenDisplay(nullptr);
    if (!display_) return false;
    const int screen = DefaultScreen(display_);
    Visual* visual = DefaultVisual(display_, screen);
    visual_ = visual;
    depth_ = DefaultDepth(display_, screen);
    directPixels_ = (depth_ == 24 || depth_ == 32) && visual->red_mask == 0xFF0000 &&
                    visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF;
    const Window parentWindow = static_cast<Window>(reinterpret_cast<std::uintptr_t>(parent));
    ErrorTrap trap(display_);
    window_ = XCreateSimpleWindow(display_, parentWindow, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, 0, BlackPixel(display_, screen));
    if (!window_) {
        XCloseDisplay(display_);
        display_ = nullptr;
        return false;
    }
    width_ = width;
    height_ = height;
    client_ = client;
    setSizeHints(width, height);
    XSelectInput(display_, window_, ExposureMask | StructureNotifyMask | kMouseMask);
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    XMapWindow(display_, window_);
    XFlush(display_);
    return true;
}

void X11Window::setSizeHints(int width, int height) {
    // Size hints let hosts that read the child's size find it.
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize | PSize;
    hints.width = hints.min_width = hints.max_width = width;
    hints.height = hints.min_height = hints.max_height = height;
    XSetWMNormalHints(display_, window_, &hints);
}

bool X11Window::resize(int width, int height) {
    if (!display_ || !window_ || width <= 0 || height <= 0) return false;
    ErrorTrap trap(display_);
    width_ = width;
    height_ = height;
    setSizeHints(width, height);
    XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display_);
    return true;
}

double screenDotsPerInch(void*) {
    // The desktop's font density, as the X resource database publishes it (xrdb).
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0.0;
    double dotsPerInch = 0.0;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value{};
            // Whole dots per inch; a fraction does not change the choice of scale.
            if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
                dotsPerInch = static_cast<double>(std::strtol(value.addr, nullptr, 10));
            XrmDestroyDatabase(database);
        }
    }
    XCloseDisplay(display);
    return dotsPerInch;
}

void X11Window::destroy() {
    if (!display_) return;
    {
        // Closing reads what the server still has to say, errors included.
        ErrorTrap trap(display_);
        if (gc_) XFreeGC(display_, gc_);
        if (window_) XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    display_ = nullptr;
    window_ = 0;
    gc_ = nullptr;
    client_ = nullptr;
}

namespace {

// Places an 8-bit channel value into a true-colour mask (any position and width).
unsigned long intoMask(unsigned value, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    int bits = 0;
    while ((mask >> (shift + bits)) & 1) ++bits;
    const unsigned long scaled = bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8) : value >> (8 - bits);
    return (scaled << shift) & mask;
}

}  // namespace

void X11Window::present(const std::uint32_t* pixels, int stride, int x, int y, int w, int h) {
    if (!display_ || !window_ || !pixels) return;
    // Only what lies inside the window.
    if (x < 0) w += x, x = 0;
    if (y < 0) h += y, y = 0;
    if (x + w > width_) w = width_ - x;
    if (y + h > height_) h = height_ - y;
    if (w <= 0 || h <= 0) return;
    // Sending a large picture may read from the connection while it waits to write.
    ErrorTrap trap(display_);
    if (directPixels_) {
        XImage* image = XCreateImage(display_, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, 0,
                                     reinterpret_cast<char*>(const_cast<std::uint32_t*>(pixels)),
                                     static_cast<unsigned>(width_), static_cast<unsigned>(height_), 32, stride * 4);
        if (!image) return;
        XPutImage(display_, window_, gc_, image, x, y, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
        image->data = nullptr;  // the pixels belong to the caller
        XDestroyImage(image);
    } else {
        // Other true-colour layouts (16-bit screens and the like): convert the region.
        XImage* image = XCreateImage(display_, static_cast<Visual*>(visual_), static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                                     static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
        if (!image) return;
        std::vector<char> data(static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(h));
        image->data = data.data();
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                const std::uint32_t p = pixels[static_cast<std::size_t>(y + row) * stride + (x + col)];
                const Visual* v = static_cast<Visual*>(visual_);
                XPutPixel(image, col, row,
                          intoMask((p >> 16) & 0xFF, v->red_mask) | intoMask((p >> 8) & 0xFF, v->green_mask) |
                              intoMask(p & 0xFF, v->blue_mask));
            }
        XPutImage(display_, window_, gc_, image, 0, 0, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
        image->data = nullptr;
        XDestroyImage(image);
    }
    XFlush(display_);
}

bool X11Window::toMouseEvent(const _XEvent& xe, MouseEvent& out) {
    unsigned state = 0;
    switch (xe.type) {
    case ButtonPress:
    case ButtonRelease:
        if (xe.xbutton.button != Button1) return false;
        out.kind = xe.type == ButtonPress ? MouseEvent::Kind::ButtonDown : MouseEvent::Kind::ButtonUp;
        out.x = xe.xbutton.x;
        out.y = xe.xbutton.y;
        state = xe.xbutton.state;
        break;
    case MotionNotify:
        out.kind = MouseEvent::Kind::Move;
        out.x = xe.xmotion.x;
        out.y = xe.xmotion.y;
        state = xe.xmotion.state;
        break;
    default:
        return false;
    }
    out.shift = (state & ShiftMask) != 0;
    out.control = (state & ControlMask) != 0;
    return true;
}

void X11Window::dispatchEvents() {
    ErrorTrap trap(display_);
    while (display_ && XPending(display_) > 0) {
        XEvent xe;
        XNextEvent(display_, &xe);
        if (xe.xany.window != window_ || !client_) continue;
        MouseEvent mouse;
        if (xe.type == Expose) {
            if (xe.xexpose.count == 0) client_->windowPaint();
        } else if (toMouseEvent(xe, mouse)) {
            if (mouse.kind == MouseEvent::Kind::ButtonDown)
                client_->windowButtonDown(mouse);
            else if (mouse.kind == MouseEvent::Kind::ButtonUp)
                client_->windowButtonUp(mouse);
        }
    }
}

bool X11Window::takeMouseEvent(MouseEvent& event) {
    if (!display_) return false;
    ErrorTrap trap(display_);
    for (int attempt = 0; attempt < 2; ++attempt) {
        XEvent xe;
        while (XCheckWindowEvent(display_, window_, kMouseMask, &xe))
            if (toMouseEvent(xe, event)) return true;
        if (attempt == 0) {
            // Nothing queued: wait briefly for the server instead of spinning.
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            XFlush(display_);
            if (poll(&fd, 1, 1) > 0) XEventsQueued(display_, QueuedAfterReading);
        }
    }
    return false;
}

}  // namespace orv::platform
