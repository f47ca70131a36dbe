// The editor window on Windows: a child of the host's window, of a window class named
// after the plug-in, whose procedure hands paint and left-button messages to the editor.
// The class is registered when the first window of the library opens and unregistered
// when the last one closes. The editor's address lives in the window's user data.
// Threads: UI thread only (the thread that owns the host's window).
#pragma once

#include <windows.h>

#include <string>

#include "platform/window.h"

namespace orv::platform {

class Win32Window : public NativeWindow {
public:
    ~Win32Window() override { destroy(); }
    void setName(const char* name) override;
    bool create(void* parent, int width, int height, WindowClient* client) override;
    void destroy() override;
    bool isOpen() const override { return window_ != nullptr; }
    bool resize(int width, int height) override;
    // Copies the pixels to the window with SetDIBitsToDevice: into the paint context while
    // a WM_PAINT is handled, into the window's own context otherwise.
    void present(const std::uint32_t* pixels, int stride, int x, int y, int w, int h) override;
    // The host's message loop delivers our messages; nothing to collect here.
    void dispatchEvents() override {}
    // Removes the next mouse message (WM_MOUSEFIRST..0x209) addressed to the window.
    bool takeMouseEvent(MouseEvent& event) override;

    HWND handle() const { return window_; }
    const std::string& className() const { return className_; }
    // Windows of this library open right now (the window class lives while this is > 0).
    static int openWindowCount();

    // Translates a mouse message; false for messages outside the mouse range.
    static bool toMouseEvent(UINT message, WPARAM wParam, LPARAM lParam, MouseEvent& event);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT paint();
    LRESULT buttonDown(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT buttonUp(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    HDC paintContext_ = nullptr;  // set while WM_PAINT is handled
    int width_ = 0;
    int height_ = 0;
    std::string className_ = "OrvEditor";
};

}  // namespace orv::platform
