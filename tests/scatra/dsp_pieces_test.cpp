// The small shared pieces: the 16-bit anti-denormal noise and the random generator.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "dsp/DenormalNoise.h"
#include "dsp/LinearCongruential.h"
#include "dsp/OnePole.h"

namespace {

// The wrap adds or subtracts 65536 until the value fits the signed 16-bit range. So 32768 becomes
// -32768, 59049 becomes -6487 and -40000 becomes 25536.
TEST(DenormalNoise, WrapsLikeASixteenBitRegister) {
    EXPECT_EQ(orv::DenormalNoise::wrap16(32767), 32767);
    EXPECT_EQ(orv::DenormalNoise::wrap16(32768), -32768);
    EXPECT_EQ(orv::DenormalNoise::wrap16(59049), 59049 - 65536);
    EXPECT_EQ(orv::DenormalNoise::wrap16(-40000), -40000 + 65536);
}

// Each multiplier runs 100000 steps from a fresh instance. Every sample must be a normal, nonzero
// float no larger than 3.3e-11. The 16-bit state must also visit more than 1000 distinct values,
// so the sequence neither sticks nor settles into a short cycle.
TEST(DenormalNoise, NeverFallsSilentAndStaysTiny) {
    for (int factor : {3, 9}) {
        orv::DenormalNoise noise;
        std::set<int> seen;
        for (int i = 0; i < 100000; ++i) {
            const float v = noise.advance(factor);
            ASSERT_NE(v, 0.0f) << "step " << i;
            // FP_NORMAL rejects subnormal samples as well as zero.
            ASSERT_EQ(std::fpclassify(v), FP_NORMAL);
            ASSERT_LE(std::fabs(v), 3.3e-11f);
            seen.insert(noise.state);
        }
        EXPECT_GT(seen.size(), 1000u) << "the state should wander, factor " << factor;
    }
}

// peek must return the sample the next advance gives, without touching the state. The last check
// shows that advance multiplies the state by the factor and wraps it.
TEST(DenormalNoise, PeekShowsTheNextSampleWithoutMovingOn) {
    orv::DenormalNoise noise;
    noise.advance(9);
    noise.advance(9);
    const std::int16_t before = noise.state;
    const float peeked = noise.peek(3);
    EXPECT_EQ(noise.state, before);
    EXPECT_EQ(peeked, noise.advance(3));
    EXPECT_EQ(noise.state, orv::DenormalNoise::wrap16(before * 3));
}

// The reference keeps the state in 64 bits so the 32-bit product cannot overflow, then reduces it
// modulo 2^32. Each draw must equal bits 16 to 30 of the new state, a number from 0 to 32767.
TEST(LinearCongruential, FollowsTheRecurrenceModuloTwoToThe32) {
    orv::LinearCongruential random;
    random.seed(0xdeadbeefu);
    std::uint64_t reference = 0xdeadbeefu;
    for (int i = 0; i < 1000; ++i) {
        reference = (reference * 1103515245ull + 12345ull) % 4294967296ull;
        ASSERT_EQ(random.draw(), static_cast<std::int32_t>((reference >> 16) & 0x7fff)) << i;
    }
}

// Each of the ten buckets should hold about 10000 of the 100000 draws, within 600. std::min sends
// a draw of exactly 1.0 to the last bucket rather than an eleventh one.
TEST(LinearCongruential, UnitDrawsCoverZeroToOneEvenly) {
    orv::LinearCongruential random;
    random.seed(42);
    int buckets[10] = {};
    for (int i = 0; i < 100000; ++i) {
        const float r = random.drawUnit();
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
        ++buckets[std::min(9, static_cast<int>(r * 10.0f))];
    }
    for (int b : buckets) EXPECT_NEAR(b, 10000, 600);
}

TEST(LinearCongruential, SameSeedSameDrawsOtherSeedOtherDraws) {
    orv::LinearCongruential a, b, c;
    a.seed(99);
    b.seed(99);
    c.seed(100);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.draw();
        ASSERT_EQ(x, b.draw());
        differences += x != c.draw();
    }
    EXPECT_GT(differences, 90);
}

// Each call moves current by the coefficient times the remaining gap: 0 + 0.25 × 1 = 0.25, then
// 0.25 + 0.25 × 0.75 = 0.4375. After 200 steps toward -2 the gap has shrunk by a factor of
// 0.75^200.
TEST(OnePole, ClosesTheGivenShareOfTheGapEachStep) {
    float current = 0.0f;
    orv::approach(current, 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(current, 0.25f);
    orv::approach(current, 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(current, 0.4375f);
    for (int i = 0; i < 200; ++i) orv::approach(current, -2.0f, 0.25f);
    EXPECT_NEAR(current, -2.0f, 1e-5f);
}

}  // namespace
