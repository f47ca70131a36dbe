// A two-state button bound to one parameter: each press flips it between 0 and 1.
// Threads: UI thread only.
#pragma once

#include <cstdint>

#include "core/myEffectVST.h"
#include "gui/draw/Bitmap.h"
#include "gui/draw/Rect.h"

namespace orv {

class MyEditor;

class MySwitch {
public:
    MySwitch(myEffectVST* effect, MyEditor* editor, std::int32_t index, const Rect& rect);

    // Texts of at most 19 characters (longer ones are cut); the faces are not owned and
    // must outlive the switch.
    void setFaces(const char* onText, const char* offText, const Bitmap* onFace, const Bitmap* offFace);
    // Off (value below 0.5): off face, white off text; on: on face, black on text.
    void draw();
    void updateIfChanged();
    // Flips the state at the press, then waits for the release.
    void trackMouse();

    std::int32_t parameterIndex() const { return index; }
    const Rect& rectangle() const { return rect; }
    bool isPressed() const { return pressed != 0; }

private:
    myEffectVST* effect;
    MyEditor* editor;
    Rect rect;
    std::int32_t index;
    char offText[20] = {};
    char onText[20] = {};
    const Bitmap* offFace = nullptr;
    const Bitmap* onFace = nullptr;
    std::int16_t pressed = 0;
};

}  // namespace orv
