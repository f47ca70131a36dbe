/*
 * Answers the test clock when one is set, otherwise the system millisecond counter, cut to 32
 * bits.
 */
#include "platform/tick.h"

#include <atomic>

#if defined(_WIN32)
#include <windows.h>
#else
#include <time.h>
#endif

namespace orv::platform {

namespace {
std::atomic<TickSource> gTickSource{nullptr};
}

void setTickSource(TickSource source) {
    gTickSource.store(source, std::memory_order_relaxed);
}

std::uint32_t tickCount() {
    if (TickSource source = gTickSource.load(std::memory_order_relaxed)) return source();
#if defined(_WIN32)
    return static_cast<std::uint32_t>(GetTickCount());
#else
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 5000 s and 250000000 ns give 5000250 ms. The cast below keeps the low 32 bits,
    // so the value wraps about every 49.7 days.
    const std::uint64_t ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                             static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
#endif
}

}  // namespace orv::platform
