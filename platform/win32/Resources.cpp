// The library's resources on Windows: found, loaded and locked with the Win32 resource
// functions. Data tables are handed out as they lie in the module. Pictures are handed
// out as BMP files, the form the picture decoder reads: a BITMAP resource lacks the file
// header, and an icon is a group entry pointing at an image with its mask. Those
// converted copies are made once and kept as long as the library is loaded.
#include <windows.h>

#include <map>
#include <mutex>
#include <utility>

#include "platform/resources.h"
#include "platform/win32/ModuleInstance.h"
#include "platform/win32/ResourceFormats.h"

namespace orv::platform {

namespace {

// The icon size the panels draw.
constexpr int kIconPixels = 16;

ResourceBytes lockedResource(HMODULE module, int id, LPCSTR type) {
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), type);
    if (!found) return {nullptr, 0};
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return {nullptr, 0};
    return {static_cast<const unsigned char*>(data), static_cast<std::size_t>(SizeofResource(module, found))};
}

win32::Bytes pictureFile(HMODULE module, int id, ResourceType type) {
    if (type == ResourceType::Bitmap) {
        const ResourceBytes dib = lockedResource(module, id, MAKEINTRESOURCEA(2));  // RT_BITMAP
        return win32::bmpFileFromDib(dib.data, dib.size);
    }
    const ResourceBytes group = lockedResource(module, id, MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    const int imageId = win32::iconIdFromGroup(group.data, group.size, kIconPixels);
    if (imageId < 0) return {};
    const ResourceBytes image = lockedResource(module, imageId, MAKEINTRESOURCEA(3));  // RT_ICON
    return win32::bmpFileFromIconImage(image.data, image.size);
}

std::mutex gPicturesLock;
std::map<std::pair<int, int>, win32::Bytes> gPictures;

}  // namespace

ResourceBytes findResource(int id, ResourceType type) {
    HMODULE module = win32::moduleInstance();
    switch (type) {
    case ResourceType::RawData:
        return lockedResource(module, id, MAKEINTRESOURCEA(10));  // RT_RCDATA
    case ResourceType::Dialog:
        return lockedResource(module, id, MAKEINTRESOURCEA(5));  // RT_DIALOG
    case ResourceType::Bitmap:
    case ResourceType::Icon:
        break;
    default:
        return {nullptr, 0};
    }
    const std::lock_guard<std::mutex> hold(gPicturesLock);
    const auto key = std::make_pair(static_cast<int>(type), id);
    auto kept = gPictures.find(key);
    if (kept == gPictures.end()) kept = gPictures.emplace(key, pictureFile(module, id, type)).first;
    if (kept->second.empty()) return {nullptr, 0};
    return {kept->second.data(), kept->second.size()};
}

}  // namespace orv::platform
