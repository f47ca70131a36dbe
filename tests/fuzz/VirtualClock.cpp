#include "tests/fuzz/VirtualClock.h"

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

namespace orvfuzz {

namespace {
thread_local bool tVirtual = false;
// One virtual time for all threads that use it: a host's UI thread starts a morph on the
// clock its audio thread then steps.
std::atomic<std::uint64_t> gMilliseconds{0};
// The calendar time a virtual clock reports: fixed, so that seeds taken from it repeat.
constexpr time_t kVirtualEpoch = 1700000000;
}  // namespace

void useVirtualTime(bool on) { tVirtual = on; }
void setVirtualMilliseconds(std::uint64_t ms) { gMilliseconds.store(ms, std::memory_order_relaxed); }
void advanceVirtualMilliseconds(std::uint64_t ms) { gMilliseconds.fetch_add(ms, std::memory_order_relaxed); }
std::uint64_t virtualMilliseconds() { return gMilliseconds.load(std::memory_order_relaxed); }

}  // namespace orvfuzz

namespace {


bool isMonotonic(clockid_t clock) {
    return clock == CLOCK_MONOTONIC || clock == CLOCK_MONOTONIC_RAW || clock == CLOCK_MONOTONIC_COARSE ||
           clock == CLOCK_BOOTTIME;
}

}  // namespace

// Only the monotonic clocks (the morph timing) and time() (seeds) are virtual: a fuzzer
// measures its own timeouts with the calendar clock on the same thread, even inside a run.
// The real answer comes from the system call; the library function would come back here.
extern "C" __attribute__((visibility("default"))) int clock_gettime(clockid_t clock, struct timespec* now) {
    if (orvfuzz::tVirtual && isMonotonic(clock)) {
        const std::uint64_t ms = orvfuzz::virtualMilliseconds();
        now->tv_sec = static_cast<time_t>(ms / 1000);
        now->tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
        return 0;
    }
    return static_cast<int>(syscall(SYS_clock_gettime, clock, now));
}

extern "C" __attribute__((visibility("default"))) time_t time(time_t* out) {
    struct timespec now {};
    if (orvfuzz::tVirtual)
        now.tv_sec = orvfuzz::kVirtualEpoch + static_cast<time_t>(orvfuzz::virtualMilliseconds() / 1000);
    else
        syscall(SYS_clock_gettime, CLOCK_REALTIME, &now);
    if (out) *out = now.tv_sec;
    return now.tv_sec;
}
