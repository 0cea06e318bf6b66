#include "engine/effective_length.h"

#include <cmath>
#include <vector>

namespace stavora {
namespace {

// The parts of the residual that depend on K and pi alone: x = pi / K, x^2 and x / tan(x).
struct GridPoint {
    double k;
    double xSquared;
    double xOverTan;
};

GridPoint gridPoint(double k, double pi)
{
    const double x = pi / k;
    const double t = std::tan(x);
    return {k, x * x, x / t};
}

// The residual's remaining operations in their order, so that every bit is the same.
double residualAt(double gaTimesGb, double denominator, const GridPoint& point)
{
    const double numerator = gaTimesGb * point.xSquared - 36.0;
    return numerator / denominator - point.xOverTan;
}

// The chart's reference, then the grid values as the scan runs them, computed once for every
// frame.
const std::vector<GridPoint>& chartGrid()
{
    static const std::vector<GridPoint> points = [] {
        std::vector<GridPoint> found{gridPoint(referenceK, chartPi)};
        for (double k = firstK; k <= lastK; k += stepK)
            found.push_back(gridPoint(k, chartPi));
        return found;
    }();
    return points;
}

// GA + GB, or 1 when it is exactly 0.
double guardedSum(double ga, double gb)
{
    const double sumG = ga + gb;
    return sumG == 0.0 ? 1.0 : sumG;
}

} // namespace

double swayResidual(double ga, double gb, double sumG, double k)
{
    return swayResidualWithPi(ga, gb, sumG, k, chartPi);
}

double swayResidualWithPi(double ga, double gb, double sumG, double k, double pi)
{
    return residualAt(ga * gb, 6.0 * sumG, gridPoint(k, pi));
}

double solveEffectiveLength(double ga, double gb)
{
    const double gaTimesGb = ga * gb;
    const double denominator = 6.0 * guardedSum(ga, gb);
    const std::vector<GridPoint>& points = chartGrid();
    double current = residualAt(gaTimesGb, denominator, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double previous = current;
        current = residualAt(gaTimesGb, denominator, points[i]);
        if (std::fabs(current) > std::fabs(previous))
            return points[i].k;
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
