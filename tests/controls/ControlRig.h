// A panel editor on a headless window over the engine's test effect, with a mouse
// script, a look at the screen between the events a tracking loop takes, and a record
// of what the controls asked of the editor.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/controls/MyPanelEditor.h"
#include "gui/draw/Blit.h"
#include "gui/editor/Pictures.h"
#include "platform/headless/HeadlessWindow.h"
#include "presets/ValueKinds.h"
#include "tests/presets/TestEffect.h"

namespace controls_test {

using orv::int32;
using orv::Point;
using orv::Rect;
using orv::platform::MouseEvent;
using orvtest::kLevel;
using orvtest::kLoadSpeed;
using orvtest::kMode;
using orvtest::kSlider;
using orvtest::kSpeed;
using orvtest::kTime;

// The test effect with readable texts for its own parameters, owning its editor as an
// effect of the family does.
class PanelEffect : public orvtest::TestEffect {
public:
    void getParameterDisplay(int32 index, char* text) override {
        if (index == kLevel || (index == kTime && !getSyncOn(kTime))) {
            orv::PercentKind::display(getParameter(index), text);
        } else if (index == kTime) {
            getSyncDisplay(kTime, text);
        } else {
            TestEffect::getParameterDisplay(index, text);
        }
    }
    void takeEditor(orv::AEffEditor* e) { adoptEditor(e); }
};

// A window that lets the test look at the panel before each event a loop takes.
class ScriptedWindow : public orv::platform::HeadlessWindow {
public:
    bool takeMouseEvent(MouseEvent& event) override {
        if (beforeTake) beforeTake();
        return HeadlessWindow::takeMouseEvent(event);
    }
    std::function<void()> beforeTake;
};

class RigEditor : public orv::MyPanelEditor {
public:
    explicit RigEditor(orv::myProgramEffect* fx) : MyPanelEditor(fx, "ControlRig") {}
    int32 mouseDown(int32 x, int32 y) override {
        pressing = true;
        MyPanelEditor::mouseDown(x, y);
        pressing = false;
        return 1;
    }
    void update() override {
        if (pressing) ++updatesDuringPress;
        MyPanelEditor::update();
    }
    void parameterChanged(int32 index) override {
        MyPanelEditor::parameterChanged(index);
        changes.push_back({index, effect ? static_cast<orv::AudioEffect*>(effect)->getParameter(index) : 0.0f});
        if (afterChange) afterChange(index);
    }
    struct Change {
        int32 index;
        float value;
    };
    std::vector<Change> changes;
    std::function<void(int32)> afterChange;
    int updatesDuringPress = 0;
    bool pressing = false;
};

inline ScriptedWindow*& lastWindow() {
    static ScriptedWindow* window = nullptr;
    return window;
}

inline std::unique_ptr<orv::platform::NativeWindow> makeScriptedWindow() {
    auto w = std::make_unique<ScriptedWindow>();
    lastWindow() = w.get();
    return w;
}

enum Keys { kNoKeys = 0, kShift = 1, kCtrl = 2, kShiftCtrl = 3 };

class Rig : public testing::Test {
protected:
    void SetUp() override {
        orvtest::fakeTime() = orvtest::FakeTime{};
        orv::setEditorWindowFactory(&makeScriptedWindow);
        effect = std::make_unique<PanelEffect>();
        editor = new RigEditor(effect.get());
        effect->takeEditor(editor);
    }
    void TearDown() override {
        effect.reset();  // deletes the editor
        orv::setEditorWindowFactory(nullptr);
        orv::setModifierCode(0);
    }
    void open() { ASSERT_EQ(editor->open(reinterpret_cast<void*>(0x42)), 1); }
    ScriptedWindow& window() { return *lastWindow(); }

    void press(int x, int y, Keys keys = kNoKeys) {
        queue(MouseEvent::Kind::ButtonDown, x, y, keys & kShift, keys & kCtrl);
    }
    void moveTo(int x, int y) { queue(MouseEvent::Kind::Move, x, y); }
    void release(int x, int y) { queue(MouseEvent::Kind::ButtonUp, x, y); }
    // Plays the script: the press runs the control's tracking loop, which takes the rest.
    void play() { editor->idle(); }
    void click(int x, int y, Keys keys = kNoKeys) {
        press(x, y, keys);
        release(x, y);
        play();
    }

    // What the editor drew last (the window's own context).
    orv::Colour drawn(int x, int y) { return editor->currentContext()->pixel(x, y); }
    orv::Colour backgroundAt(int x, int y) { return editor->backgroundContext()->pixel(x, y); }
    int countDrawn(const Rect& r, orv::Colour c) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += drawn(x, y) == c;
        return n;
    }
    // Pixels of the rectangle that differ from a fresh repaint of the whole panel.
    int differencesFromRepaint(const Rect& r) {
        std::vector<orv::Colour> before;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) before.push_back(drawn(x, y));
        editor->drawAll(nullptr);
        int n = 0;
        std::size_t i = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += before[i++] != drawn(x, y);
        return n;
    }
    std::vector<float> valuesOf(int32 index) const {
        std::vector<float> v;
        for (const auto& c : editor->changes)
            if (c.index == index) v.push_back(c.value);
        return v;
    }

    std::unique_ptr<PanelEffect> effect;
    RigEditor* editor = nullptr;

private:
    void queue(MouseEvent::Kind kind, int x, int y, bool shift = false, bool control = false) {
        MouseEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.shift = shift;
        e.control = control;
        window().queueMouse(e);
    }
};

}  // namespace controls_test
