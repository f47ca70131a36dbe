// The editor of a panel built from the framework's controls. An effect editor derives
// from it, creates its controls from its layout table in its constructor (addFader,
// addValueDisplay, ...), binds a stepping rule to each value display, and gets the
// editor operations that every panel shares: hit-testing and dispatch of presses, full
// repaint, the refresh of changed controls, the preset bar as the program engine's view,
// the state routing for tempo-synchronised parameters and the value steppers.
// Threads: UI thread, except showPresetStatus and postUpdate (any thread).
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "gui/controls/MyFader.h"
#include "gui/controls/MyFader2D.h"
#include "gui/controls/MyPreset.h"
#include "gui/controls/MySuperPreset.h"
#include "gui/controls/MySwitch.h"
#include "gui/controls/MyValueDisplay.h"
#include "gui/controls/ValueSteppers.h"
#include "gui/editor/MyEditor.h"
#include "presets/PresetBarView.h"
#include "presets/ProgramEffect.h"

namespace orv {

// An effect's own widget on the panel (band view, level meter, panel button ...).
class PanelWidget {
public:
    virtual ~PanelWidget() = default;
    virtual const Rect& rectangle() const = 0;
    virtual void draw() = 0;
    virtual void updateIfChanged() = 0;
    // A press inside the rectangle; the default ignores it.
    virtual void trackMouse() {}
    // Whether the widget shows parameter `index` and must be redrawn when it changes.
    virtual bool showsParameter(std::int32_t /*index*/) const { return false; }
};

class MyPanelEditor : public MyEditor, public PresetBarView {
public:
    // `windowClassName` is the plug-in's own name, as for MyEditor.
    explicit MyPanelEditor(myProgramEffect* effect, const char* windowClassName = "");
    ~MyPanelEditor() override;

    // Building the panel. Each answers the control it created, which the editor owns.
    MyFader* addFader(std::int32_t index, const Rect& rect);
    MyValueDisplay* addValueDisplay(std::int32_t index, const Rect& rect, ValueStepping stepping = {});
    MyFader2D* addFader2D(std::int32_t xIndex, std::int32_t yIndex, const Rect& rect);
    // With the panels' faces: a blank for both texts, picture 112 on and 113 off.
    MySwitch* addSwitch(std::int32_t index, const Rect& rect);
    MyPreset* addPresetBar(const Rect& rect);
    MySuperPreset* addSuperPresetBar(const Rect& rect);
    PanelWidget* addWidget(std::unique_ptr<PanelWidget> widget);
    // How the value displays of parameter `index` step it.
    void setValueStepping(std::int32_t index, ValueStepping stepping);

    void update() override;
    std::int32_t mouseDown(std::int32_t x, std::int32_t y) override;
    void drawAll(const Rect* rect) override;
    void parameterChanged(std::int32_t index) override;
    void formatValueText(std::int32_t index, char* text) override;
    void presetCellAction(std::int32_t cell, std::int32_t mode) override;
    void stepValueUp(std::int32_t index) override;
    void stepValueDown(std::int32_t index) override;
    void markPresetCell(std::int32_t cell, std::int32_t mode) override;
    float getVu() override;
    std::int32_t getSuperPresetCell(std::int32_t cell) override;
    void setSuperPresetCell(std::int32_t cell, std::int32_t value) override;
    void redrawPresetBar() override;
    void requestPresetBarRedraw() override { MyEditor::requestPresetBarRedraw(); }
    std::int32_t setControlState(std::int32_t index, std::int32_t active, std::int32_t state) override;
    std::int32_t getControlState(std::int32_t index, std::int32_t* active, std::int32_t* state) override;
    // [any thread] Status "Load <slot + 1>", drawn at the next refresh: the host may
    // select a preset from its audio thread, which must not draw.
    void showPresetStatus(std::int32_t slot) override;
    // "No dialog" on the preset bar's status line.
    void showNoFileDialog() override;

    MyPreset* presetBar() { return preset.get(); }
    MySuperPreset* superPresetBar() { return superPreset.get(); }

protected:
    myProgramEffect* programEffect() { return fx; }

private:
    template <typename Control>
    static bool hit(const Control& c, std::int32_t x, std::int32_t y) {
        return c.rectangle().contains(x, y);
    }
    void stepValue(std::int32_t index, bool up);

    myProgramEffect* fx;
    std::vector<std::unique_ptr<MyFader>> faders;
    std::vector<std::unique_ptr<MyValueDisplay>> displays;
    std::vector<std::unique_ptr<MyFader2D>> faders2D;
    std::vector<std::unique_ptr<MySwitch>> switches;
    std::vector<std::unique_ptr<PanelWidget>> widgets;
    std::unique_ptr<MyPreset> preset;
    std::unique_ptr<MySuperPreset> superPreset;
    std::map<std::int32_t, ValueStepping> steppings;
    std::atomic<std::int32_t> pendingStatus{-1};
};

}  // namespace orv
