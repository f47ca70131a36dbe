/*
 * Adds the controls every panel shares to any MyPanelEditor, one layout row at a time, and keeps
 * no record of them. steppingFromTexts turns the effect's step and parse callbacks into a
 * per-parameter rule.
 */
#include "gui/widgets/PanelBuilder.h"

namespace orv {

SteppingRule steppingFromTexts(std::function<void(std::int32_t, char*, bool)> step,
                               std::function<float(std::int32_t, const char*)> parse) {
    return [step, parse](std::int32_t index) {
        ValueStepping s;
        s.up = [step, index](char* text) { step(index, text, true); };
        s.down = [step, index](char* text) { step(index, text, false); };
        s.parse = [parse, index](const char* text) { return parse(index, text); };
        return s;
    };
}

// Answers true when the row was handled here, false when the caller must make the row's widget
// itself.
bool addSharedControl(MyPanelEditor& editor, const LayoutEntry& e, const SteppingRule& stepping) {
    switch (e.part) {
    case PanelPart::VerticalFader:
    case PanelPart::HorizontalFader:
        editor.addFader(e.parameter, e.rect);
        return true;
    case PanelPart::ValueDisplay:
        // Every display, the morph time included, steps by the given rule, or by a default
        // ValueStepping without one.
        editor.addValueDisplay(e.parameter, e.rect, stepping ? stepping(e.parameter) : ValueStepping{});
        return true;
    case PanelPart::PresetBar:
        editor.addPresetBar(e.rect);
        return true;
    case PanelPart::SuperPresetBar:
        editor.addSuperPresetBar(e.rect);
        return true;
    case PanelPart::Fader2D:
        editor.addFader2D(e.parameter, e.second, e.rect);
        return true;
    case PanelPart::Switch:
        editor.addSwitch(e.parameter, e.rect);
        return true;
    case PanelPart::SaveButton:
        editor.setSaveButtonRect(e.rect);
        return true;
    case PanelPart::LoadButton:
        editor.setLoadButtonRect(e.rect);
        return true;
    case PanelPart::AboutButton:
        editor.setAboutButtonRect(e.rect);
        return true;
    case PanelPart::PanelButton:
    case PanelPart::BandView:
    case PanelPart::FragmentView:
    case PanelPart::LevelMeter:
        break;
    }
    // Also reached by a part value outside the listed ones.
    return false;
}

}  // namespace orv
