// The Scatra panels of the stereo and the mono build, each known by its plug-in's name.
#pragma once

#include "gui/editor/MyEditor.h"

namespace orv {

class ScatraStereoEditor : public MyEditor {
public:
    explicit ScatraStereoEditor(AudioEffect* effect) : MyEditor(effect, "ScatraStereo") {}
};

class ScatraEditor : public MyEditor {
public:
    explicit ScatraEditor(AudioEffect* effect) : MyEditor(effect, "Scatra") {}
};

}  // namespace orv
