/*
 * Implements the two kinds of panel button on one class. isMomentary is true exactly when an
 * action is stored, so the factory functions choose the kind by storing one or not. For a toggle,
 * draw reads the parameter through parameterState, and drawState paints the face and caption on
 * the editor's current context. drawState also records shownState, which updateIfChanged compares
 * against the parameter. trackMouse either holds a momentary button down until release and then
 * runs its action, or flips a toggle's parameter and redraws.
 */
#include "gui/widgets/PanelButton.h"

#include <cstring>

#include "gui/draw/Blit.h"
#include "gui/draw/Text.h"
#include "gui/editor/MyEditor.h"
#include "gui/font/PanelFont.h"

namespace orv {

namespace {
// Copies at most 19 characters and always closes the text, so a 25-character caption keeps its
// first 19. A null text becomes the empty caption.
void copyCaption(char (&target)[20], const char* text) {
    std::strncpy(target, text ? text : "", sizeof target - 1);
    target[sizeof target - 1] = '\0';
}
}  // namespace

PanelButton::PanelButton(myEffectVST* fx, MyEditor* owner, std::int32_t parameter, const Rect& r, const char* off,
                         const char* on, bool follow, std::function<void()> act)
    : effect(fx), editor(owner), index(parameter), rect(r), followParameter(follow), action(std::move(act)) {
    copyCaption(offText, off);
    copyCaption(onText, on);
}

std::unique_ptr<PanelButton> PanelButton::toggle(myEffectVST* effect, MyEditor* editor, std::int32_t index,
                                                 const Rect& rect, const char* offText, const char* onText,
                                                 bool followParameter) {
    return std::unique_ptr<PanelButton>(
        new PanelButton(effect, editor, index, rect, offText, onText, followParameter, {}));
}

std::unique_ptr<PanelButton> PanelButton::momentary(myEffectVST* effect, MyEditor* editor, std::int32_t index,
                                                    const Rect& rect, const char* caption,
                                                    std::function<void()> action) {
    // Without a callable, isMomentary would report false and the button would behave as a toggle.
    // The empty lambda keeps it momentary.
    if (!action) action = [] {};
    return std::unique_ptr<PanelButton>(
        new PanelButton(effect, editor, index, rect, caption, caption, false, std::move(action)));
}

std::int16_t PanelButton::parameterState() const {
    if (!effect) return 0;
    // Worked values: 0.7 and NaN give 0, because the negated test below also fails for NaN; 1.0
    // and 1.3 give 1.
    const float v = effect->getParameter(index);
    // Truncated like the effect reads it; anything outside 0..1 counts as its nearer end.
    if (!(v >= 1.0f)) return 0;
    return 1;
}

void PanelButton::drawState(std::int16_t state) {
    // The state is recorded before the context check, so updateIfChanged compares against it even
    // when nothing could be drawn.
    shownState = state ? 1 : 0;
    Surface* dc = editor ? editor->currentContext() : nullptr;
    if (!dc) return;
    fitBitmap(dc, shownState ? editor->buttonDownPicture() : editor->buttonUpPicture(), rect);
    // The font, colour and background mode are restored in reverse order, leaving the shared
    // context as it was found.
    const Font* previousFont = dc->selectFont(makePanelFont());
    const Colour previousColour = dc->setTextColour(shownState ? kBlack : kWhite);
    const BackgroundMode previousMode = dc->setBackgroundMode(BackgroundMode::Transparent);
    drawTextCentred(dc, caption(shownState), rect);
    dc->setBackgroundMode(previousMode);
    dc->setTextColour(previousColour);
    dc->selectFont(previousFont);
}

void PanelButton::draw() {
    drawState(isMomentary() ? 0 : parameterState());
}

void PanelButton::updateIfChanged() {
    if (followParameter && !isMomentary() && parameterState() != shownState) draw();
}

void PanelButton::trackMouse() {
    if (!effect || !editor) return;
    if (isMomentary()) {
        drawState(1);
        // Flushing makes the pressed face visible before the loop below blocks the UI thread.
        editor->flushToScreen(true);
        // Busy-waits on the button. The action runs after release wherever the pointer is.
        while (editor->isButtonStillDown()) {
        }
        drawState(0);
        action();
        return;
    }
    // Only exactly 0 becomes 1; any other value, such as 0.5 or 1.0, becomes 0.
    const float was = effect->getParameter(index);
    effect->setParameter(index, was == 0.0f ? 1.0f : 0.0f);
    draw();
}

}  // namespace orv
