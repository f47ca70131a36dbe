/*
 * Builds a panel out of owned controls and acts both as the editor and as the preset bar's view of
 * the program effect. The add calls fill one vector per control type; mouseDown, drawAll, update
 * and parameterChanged walk those vectors in fixed orders. The preset and super-preset bars are
 * optional single members, and preset requests go to the effect, or do nothing, when a bar is
 * absent. Status requests from other threads pass through the atomic pendingStatus and are drawn
 * by the next update on the UI thread.
 */
#include "gui/controls/MyPanelEditor.h"

#include "gui/draw/Blit.h"
#include "presets/RecordFields.h"

namespace orv {

MyPanelEditor::MyPanelEditor(myProgramEffect* effect, const char* windowClassName)
    : MyEditor(effect, windowClassName), fx(effect) {}

// The effect owns its editor and deletes it from its own destructor, when the engine
// part of the effect is gone already: nothing here may call back into it.
MyPanelEditor::~MyPanelEditor() {
    close();
}

MyFader* MyPanelEditor::addFader(std::int32_t index, const Rect& rect) {
    faders.push_back(std::make_unique<MyFader>(fx, this, backgroundContext(), index, rect));
    return faders.back().get();
}

MyValueDisplay* MyPanelEditor::addValueDisplay(std::int32_t index, const Rect& rect, ValueStepping stepping) {
    displays.push_back(std::make_unique<MyValueDisplay>(fx, this, index, rect));
    // Only a rule with a parse function is stored, and it replaces any earlier rule for the index;
    // without one, stepValue falls back to a default-constructed stepping.
    if (stepping.parse) setValueStepping(index, std::move(stepping));
    return displays.back().get();
}

MyFader2D* MyPanelEditor::addFader2D(std::int32_t xIndex, std::int32_t yIndex, const Rect& rect) {
    faders2D.push_back(std::make_unique<MyFader2D>(fx, this, backgroundContext(), xIndex, yIndex, rect));
    return faders2D.back().get();
}

MySwitch* MyPanelEditor::addSwitch(std::int32_t index, const Rect& rect) {
    switches.push_back(std::make_unique<MySwitch>(fx, this, index, rect));
    // Both captions are a single blank, so on and off differ only by their pictures: the
    // button-down picture is the on face, the button-up picture the off face.
    switches.back()->setFaces(" ", " ", buttonDownPicture(), buttonUpPicture());
    return switches.back().get();
}

MyPreset* MyPanelEditor::addPresetBar(const Rect& rect) {
    // A second call replaces the bar and destroys the first. A new bar starts with every cell
    // empty, so the loop copies each work slot's state field in: 1 shows the cell stored, any
    // other value empty, and a missing slot leaves it empty.
    preset = std::make_unique<MyPreset>(fx, this, 0, rect);
    // The effect marks the cells whenever it selects a program; a bar made after that
    // starts from the slots as they are.
    for (std::int32_t k = 0; fx && k < kPresetCells; ++k)
        if (const unsigned char* slot = fx->workSlot(k))
            preset->setCellMode(k, readInt32(slot, fx->description().layout.slotStateOffset));
    return preset.get();
}

MySuperPreset* MyPanelEditor::addSuperPresetBar(const Rect& rect) {
    superPreset = std::make_unique<MySuperPreset>(fx, this, 0, rect);
    return superPreset.get();
}

PanelWidget* MyPanelEditor::addWidget(std::unique_ptr<PanelWidget> widget) {
    // A null widget is not stored, and the caller gets null back.
    if (!widget) return nullptr;
    widgets.push_back(std::move(widget));
    return widgets.back().get();
}

void MyPanelEditor::setValueStepping(std::int32_t index, ValueStepping stepping) {
    steppings[index] = std::move(stepping);
}

void MyPanelEditor::update() {
    if (!isOpen()) return;
    useWindowContext();
    for (auto& f : faders) f->updateIfChanged();
    for (auto& d : displays) d->updateIfChanged();
    for (auto& f : faders2D) f->updateIfChanged();
    if (superPreset) superPreset->updateIfChanged();
    for (auto& s : switches) s->updateIfChanged();
    for (auto& w : widgets) w->updateIfChanged();
    if (preset) {
        if (fx) preset->setProgress(fx->getMorphProgress());
        preset->drawProgress();
        // exchange takes the slot and leaves -1 in one step, so a slot posted during this refresh
        // waits for the next one, and several posts between refreshes show only the last. Slot 4
        // draws index 24, the status "Load 5".
        const std::int32_t slot = pendingStatus.exchange(-1);
        if (slot >= 0) preset->drawCell(kStatusLoad + slot);
    }
    if (presetBarRedrawRequested) {
        presetBarRedrawRequested = 0;
        redrawPresetBar();
    }
}

std::int32_t MyPanelEditor::mouseDown(std::int32_t x, std::int32_t y) {
    // Every control under the point gets the press; rectangles do not overlap.
    for (auto& f : faders)
        if (hit(*f, x, y)) f->trackMouse();
    for (auto& d : displays)
        if (hit(*d, x, y)) d->trackMouse();
    if (superPreset && hit(*superPreset, x, y)) superPreset->trackMouse();
    for (auto& f : faders2D)
        if (hit(*f, x, y)) f->trackMouse();
    for (auto& s : switches)
        if (hit(*s, x, y)) s->trackMouse();
    for (auto& w : widgets)
        if (hit(*w, x, y)) w->trackMouse();
    if (saveRect.contains(x, y)) savePresetFile();
    if (loadRect.contains(x, y)) loadPresetFile();
    if (preset && hit(*preset, x, y)) preset->trackMouse();
    if (aboutRect.contains(x, y)) showAbout();
    return 1;
}

void MyPanelEditor::drawAll(const Rect*) {
    if (!isOpen() || !currentContext()) return;
    // The rect argument is ignored: every paint copies the whole background first, then draws each
    // control over it in this order, with the file buttons last.
    copyArea(currentContext(), backgroundContext(), backgroundRect, Point{0, 0}, RasterOp::SrcCopy);
    for (auto& f : faders) f->draw();
    for (auto& d : displays) d->draw();
    if (preset) preset->drawAll();
    if (superPreset) superPreset->drawAll();
    for (auto& f : faders2D) f->draw();
    for (auto& s : switches) s->draw();
    for (auto& w : widgets) w->draw();
    drawFileButtons();
}

void MyPanelEditor::parameterChanged(std::int32_t index) {
    if (!isOpen()) return;
    // Only controls bound to the index are redrawn; the two preset bars are never redrawn here.
    for (auto& f : faders)
        if (f->parameterIndex() == index) f->draw();
    for (auto& d : displays)
        if (d->parameterIndex() == index) d->draw();
    for (auto& f : faders2D)
        if (f->xParameter() == index || f->yParameter() == index) f->draw();
    for (auto& s : switches)
        if (s->parameterIndex() == index) s->draw();
    for (auto& w : widgets)
        if (w->showsParameter(index)) w->draw();
}

void MyPanelEditor::formatValueText(std::int32_t index, char* text) {
    if (!text) return;
    // The text is emptied first, so even without an effect the caller gets a terminated empty
    // string; the buffer's size is the caller's to provide.
    text[0] = '\0';
    if (fx) fx->getParameterDisplay(index, text);
}

void MyPanelEditor::presetCellAction(std::int32_t cell, std::int32_t mode) {
    if (fx) fx->presetAction(cell, mode);
}

void MyPanelEditor::stepValue(std::int32_t index, bool up) {
    static const ValueStepping kNoStepping{};
    const auto found = steppings.find(index);
    stepParameter(fx, this, index, found != steppings.end() ? found->second : kNoStepping, up);
}

void MyPanelEditor::stepValueUp(std::int32_t index) {
    stepValue(index, true);
}

void MyPanelEditor::stepValueDown(std::int32_t index) {
    stepValue(index, false);
}

void MyPanelEditor::markPresetCell(std::int32_t cell, std::int32_t mode) {
    if (preset) preset->setCellMode(cell, mode);
}

float MyPanelEditor::getVu() {
    // Reading the level resets it: a picture drawn on request must not take it from the meter.
    if (isDrawingOnRequest()) return -1.0f;
    return fx ? fx->getVu() : 0.0f;
}

std::int32_t MyPanelEditor::getSuperPresetCell(std::int32_t cell) {
    // With a bar, the bar checks the cell range before asking the effect; without one, the request
    // goes to the effect directly.
    return superPreset ? superPreset->getCell(cell) : (fx ? fx->getSuperPresetCell(cell) : kNoSlot);
}

void MyPanelEditor::setSuperPresetCell(std::int32_t cell, std::int32_t value) {
    if (superPreset)
        superPreset->setCell(cell, value);
    else if (fx)
        fx->setSuperPresetCell(cell, value);
}

void MyPanelEditor::redrawPresetBar() {
    if (!isOpen() || !preset) return;
    useWindowContext();
    preset->drawAll();
    flushToScreen(false);
}

std::int32_t MyPanelEditor::setControlState(std::int32_t index, std::int32_t active, std::int32_t state) {
    // Answers 1 when any control took the state. A 2D fader gets axis 0 for its x parameter and 1
    // for its y, so one bound on both axes to this index receives it twice; switches and widgets
    // never get it.
    std::int32_t routed = 0;
    for (auto& f : faders)
        if (f->parameterIndex() == index) f->setState(active, state), routed = 1;
    for (auto& d : displays)
        if (d->parameterIndex() == index) d->setState(active, state), routed = 1;
    for (auto& f : faders2D) {
        if (f->xParameter() == index) f->setState(active, state, 0), routed = 1;
        if (f->yParameter() == index) f->setState(active, state, 1), routed = 1;
    }
    return routed;
}

std::int32_t MyPanelEditor::getControlState(std::int32_t index, std::int32_t* active, std::int32_t* state) {
    // The first matching fader answers, then the first 2D fader on either axis; value displays are
    // not asked, and 0 means nothing matched and the outputs were not written.
    for (auto& f : faders)
        if (f->parameterIndex() == index) {
            f->getState(active, state);
            return 1;
        }
    for (auto& f : faders2D)
        if (f->xParameter() == index || f->yParameter() == index) {
            f->getState(active, state);
            return 1;
        }
    return 0;
}

void MyPanelEditor::showPresetStatus(std::int32_t slot) {
    // Slots outside 0..15 are dropped. Only the atomic store and postUpdate happen here; update
    // draws the status later, on the UI thread.
    if (slot < 0 || slot >= kPresetCells) return;
    pendingStatus.store(slot);
    postUpdate();
}

void MyPanelEditor::showNoFileDialog() {
    // The narrowest status line holds about nine characters.
    if (preset) preset->showStatus("No dialog");
}

}  // namespace orv
