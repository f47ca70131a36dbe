// The super-preset bar: eight small cells over the interpolation slider, each showing
// the preset slot assigned to that slider position, or "off". Dragging up or down on a
// cell changes its slot; the two end cells always keep one. The assignments live in the
// effect, which uses them for the slider; the bar shows and edits them.
// Threads: UI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/draw/Bitmap.h"
#include "gui/draw/Rect.h"

namespace orv {

class MyEditor;
class myProgramEffect;

constexpr int kSuperPresetCellBitmap = 113;
constexpr int kSuperPresetCells = 8;

class MySuperPreset {
public:
    MySuperPreset(myProgramEffect* effect, MyEditor* editor, std::int32_t index, const Rect& rect);
    virtual ~MySuperPreset() = default;

    virtual void trackMouse();
    virtual void drawAll();
    // Draws the cells when an assignment changed since they were drawn.
    virtual void updateIfChanged();
    virtual void drawCell(std::int32_t cell);
    // Slot 0..15, or -1 for none.
    virtual void setCell(std::int32_t cell, std::int32_t value);
    virtual std::int32_t getCell(std::int32_t cell);

    const Rect& rectangle() const { return rect; }
    const Rect& cellRectangle(std::int32_t cell) const { return cells[cell]; }
    // The text a cell shows: " 1" to "16", or "off".
    void cellText(std::int32_t cell, char* text, int size);

private:
    static constexpr std::int32_t kHighestSlot = 15;
    static constexpr std::int32_t kDragStep = 4;  // pixels of movement per change

    myProgramEffect* effect;
    MyEditor* editor;
    std::unique_ptr<Bitmap> cellPicture;
    Rect rect;
    Rect cells[kSuperPresetCells];
    std::int16_t shown[kSuperPresetCells];  // the assignments as last drawn
    std::int16_t upToDate = 1;
};

}  // namespace orv
