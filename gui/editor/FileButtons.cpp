// The editor's own push buttons: save and load, which write or read the current program
// through a file dialog, and about, which shows the panel's picture box and the choice
// of editor scale.
#include <cstdio>

#include "core/myEffectVST.h"
#include "gui/draw/Blit.h"
#include "gui/draw/Text.h"
#include "gui/editor/MyEditor.h"
#include "gui/editor/Pictures.h"
#include "platform/dialogs.h"

namespace orv {

void MyEditor::drawFileButtons() {
    drawSaveButton(false);
    drawLoadButton(false);
}

namespace {

void drawFileButton(Surface* dc, const Font* font, const Bitmap* face, const Rect& rect, const char* caption,
                    bool pressed) {
    if (!dc || rect.isEmpty()) return;
    fitBitmap(dc, face, rect);
    const Font* previousFont = dc->selectFont(font);
    const Colour previousColour = dc->setTextColour(pressed ? kBlack : kWhite);
    const BackgroundMode previousMode = dc->setBackgroundMode(BackgroundMode::Transparent);
    drawTextCentred(dc, caption, rect);
    dc->setBackgroundMode(previousMode);
    dc->setTextColour(previousColour);
    dc->selectFont(previousFont);
}

}  // namespace

void MyEditor::drawSaveButton(bool pressed) {
    if (!isOpen()) return;
    drawFileButton(current, panelFont, pressed ? buttonDown.get() : buttonUp.get(), saveRect, "save", pressed);
}

void MyEditor::drawLoadButton(bool pressed) {
    if (!isOpen()) return;
    drawFileButton(current, panelFont, pressed ? buttonDown.get() : buttonUp.get(), loadRect, "load", pressed);
}

void MyEditor::savePresetFile() {
    runFileButton(saveRect, true);
}

void MyEditor::loadPresetFile() {
    runFileButton(loadRect, false);
}

void MyEditor::runFileButton(const Rect& rect, bool save) {
    const auto drawButton = [&](bool pressed) { save ? drawSaveButton(pressed) : drawLoadButton(pressed); };
    drawButton(true);
    flushToScreen(true);
    // The pointer is not followed: only where the button is let go counts.
    while (isButtonStillDown()) {
    }
    drawButton(false);
    flushToScreen(true);
    Point pointer{0, 0};
    getMousePosition(&pointer);
    if (!rect.contains(pointer.x, pointer.y)) return;

    char path[platform::kFilePathSize];
    if (!platform::chooseFile(window.get(), path, nullptr, save ? 1 : 0)) {
        // No dialog could be shown at all: say so rather than do nothing in silence.
        if (platform::fileDialogUnavailable()) {
            showNoFileDialog();
            flushToScreen(true);
        }
        return;
    }
    // A cancelled dialog leaves the path empty, and an empty path opens nothing.
    std::FILE* file = std::fopen(path, save ? "wb" : "rb");
    if (!file) return;
    if (effect) effect->dispatcher(save ? effOrvWritePreset : effOrvReadPreset, 0, 0, file, 0.0f);
    std::fclose(file);
}

void MyEditor::showAbout() {
    const std::unique_ptr<Bitmap> picture = loadPicture(kAboutBitmap);
    if (!picture || picture->width() <= 0 || picture->height() <= 0) return;
    // The box offers the editor scales under the picture; a pick applies as the box closes.
    int picked = scale;
    platform::showPictureBox(window.get(), picture->row(0), picture->width(), picture->height(),
                             windowClassName[0] ? windowClassName : "orv", &picked);
    if (picked != scale) chooseScale(picked);
}

}  // namespace orv
