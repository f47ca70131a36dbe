// The two kinds of dialog the editor opens: choosing a preset file to save or load, and
// the modal picture box behind the about button. Each goes through a replaceable hook,
// so tests can script the user's answer; by default the platform's own dialogs appear.
// Threads: UI thread only; both calls block until the user has answered.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orv::platform {

class NativeWindow;

// Room for a chosen path, the closing zero included.
constexpr std::size_t kFilePathSize = 256;

// Everything a file dialog shows and how it behaves.
struct FileDialogRequest {
    NativeWindow* owner = nullptr;
    bool save = false;
    const char* initialName = nullptr;  // the name field's text when the dialog opens
    // Pairs of texts (description, pattern list), each text closed by a zero byte, the
    // whole list by one more zero byte.
    const char* filter = nullptr;
    int filterIndex = 1;  // 1 selects the first pair
    const char* title = nullptr;
    const char* defaultExtension = nullptr;  // added to a typed name without an extension
    bool promptOverwrite = false;
    bool hideReadOnly = false;
    std::int32_t customData = 0;
};

// The preset files' filter: "OrvTools Files" / " *.orv" and " All Files" / " *.*" (the
// literal's own zero closes the list).
inline constexpr char kPresetFileFilter[] = "OrvTools Files\0 *.orv\0 All Files\0 *.*\0";

// Calls `visit` once per (description, patterns) pair of a filter list.
template <typename Visit>
void forEachFilterPair(const char* filter, Visit visit) {
    if (!filter) return;
    while (*filter) {
        const char* description = filter;
        while (*filter) ++filter;
        const char* patterns = ++filter;
        if (!*patterns) return;  // a description without patterns ends the list
        while (*filter) ++filter;
        ++filter;
        visit(description, patterns);
    }
}

// Shows a file dialog. On a confirmed choice writes the path (zero-terminated, shorter
// than `capacity`), may change `request.customData`, and answers true; a cancelled
// dialog answers false.
using FileChooser = bool (*)(FileDialogRequest& request, char* path, std::size_t capacity);

// Installs the chooser used by chooseFile; null restores the system's dialog.
void setFileChooser(FileChooser chooser);

// The system's dialog. On Linux an external helper (zenity, else kdialog) found on the
// PATH; when none can be started it reports the dialog unavailable and answers false.
bool systemFileChooser(FileDialogRequest& request, char* path, std::size_t capacity);

// A chooser calls this when it could show no dialog at all, so that the caller can tell
// the user instead of treating it as a cancellation.
void reportFileDialogUnavailable();

// Whether the last chooseFile call found no dialog it could show.
bool fileDialogUnavailable();

// Asks for a preset file. `path` receives the chosen path (at most kFilePathSize bytes
// with the closing zero) or the empty text; `customData`, when given, is handed to the
// dialog and receives what it gives back, or 0 when nothing was chosen. Answers 1 when
// a file was chosen, 0 otherwise.
int chooseFile(NativeWindow* owner, char* path, std::int32_t* customData, int save);

// The name field's text at the last chooseFile call: "*.orv" as the dialog opens, the
// chosen name after it.
const char* lastDialogFileName();

// Shows a picture (width x height pixels, 0x00RRGGBB, top row first) in a modal window
// that a plain left click, Escape or Return closes. Answers 1 once it was shown and
// closed, 0 when it could not be shown. With `scale` given, a row of buttons under the
// picture offers the editor scales 1x, 2x and 3x: `scale` holds the one in effect going
// in and, when the user pressed one of them (which closes the box too), that one after.
using PictureBoxShower = int (*)(NativeWindow* owner, const std::uint32_t* pixels, int width, int height,
                                 const char* title, int* scale);
void setPictureBoxShower(PictureBoxShower shower);
int showPictureBox(NativeWindow* owner, const std::uint32_t* pixels, int width, int height, const char* title,
                   int* scale = nullptr);

// The system's picture box (an X11 window on Linux, dialog 109 on Windows).
int systemPictureBox(NativeWindow* owner, const std::uint32_t* pixels, int width, int height, const char* title,
                     int* scale = nullptr);

}  // namespace orv::platform
