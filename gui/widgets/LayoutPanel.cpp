/*
 * Builds a panel's shared controls from its layout rows and remembers, per row, what was made.
 * addRow dispatches on the row's part to the MyPanelEditor adders and passes widget rows to the
 * effect's maker. It appends a record for every row, even ones that made nothing, so the records
 * follow the table one to one.
 */
#include "gui/widgets/LayoutPanel.h"

namespace orv {

namespace {
// Every panel shows the morph time as parameter 2, in seconds; its display steps like
// any time in seconds, whatever the effect's own texts cover.
constexpr std::int32_t kMorphTimeIndex = 2;
}  // namespace

SteppingRule steppingFromTexts(std::function<void(std::int32_t, char*, bool)> step,
                               std::function<float(std::int32_t, const char*)> parse) {
    // Each display gets its own up, down and parse closures with the parameter index bound in, so
    // the shared callbacks learn which parameter they serve.
    return [step, parse](std::int32_t index) {
        ValueStepping s;
        s.up = [step, index](char* text) { step(index, text, true); };
        s.down = [step, index](char* text) { step(index, text, false); };
        s.parse = [parse, index](const char* text) { return parse(index, text); };
        return s;
    };
}

const LayoutPanel::Built* LayoutPanel::builtControl(std::int32_t number) const {
    for (const Built& b : built)
        if (b.entry.number == number) return &b;
    return nullptr;
}

void LayoutPanel::addRow(const LayoutEntry& e, const SteppingRule& stepping, const WidgetMaker& makeWidget) {
    Built b;
    b.entry = e;
    switch (e.part) {
    case PanelPart::VerticalFader:
    case PanelPart::HorizontalFader:
        b.fader = addFader(e.parameter, e.rect);
        break;
    case PanelPart::ValueDisplay:
        // The morph-time display ignores the effect's rule; without any rule the display gets a
        // default ValueStepping.
        b.display = addValueDisplay(e.parameter, e.rect,
                                    e.parameter == kMorphTimeIndex ? secondsStepping()
                                    : stepping                     ? stepping(e.parameter)
                                                                   : ValueStepping{});
        break;
    case PanelPart::PresetBar:
        b.presetBar = addPresetBar(e.rect);
        break;
    case PanelPart::SuperPresetBar:
        b.superPresetBar = addSuperPresetBar(e.rect);
        break;
    case PanelPart::Fader2D:
        b.pad = addFader2D(e.parameter, e.second, e.rect);
        break;
    case PanelPart::Switch:
        b.toggle = addSwitch(e.parameter, e.rect);
        break;
    case PanelPart::SaveButton:
        setSaveButtonRect(e.rect);
        break;
    case PanelPart::LoadButton:
        setLoadButtonRect(e.rect);
        break;
    case PanelPart::AboutButton:
        setAboutButtonRect(e.rect);
        break;
    case PanelPart::PanelButton:
    case PanelPart::BandView:
    case PanelPart::FragmentView:
    case PanelPart::LevelMeter:
        // A missing maker, or one answering null, leaves the row's widget pointer null.
        if (makeWidget) b.widget = makeWidget(e);
        break;
    }
    built.push_back(b);
}

}  // namespace orv
