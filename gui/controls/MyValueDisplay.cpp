/*
 * Shows one parameter's value as text and changes it by vertical mouse drags. draw reads the
 * value, records it in lastValue and clears dirty, so updateIfChanged redraws only when the
 * effect's value differs from what was last drawn or setState has marked the display dirty.
 * trackMouse may first toggle synchronisation, then loops while the button is down, handing each
 * step to the editor's stepValueUp or stepValueDown. setState stores the fields that draw's colour
 * choice reads and asks the editor for an update.
 */
#include "gui/controls/MyValueDisplay.h"

#include "gui/draw/Shapes.h"
#include "gui/draw/Text.h"
#include "gui/editor/MyEditor.h"
#include "gui/font/PanelFont.h"
#include "presets/ValueKinds.h"

namespace orv {

namespace {
// More than this many pixels of movement make one step of a synchronised value, whose
// steps are whole note values.
constexpr std::int32_t kSyncDeadZone = 5;
}  // namespace

MyValueDisplay::MyValueDisplay(myEffectVST* fx, MyEditor* owner, std::int32_t parameter, const Rect& r)
    : effect(fx), editor(owner), rect(r), index(parameter) {}

void MyValueDisplay::draw() {
    // With no current drawing context nothing is drawn and dirty stays set, so a later
    // updateIfChanged tries again.
    Surface* dc = editor ? editor->currentContext() : nullptr;
    if (!dc || !effect) return;
    const bool blue = effect->getSyncOn(index) || (state == 1 && active);
    const Colour previousColour = dc->setTextColour(blue ? kPaleBlue : kPaleCream);
    const Font* previousFont = dc->selectFont(makePanelFont());
    const Colour previousBackground = dc->setBackgroundColour(kBlack);
    dirty = 0;
    // This is the value updateIfChanged compares against; starting at -1.0f, any other parameter
    // value makes the first check redraw.
    lastValue = effect->getParameter(index);
    char text[kValueTextSize] = {};
    editor->formatValueText(index, text);
    // Terminated here so that text filling the whole buffer still ends inside it before
    // drawTextCentred reads it.
    text[kValueTextSize - 1] = '\0';
    fillRect(dc, rect, kBlack);
    drawTextCentred(dc, text, rect);
    // Restored in reverse order of selection, leaving the context as it was found.
    dc->setBackgroundColour(previousBackground);
    dc->selectFont(previousFont);
    dc->setTextColour(previousColour);
}

void MyValueDisplay::updateIfChanged() {
    if (!effect) return;
    if (effect->getParameter(index) != lastValue || dirty) draw();
}

void MyValueDisplay::trackMouse() {
    if (!effect || !editor) return;
    Point pointer{0, 0};
    editor->getMousePosition(&pointer);
    // Drag distance is measured from the y of the last step, not from the press point.
    std::int32_t reference = pointer.y;
    if (editor->isShiftControlHeld() && effect->canSync(index)) {
        const std::int32_t on = effect->toggleSync(index);
        editor->setControlState(index, on ? 1 : 0, 1);
        // Set again without automation, so the effect recomputes the value in its new mode.
        effect->setParameter(index, effect->getParameter(index));
        draw();
    }
    // Chosen once, after any toggle, so it fits the new mode for the whole drag. Synchronised: a
    // 6-pixel move up gives 6 > 5 and one step, a 5-pixel move gives none; otherwise every pixel
    // of movement steps once.
    const std::int32_t deadZone = effect->getSyncOn(index) ? kSyncDeadZone : 0;
    while (editor->isButtonStillDown()) {
        editor->getMousePosition(&pointer);
        // Screen y grows downward, so a positive reference minus current y means the pointer moved
        // up.
        if (reference - pointer.y > deadZone) {
            editor->stepValueUp(index);
            reference = pointer.y;
        } else if (pointer.y - reference > deadZone) {
            editor->stepValueDown(index);
            reference = pointer.y;
        } else {
            // While the pointer holds still the editor gets idle time instead of a step.
            editor->idle();
        }
    }
}

void MyValueDisplay::setState(std::int32_t isActive, std::int32_t stateNumber) {
    active = static_cast<std::int16_t>(isActive);
    state = static_cast<std::int16_t>(stateNumber);
    // dirty makes the next updateIfChanged redraw even though the value itself has not changed.
    dirty = 1;
    if (editor) editor->postUpdate();
}

}  // namespace orv
