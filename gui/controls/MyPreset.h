// The preset bar: sixteen numbered cells in two columns (cells 1-8 on the left, 9-16 on
// the right), a status line under them and a thin gauge of the morph progress between
// the columns. A click loads a slot, Ctrl-click saves into it, Shift+Ctrl-click resets
// it; the action happens where the button is released. Threads: UI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "core/myEffectVST.h"
#include "gui/draw/Bitmap.h"
#include "gui/draw/Rect.h"

namespace orv {

class MyEditor;

constexpr int kEmptyCellBitmap = 113;
constexpr int kPressedCellBitmap = 114;
constexpr int kStoredCellBitmap = 112;
constexpr int kStatusBitmap = 111;
constexpr int kPresetCells = 16;

// drawCell indexes beyond the cells: the status line with a new text.
constexpr std::int32_t kStatusLoad = 20;   // + slot: "Load <slot + 1>"
constexpr std::int32_t kStatusSave = 40;   // + slot: "Save <slot + 1>"
constexpr std::int32_t kStatusReset = 60;  // + slot: "Reset <slot + 1>"
constexpr std::int32_t kStatusKeep = 80;   // the status line as it is

class MyPreset {
public:
    MyPreset(myEffectVST* effect, MyEditor* editor, std::int32_t index, const Rect& rect);
    virtual ~MyPreset() = default;

    virtual void trackMouse();
    virtual void drawAll();
    // 0..15: a cell; 20 and above: the status line (see the kStatus constants).
    virtual void drawCell(std::int32_t index);
    // Mode 1 marks the cell stored, anything else empty. Draws nothing.
    virtual void setCellMode(std::int32_t cell, std::int32_t mode);
    // Kept within 0..1.
    virtual void setProgress(float progress);
    // The gauge: white from the bottom up to the progress, black above.
    virtual void drawProgress();
    // Puts a text of the editor's own on the status line (cut to the line's room) and draws it.
    void showStatus(const char* text);

    const Rect& rectangle() const { return rect; }
    const Rect& cellRectangle(std::int32_t cell) const { return cells[cell]; }
    const Rect& statusRectangle() const { return statusRect; }
    std::int32_t cellMode(std::int32_t cell) const { return modes[cell]; }
    bool isPressed(std::int32_t cell) const { return pressed[cell] != 0; }
    const char* statusText() const { return status; }
    std::int16_t gaugeX() const { return gaugeLeft; }
    std::int16_t gaugeTop() const { return static_cast<std::int16_t>(gaugeBottom - gaugeHeight); }
    std::int16_t gaugeBottomY() const { return gaugeBottom; }
    // The last of the cells that contains the point, or -1.
    std::int32_t cellAt(Point p) const;

private:
    myEffectVST* effect;
    MyEditor* editor;
    std::unique_ptr<Bitmap> emptyPicture;
    std::unique_ptr<Bitmap> pressedPicture;
    std::unique_ptr<Bitmap> storedPicture;
    std::unique_ptr<Bitmap> statusPicture;
    Rect rect;
    Rect cells[kPresetCells];
    Rect statusRect;
    std::int32_t modes[kPresetCells] = {};
    std::int16_t pressed[kPresetCells] = {};
    std::int32_t index;
    float progress = 0.0f;
    std::int16_t gaugeLeft = 0;
    std::int16_t gaugeHeight = 0;
    std::int16_t gaugeBottom = 0;
    char status[26] = "     ";
};

}  // namespace orv
