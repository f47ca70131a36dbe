// The system millisecond counter: 32 bits that wrap around, so differences must be
// taken in 32-bit unsigned arithmetic.
#pragma once

#include <cstdint>

namespace orv::platform {

// [any thread] Milliseconds from a monotonic clock, wrapping at 2^32.
std::uint32_t tickCount();

}  // namespace orv::platform
