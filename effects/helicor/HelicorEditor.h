// The Helicor panels of the stereo and the mono build, each known by its plug-in's name.
#pragma once

#include "gui/editor/MyEditor.h"

namespace orv {

class HelicorSEditor : public MyEditor {
public:
    explicit HelicorSEditor(AudioEffect* effect) : MyEditor(effect, "HelicorStereo") {}
};

class HelicorEditor : public MyEditor {
public:
    explicit HelicorEditor(AudioEffect* effect) : MyEditor(effect, "Helicor") {}
};

}  // namespace orv
