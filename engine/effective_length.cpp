#include "engine/effective_length.h"

#include <cmath>

namespace stavora {

double swayResidual(double ga, double gb, double sumG, double k)
{
    const double x = chartPi / k;
    const double t = std::tan(x);
    const double s = x * x;
    const double q = x / t;
    const double numerator = ga * gb * s - 36.0;
    const double denominator = 6.0 * sumG;
    return numerator / denominator - q;
}

double solveEffectiveLength(double ga, double gb)
{
    double sumG = ga + gb;
    if (sumG == 0.0)
        sumG = 1.0;
    double current = swayResidual(ga, gb, sumG, referenceK);
    for (double k = firstK; k <= lastK; k += stepK) {
        const double previous = current;
        current = swayResidual(ga, gb, sumG, k);
        if (std::fabs(current) > std::fabs(previous))
            return k;
    }
    return 0.0;
}

} // namespace stavora
