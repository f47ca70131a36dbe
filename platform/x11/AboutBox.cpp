// The picture box on X11: a fixed-size top-level window in the middle of the screen,
// on a display connection of its own, that shows one picture until the user closes it
// with a plain left click, Escape, Return or the window manager's close button.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/dialogs.h"

namespace orv::platform {

namespace {

unsigned long intoMask(unsigned value, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    int bits = 0;
    while (shift + bits < static_cast<int>(sizeof mask * 8) && ((mask >> (shift + bits)) & 1)) ++bits;
    const unsigned long scaled = bits >= 8 ? static_cast<unsigned long>(value) << (bits - 8) : value >> (8 - bits);
    return (scaled << shift) & mask;
}

// The picture in the screen's pixel format; null when the visual is not true-colour.
XImage* makeImage(Display* display, Visual* visual, int depth, const std::uint32_t* pixels, int width, int height) {
    if (visual->c_class != TrueColor && visual->c_class != DirectColor) return nullptr;
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!image) return nullptr;
    image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line),
                                                 static_cast<std::size_t>(height)));
    if (!image->data) {
        XDestroyImage(image);
        return nullptr;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
            XPutPixel(image, x, y,
                      intoMask((p >> 16) & 0xFF, visual->red_mask) | intoMask((p >> 8) & 0xFF, visual->green_mask) |
                          intoMask(p & 0xFF, visual->blue_mask));
        }
    return image;
}

void markAsDialog(Display* display, Window window, int width, int height) {
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize | PSize | PPosition;
    hints.width = hints.min_width = hints.max_width = width;
    hints.height = hints.min_height = hints.max_height = height;
    XSetWMNormalHints(display, window, &hints);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog),
                    1);
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&modal),
                    1);
}

bool closesTheBox(Display* display, const XEvent& event, Atom deleteWindow) {
    switch (event.type) {
    case ButtonPress:
        // A plain left click: no modifier key and no other button held.
        return event.xbutton.button == Button1 &&
               (event.xbutton.state & (ShiftMask | ControlMask | Button2Mask | Button3Mask)) == 0;
    case KeyPress: {
        XKeyEvent key = event.xkey;
        const KeySym sym = XLookupKeysym(&key, 0);
        return sym == XK_Escape || sym == XK_Return || sym == XK_KP_Enter;
    }
    case ClientMessage:
        return static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow;
    default:
        (void)display;
        return false;
    }
}

}  // namespace

int systemPictureBox(NativeWindow*, const std::uint32_t* pixels, int width, int height, const char* title) {
    if (!pixels || width <= 0 || height <= 0) return 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    XImage* image = makeImage(display, visual, DefaultDepth(display, screen), pixels, width, height);
    if (!image) {
        XCloseDisplay(display);
        return 0;
    }
    const int x = (DisplayWidth(display, screen) - width) / 2;
    const int y = (DisplayHeight(display, screen) - height) / 2;
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), x > 0 ? x : 0, y > 0 ? y : 0,
                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0, BlackPixel(display, screen));
    XStoreName(display, window, title && *title ? title : "orv");
    markAsDialog(display, window, width, height);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XSelectInput(display, window, ExposureMask | ButtonPressMask | KeyPressMask | StructureNotifyMask);
    GC gc = XCreateGC(display, window, 0, nullptr);
    XMapRaised(display, window);

    bool destroyed = false;
    bool focused = false;
    for (bool open = true; open;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.xany.window != window) continue;
        if (event.type == Expose) {
            XPutImage(display, window, gc, image, event.xexpose.x, event.xexpose.y, event.xexpose.x, event.xexpose.y,
                      static_cast<unsigned>(event.xexpose.width), static_cast<unsigned>(event.xexpose.height));
            // Keys go to the box while it is up. Only a window that is viewable may take the
            // focus, and an exposed one is: asking earlier could raise an X error.
            if (!focused) XSetInputFocus(display, window, RevertToParent, CurrentTime);
            focused = true;
        } else if (event.type == DestroyNotify) {
            destroyed = true;
            open = false;
        } else if (closesTheBox(display, event, deleteWindow)) {
            open = false;
        }
    }
    XFreeGC(display, gc);
    XDestroyImage(image);
    if (!destroyed) XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 1;
}

}  // namespace orv::platform
