/*
 * Wraps one child window. create registers the shared window class when the first window opens and
 * unregisters it when the last one closes. It also links the handle to this object through a
 * window property and to its WindowClient through the user data. windowProcedure finds the object
 * by that property and passes painting and left-button presses on to the client. While the button
 * is held, the client's tracking loop pulls mouse messages with takeMouseEvent and draws through
 * present.
 */
#include "platform/win32/Win32Window.h"

#include "platform/editor_scale.h"
#include "platform/win32/ModuleInstance.h"

namespace orv::platform {

namespace {

// The window object behind a window handle, beside the editor in the user data.
constexpr char kWindowProperty[] = "OrvNativeWindow";
// The mouse messages a tracking loop takes: WM_MOUSEFIRST to WM_MBUTTONDBLCLK.
constexpr UINT kLastTrackedMouseMessage = 0x209;

// Counts the live windows of all objects together; the window class is registered exactly while
// this count is above zero.
int gOpenWindows = 0;

WindowClient* clientOf(HWND window) {
    return reinterpret_cast<WindowClient*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// A coordinate word of a mouse message: above 0x7FFF means left of or above the window.
int clientCoordinate(unsigned word) {
    // Mouse coordinates are signed 16-bit values, so 0xFFFE is -2 and is clamped to 0.
    return word > 0x7FFF ? 0 : static_cast<int>(word);
}

}  // namespace

std::unique_ptr<NativeWindow> makeNativeWindow() {
    return std::make_unique<Win32Window>();
}

int Win32Window::openWindowCount() {
    return gOpenWindows;
}

void Win32Window::setName(const char* name) {
    if (name && *name) className_ = name;
}

bool Win32Window::create(void* parent, int width, int height, WindowClient* client) {
    // Any window this object already had is destroyed first, so calling create again replaces it.
    destroy();
    if (!parent || !IsWindow(static_cast<HWND>(parent)) || width <= 0 || height <= 0) return false;
    HINSTANCE instance = win32::moduleInstance();
    // The count is raised before the window exists and lowered again on failure, so the class
    // stays registered only while a window uses it.
    if (++gOpenWindows == 1) {
        WNDCLASSA windowClass{};
        windowClass.style = CS_OWNDC;  // one device context for the window's whole life
        windowClass.lpfnWndProc = &Win32Window::windowProcedure;
        windowClass.hInstance = instance;
        windowClass.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
        windowClass.lpszClassName = className_.c_str();
        RegisterClassA(&windowClass);
    }
    window_ = CreateWindowExA(0, className_.c_str(), "No Title", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                              static_cast<HWND>(parent), nullptr, instance, nullptr);
    if (!window_) {
        if (--gOpenWindows == 0) UnregisterClassA(className_.c_str(), instance);
        return false;
    }
    width_ = width;
    height_ = height;
    // These links are set only after creation, so messages sent while the window is being created
    // find no property and go to DefWindowProcA.
    SetPropA(window_, kWindowProperty, this);
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(client));
    return true;
}

bool Win32Window::resize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return false;
    // The stored size changes only when Windows accepts the new one, and the whole window is then
    // repainted without erasing.
    if (!SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)) return false;
    width_ = width;
    height_ = height;
    InvalidateRect(window_, nullptr, FALSE);
    return true;
}

double screenDotsPerInch(void* parentWindow) {
    // GetDpiForWindow exists from Windows 10 on; looked up at run time so that the
    // library still loads on older systems, which answer with the screen's density.
    using DpiForWindow = UINT(WINAPI*)(HWND);
    HWND window = static_cast<HWND>(parentWindow);
    if (window && IsWindow(window)) {
        if (HMODULE user = GetModuleHandleA("user32.dll")) {
            const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
                reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")));
            if (dpiForWindow) return static_cast<double>(dpiForWindow(window));
        }
    }
    HDC screen = GetDC(nullptr);
    // Answers zero when not even the screen's density can be read.
    if (!screen) return 0.0;
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<double>(dotsPerInch);
}

void Win32Window::destroy() {
    if (!window_) return;
    // The links are cut before DestroyWindow, so the messages sent during destruction reach
    // neither this object nor the client.
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    RemovePropA(window_, kWindowProperty);
    DestroyWindow(window_);
    window_ = nullptr;
    if (--gOpenWindows == 0) UnregisterClassA(className_.c_str(), win32::moduleInstance());
}

void Win32Window::present(const std::uint32_t* pixels, int stride, int x, int y, int w, int h) {
    if (!window_ || !pixels || stride < width_) return;
    // The rectangle is clipped to the window: x -5 with w 20 becomes x 0 with w 15, and a
    // rectangle wholly outside stops at the check below.
    if (x < 0) w += x, x = 0;
    if (y < 0) h += y, y = 0;
    if (x + w > width_) w = width_ - x;
    if (y + h > height_) h = height_ - y;
    if (w <= 0 || h <= 0) return;
    // The rows y..y+h-1 as a top-down 32-bit DIB: its words are 0x00RRGGBB already.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    // The DIB is as wide as the stride, so each source row is a full buffer row and x picks the
    // column within it.
    info.bmiHeader.biWidth = stride;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // During WM_PAINT the context from BeginPaint is used, which draws only within the area being
    // repainted.
    HDC context = paintContext_ ? paintContext_ : GetDC(window_);
    if (!context) return;
    SetDIBitsToDevice(context, x, y, static_cast<DWORD>(w), static_cast<DWORD>(h), x, 0, 0, static_cast<UINT>(h),
                      pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride), &info, DIB_RGB_COLORS);
    if (!paintContext_) ReleaseDC(window_, context);
}

bool Win32Window::toMouseEvent(UINT message, WPARAM wParam, LPARAM lParam, MouseEvent& event) {
    if (message < WM_MOUSEFIRST || message > kLastTrackedMouseMessage) return false;
    switch (message) {
    case WM_LBUTTONDOWN: event.kind = MouseEvent::Kind::ButtonDown; break;
    case WM_LBUTTONUP: event.kind = MouseEvent::Kind::ButtonUp; break;
    // Only left-button presses and releases are told apart; every other message in the range, the
    // right and middle buttons included, arrives as a move.
    default: event.kind = MouseEvent::Kind::Move; break;
    }
    const auto position = static_cast<DWORD>(lParam);
    event.x = clientCoordinate(LOWORD(position));
    event.y = clientCoordinate(HIWORD(position));
    event.shift = (wParam & MK_SHIFT) != 0;
    event.control = (wParam & MK_CONTROL) != 0;
    return true;
}

bool Win32Window::takeMouseEvent(MouseEvent& event) {
    if (!window_) return false;
    MSG message;
    // A message taken here is removed from the queue, so it never reaches windowProcedure.
    if (!PeekMessageA(&message, window_, WM_MOUSEFIRST, kLastTrackedMouseMessage, PM_REMOVE)) {
        // Nothing queued: wait a moment for mouse input instead of spinning.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_MOUSE);
        // After at most 1 ms of waiting, false means no mouse message came, and the caller decides
        // whether to ask again.
        if (!PeekMessageA(&message, window_, WM_MOUSEFIRST, kLastTrackedMouseMessage, PM_REMOVE)) return false;
    }
    return toMouseEvent(message.message, message.wParam, message.lParam, event);
}

LRESULT Win32Window::paint() {
    PAINTSTRUCT ps;
    HDC context = BeginPaint(window_, &ps);
    SetBkMode(context, TRANSPARENT);
    // The context is set only for the length of windowPaint, so present called from it draws here,
    // while at other times present gets its own context.
    paintContext_ = context;
    if (WindowClient* client = clientOf(window_)) client->windowPaint();
    paintContext_ = nullptr;
    EndPaint(window_, &ps);
    return 0;
}

LRESULT Win32Window::buttonDown(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = window_;
    HDC context = GetDC(window);
    // The capture keeps mouse messages coming to this window while the button is held outside it,
    // and the client's loop reads them through takeMouseEvent.
    SetCapture(window);
    MouseEvent event;
    toMouseEvent(message, wParam, lParam, event);
    // The editor runs its tracking loop in here and returns once the button is released.
    if (WindowClient* client = clientOf(window)) client->windowButtonDown(event);
    ReleaseCapture();
    ReleaseDC(window, context);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT Win32Window::buttonUp(UINT message, WPARAM wParam, LPARAM lParam) {
    HDC context = GetDC(window_);
    MouseEvent event;
    toMouseEvent(message, wParam, lParam, event);
    if (WindowClient* client = clientOf(window_)) client->windowButtonUp(event);
    ReleaseDC(window_, context);
    return DefWindowProcA(window_, message, wParam, lParam);
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<Win32Window*>(GetPropA(window, kWindowProperty));
    // A handle whose property is missing or names another window gets default handling.
    if (!self || self->window_ != window) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_SETCURSOR:
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // IDC_ARROW
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
        return self->paint();
    case WM_LBUTTONDOWN:
        return self->buttonDown(message, wParam, lParam);
    case WM_LBUTTONUP:
        return self->buttonUp(message, wParam, lParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace orv::platform
