// A panel editor built from a layout table: the controls every panel shares are made
// here, row by row; the effect editor makes its own widgets for the rows that name them.
// It keeps what each row made, so the panel can be checked against its table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "gui/controls/MyPanelEditor.h"
#include "gui/widgets/LayoutEntry.h"

namespace orv {

// How the value display of parameter `index` steps it.
using SteppingRule = std::function<ValueStepping(std::int32_t index)>;

// The effect's own parameter texts: `step` moves a display text by one step (up or down),
// `parse` reads one back.
SteppingRule steppingFromTexts(std::function<void(std::int32_t, char*, bool)> step,
                               std::function<float(std::int32_t, const char*)> parse);

class LayoutPanel : public MyPanelEditor {
public:
    // What one row of the table made; exactly one pointer is set, or none for the save,
    // load and about buttons, which are places on the editor itself.
    struct Built {
        LayoutEntry entry;
        MyFader* fader = nullptr;
        MyValueDisplay* display = nullptr;
        MyFader2D* pad = nullptr;
        MySwitch* toggle = nullptr;
        MyPreset* presetBar = nullptr;
        MySuperPreset* superPresetBar = nullptr;
        PanelWidget* widget = nullptr;
    };

    const std::vector<Built>& builtControls() const { return built; }
    // The row with control number `number`, or null.
    const Built* builtControl(std::int32_t number) const;

protected:
    LayoutPanel(myProgramEffect* effect, const char* pluginName) : MyPanelEditor(effect, pluginName) {}

    // Makes the effect's own widget of a row and answers it (null when it makes none).
    using WidgetMaker = std::function<PanelWidget*(const LayoutEntry&)>;

    template <std::size_t N>
    void build(const LayoutEntry (&table)[N], const SteppingRule& stepping, const WidgetMaker& makeWidget) {
        built.reserve(N);
        for (const LayoutEntry& entry : table) addRow(entry, stepping, makeWidget);
    }

private:
    void addRow(const LayoutEntry& entry, const SteppingRule& stepping, const WidgetMaker& makeWidget);

    std::vector<Built> built;
};

}  // namespace orv
