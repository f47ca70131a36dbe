// The Stratel panels of the stereo and the mono build, each known by its plug-in's name.
#pragma once

#include "gui/editor/MyEditor.h"

namespace orv {

class StratelStereoEditor : public MyEditor {
public:
    explicit StratelStereoEditor(AudioEffect* effect) : MyEditor(effect, "StratelStereo") {}
};

class StratelEditor : public MyEditor {
public:
    explicit StratelEditor(AudioEffect* effect) : MyEditor(effect, "Stratel") {}
};

}  // namespace orv
