// Jacobi theta functions and the nome, the tools of the elliptic filter design. Every
// elliptic function the designer needs is a quotient of theta series, which converge
// fast for the nomes that occur and stay accurate where the moduli are close to 0 or 1.
#pragma once

#include <complex>

namespace orv::design {

using Complex = std::complex<double>;

// The four theta functions of nome q (0 <= q < 1) at a complex argument z.
Complex theta1(Complex z, double q);
Complex theta2(Complex z, double q);
Complex theta3(Complex z, double q);
Complex theta4(Complex z, double q);

// The nome exp(-pi K'/K) of modulus k (0 < k < 1), through the arithmetic-geometric mean.
double nomeOfModulus(double k);

// The modulus of nome q: (theta2(0) / theta3(0))^2.
double modulusOfNome(double q);

}  // namespace orv::design
