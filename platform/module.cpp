#include "platform/module.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace orv::platform {

namespace {
void* gInstance = nullptr;
}

void* moduleHandle() {
    return gInstance;
}

}  // namespace orv::platform

#if defined(_WIN32)
// The library entry records the instance handle for every reason code and does nothing else.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD /*reason*/, LPVOID /*reserved*/) {
    orv::platform::gInstance = instance;
    return TRUE;
}
#else
namespace {
__attribute__((constructor)) void recordModuleHandle() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&recordModuleHandle), &info)) orv::platform::gInstance = info.dli_fbase;
}
}  // namespace
#endif
