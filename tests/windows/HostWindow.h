// What the Windows tests need of a host: a top-level window to put editors in, a message
// pump, and the pixels a window shows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace orvtest {

// A visible top-level window of a plain class, destroyed with the object. A pop-up: Wine
// waits for a window manager to let go of a framed window, and the tests have none.
class HostWindow {
public:
    HostWindow() {
        WNDCLASSA c{};
        c.lpfnWndProc = DefWindowProcA;
        c.hInstance = GetModuleHandleA(nullptr);
        c.lpszClassName = "OrvTestHost";
        RegisterClassA(&c);  // a second registration fails harmlessly
        handle = CreateWindowExA(0, "OrvTestHost", "host", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr,
                                 nullptr, c.hInstance, nullptr);
        pumpMessages();
    }
    ~HostWindow() { DestroyWindow(handle); }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND handle = nullptr;

    // Delivers everything queued for this thread, as a host's message loop does.
    static void pumpMessages() {
        MSG m;
        for (int round = 0; round < 3; ++round) {
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessageA(&m);
            }
            Sleep(10);
        }
    }
};

// The window's client pixels as 0x00RRGGBB words, top row first.
inline std::vector<std::uint32_t> windowPixels(HWND window, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, target);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* words = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = words[i] & 0x00FFFFFFu;
    SelectObject(memory, previous);
    DeleteObject(target);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

// Index of the first pixel where the two differ, or -1.
inline long firstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if ((a[i] & 0x00FFFFFFu) != (b[i] & 0x00FFFFFFu)) return static_cast<long>(i);
    return -1;
}

}  // namespace orvtest
