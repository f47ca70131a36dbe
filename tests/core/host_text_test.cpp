// Texts crossing to the host are bounded, terminated and in the host's encoding.
#include <gtest/gtest.h>

#include <cstring>

#include "core/host_text.h"

namespace {

TEST(HostText, CutsAtTheLimitAndTerminates) {
    char out[16];
    std::memset(out, 'z', sizeof out);
    orv::copyHostText(out, "abcdefghijkl", 8);
    EXPECT_STREQ(out, "abcdefgh");
    EXPECT_EQ(out[9], 'z') << "nothing written after the closing zero";
}

TEST(HostText, NullTextGivesEmptyAndNullDestinationIsIgnored) {
    char out[4] = {'q', 'q', 'q', 'q'};
    orv::copyHostText(out, nullptr, 3);
    EXPECT_STREQ(out, "");
    orv::copyHostText(nullptr, "abc", 3);
}

TEST(HostText, DegreeSignBecomesUtf8AndIsNeverSplit) {
    char out[16];
    orv::copyHostText(out, "180 \xB0", 8);
    EXPECT_STREQ(out, "180 \xC2\xB0");
    // Seven characters fit; the two-byte sign would need the eighth and ninth.
    orv::copyHostText(out, "1234567\xB0", 8);
    EXPECT_STREQ(out, "1234567");
}

TEST(HostText, ReadingAnUnterminatedHostBufferStopsAtTheRoom) {
    const char hostBuffer[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
    char name[4];
    orv::readHostText(name, sizeof name, hostBuffer);
    EXPECT_STREQ(name, "abc");
    orv::readHostText(name, sizeof name, nullptr);
    EXPECT_STREQ(name, "");
}

}  // namespace
