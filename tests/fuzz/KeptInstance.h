// One instance per build kept for the whole fuzzing run and put back, before each input,
// into one starting state: building an instance (its editor, tables and factory programs)
// costs far more than running most inputs through it.
//
// The starting state is what a host makes of a new instance when it sets it up and loads
// the instance's own default bank into it, the way a host restores a saved project. A
// finding must not depend on the inputs before it, so the reset is proven: on the second
// use of each kept instance and every `kProofInterval` uses after it, the kept instance is
// reset, a new instance gets the default bank loaded into it, and everything a host can
// observe of the two (both chunks, every parameter's value and texts, the program names,
// the drawn panel) is compared, again after the same few calls that reach hidden state
// (slider, slot load, morph); a difference aborts.
//
// The signal memory an effect keeps through a suspend (filter states, recorded fragments)
// is beyond any host's reach and carries over, as in a host that plays on; the meter and
// the panel views that show the signal (fragments, level) are therefore not compared.
#pragma once

#include "tests/fuzz/FuzzHost.h"

namespace orvfuzz {

constexpr long kProofInterval = 1000;

// The kept instance `role` (0 or 1, for targets that need two) of `build`, in the
// starting state. Call it under virtual time (VirtualClock.h).
Instance& keptInstance(const Build& build, int role = 0);

// Puts `instance` into the starting state.
void resetToStart(Instance& instance);

// Aborts, naming the first difference, unless `instance`, reset, is observably the same
// as a new instance of its build with the default bank loaded.
void proveReset(Instance& instance);

}  // namespace orvfuzz
