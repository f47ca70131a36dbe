// Loading a plug-in library on Windows: LoadLibrary and GetProcAddress.
#include <windows.h>

#include "tools/host/PluginHost.h"

namespace orvhost {

namespace {

std::string lastErrorText(const std::string& path) {
    // The error code is read first, before any other call can replace it.
    const DWORD code = GetLastError();
    char text[256] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, sizeof text,
                   nullptr);
    // The message is built as the path, the system text or a fallback when FormatMessageA found
    // none, and the numeric code.
    return path + ": " + (text[0] ? text : "cannot load library") + " (error " + std::to_string(code) + ")";
}

}  // namespace

PluginLibrary::PluginLibrary(const std::string& path) {
    handle_ = LoadLibraryA(path.c_str());
    if (!handle_) {
        error_ = lastErrorText(path);
        return;
    }
    // VSTPluginMain is tried first and main only when it is absent, as in the Linux loader.
    entry_ = entryByName("VSTPluginMain");
    if (!entry_) entry_ = entryByName("main");
    if (!entry_) error_ = "not a VST 2 plug-in (no VSTPluginMain or main export)";
}

PluginLibrary::~PluginLibrary() {
    if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
}

PluginLibrary::EntryProc PluginLibrary::entryByName(const char* name) const {
    if (!handle_) return nullptr;
    // GetProcAddress yields a FARPROC, which is passed through void* before becoming the entry
    // type.
    return reinterpret_cast<EntryProc>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name)));
}

}  // namespace orvhost
