/*
 * Prefers the stored handle. Otherwise it asks Windows which module holds this function's code,
 * leaving that module's reference count unchanged so nothing needs freeing.
 */
#include "platform/win32/ModuleInstance.h"

#include "platform/module.h"

namespace orv::platform::win32 {

HINSTANCE moduleInstance() {
    if (void* stored = moduleHandle()) return static_cast<HINSTANCE>(stored);
    HMODULE own = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&moduleInstance), &own);
    return own;
}

}  // namespace orv::platform::win32
