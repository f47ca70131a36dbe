/*
 * Implements a two-state button whose pressed field mirrors its parameter as last drawn: draw sets
 * it from the parameter, updateIfChanged redraws on a mismatch, and trackMouse inverts it, writes
 * 1 or 0 and has the editor redraw.
 */
#include "gui/controls/MySwitch.h"

#include <cstring>

#include "gui/draw/Blit.h"
#include "gui/draw/Text.h"
#include "gui/editor/MyEditor.h"
#include "gui/font/PanelFont.h"
#include "presets/ValueKinds.h"

namespace orv {

namespace {
void copyCaption(char (&target)[20], const char* text) {
    // Keeps at most 19 characters and always terminates; a null text becomes empty.
    std::strncpy(target, text ? text : "", sizeof target - 1);
    target[sizeof target - 1] = '\0';
}
}  // namespace

MySwitch::MySwitch(myEffectVST* fx, MyEditor* owner, std::int32_t parameter, const Rect& r)
    : effect(fx), editor(owner), rect(r), index(parameter) {}

void MySwitch::setFaces(const char* on, const char* off, const Bitmap* onPicture, const Bitmap* offPicture) {
    copyCaption(onText, on);
    copyCaption(offText, off);
    onFace = onPicture;
    offFace = offPicture;
}

void MySwitch::draw() {
    Surface* dc = editor ? editor->currentContext() : nullptr;
    if (!dc || !effect) return;
    const bool on = SwitchKind::isOn(effect->getParameter(index));
    // The press flips what is shown, whoever set it last.
    pressed = on ? 1 : 0;
    fitBitmap(dc, on ? onFace : offFace, rect);
    const Font* previousFont = dc->selectFont(makePanelFont());
    const Colour previousColour = dc->setTextColour(on ? kBlack : kWhite);
    const BackgroundMode previousMode = dc->setBackgroundMode(BackgroundMode::Transparent);
    drawTextCentred(dc, on ? onText : offText, rect);
    dc->setBackgroundMode(previousMode);
    dc->setTextColour(previousColour);
    dc->selectFont(previousFont);
}

void MySwitch::updateIfChanged() {
    if (!effect) return;
    if (SwitchKind::isOn(effect->getParameter(index)) != (pressed != 0)) draw();
}

void MySwitch::trackMouse() {
    if (!effect || !editor) return;
    pressed = pressed ? 0 : 1;
    // The new value comes from the inverted pressed field, not from a fresh read of the parameter.
    effect->setParameterAutomated(index, pressed ? 1.0f : 0.0f);
    // When the editor is open this redraws the switch, and draw sets pressed again from the new
    // value.
    editor->parameterChanged(index);
    // Only waits for the release; nothing changes while the button is held.
    while (editor->isButtonStillDown()) {
    }
}

}  // namespace orv
