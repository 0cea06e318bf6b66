#include "engine/effective_length.h"

#include <cmath>

namespace stavora {

double swayResidual(double ga, double gb, double sumG, double k)
{
    return swayResidualWithPi(ga, gb, sumG, k, chartPi);
}

double swayResidualWithPi(double ga, double gb, double sumG, double k, double pi)
{
    const double x = pi / k;
    const double t = std::tan(x);
    const double s = x * x;
    const double q = x / t;
    const double numerator = ga * gb * s - 36.0;
    const double denominator = 6.0 * sumG;
    return numerator / denominator - q;
}

namespace {

// GA + GB, or 1 when it is exactly 0.
double guardedSum(double ga, double gb)
{
    const double sumG = ga + gb;
    return sumG == 0.0 ? 1.0 : sumG;
}

} // namespace

double solveEffectiveLength(double ga, double gb)
{
    const double sumG = guardedSum(ga, gb);
    double current = swayResidual(ga, gb, sumG, referenceK);
    for (double k = firstK; k <= lastK; k += stepK) {
        const double previous = current;
        current = swayResidual(ga, gb, sumG, k);
        if (std::fabs(current) > std::fabs(previous))
            return k;
    }
    return 0.0;
}

std::optional<double> exactEffectiveLength(double ga, double gb)
{
    constexpr double pi = std::numbers::pi;
    const double sumG = guardedSum(ga, gb);
    double lo = 1.0; // tan(pi) is a tiny negative number here: the residual is huge and positive
    double hi = lastK;
    const auto residual = [&](double k) { return swayResidualWithPi(ga, gb, sumG, k, pi); };
    if (!(residual(lo) > 0.0) || !(residual(hi) <= 0.0))
        return std::nullopt;
    while (hi - lo > 1e-10) {
        const double mid = 0.5 * (lo + hi);
        if (residual(mid) > 0.0)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace stavora
