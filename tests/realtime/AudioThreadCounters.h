// Counts what the audio thread must never do: allocate or free memory, take or release a
// lock, or wait. The test program defines the allocator, the lock and the waiting functions
// itself and exports them, so the plug-ins it loads bind to these definitions; each one
// counts when the calling thread is inside an AudioCall and then does the real work.
//
// In builds with the address sanitizer the sanitizer owns malloc and free: there only the
// C++ allocation operators are counted (the plug-ins allocate with new), with the locks
// and waits, and the heap in use is the sanitizer's own figure.
#pragma once

#include <string>

namespace orvrt {

struct Counts {
    long allocations = 0;
    long frees = 0;
    long locks = 0;
    long waits = 0;
    long total() const { return allocations + frees + locks + waits; }
};

// Marks the calling thread as the audio thread inside a host call for its lifetime.
class AudioCall {
public:
    AudioCall();
    ~AudioCall();
    AudioCall(const AudioCall&) = delete;
    AudioCall& operator=(const AudioCall&) = delete;
};

void resetCounts();
Counts counts();
// What the first counted calls were, and from where (function and library), for a
// failure message.
std::string describeCounted();
// Whether malloc and free are counted too (not under the address sanitizer).
bool countsCAllocator();

// Bytes of heap in use by the whole program, on every thread, exact at any quiet moment.
long heapBytesInUse();

}  // namespace orvrt
