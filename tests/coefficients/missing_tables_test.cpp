#include <gtest/gtest.h>

#include <vector>

#include "resources/coefficients/loader/band_filter_tables.h"

namespace orv {
namespace {

// This program embeds no resources, as a library built without its tables would.
TEST(BandTableLoaderWithoutResources, ReportsFailureAndLeavesTheTablesSilent) {
    // Start from tables full of 1.0 so that the failed load has something to clear.
    std::vector<unsigned char> bytes(kLowPassTableSize * 4, 0x00);
    for (std::size_t i = 0; i < kLowPassTableSize; ++i) bytes[4 * i + 2] = 0x40;
    ASSERT_TRUE(convertBandFilterTables({bytes.data(), bytes.size()}, {bytes.data(), bytes.size()}));
    ASSERT_EQ(highPassTable[0], 1.0f);

    EXPECT_FALSE(loadBandFilterTables());
    for (float v : lowPassTable) ASSERT_EQ(v, 0.0f);
    for (float v : highPassTable) ASSERT_EQ(v, 0.0f);
}

}  // namespace
}  // namespace orv
