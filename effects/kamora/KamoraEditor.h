// The Kamora panels of the stereo and the mono build, each known by its plug-in's name.
#pragma once

#include "gui/editor/MyEditor.h"

namespace orv {

class AKamora5StereoEditor : public MyEditor {
public:
    explicit AKamora5StereoEditor(AudioEffect* effect) : MyEditor(effect, "KamoraStereo") {}
};

class AKamora5Editor : public MyEditor {
public:
    explicit AKamora5Editor(AudioEffect* effect) : MyEditor(effect, "Kamora") {}
};

}  // namespace orv
