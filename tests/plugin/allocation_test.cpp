// Construction under memory pressure: every allocation a build makes while it is
// being built is made to fail in turn; `main` must then answer null and give back
// everything it took. The allocator of this test program stands in for the one the
// plug-ins use (the program exports it, so the loaded libraries bind to it).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "tests/plugin/plugin_builds.h"
#include "tools/host/PluginHost.h"

namespace {

std::atomic<long> gLive{0};
// Per thread, so that a failure provoked on one thread never touches another's construction.
thread_local long gCountdown = 0;  // the allocation that reaches 0 fails; <= 0 means never

void* allocate(std::size_t size, bool nothrow) {
    if (gCountdown > 0 && --gCountdown == 0) {
        if (nothrow) return nullptr;
        throw std::bad_alloc();
    }
    void* p = std::malloc(size ? size : 1);
    if (!p) {
        if (nothrow) return nullptr;
        throw std::bad_alloc();
    }
    gLive.fetch_add(1);
    return p;
}

void release(void* p) {
    if (!p) return;
    gLive.fetch_sub(1);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size, false); }
void* operator new[](std::size_t size) { return allocate(size, false); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, true); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace {

using namespace orvtest;

class ConstructionFailure : public testing::TestWithParam<BuildIdentity> {};

TEST_P(ConstructionFailure, EveryFailedAllocationYieldsNullAndLeaksNothing) {
    orvhost::PluginLibrary library(pluginPath(GetParam().library));
    ASSERT_TRUE(library.ok()) << library.error();
    int refusals = 0;
    for (long failAt = 1; failAt < 10000; ++failAt) {
        const long liveBefore = gLive.load();
        gCountdown = failAt;
        auto* plugin = new (std::nothrow) orvhost::HostedPlugin(library);
        const bool built = plugin && *plugin;
        gCountdown = 0;
        if (!plugin) continue;  // the test's own allocation was the one that failed
        if (built) {
            delete plugin;
            EXPECT_EQ(gLive.load(), liveBefore) << "closing leaked";
            break;  // failAt lies beyond the last allocation of a construction
        }
        delete plugin;
        ++refusals;
        EXPECT_EQ(gLive.load(), liveBefore) << "allocation " << failAt << " failed and memory was kept";
    }
    EXPECT_GE(refusals, 2) << "the object and at least one buffer must be allocated";
}

TEST_P(ConstructionFailure, AnInstanceBuildsNormallyAfterAFailure) {
    orvhost::PluginLibrary library(pluginPath(GetParam().library));
    ASSERT_TRUE(library.ok());
    gCountdown = 2;
    { orvhost::HostedPlugin failing(library); }
    gCountdown = 0;
    orvhost::HostedPlugin plugin(library);
    ASSERT_TRUE(plugin);
    EXPECT_EQ(plugin.effect()->uniqueID, packedId(GetParam().uniqueId));
}

// Hosts build instances on several threads at once: a construction failing on one
// thread must not make a sound construction on another thread fail. Each thread does a
// fixed number of constructions, so the outcome does not depend on how the two are
// scheduled; the sound thread keeps building until the failing one has finished, so the
// two overlap however slowly either runs.
TEST_P(ConstructionFailure, FailureOnOneThreadDoesNotSpillIntoAnother) {
    constexpr int kRuns = 300;
    orvhost::PluginLibrary library(pluginPath(GetParam().library));
    ASSERT_TRUE(library.ok());
    std::atomic<bool> failingDone{false};
    int refusedOnFailingThread = 0;
    int builtOnFailingThread = 0;
    std::thread failing([&] {
        for (int i = 0; i < kRuns; ++i) {
            gCountdown = 2;  // the first buffer of the effect
            orvhost::HostedPlugin plugin(library);
            gCountdown = 0;
            (plugin ? builtOnFailingThread : refusedOnFailingThread) += 1;
        }
        failingDone.store(true);
    });
    int built = 0;
    int refused = 0;
    for (int i = 0; i < kRuns || !failingDone.load(); ++i) {
        orvhost::HostedPlugin plugin(library);
        (plugin ? built : refused) += 1;
    }
    failing.join();
    EXPECT_EQ(refused, 0);
    EXPECT_GE(built, kRuns);
    EXPECT_EQ(builtOnFailingThread, 0);
    EXPECT_EQ(refusedOnFailingThread, kRuns);
}

INSTANTIATE_TEST_SUITE_P(Plugins, ConstructionFailure, testing::ValuesIn(allBuilds()), BuildName());

}  // namespace
