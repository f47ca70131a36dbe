// The system millisecond counter: 32 bits that wrap around, so differences must be
// taken in 32-bit unsigned arithmetic.
#pragma once

#include <cstdint>

namespace orv::platform {

// [any thread] Milliseconds from a monotonic clock, wrapping at 2^32.
std::uint32_t tickCount();

// Tests drive time-based behaviour (morph timing) with a clock of their own instead of
// sleeping; null restores the system counter.
using TickSource = std::uint32_t (*)();
void setTickSource(TickSource source);

}  // namespace orv::platform
