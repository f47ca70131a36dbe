// A build's effect made directly with a host callback that records automation, its own
// panel opened on a headless window, and a mouse script to play on it. The file and
// about dialogs are scripted: they only count how often they were asked for.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/vst2.h"
#include "gui/widgets/LayoutPanel.h"
#include "platform/dialogs.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/tick.h"
#include "tests/panels/PanelTables.h"

namespace panels_test {

struct Automation {
    int index;
    float value;
};

struct HostRecord {
    std::vector<Automation> automated;
    int saveDialogs = 0;
    int loadDialogs = 0;
    int aboutBoxes = 0;
};

inline HostRecord& host() {
    static HostRecord record;
    return record;
}

inline vst2::intptr VST2_CALL recordingHost(vst2::AEffect*, vst2::int32 opcode, vst2::int32 index, vst2::intptr,
                                            void*, float opt) {
    if (opcode == vst2::audioMasterVersion) return 2400;
    if (opcode == vst2::audioMasterAutomate) host().automated.push_back({index, opt});
    return 0;
}

inline bool cancellingChooser(orv::platform::FileDialogRequest& request, char*, std::size_t) {
    ++(request.save ? host().saveDialogs : host().loadDialogs);
    return false;
}

inline int countingPictureBox(orv::platform::NativeWindow*, const std::uint32_t*, int, int, const char*, int*) {
    ++host().aboutBoxes;
    return 1;
}

// A headless window that lets a test look at the panel before each event a tracking
// loop takes.
class ScriptedWindow : public orv::platform::HeadlessWindow {
public:
    bool takeMouseEvent(orv::platform::MouseEvent& event) override {
        if (beforeTake) beforeTake();
        return HeadlessWindow::takeMouseEvent(event);
    }
    std::function<void()> beforeTake;
};

inline ScriptedWindow*& lastWindow() {
    static ScriptedWindow* window = nullptr;
    return window;
}

inline std::unique_ptr<orv::platform::NativeWindow> makeHeadlessWindow() {
    auto w = std::make_unique<ScriptedWindow>();
    lastWindow() = w.get();
    return w;
}

inline std::uint32_t& handClock() {
    static std::uint32_t now = 1000;
    return now;
}

// One build: its library name, how to make its effect, and its panel table.
struct BuildCase {
    const char* library;
    std::function<orv::AudioEffect*(vst2::audioMasterCallback)> make;
};

inline void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.library; }

struct BuildCaseName {
    std::string operator()(const testing::TestParamInfo<BuildCase>& info) const { return info.param.library; }
};

class PanelRig {
public:
    explicit PanelRig(const BuildCase& build) {
        host() = HostRecord{};
        handClock() = 1000;
        orv::platform::setTickSource([] { return handClock(); });
        orv::setEditorWindowFactory(&makeHeadlessWindow);
        orv::platform::setFileChooser(&cancellingChooser);
        orv::platform::setPictureBoxShower(&countingPictureBox);
        effect.reset(build.make(&recordingHost));
        panel = effect ? dynamic_cast<orv::LayoutPanel*>(effect->getEditor()) : nullptr;
    }
    ~PanelRig() {
        effect.reset();
        orv::setEditorWindowFactory(nullptr);
        orv::platform::setFileChooser(nullptr);
        orv::platform::setPictureBoxShower(nullptr);
        orv::platform::setTickSource(nullptr);
    }
    PanelRig(const PanelRig&) = delete;
    PanelRig& operator=(const PanelRig&) = delete;

    bool open() { return panel && panel->open(reinterpret_cast<void*>(0x42)) == 1; }
    ScriptedWindow& window() { return *lastWindow(); }

    void press(int x, int y, bool shift = false, bool control = false) {
        queue(orv::platform::MouseEvent::Kind::ButtonDown, x, y, shift, control);
    }
    void moveTo(int x, int y) { queue(orv::platform::MouseEvent::Kind::Move, x, y); }
    void release(int x, int y) { queue(orv::platform::MouseEvent::Kind::ButtonUp, x, y); }
    // Plays the script: the press runs a control's tracking loop, which takes the rest.
    void play() { panel->idle(); }
    void click(int x, int y) {
        press(x, y);
        release(x, y);
        play();
    }

    // The panel as the editor drew it last.
    orv::Colour drawn(int x, int y) { return panel->currentContext()->pixel(x, y); }
    orv::Colour picture(int x, int y) { return panel->backgroundContext()->pixel(x, y); }

    bool automated(int index) const {
        for (const Automation& a : host().automated)
            if (a.index == index) return true;
        return false;
    }
    float lastAutomated(int index) const {
        float v = -1.0f;
        for (const Automation& a : host().automated)
            if (a.index == index) v = a.value;
        return v;
    }

    std::unique_ptr<orv::AudioEffect> effect;
    orv::LayoutPanel* panel = nullptr;

private:
    void queue(orv::platform::MouseEvent::Kind kind, int x, int y, bool shift = false, bool control = false) {
        orv::platform::MouseEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.shift = shift;
        e.control = control;
        window().queueMouse(e);
    }
};

// The builds of the executable that includes this; each test program defines it.
const std::vector<BuildCase>& buildCases();

}  // namespace panels_test
