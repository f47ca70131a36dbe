// The about box on Windows: dialog 109 of the library, a picture in a modal pop-up,
// with a row of editor-scale buttons added under it when the editor asks for them.
#include <windows.h>

#include "platform/dialogs.h"
#include "platform/win32/FileDialog.h"
#include "platform/win32/ModuleInstance.h"

namespace orv::platform {

namespace {

constexpr int kAboutDialog = 109;
// The editor-scale buttons added under the picture: 1x, 2x and 3x.
constexpr int kFirstScaleButton = 201;
constexpr int kScaleRowHeight = 32;

// Grows the dialog by a row and puts the three scale buttons into it, the one in
// effect as the default button.
void addScaleRow(HWND dialog, int chosen) {
    RECT frame;
    GetWindowRect(dialog, &frame);
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + kScaleRowHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(dialog, &client);
    const HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    constexpr int kWidth = 40, kHeight = 22, kGap = 8;
    const int top = client.bottom - kScaleRowHeight + (kScaleRowHeight - kHeight) / 2;
    for (int scale = 1; scale <= 3; ++scale) {
        const char label[3] = {static_cast<char>('0' + scale), 'x', '\0'};
        const int left = client.right - 8 - (4 - scale) * kWidth - (3 - scale) * kGap;
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (scale == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND button = CreateWindowExA(0, "BUTTON", label, style, left, top, kWidth, kHeight, dialog,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstScaleButton + scale - 1)),
                                      win32::moduleInstance(), nullptr);
        if (button && font) SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

INT_PTR CALLBACK aboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // lParam: the scale in and out, when the box offers the choice.
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        if (auto* scale = reinterpret_cast<int*>(lParam)) addScaleRow(dialog, *scale);
        return TRUE;
    case WM_COMMAND: {
        const int command = LOWORD(wParam);
        auto* scale = reinterpret_cast<int*>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (scale && command >= kFirstScaleButton && command < kFirstScaleButton + 3) {
            *scale = command - kFirstScaleButton + 1;
            EndDialog(dialog, 1);
        }
        if (command == IDOK || command == IDCANCEL) EndDialog(dialog, 1);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // A plain click: the left button (or the right one) and no key held.
        if (wParam == MK_LBUTTON || wParam == MK_RBUTTON) EndDialog(dialog, 1);
        return 0;
    case WM_PAINT:
        if (HWND item = GetDlgItem(dialog, 1)) {
            InvalidateRect(item, nullptr, TRUE);
            UpdateWindow(item);
        }
        return 0;
    default:
        return 0;
    }
}

}  // namespace

// The picture comes from the dialog template (bitmap 106), not from the pixels given.
int systemPictureBox(NativeWindow* owner, const std::uint32_t*, int, int, const char*, int* scale) {
    HWND ownerWindow = win32::ownerWindow(owner);
    if (ownerWindow && GetCapture() == ownerWindow) ReleaseCapture();
    const INT_PTR result = DialogBoxParamA(win32::moduleInstance(), MAKEINTRESOURCEA(kAboutDialog), ownerWindow,
                                           &aboutProcedure, reinterpret_cast<LPARAM>(scale));
    return result == 1 ? 1 : 0;
}

}  // namespace orv::platform
