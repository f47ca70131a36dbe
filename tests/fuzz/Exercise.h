// What a host and a user do with an instance right after its state came from outside
// (a chunk, a preset file): every program selected and played, a slot loaded with a morph
// that runs to its end, the slider moved, the panel drawn; then the checks of FuzzHost.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/fuzz/FuzzHost.h"
#include "tests/fuzz/FuzzInput.h"

namespace orvfuzz {

// Runs under virtual time (VirtualClock.h); takes its choices from `choices`.
void exerciseLoadedState(Instance& instance, FuzzInput& choices);

// Draws the panel through the private opcode at the editor's own size and answers its
// pixels (none when the instance has no editor), valid until the next drawing; fails when
// an editor that reports a size refuses to draw.
const std::vector<std::uint32_t>& panelPixels(Instance& instance);

}  // namespace orvfuzz
