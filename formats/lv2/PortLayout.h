// The LV2 ports of a build, in index order: the audio inputs (1 or 2), the two audio
// outputs, the time port, one input control per named host parameter (in the host
// parameter order), and last the level output where the build has a meter. The plug-in
// and the description generator both take the layout from here, so they cannot disagree.
#pragma once

#include <cstdint>

#include "core/AudioEffect.h"

namespace orv::lv2 {

constexpr int kMaxControls = 32;

struct PortLayout {
    int inputs = 0;
    int controlCount = 0;
    int controlParam[kMaxControls] = {};  // the host parameter behind each control port

    std::uint32_t firstOutput() const { return static_cast<std::uint32_t>(inputs); }
    std::uint32_t timePort() const { return static_cast<std::uint32_t>(inputs + 2); }
    std::uint32_t firstControl() const { return timePort() + 1; }
    std::uint32_t levelPort() const { return firstControl() + static_cast<std::uint32_t>(controlCount); }
};

// A parameter becomes a port when it has a name (blanks do not count).
PortLayout portLayoutOf(AudioEffect& effect);

// The parameter's name with its trailing blanks removed.
void trimmedParameterName(AudioEffect& effect, int index, char* text);

}  // namespace orv::lv2
