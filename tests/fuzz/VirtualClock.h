// A clock the test program sets instead of the system's. The plug-ins time their morphs
// with the monotonic clock and Scatra seeds its generator from time(); this program
// defines clock_gettime and time itself and exports them, so the libraries it loads bind
// to them. Only threads that asked for virtual time see it, and only in those two; the
// calendar clock of clock_gettime stays real (fuzzers time themselves with it).
#pragma once

#include <cstdint>

namespace orvfuzz {

// Switches virtual time on or off for the calling thread.
void useVirtualTime(bool on);
// Sets and advances the virtual monotonic time (one for the whole program), in milliseconds.
void setVirtualMilliseconds(std::uint64_t ms);
void advanceVirtualMilliseconds(std::uint64_t ms);
std::uint64_t virtualMilliseconds();

// Virtual time for the calling thread while the object lives, starting at `startMs`.
class VirtualTimeScope {
public:
    explicit VirtualTimeScope(std::uint64_t startMs = 1000) {
        setVirtualMilliseconds(startMs);
        useVirtualTime(true);
    }
    ~VirtualTimeScope() { useVirtualTime(false); }
    VirtualTimeScope(const VirtualTimeScope&) = delete;
    VirtualTimeScope& operator=(const VirtualTimeScope&) = delete;
};

}  // namespace orvfuzz
