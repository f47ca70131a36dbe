#include "platform/dialogs.h"

#include <cstring>

namespace orv::platform {

namespace {

FileChooser gFileChooser = nullptr;
PictureBoxShower gPictureBoxShower = nullptr;

// The dialog's name field, shared by every editor of the library like the dialogs
// themselves: it holds the initial name going in and the chosen path coming out.
char gDialogFileName[kFilePathSize] = {};
bool gFileDialogUnavailable = false;

void copyText(char* target, std::size_t capacity, const char* text) {
    const std::size_t length = strnlen(text, capacity - 1);
    std::memcpy(target, text, length);
    target[length] = '\0';
}

}  // namespace

void setFileChooser(FileChooser chooser) {
    gFileChooser = chooser;
}

void setPictureBoxShower(PictureBoxShower shower) {
    gPictureBoxShower = shower;
}

void reportFileDialogUnavailable() {
    gFileDialogUnavailable = true;
}

bool fileDialogUnavailable() {
    return gFileDialogUnavailable;
}

const char* lastDialogFileName() {
    return gDialogFileName;
}

int chooseFile(NativeWindow* owner, char* path, std::int32_t* customData, int save) {
    copyText(gDialogFileName, sizeof gDialogFileName, "*.orv");
    FileDialogRequest request;
    request.owner = owner;
    request.save = save != 0;
    request.initialName = "*.orv";
    request.filter = kPresetFileFilter;
    request.filterIndex = 1;
    request.title = "orv";
    request.defaultExtension = "orv";
    request.promptOverwrite = true;
    request.hideReadOnly = true;
    request.customData = customData ? *customData : 0;

    gFileDialogUnavailable = false;
    FileChooser chooser = gFileChooser ? gFileChooser : &systemFileChooser;
    // The chooser writes into a scratch buffer first: a name that does not fit is no
    // choice at all, never a shortened path that would name another file.
    char chosen[kFilePathSize + 1] = {};
    const bool confirmed = chooser(request, chosen, sizeof chosen) && chosen[0] != '\0' &&
                           std::memchr(chosen, '\0', kFilePathSize) != nullptr;
    if (confirmed) {
        copyText(gDialogFileName, sizeof gDialogFileName, chosen);
        if (path) copyText(path, kFilePathSize, chosen);
        if (customData) *customData = request.customData;
        return 1;
    }
    if (path) path[0] = '\0';
    if (customData) *customData = 0;
    return 0;
}

int showPictureBox(NativeWindow* owner, const std::uint32_t* pixels, int width, int height, const char* title,
                   int* scale) {
    if (!pixels || width <= 0 || height <= 0) return 0;
    PictureBoxShower shower = gPictureBoxShower ? gPictureBoxShower : &systemPictureBox;
    return shower(owner, pixels, width, height, title ? title : "", scale);
}

}  // namespace orv::platform
