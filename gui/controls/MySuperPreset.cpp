/*
 * Implements the super-preset bar as a view over assignments held by the effect: getCell and
 * setCell pass to the effect after a range check. The shown array and the upToDate flag let
 * updateIfChanged redraw only after a setCell or when an assignment differs from the picture.
 * trackMouse turns vertical drags on a cell into steps of its slot.
 */
#include "gui/controls/MySuperPreset.h"

#include <cstdio>

#include "gui/draw/Blit.h"
#include "gui/draw/Text.h"
#include "gui/editor/MyEditor.h"
#include "gui/editor/Pictures.h"
#include "gui/font/PanelFont.h"
#include "presets/ProgramEffect.h"

namespace orv {

MySuperPreset::MySuperPreset(myProgramEffect* fx, MyEditor* owner, std::int32_t, const Rect& r)
    : effect(fx), editor(owner), rect(r) {
    cellPicture = loadPicture(kSuperPresetCellBitmap);
    // Cells take the picture's width, so they do not stretch with the bar.
    const std::int32_t cellWidth = bitmapRect(cellPicture.get()).right;
    // The first cell touches the left edge, the last the right edge.
    for (std::int32_t k = 0; k < kSuperPresetCells; ++k) {
        Rect& cell = cells[k];
        // k times the free width is divided by 7 only after multiplying. For a 407-wide bar and
        // 50-wide cells the free width is 357: cell 3 starts at left+153, cell 7 at left+357 and
        // ends on the right edge.
        cell.left = rect.left + k * (rect.right - rect.left - cellWidth) / 7;
        cell.right = cell.left + cellWidth;
        cell.top = rect.top;
        cell.bottom = rect.bottom;
        // shown starts as the cell indexes, so the first updateIfChanged draws the bar unless each
        // cell k holds slot k.
        shown[k] = static_cast<std::int16_t>(k);
    }
}

std::int32_t MySuperPreset::getCell(std::int32_t cell) {
    // Without an effect or outside 0..7 the answer is kNoSlot, shown as "off".
    if (!effect || cell < 0 || cell >= kSuperPresetCells) return kNoSlot;
    return effect->getSuperPresetCell(cell);
}

void MySuperPreset::setCell(std::int32_t cell, std::int32_t value) {
    if (!effect || cell < 0 || cell >= kSuperPresetCells) return;
    effect->setSuperPresetCell(cell, value);
    // Clearing upToDate forces the next updateIfChanged to redraw even if shown already matches.
    upToDate = 0;
}

void MySuperPreset::cellText(std::int32_t cell, char* text, int size) {
    const std::int32_t value = getCell(cell);
    if (value == kNoSlot)
        std::snprintf(text, static_cast<std::size_t>(size), "off");
    else
        std::snprintf(text, static_cast<std::size_t>(size), "%2d", value + 1);
}

void MySuperPreset::drawCell(std::int32_t cell) {
    Surface* dc = editor ? editor->currentContext() : nullptr;
    if (!dc || cell < 0 || cell >= kSuperPresetCells) return;
    // The value recorded here is what updateIfChanged compares against.
    shown[cell] = static_cast<std::int16_t>(getCell(cell));
    fitBitmap(dc, cellPicture.get(), cells[cell]);
    const Font* previousFont = dc->selectFont(makePanelFont());
    const Colour previousColour = dc->setTextColour(kWhite);
    const BackgroundMode previousMode = dc->setBackgroundMode(BackgroundMode::Transparent);
    char text[16];
    cellText(cell, text, sizeof text);
    drawTextCentred(dc, text, cells[cell]);
    dc->setBackgroundMode(previousMode);
    dc->setTextColour(previousColour);
    dc->selectFont(previousFont);
}

void MySuperPreset::drawAll() {
    for (std::int32_t k = 0; k < kSuperPresetCells; ++k) drawCell(k);
}

void MySuperPreset::updateIfChanged() {
    // The effect also changes the assignments itself when it selects a program.
    bool changed = !upToDate;
    for (std::int32_t k = 0; k < kSuperPresetCells && !changed; ++k) changed = shown[k] != getCell(k);
    // Without a context the flag stays clear, so the redraw is tried again at the next refresh.
    if (!changed || !editor || !editor->currentContext()) return;
    upToDate = 1;
    drawAll();
}

void MySuperPreset::trackMouse() {
    if (!editor) return;
    Point pointer{0, 0};
    editor->getMousePosition(&pointer);
    std::int32_t cell = -1;
    for (std::int32_t k = 0; k < kSuperPresetCells; ++k)
        if (cells[k].contains(pointer.x, pointer.y)) cell = k;
    if (cell < 0) return;
    // reference moves to the pointer after each step, so each change needs a further move of more
    // than kDragStep; moved pixel by pixel, a 12-pixel upward drag steps twice.
    std::int32_t reference = pointer.y;
    const bool endCell = cell == 0 || cell == kSuperPresetCells - 1;
    while (editor->isButtonStillDown()) {
        editor->getMousePosition(&pointer);
        if (reference - pointer.y > kDragStep) {
            const std::int32_t value = getCell(cell);
            // Upward (smaller y) raises the slot up to kHighestSlot; the cell is redrawn even when
            // it is already at the top.
            if (value < kHighestSlot) setCell(cell, value + 1);
            reference = pointer.y;
            drawCell(cell);
        } else if (pointer.y - reference > kDragStep) {
            std::int32_t value = getCell(cell);
            if (value > kNoSlot) --value;
            // The ends of the slider always have a slot to blend from.
            if (value == kNoSlot && endCell) value = 0;
            setCell(cell, value);
            reference = pointer.y;
            drawCell(cell);
        } else {
            // While the pointer stays within kDragStep of the reference, the editor's idle runs
            // between polls.
            editor->idle();
        }
    }
}

}  // namespace orv
