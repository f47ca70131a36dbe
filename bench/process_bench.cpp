// Cost of processing one frame in each build, through the host interface, as a host
// would see it, with its initial program.
#include <iterator>
#include <vector>

#include "bench/BenchHost.h"

namespace {

const bool registered [[maybe_unused]] = orvbench::registerVariants(
    "process", std::vector<const char*>(std::begin(orvbench::kAllBuilds), std::end(orvbench::kAllBuilds)), 0,
    {{"", nullptr}});

}  // namespace
