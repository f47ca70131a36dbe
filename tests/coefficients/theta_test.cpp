#include <gtest/gtest.h>

#include <cmath>

#include "resources/coefficients/jacobi_theta.h"

namespace orv::design {
namespace {

TEST(JacobiTheta, NomeOfTheSelfComplementaryModulusIsExpMinusPi) {
    // K' = K when k = 1/sqrt(2), so exp(-pi K'/K) = exp(-pi).
    EXPECT_NEAR(nomeOfModulus(std::sqrt(0.5)), std::exp(-M_PI), 1e-15);
}

TEST(JacobiTheta, ModulusSurvivesTheRoundTripThroughTheNome) {
    for (double k : {1e-9, 2.9e-6, 0.1, 0.6, 0.95, 0.999})
        EXPECT_NEAR(modulusOfNome(nomeOfModulus(k)) / k, 1.0, 1e-13) << "k = " << k;
}

TEST(JacobiTheta, SatisfiesJacobisIdentity) {
    for (double q : {1e-12, 0.03, 0.2, 0.5}) {
        const double t2 = theta2(0.0, q).real(), t3 = theta3(0.0, q).real(), t4 = theta4(0.0, q).real();
        EXPECT_NEAR(std::pow(t3, 4), std::pow(t2, 4) + std::pow(t4, 4), 1e-13 * std::pow(t3, 4)) << "q = " << q;
    }
}

TEST(JacobiTheta, SnAndCnFromThetaQuotientsStayOnTheUnitCircleForComplexArguments) {
    // sn^2 + cn^2 = 1 holds for any z: also far off the real axis, where the series'
    // terms grow before they fall, and where single terms vanish (cos 3z = 0, cos 2z = 0).
    for (double q : {5e-13, 0.03, 0.3}) {
        const Complex t2 = theta2(0.0, q), t3 = theta3(0.0, q), t4 = theta4(0.0, q);
        for (Complex z : {Complex(M_PI / 6, 0.0), Complex(M_PI / 4, 0.0), Complex(0.3, 0.1), Complex(1.1, -0.8),
                          Complex(0.2, 3.4), Complex(0.0, 6.0)}) {
            if (std::fabs(z.imag()) >= -0.5 * std::log(q)) continue;  // beyond the pole row of sn
            const Complex sn = t3 * theta1(z, q) / (t2 * theta4(z, q));
            const Complex cn = t4 * theta2(z, q) / (t2 * theta4(z, q));
            const Complex one = sn * sn + cn * cn;
            EXPECT_NEAR(one.real(), 1.0, 1e-12 * (1.0 + std::norm(sn))) << "q = " << q << " z = " << z;
            EXPECT_NEAR(one.imag(), 0.0, 1e-12 * (1.0 + std::norm(sn))) << "q = " << q << " z = " << z;
        }
    }
}

}  // namespace
}  // namespace orv::design
