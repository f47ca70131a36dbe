// The preset-file dialogs on Windows: the common open and save dialogs.
#pragma once

#include <windows.h>

#include <cstddef>

#include "platform/dialogs.h"

namespace orv::platform::win32 {

// The dialog description for a request: owner window and its instance, filter, filter
// index, the file buffer (`file`, `capacity` characters, holding the initial name on
// return), title, flags, default extension and custom data; no initial directory, hook
// or template.
OPENFILENAMEA describeFileDialog(const FileDialogRequest& request, HWND owner, char* file, std::size_t capacity);

// The window handle behind an editor window, or null.
HWND ownerWindow(NativeWindow* owner);

}  // namespace orv::platform::win32
