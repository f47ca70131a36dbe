#include "resources/coefficients/jacobi_theta.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv::design {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxTerms = 64;
constexpr double kNegligible = 1e-18;

enum class Harmonics { Odd, Even };  // (2n + 1) z with weight q^(n(n+1)), n >= 0; or 2n z with q^(n^2), n >= 1
enum class Wave { Sine, Cosine };

// The sum of (+-) q^e(n) wave(h(n) z). A term is at most q^e(n) cosh(h(n) Im z); these
// bounds rise, peak and then fall faster than geometrically, so the series is cut once
// the bound is negligible beside the largest one. The term itself is no guide: its wave
// factor can be zero while later terms are not.
Complex thetaSum(double q, Complex z, Harmonics harmonics, Wave wave, bool alternating) {
    const bool odd = harmonics == Harmonics::Odd;
    const double height = std::fabs(z.imag());
    Complex sum = 0.0;
    double largest = 0.0;
    for (int n = odd ? 0 : 1; n < kMaxTerms; ++n) {
        const double weight = std::pow(q, odd ? n * (n + 1.0) : double(n) * n);
        const double h = odd ? 2.0 * n + 1.0 : 2.0 * n;
        sum += (alternating && n % 2 ? -weight : weight) * (wave == Wave::Sine ? std::sin(h * z) : std::cos(h * z));
        const double bound = weight * std::exp(h * height);
        largest = std::max(largest, bound);
        if (bound <= kNegligible * largest) break;
    }
    return sum;
}

}  // namespace

Complex theta1(Complex z, double q) {
    if (q == 0.0) return 0.0;
    return 2.0 * std::pow(q, 0.25) * thetaSum(q, z, Harmonics::Odd, Wave::Sine, true);
}

Complex theta2(Complex z, double q) {
    if (q == 0.0) return 0.0;
    return 2.0 * std::pow(q, 0.25) * thetaSum(q, z, Harmonics::Odd, Wave::Cosine, false);
}

Complex theta3(Complex z, double q) {
    if (q == 0.0) return 1.0;
    return 1.0 + 2.0 * thetaSum(q, z, Harmonics::Even, Wave::Cosine, false);
}

Complex theta4(Complex z, double q) {
    if (q == 0.0) return 1.0;
    return 1.0 + 2.0 * thetaSum(q, z, Harmonics::Even, Wave::Cosine, true);
}

double nomeOfModulus(double k) {
    // K = pi / (2 agm(1, k')) and K' = pi / (2 agm(1, k)); the complement is formed as
    // (1 - k)(1 + k) so that a tiny k keeps its full precision in both means.
    const auto agm = [](double a, double b) {
        for (int i = 0; i < 64 && std::fabs(a - b) > 4 * std::numeric_limits<double>::epsilon() * a; ++i) {
            const double mean = 0.5 * (a + b);
            b = std::sqrt(a * b);
            a = mean;
        }
        return 0.5 * (a + b);
    };
    const double complement = std::sqrt((1.0 - k) * (1.0 + k));
    return std::exp(-kPi * agm(1.0, complement) / agm(1.0, k));
}

double modulusOfNome(double q) {
    const double ratio = theta2(0.0, q).real() / theta3(0.0, q).real();
    return ratio * ratio;
}

}  // namespace orv::design
