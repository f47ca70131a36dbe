/*
 * Hosts a plug-in editor in a plain X11 window. The window is sized from the editor's rectangle
 * and the editor is opened into it. A loop then handles window events, processes silent blocks and
 * calls the editor's idle until the window is closed. While the loop runs, the plug-in can resize
 * the window through onSizeWindow; that callback is cleared before the window is destroyed.
 */
#include "tools/orvfx/edit_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

namespace orvfx {

int runEditorWindow(orvhost::HostedPlugin& plugin, const std::string& title) {
    vst2::ERect* rect = nullptr;
    // Refuses early, before any X connection, when the flags lack the editor bit.
    if (!(plugin.effect()->flags & vst2::effFlagsHasEditor)) {
        std::fprintf(stderr, "orvfx: the plug-in has no editor\n");
        return 1;
    }
    plugin.dispatch(vst2::effEditGetRect, 0, 0, &rect);
    int width = rect ? rect->right - rect->left : 0;
    int height = rect ? rect->bottom - rect->top : 0;
    if (width <= 0 || height <= 0) width = 400, height = 300;  // it may only know once open

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "orvfx: cannot open the X display (is DISPLAY set?)\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), 0, BlackPixel(display, screen),
                                        BlackPixel(display, screen));
    XStoreName(display, window, title.c_str());
    // Registering WM_DELETE_WINDOW makes the close button arrive as a ClientMessage, handled in
    // the loop, rather than the window manager cutting the connection.
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    // StructureNotifyMask delivers the DestroyNotify that the loop also watches.
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    // XSync makes the window exist on the server before its id is handed to the plug-in.
    XSync(display, False);

    // The editor may ask for another size (its scale changed): the window follows.
    plugin.onSizeWindow = [display, window](int w, int h) {
        if (w <= 0 || h <= 0) return false;
        XResizeWindow(display, window, static_cast<unsigned>(w), static_cast<unsigned>(h));
        XFlush(display);
        return true;
    };
    // Started at 44.1 kHz with 512-frame blocks, matching the silent blocks processed in the loop.
    plugin.start(44100.0f, 512);
    if (plugin.dispatch(vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<std::uintptr_t>(window))) == 0)
        std::fprintf(stderr, "orvfx: the plug-in answered 0 to opening its editor\n");
    // The rectangle is asked for again after opening; a valid one replaces the earlier size or the
    // 400 by 300 guess.
    plugin.dispatch(vst2::effEditGetRect, 0, 0, &rect);
    if (rect && rect->right - rect->left > 0 && rect->bottom - rect->top > 0) {
        XResizeWindow(display, window, static_cast<unsigned>(rect->right - rect->left),
                      static_cast<unsigned>(rect->bottom - rect->top));
    }

    // Zero-filled buffers that are never written to, so the plug-in processes silence through two
    // inputs and two outputs.
    std::vector<std::vector<float>> in(2, std::vector<float>(512)), out(2, std::vector<float>(512));
    float* inPtr[2] = {in[0].data(), in[1].data()};
    float* outPtr[2] = {out[0].data(), out[1].data()};
    bool running = true;
    while (running) {
        // All queued events are drained without blocking, so the loop keeps its pace; either the
        // close request or the window's destruction ends it.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) running = false;
            if (event.type == DestroyNotify && event.xdestroywindow.window == window) running = false;
        }
        plugin.processReplacing(inPtr, outPtr, 512);
        plugin.dispatch(vst2::effEditIdle);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    plugin.dispatch(vst2::effEditClose);
    // The callback is dropped before the window is destroyed, so a later resize request cannot
    // reach a window that no longer exists.
    plugin.onSizeWindow = nullptr;
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}

}  // namespace orvfx
