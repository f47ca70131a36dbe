// The about box on Windows: dialog 109 of the library, a picture in a modal pop-up.
#include <windows.h>

#include "platform/dialogs.h"
#include "platform/win32/FileDialog.h"
#include "platform/win32/ModuleInstance.h"

namespace orv::platform {

namespace {

constexpr int kAboutDialog = 109;

INT_PTR CALLBACK aboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 1);
        return 0;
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
int systemPictureBox(NativeWindow* owner, const std::uint32_t*, int, int, const char*) {
    HWND ownerWindow = win32::ownerWindow(owner);
    if (ownerWindow && GetCapture() == ownerWindow) ReleaseCapture();
    const INT_PTR result =
        DialogBoxParamA(win32::moduleInstance(), MAKEINTRESOURCEA(kAboutDialog), ownerWindow, &aboutProcedure, 0);
    return result == 1 ? 1 : 0;
}

}  // namespace orv::platform
