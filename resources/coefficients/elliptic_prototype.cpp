#include "resources/coefficients/elliptic_prototype.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "resources/coefficients/jacobi_theta.h"

namespace orv::design {

namespace {

constexpr double kPi = 3.14159265358979323846;

// epsilon^2 = 10^(dB/10) - 1 through expm1: for a ripple of hundredths of a dB the
// plain difference would keep only a few digits.
double epsilonOfLevel(double db) { return std::sqrt(std::expm1(db * std::log(10.0) / 10.0)); }

// The y > 0 with sn(j y 2K/pi, k) = j * target, k being the modulus of nome q:
// sn = theta3(0) theta1(z) / (theta2(0) theta4(z)) at z = j y. On the imaginary axis
// that quotient climbs from 0 at y = 0 to its pole at y = -ln(q) / 2, so bisection
// finds the one solution to the last bit.
double imaginaryArgumentOfSn(double q, double target) {
    const double scale = theta3(0.0, q).real() / theta2(0.0, q).real();
    const auto snImag = [&](double y) {
        const Complex z(0.0, y);
        return (scale * theta1(z, q) / theta4(z, q)).imag();
    };
    double low = 0.0;
    double high = -0.5 * std::log(q);
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (low + high);
        if (mid <= low || mid >= high) break;
        (snImag(mid) < target ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

double quality(const std::complex<double>& pole) { return std::abs(pole) / (-2.0 * pole.real()); }

}  // namespace

EllipticPrototype designEllipticPrototype(const EllipticRequirements& requirements) {
    const int n = requirements.order;
    if (n < 2 || n % 2 != 0 || !(requirements.passRippleDb > 0.0) || !(requirements.stopAttenuationDb > 0.0))
        throw std::invalid_argument("elliptic prototype: needs an even order and positive levels");

    EllipticPrototype result{};
    result.passEpsilon = epsilonOfLevel(requirements.passRippleDb);
    result.stopEpsilon = epsilonOfLevel(requirements.stopAttenuationDb);
    result.discrimination = result.passEpsilon / result.stopEpsilon;

    // Degree equation N K'/K = K1'/K1, i.e. nome(k1) = nome(k)^N. Working with the
    // nomes avoids the complement of k1, which differs from 1 only in the 12th digit.
    const double q1 = nomeOfModulus(result.discrimination);
    const double q = std::pow(q1, 1.0 / n);
    result.selectivity = modulusOfNome(q);

    // The poles sit at j cd((u - j v0) K, k), where sn(j N v0 K1, k1) = j / passEpsilon.
    const double y = imaginaryArgumentOfSn(q1, 1.0 / result.passEpsilon);
    const double v0 = 2.0 * y / (kPi * n);

    // cd(u K, k) = theta3(0) theta2(pi u / 2) / (theta2(0) theta3(pi u / 2)).
    const Complex ratio = theta3(0.0, q) / theta2(0.0, q);
    const auto cd = [&](Complex u) {
        const Complex z = 0.5 * kPi * u;
        return ratio * theta2(z, q) / theta3(z, q);
    };

    for (int i = 1; i <= n / 2; ++i) {
        const double u = (2.0 * i - 1.0) / n;
        std::complex<double> pole = Complex(0.0, 1.0) * cd(Complex(u, -v0));
        if (pole.imag() < 0.0) pole = std::conj(pole);
        const double zero = 1.0 / (result.selectivity * cd(u).real());
        result.sections.push_back({pole, zero});
    }
    std::sort(result.sections.begin(), result.sections.end(),
              [](const PolePairWithZero& a, const PolePairWithZero& b) { return quality(a.pole) > quality(b.pole); });
    return result;
}

}  // namespace orv::design
