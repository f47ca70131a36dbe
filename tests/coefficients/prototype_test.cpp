/*
 * Checks the analog elliptic low-pass prototype designed from kBandFilterRequirements. Its four
 * pole-zero sections must match reference values, and its selectivity and discrimination are
 * checked too. Its magnitude must ripple by exactly rp up to one radian, and then stay rs below
 * that peak from 1/selectivity on. bandPrototype designs it once, and prototypeGainDb evaluates
 * the magnitude from the sections.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

#include "resources/coefficients/band_filter_rows.h"
#include "resources/coefficients/elliptic_prototype.h"

namespace orv::design {
namespace {

const EllipticPrototype& bandPrototype() {
    // This function-local static is designed on the first call and shared by every test that
    // follows.
    static const EllipticPrototype prototype = designEllipticPrototype(kBandFilterRequirements);
    return prototype;
}

// |H(j omega)| in dB from the factored poles and zeros, each factor unity at DC; an
// even-order elliptic response starts in a ripple trough, so the peak is rp above DC.
double prototypeGainDb(double omega) {
    double h = 1.0;
    const std::complex<double> s(0.0, omega);
    // Each section has zeros at ±j·zero and poles at p and conj(p). The numerator |zero² −
    // ω²|·|p|² and the denominator zero²·|jω − p|·|jω − conj(p)| are equal at ω = 0.
    for (const auto& f : bandPrototype().sections)
        h *= std::fabs(f.zero * f.zero - omega * omega) * std::norm(f.pole) /
             (f.zero * f.zero * std::abs((s - f.pole) * (s - std::conj(f.pole))));
    return 20.0 * std::log10(h);
}

TEST(EllipticPrototype, PolesAndZerosOfTheBandFilterPrototype) {
    struct Expected {
        double re, im, zero;
    };
    // Highest pole Q first.
    const Expected expected[] = {{-0.063237418618127, 1.054889876808967, 1.659857153764084},
                                 {-0.201959969831380, 0.939515235430193, 1.900850802172972},
                                 {-0.357949442367408, 0.677932942271472, 2.723741722641370},
                                 {-0.478793053407516, 0.252882296724812, 7.512209334761175}};
    const auto& sections = bandPrototype().sections;
    ASSERT_EQ(sections.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(sections[i].pole.real(), expected[i].re, 1e-12) << "section " << i;
        EXPECT_NEAR(sections[i].pole.imag(), expected[i].im, 1e-12) << "section " << i;
        EXPECT_NEAR(sections[i].zero, expected[i].zero, 1e-12) << "section " << i;
    }
    EXPECT_NEAR(bandPrototype().selectivity, 0.61175830, 5e-9);
    EXPECT_NEAR(bandPrototype().discrimination, 2.935e-6, 5e-10);
}

TEST(EllipticPrototype, PassBandRipplesByExactlyRpAndLeavesItAtOneRadian) {
    const double rp = kBandFilterRequirements.passRippleDb;
    double low = 0.0, high = 0.0;
    // The sweep takes 20001 evenly spaced points from 0 to 1 rad. low and high start at 0, so they
    // can only fall below 0 or rise above it.
    for (int i = 0; i <= 20000; ++i) {
        const double g = prototypeGainDb(i / 20000.0);
        low = std::min(low, g);
        high = std::max(high, g);
    }
    EXPECT_NEAR(low, 0.0, 1e-12);
    EXPECT_NEAR(high, rp, 1e-7);
    // The gain is back at the DC level exactly at 1 rad and has dropped by 0.001 rad beyond it, so
    // 1 rad is the pass-band edge.
    EXPECT_NEAR(prototypeGainDb(1.0), 0.0, 1e-9);
    EXPECT_LT(prototypeGainDb(1.001), -1e-4);
}

TEST(EllipticPrototype, StopBandStartsAtOneOverSelectivityAtRsBelowThePeak) {
    const double rp = kBandFilterRequirements.passRippleDb;
    const double rs = kBandFilterRequirements.stopAttenuationDb;
    // With selectivity 0.61175830, the stop edge lies near 1.6346 rad.
    const double stopEdge = 1.0 / bandPrototype().selectivity;
    EXPECT_NEAR(prototypeGainDb(stopEdge) - rp, -rs, 1e-6);
    EXPECT_GT(prototypeGainDb(0.999 * stopEdge) - rp, -rs);
    double highest = -400.0;
    // The points are spread logarithmically from the stop edge up to 1000 times it. The highest
    // lobe must reach exactly rs below the pass-band peak, which is why rp is subtracted.
    for (int i = 0; i <= 20000; ++i)
        highest = std::max(highest, prototypeGainDb(stopEdge * std::pow(1000.0, i / 20000.0)));
    EXPECT_NEAR(highest - rp, -rs, 1e-5);
}

}  // namespace
}  // namespace orv::design
