// Building a panel from its layout table: the controls every panel shares are made here;
// each effect editor adds its own widgets for the rows that name them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "gui/controls/MyPanelEditor.h"
#include "gui/widgets/LayoutEntry.h"

namespace orv {

// How the value display of parameter `index` steps it.
using SteppingRule = std::function<ValueStepping(std::int32_t index)>;

// The effect's own parameter texts: `step` moves a display text by one step (up or down),
// `parse` reads one back.
SteppingRule steppingFromTexts(std::function<void(std::int32_t, char*, bool)> step,
                               std::function<float(std::int32_t, const char*)> parse);

// Creates the control of one row on the editor (fader, value display, two-dimensional
// fader, switch, preset bar, super-preset bar) or places the save, load or about button.
// Answers false for the rows of the effect's own widgets, which it leaves to the caller.
bool addSharedControl(MyPanelEditor& editor, const LayoutEntry& entry, const SteppingRule& stepping);

// Calls `addWidget` for every row that addSharedControl leaves to the effect.
template <std::size_t N, typename AddWidget>
void buildPanel(MyPanelEditor& editor, const LayoutEntry (&table)[N], const SteppingRule& stepping,
                AddWidget addWidget) {
    for (const LayoutEntry& entry : table)
        if (!addSharedControl(editor, entry, stepping)) addWidget(entry);
}

}  // namespace orv
