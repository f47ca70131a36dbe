/*
 * Implements the preset bar. The constructor divides the rectangle into the sixteen cells, the
 * status line and the gauge position, and loads the four pictures. drawCell paints one cell or,
 * for indexes from kStatusLoad up, the status line with a text chosen by the index's range.
 * trackMouse follows the pressed cell until release, then loads through the effect's parameter or
 * passes save and reset to the editor. Each drawing step goes to the editor's current context and
 * does nothing when there is none.
 */
#include "gui/controls/MyPreset.h"

#include <cstdio>

#include "gui/controls/PixelMath.h"
#include "gui/draw/Blit.h"
#include "gui/draw/Shapes.h"
#include "gui/draw/Text.h"
#include "gui/editor/MyEditor.h"
#include "gui/editor/Pictures.h"
#include "gui/font/PanelFont.h"
#include "presets/ProgramEffect.h"

namespace orv {

MyPreset::MyPreset(myEffectVST* fx, MyEditor* owner, std::int32_t parameter, const Rect& r)
    : effect(fx), editor(owner), rect(r), index(parameter) {
    // Nine rows: eight of cells and one for the status. For a 100 by 180 bar, rowHeight is 20 and
    // columnWidth 50; index 8*column+row puts cells 0..7 on the left and 8..15 on the right, and
    // the status covers top+160 to top+180.
    const std::int32_t rowHeight = (rect.bottom - rect.top) / 9;
    const std::int32_t columnWidth = (rect.right - rect.left) / 2;
    for (std::int32_t column = 0; column < 2; ++column)
        for (std::int32_t row = 0; row < 8; ++row) {
            Rect& cell = cells[8 * column + row];
            cell.left = rect.left + column * columnWidth;
            cell.right = cell.left + columnWidth;
            cell.top = rect.top + row * rowHeight;
            cell.bottom = cell.top + rowHeight;
        }
    statusRect = Rect{rect.left, rect.top + 8 * rowHeight, rect.right, rect.top + 9 * rowHeight};
    // The first picture already shows the effect's state, not an empty gauge.
    if (effect) setProgress(effect->getMorphProgress());
    emptyPicture = loadPicture(kEmptyCellBitmap);
    pressedPicture = loadPicture(kPressedCellBitmap);
    storedPicture = loadPicture(kStoredCellBitmap);
    statusPicture = loadPicture(kStatusBitmap);
    // The gauge runs along the left column's last pixel column, from the cells' bottom up to
    // rect.top: in the example at left+49, with height 159 and bottom at top+159.
    gaugeLeft = static_cast<std::int16_t>(rect.left + columnWidth - 1);
    gaugeHeight = static_cast<std::int16_t>(8 * rowHeight - 1);
    gaugeBottom = static_cast<std::int16_t>(rect.top + gaugeHeight);
}

std::int32_t MyPreset::cellAt(Point p) const {
    std::int32_t found = -1;
    for (std::int32_t k = 0; k < kPresetCells; ++k)
        if (cells[k].contains(p.x, p.y)) found = k;
    return found;
}

void MyPreset::drawCell(std::int32_t k) {
    Surface* dc = editor ? editor->currentContext() : nullptr;
    if (!dc) return;
    const Font* previousFont = dc->selectFont(makePanelFont());
    const BackgroundMode previousMode = dc->setBackgroundMode(BackgroundMode::Transparent);
    if (k >= 0 && k < kPresetCells) {
        // A pressed cell shows the pressed picture whatever its mode; only the mode picks the text
        // colour, black when stored and white when empty.
        const bool stored = modes[k] == 1;
        const Bitmap* face = pressed[k] ? pressedPicture.get() : stored ? storedPicture.get() : emptyPicture.get();
        fitBitmap(dc, face, cells[k]);
        dc->setTextColour(stored ? kBlack : kWhite);
        char number[8];
        std::snprintf(number, sizeof number, "%2d", k + 1);
        drawTextCentred(dc, number, cells[k]);
    } else if (k >= kStatusLoad) {
        dc->setTextColour(kPaleCream);
        fitBitmap(dc, statusPicture.get(), statusRect);
        // Index 20 gives "Load 1" and 35 "Load 16"; 40..59 give Save and 60..79 Reset. From
        // kStatusKeep up no branch writes, so the text in status is drawn again.
        if (k < kStatusSave)
            std::snprintf(status, sizeof status, "Load %d", k - (kStatusLoad - 1));
        else if (k < kStatusReset)
            std::snprintf(status, sizeof status, "Save %d", k - (kStatusSave - 1));
        else if (k < kStatusKeep)
            std::snprintf(status, sizeof status, "Reset %d", k - (kStatusReset - 1));
        drawTextCentred(dc, status, statusRect);
    }
    dc->setBackgroundMode(previousMode);
    dc->selectFont(previousFont);
}

void MyPreset::showStatus(const char* text) {
    // Texts longer than the buffer's 25 characters are cut; a null text clears the line.
    std::snprintf(status, sizeof status, "%s", text ? text : "");
    drawCell(kStatusKeep);
}

void MyPreset::drawAll() {
    for (std::int32_t k = 0; k < kPresetCells; ++k) drawCell(k);
    drawCell(kStatusKeep);
    drawProgress();
}

void MyPreset::setCellMode(std::int32_t cell, std::int32_t mode) {
    if (cell < 0 || cell >= kPresetCells) return;
    modes[cell] = mode == 1 ? 1 : 0;
}

void MyPreset::setProgress(float p) {
    progress = p > 0.0f ? (p < 1.0f ? p : 1.0f) : 0.0f;  // NaN reads as 0
}

void MyPreset::drawProgress() {
    Surface* dc = editor ? editor->currentContext() : nullptr;
    if (!dc) return;
    const Pen previousPen = dc->selectPen(kWhitePen);
    const DrawMode previousMode = dc->setDrawMode(DrawMode::Copy);
    moveTo(dc, gaugeLeft, gaugeBottom);
    // The white part ends at bottom minus height times progress, passed through truncPixel; the
    // black part continues from there to the top. With height 159 and progress 0.5 the split lies
    // 79.5 pixels up; progress 0 leaves the line all black.
    lineTo(dc, gaugeLeft, truncPixel(static_cast<float>(gaugeBottom) - static_cast<float>(gaugeHeight) * progress));
    dc->selectPen(kBlackPen);
    lineTo(dc, gaugeLeft, gaugeBottom - gaugeHeight);
    dc->setDrawMode(previousMode);
    dc->selectPen(previousPen);
}

void MyPreset::trackMouse() {
    if (!editor) return;
    // The mode is fixed by the keys held at the press; changing them while dragging has no effect.
    const std::int32_t mode = editor->isControlHeld() ? kActionSave : editor->isShiftControlHeld() ? kActionReset
                                                                                                   : kActionLoad;
    Point pointer{0, 0};
    editor->getMousePosition(&pointer);
    std::int32_t current = cellAt(pointer);
    if (current >= 0) {
        pressed[current] = 1;
        drawCell(current);
    }
    Point last = pointer;
    while (editor->isButtonStillDown()) {
        editor->getMousePosition(&pointer);
        if (pointer.x == last.x && pointer.y == last.y) continue;
        last = pointer;
        const std::int32_t under = cellAt(pointer);
        if (under == current) continue;
        if (current >= 0) {
            pressed[current] = 0;
            drawCell(current);
        }
        if (under >= 0) {
            pressed[under] = 1;
            drawCell(under);
        }
        current = under;
    }
    // Released outside every cell: no action, and no cell is left marked pressed.
    if (current < 0) return;
    pressed[current] = 0;
    if (mode == kActionLoad) {
        // The effect reads the slot back as truncate(15 x value); the half keeps it clear
        // of rounding, and the last cell's value lies slightly above 1.
        if (effect) effect->setParameterAutomated(index, (static_cast<float>(current) + 0.5f) * (1.0f / 15.0f));
    } else {
        editor->presetCellAction(current, mode);
    }
    // Load leaves the cell's mode alone; save and reset mark it before the cell and that slot's
    // status are redrawn, e.g. saving cell 2 shows "Save 3".
    if (mode == kActionSave) setCellMode(current, 1);
    if (mode == kActionReset) setCellMode(current, 0);
    drawCell(current);
    drawCell(current + (mode == kActionLoad ? kStatusLoad : mode == kActionSave ? kStatusSave : kStatusReset));
}

}  // namespace orv
