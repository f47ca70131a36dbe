// The analogue elliptic (Cauer) low-pass prototype of even order: pass-band edge at
// 1 rad/s, equiripple pass band and stop band, poles and transmission zeros in pairs.
#pragma once

#include <complex>
#include <vector>

namespace orv::design {

struct EllipticRequirements {
    int order;                 // even
    double passRippleDb;       // rp: the pass band stays within rp dB of its peak
    double stopAttenuationDb;  // rs: the stop band stays rs dB below the pass-band peak
};

// One second-order factor: the pole pair p, conj(p) (Re p < 0) and the zero pair
// +-j*zero on the imaginary axis.
struct PolePairWithZero {
    std::complex<double> pole;
    double zero;
};

struct EllipticPrototype {
    double passEpsilon;                      // |H|^2 = 1 / (1 + eps^2 R^2); R swings within +-1 in the pass band
    double stopEpsilon;                      // the same epsilon at the stop-band level
    double discrimination;                   // k1 = passEpsilon / stopEpsilon
    double selectivity;                      // k = pass-band edge / stop-band edge
    std::vector<PolePairWithZero> sections;  // order / 2 factors, highest pole Q first
};

// The prototype whose selectivity follows from the order and the two levels through the
// degree equation. Requires an even order >= 2 and 0 < rp, 0 < rs.
EllipticPrototype designEllipticPrototype(const EllipticRequirements& requirements);

}  // namespace orv::design
