// The loaded library itself: the handle from which its resources are found.
#pragma once

namespace orv::platform {

// The library's instance handle (on Windows the module handle, elsewhere the base
// address the library was loaded at). Set when the library is loaded.
void* moduleHandle();

}  // namespace orv::platform
