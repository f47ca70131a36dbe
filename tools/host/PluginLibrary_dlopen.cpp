// Loading a plug-in library on Linux: dlopen and dlsym.
#include <dlfcn.h>

#include "tools/host/PluginHost.h"

namespace orvhost {

PluginLibrary::PluginLibrary(const std::string& path) {
    // RTLD_NOW resolves every symbol at load, so a library with unresolvable symbols fails here.
    // RTLD_LOCAL keeps its symbols from resolving other libraries.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // dlerror can return null, and the fallback text covers that case.
        const char* why = dlerror();
        error_ = why ? why : "cannot load library";
        return;
    }
    // VSTPluginMain is tried first and main only when it is absent. error_ stays empty on success.
    entry_ = entryByName("VSTPluginMain");
    if (!entry_) entry_ = entryByName("main");
    if (!entry_) error_ = "not a VST 2 plug-in (no VSTPluginMain or main export)";
}

PluginLibrary::~PluginLibrary() {
    if (handle_) dlclose(handle_);
}

PluginLibrary::EntryProc PluginLibrary::entryByName(const char* name) const {
    if (!handle_) return nullptr;
    // dlsym returns a data pointer, which is cast to the entry's function pointer type.
    return reinterpret_cast<EntryProc>(dlsym(handle_, name));
}

}  // namespace orvhost
