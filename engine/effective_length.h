#pragma once

#include <numbers>
#include <optional>

namespace stavora {

inline constexpr double chartPi = 3.1416;  // the chart's pi, used throughout the residual
inline constexpr double referenceK = 1.01; // where the first residual is taken
inline constexpr double firstK = 1.05;     // first grid value compared with the reference
inline constexpr double stepK = 0.01;      // added to the running K, rounding included
inline constexpr double lastK = 10.0;      // the scan runs while K <= lastK

// Residual of the sway-frame alignment-chart equation at K; sumG must not be 0.
double swayResidual(double ga, double gb, double sumG, double k);

// The same residual with another value of pi (the exact root takes the true one).
double swayResidualWithPi(double ga, double gb, double sumG, double k, double pi);

// K of the sway frame: the first grid value where |residual| grows; 0 when none up to 10.
double solveEffectiveLength(double ga, double gb);

// The root of the same equation for comparison: the true pi, the same guard on GA + GB, by
// bisection between 1 and 10 to below 1e-9; empty when the residual has no sign change there.
std::optional<double> exactEffectiveLength(double ga, double gb);

} // namespace stavora
