// The module whose resources, window class and dialogs are ours.
#pragma once

#include <windows.h>

namespace orv::platform::win32 {

// The library's instance handle, stored by its entry. Code linked into a program rather
// than a library (the Windows tests) has no library entry; it gets the module that holds
// this code instead.
HINSTANCE moduleInstance();

}  // namespace orv::platform::win32
