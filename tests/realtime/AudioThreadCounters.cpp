/*
 * Replaces the program's C allocator, the C++ new and delete operators, and a set of lock,
 * semaphore, sleep and static-guard functions with exported definitions. Each one counts the call
 * only while the calling thread is inside an AudioCall, then does the real work. Counters are
 * relaxed atomics shared by all threads, and the first kRecords counted calls also keep their name
 * and return address for describeCounted. Without the address sanitizer, the malloc family goes
 * straight to the C library's __libc_ entry points and live bytes are tracked through
 * malloc_usable_size. With the sanitizer, only new and delete, locks and waits are counted. Lock
 * and wait forwarders look up the next definition with dlsym(RTLD_NEXT) on first use and cache it.
 */
#include "tests/realtime/AudioThreadCounters.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <semaphore.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, while clang reports it through
// __has_feature.
#define ORV_RT_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_RT_SANITIZED 1
#endif
#endif
#if !defined(ORV_RT_SANITIZED)
#define ORV_RT_SANITIZED 0
#endif

#if ORV_RT_SANITIZED
// The sanitizer runtime's own count (gcc ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

// C linkage with default visibility puts these definitions in the dynamic symbol table, so loaded
// libraries bind to them instead of the C library's.
#define ORV_EXPORT extern "C" __attribute__((visibility("default")))

namespace orvrt {

namespace {

// A depth rather than a flag, so nested AudioCall scopes keep counting until the outermost one
// ends. Being thread-local, it leaves every other thread's calls uncounted.
thread_local int tInsideAudioCall = 0;

std::atomic<long> gAllocations{0};
std::atomic<long> gFrees{0};
std::atomic<long> gLocks{0};
std::atomic<long> gWaits{0};
// resetCounts leaves this one alone, because it tracks the whole heap rather than one audio call.
std::atomic<long> gLiveBytes{0};

struct Record {
    const char* what;
    void* caller;
};
// The records are a fixed array, so recording a call never allocates.
constexpr int kRecords = 16;
Record gRecords[kRecords];
std::atomic<int> gRecordCount{0};

// The slot counter keeps rising past kRecords, so counts and the number of records can differ.
// Calls beyond the last slot are counted but not recorded.
void note(std::atomic<long>& counter, const char* what, void* caller) {
    if (tInsideAudioCall == 0) return;
    counter.fetch_add(1, std::memory_order_relaxed);
    const int slot = gRecordCount.fetch_add(1, std::memory_order_relaxed);
    if (slot < kRecords) gRecords[slot] = {what, caller};
}

// The next definition of a function after this program's own (the C library's, or the
// sanitizer's), looked up once.
template <class F>
F next(std::atomic<F>& slot, const char* name) {
    // Two threads may both miss here on first use. Both then store the same pointer that dlsym
    // returned.
    F f = slot.load(std::memory_order_acquire);
    if (!f) {
        f = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
        // Aborting on a missing symbol is used rather than calling through a null pointer.
        if (!f) std::abort();
        slot.store(f, std::memory_order_release);
    }
    return f;
}

}  // namespace

AudioCall::AudioCall() { ++tInsideAudioCall; }
AudioCall::~AudioCall() { --tInsideAudioCall; }

// Old records are not cleared; a later note overwrites them from slot 0.
void resetCounts() {
    gAllocations = 0;
    gFrees = 0;
    gLocks = 0;
    gWaits = 0;
    gRecordCount = 0;
}

// Each counter is loaded separately, so the result is not one snapshot taken at a single instant.
Counts counts() {
    Counts c;
    c.allocations = gAllocations.load();
    c.frees = gFrees.load();
    c.locks = gLocks.load();
    c.waits = gWaits.load();
    return c;
}

// Builds a string with an ostringstream, so it allocates. Inside an AudioCall it would count its
// own allocations.
std::string describeCounted() {
    std::ostringstream out;
    const int n = gRecordCount.load() < kRecords ? gRecordCount.load() : kRecords;
    for (int i = 0; i < n; ++i) {
        Dl_info info{};
        out << gRecords[i].what << " called from ";
        // dladdr turns the return address into a symbol and a library. An unknown symbol prints as
        // "?", and a failed lookup prints the raw address.
        if (dladdr(gRecords[i].caller, &info) && info.dli_fname)
            out << (info.dli_sname ? info.dli_sname : "?") << " in " << info.dli_fname;
        else
            out << gRecords[i].caller;
        out << "\n";
    }
    return out.str();
}

bool countsCAllocator() { return !ORV_RT_SANITIZED; }

long heapBytesInUse() {
#if ORV_RT_SANITIZED
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return gLiveBytes.load();
#endif
}

}  // namespace orvrt

using orvrt::note;

#if ORV_RT_SANITIZED
namespace {
// malloc is not defined in this build, so std::malloc reaches the sanitizer's allocator uncounted.
// The counting happens in the callers instead.
void* rawAllocate(std::size_t size) { return std::malloc(size); }
void* rawAligned(std::size_t alignment, std::size_t size) {
    // aligned_alloc wants a size that is a multiple of the alignment. For example, alignment 64
    // and size 100 round up to 163 / 64 × 64 = 128.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
void rawFree(void* p) { std::free(p); }
}  // namespace
#else
// These glibc entry points reach the real allocator directly, so the exported malloc below does
// not call itself.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void* __libc_memalign(std::size_t, std::size_t);
extern "C" void __libc_free(void*);

namespace {

// Every block is measured by what the C library really gave, so frees balance exactly.
void* counted(void* p) {
    // A null result adds nothing. The usable size may exceed the size asked for, which is why the
    // same figure must be subtracted on free.
    if (p) orvrt::gLiveBytes.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}

void uncount(void* p) {
    if (p) orvrt::gLiveBytes.fetch_sub(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
}

void* rawAllocate(std::size_t size) { return counted(__libc_malloc(size)); }
void* rawAligned(std::size_t alignment, std::size_t size) { return counted(__libc_memalign(alignment, size)); }
void rawFree(void* p) {
    uncount(p);
    __libc_free(p);
}

}  // namespace

// Counted before allocating, so a failed allocation still shows as an attempt.
ORV_EXPORT void* malloc(std::size_t size) {
    note(orvrt::gAllocations, "malloc", __builtin_return_address(0));
    return rawAllocate(size);
}
ORV_EXPORT void* calloc(std::size_t count, std::size_t size) {
    note(orvrt::gAllocations, "calloc", __builtin_return_address(0));
    return counted(__libc_calloc(count, size));
}
// The old block is uncounted first, because a successful realloc may free or move it. A size-0
// realloc that frees it adds nothing back, since counted ignores null.
ORV_EXPORT void* realloc(void* p, std::size_t size) {
    note(orvrt::gAllocations, "realloc", __builtin_return_address(0));
    uncount(p);
    void* moved = __libc_realloc(p, size);
    // A failed realloc keeps the old block.
    if (!moved && p && size) return counted(p);
    return counted(moved);
}
ORV_EXPORT void free(void* p) {
    // free of null is not counted, but it still passes through, and both uncount and __libc_free
    // ignore it.
    if (p) note(orvrt::gFrees, "free", __builtin_return_address(0));
    rawFree(p);
}
ORV_EXPORT void* aligned_alloc(std::size_t alignment, std::size_t size) {
    note(orvrt::gAllocations, "aligned_alloc", __builtin_return_address(0));
    return rawAligned(alignment, size);
}
ORV_EXPORT void* memalign(std::size_t alignment, std::size_t size) {
    note(orvrt::gAllocations, "memalign", __builtin_return_address(0));
    return rawAligned(alignment, size);
}
// On failure ENOMEM is returned and *out is left untouched.
ORV_EXPORT int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    note(orvrt::gAllocations, "posix_memalign", __builtin_return_address(0));
    void* p = rawAligned(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
#endif

namespace {

// A size of 0 becomes 1, so operator new still hands back a distinct non-null block.
void* allocate(std::size_t size, const char* what, void* caller) {
    note(orvrt::gAllocations, what, caller);
    return rawAllocate(size ? size : 1);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment, const char* what, void* caller) {
    note(orvrt::gAllocations, what, caller);
    return rawAligned(static_cast<std::size_t>(alignment), size ? size : 1);
}

// Deleting null is neither counted nor passed on.
void release(void* p, void* caller) {
    if (!p) return;
    note(orvrt::gFrees, "operator delete", caller);
    rawFree(p);
}

}  // namespace

// The throwing forms turn a null block into bad_alloc, while the nothrow forms below return the
// null.
void* operator new(std::size_t size) {
    if (void* p = allocate(size, "operator new", __builtin_return_address(0))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size, "operator new[]", __builtin_return_address(0))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, "operator new", __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, "operator new[]", __builtin_return_address(0));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = allocateAligned(size, alignment, "operator new", __builtin_return_address(0))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = allocateAligned(size, alignment, "operator new[]", __builtin_return_address(0))) return p;
    throw std::bad_alloc();
}
// Every delete form shares release and ignores the size and alignment, because rawFree works from
// the pointer alone.
void operator delete(void* p) noexcept { release(p, __builtin_return_address(0)); }
void operator delete[](void* p) noexcept { release(p, __builtin_return_address(0)); }
void operator delete(void* p, std::size_t) noexcept { release(p, __builtin_return_address(0)); }
void operator delete[](void* p, std::size_t) noexcept { release(p, __builtin_return_address(0)); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p, __builtin_return_address(0)); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p, __builtin_return_address(0)); }
void operator delete(void* p, std::align_val_t) noexcept { release(p, __builtin_return_address(0)); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p, __builtin_return_address(0)); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p, __builtin_return_address(0)); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p, __builtin_return_address(0)); }

// Locks, and the calls that wait. Each counts, then forwards to the next definition.
#define ORV_FORWARD(counter, ret, name, params, args, exceptions)                        \
    namespace {                                                                          \
    std::atomic<ret(*) params> next_##name{nullptr};                                     \
    }                                                                                    \
    ORV_EXPORT ret name params exceptions {                                              \
        note(orvrt::counter, #name, __builtin_return_address(0));                        \
        return orvrt::next(next_##name, #name) args;                                     \
    }

// Each expansion declares its own cached pointer next_<name>. The last argument repeats the
// exception specification so the definition matches the system header. Releases, signals and
// sem_post count as locks, so one lock and unlock pair counts 2.
ORV_FORWARD(gLocks, int, pthread_mutex_lock, (pthread_mutex_t * m), (m), noexcept)
ORV_FORWARD(gLocks, int, pthread_mutex_trylock, (pthread_mutex_t * m), (m), noexcept)
ORV_FORWARD(gLocks, int, pthread_mutex_timedlock, (pthread_mutex_t * m, const struct timespec* t), (m, t), noexcept)
ORV_FORWARD(gLocks, int, pthread_mutex_unlock, (pthread_mutex_t * m), (m), noexcept)
ORV_FORWARD(gLocks, int, pthread_rwlock_rdlock, (pthread_rwlock_t * l), (l), noexcept)
ORV_FORWARD(gLocks, int, pthread_rwlock_wrlock, (pthread_rwlock_t * l), (l), noexcept)
ORV_FORWARD(gLocks, int, pthread_rwlock_tryrdlock, (pthread_rwlock_t * l), (l), noexcept)
ORV_FORWARD(gLocks, int, pthread_rwlock_trywrlock, (pthread_rwlock_t * l), (l), noexcept)
ORV_FORWARD(gLocks, int, pthread_rwlock_unlock, (pthread_rwlock_t * l), (l), noexcept)
ORV_FORWARD(gLocks, int, pthread_spin_lock, (pthread_spinlock_t * l), (l), noexcept)
ORV_FORWARD(gLocks, int, pthread_spin_trylock, (pthread_spinlock_t * l), (l), noexcept)
ORV_FORWARD(gLocks, int, pthread_spin_unlock, (pthread_spinlock_t * l), (l), noexcept)
ORV_FORWARD(gLocks, int, pthread_cond_signal, (pthread_cond_t * c), (c), noexcept)
ORV_FORWARD(gLocks, int, pthread_cond_broadcast, (pthread_cond_t * c), (c), noexcept)
ORV_FORWARD(gLocks, int, sem_post, (sem_t * s), (s), noexcept)
ORV_FORWARD(gWaits, int, pthread_cond_wait, (pthread_cond_t * c, pthread_mutex_t* m), (c, m), )
ORV_FORWARD(gWaits, int, pthread_cond_timedwait, (pthread_cond_t * c, pthread_mutex_t* m, const struct timespec* t),
            (c, m, t), )
ORV_FORWARD(gWaits, int, sem_wait, (sem_t * s), (s), )
ORV_FORWARD(gWaits, int, sem_timedwait, (sem_t * s, const struct timespec* t), (s, t), )
ORV_FORWARD(gWaits, int, nanosleep, (const struct timespec* t, struct timespec* r), (t, r), )
ORV_FORWARD(gWaits, int, clock_nanosleep, (clockid_t c, int f, const struct timespec* t, struct timespec* r),
            (c, f, t, r), )
ORV_FORWARD(gWaits, int, usleep, (useconds_t us), (us), )
ORV_FORWARD(gWaits, unsigned, sleep, (unsigned s), (s), )
ORV_FORWARD(gWaits, int, sched_yield, (), (), noexcept)

// The first use of a function-local static takes a lock (and may allocate).
ORV_FORWARD(gLocks, int, __cxa_guard_acquire, (std::int64_t * guard), (guard), )
