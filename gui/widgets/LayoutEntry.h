// One row of a panel's layout table: a control number, the control's rectangle in client
// pixels, what kind of control sits there and the parameters it is bound to. The effect
// editors build their panels from these tables, and the picture generator draws the
// tracks, fields and labels of each background from the same rows.
#pragma once

#include <cstdint>

#include "gui/draw/Rect.h"

namespace orv {

enum class PanelPart : std::uint8_t {
    VerticalFader,
    HorizontalFader,
    ValueDisplay,
    PresetBar,
    SuperPresetBar,
    Fader2D,       // parameter: x axis, second: y axis
    Switch,
    SaveButton,
    LoadButton,
    AboutButton,
    PanelButton,
    BandView,      // parameter: low edge, second: high edge, third: pass/reject
    FragmentView,  // parameter: the voice pair (output channel) it shows
    LevelMeter,
};

constexpr std::int32_t kNoParameter = -1;

struct LayoutEntry {
    std::int32_t number;
    Rect rect;
    PanelPart part;
    std::int32_t parameter = kNoParameter;
    std::int32_t second = kNoParameter;
    std::int32_t third = kNoParameter;
};

// Whether the entry's control is bound to parameter `index`.
constexpr bool boundTo(const LayoutEntry& e, std::int32_t index) {
    if (index < 0) return false;
    switch (e.part) {
    case PanelPart::FragmentView:
    case PanelPart::LevelMeter:
    case PanelPart::SuperPresetBar:
    case PanelPart::SaveButton:
    case PanelPart::LoadButton:
    case PanelPart::AboutButton:
        return false;
    default:
        return e.parameter == index || e.second == index || e.third == index;
    }
}

}  // namespace orv
