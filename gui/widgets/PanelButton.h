// A captioned push button of an effect's panel, bound to one parameter. A toggle button
// shows the parameter's state (truncated to an integer) and flips it between 0 and 1 on a
// press, without reporting the change to the host as automation. A momentary button shows
// itself pressed until the release, wherever the pointer is then, and then runs its
// action. Threads: UI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "core/myEffectVST.h"
#include "gui/controls/MyPanelEditor.h"
#include "gui/draw/Bitmap.h"
#include "gui/draw/Rect.h"

namespace orv {

class PanelButton : public PanelWidget {
public:
    // Toggle: `offText` in state 0, `onText` in state 1. With `followParameter` the
    // refresh redraws it whenever the parameter's state differs from the one shown.
    static std::unique_ptr<PanelButton> toggle(myEffectVST* effect, MyEditor* editor, std::int32_t index,
                                               const Rect& rect, const char* offText, const char* onText,
                                               bool followParameter = true);
    // Momentary: one caption; `action` runs after the release.
    static std::unique_ptr<PanelButton> momentary(myEffectVST* effect, MyEditor* editor, std::int32_t index,
                                                  const Rect& rect, const char* caption,
                                                  std::function<void()> action);

    const Rect& rectangle() const override { return rect; }
    // Toggle: the parameter's state; momentary: released.
    void draw() override;
    void updateIfChanged() override;
    void trackMouse() override;
    bool showsParameter(std::int32_t i) const override { return !isMomentary() && i == index; }

    // State 0: white caption on the button-up face; 1: black caption on the button-down face.
    void drawState(std::int16_t state);
    std::int16_t state() const { return shownState; }
    std::int32_t parameterIndex() const { return index; }
    bool isMomentary() const { return static_cast<bool>(action); }
    const char* caption(std::int16_t state) const { return state ? onText : offText; }

private:
    PanelButton(myEffectVST* effect, MyEditor* editor, std::int32_t index, const Rect& rect, const char* offText,
                const char* onText, bool followParameter, std::function<void()> action);
    std::int16_t parameterState() const;

    myEffectVST* effect;
    MyEditor* editor;
    std::int32_t index;
    Rect rect;
    std::int16_t shownState = 0;
    char offText[20] = {};
    char onText[20] = {};
    bool followParameter;
    std::function<void()> action;
};

}  // namespace orv
