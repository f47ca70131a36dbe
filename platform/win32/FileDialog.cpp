/*
 * Turns a FileDialogRequest into a common-dialog description and runs the open or save dialog on a
 * local buffer. The chosen path is copied out only when it fits the caller's buffer.
 */
#include "platform/win32/FileDialog.h"

#include <commdlg.h>

#include <cstring>

#include "platform/win32/Win32Window.h"

namespace orv::platform {

namespace win32 {

HWND ownerWindow(NativeWindow* owner) {
    // A null window, or a window of another kind, gives no owner, and the dialog then has none.
    auto* window = dynamic_cast<Win32Window*>(owner);
    return window ? window->handle() : nullptr;
}

OPENFILENAMEA describeFileDialog(const FileDialogRequest& request, HWND owner, char* file, std::size_t capacity) {
    if (file && capacity > 0) {
        const char* initial = request.initialName ? request.initialName : "";
        // The initial name is cut to fit together with its terminator: a capacity of 4 with
        // "abcdef" leaves "abc".
        const std::size_t length = strnlen(initial, capacity - 1);
        std::memcpy(file, initial, length);
        file[length] = '\0';
    }
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The owner window's instance, not the library's.
    dialog.hInstance = owner ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)) : nullptr;
    dialog.lpstrFilter = request.filter;
    dialog.nFilterIndex = static_cast<DWORD>(request.filterIndex);
    dialog.lpstrFile = file;
    dialog.nMaxFile = static_cast<DWORD>(capacity);
    dialog.lpstrTitle = request.title;
    dialog.Flags = (request.promptOverwrite ? OFN_OVERWRITEPROMPT : 0) | (request.hideReadOnly ? OFN_HIDEREADONLY : 0);
    dialog.lpstrDefExt = request.defaultExtension;
    dialog.lCustData = static_cast<LPARAM>(request.customData);
    return dialog;
}

}  // namespace win32

bool systemFileChooser(FileDialogRequest& request, char* path, std::size_t capacity) {
    if (!path || capacity == 0) return false;
    // The path is cleared first, so every false answer leaves it empty.
    path[0] = '\0';
    HWND owner = win32::ownerWindow(request.owner);
    // The button that opened the dialog has been released; the mouse belongs to the dialog now.
    if (owner && GetCapture() == owner) ReleaseCapture();
    char file[kFilePathSize] = {};
    OPENFILENAMEA dialog = win32::describeFileDialog(request, owner, file, sizeof file);
    const BOOL chosen = request.save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    if (!chosen) return false;
    const std::size_t length = strnlen(file, sizeof file);
    // A length equal to capacity would leave no room for the terminator, so such a path is refused
    // rather than cut.
    if (length == 0 || length >= capacity) return false;
    std::memcpy(path, file, length + 1);
    // The custom data is written back only on success, so the request is unchanged after a cancel.
    request.customData = static_cast<std::int32_t>(dialog.lCustData);
    return true;
}

}  // namespace orv::platform
