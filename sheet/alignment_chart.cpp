#include "sheet/alignment_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace stavora::sheet {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// The G scale's constants, fitted once so that the chart's straight line reads K within 0.011
// of the exact root for every GA and GB whose root lies up to 10 (the sheet's tests check 0.02).
constexpr double gScaleOffset = 3.0;
constexpr double gScalePower = 1.2;

// Samples of a K's (GA, GB) pairs, spread over GA = t / (1 - t) for t from 0 to 1.
constexpr int levelSamples = 256;

struct TickValue {
    double value;
    bool labelled;
};

// clang-format off
constexpr auto gTicks = std::to_array<TickValue>({
    {0, true}, {0.1, false}, {0.2, true}, {0.3, false}, {0.4, true}, {0.5, false}, {0.6, true},
    {0.7, false}, {0.8, true}, {0.9, false}, {1, true}, {1.2, false}, {1.4, false}, {1.5, true},
    {1.6, false}, {1.8, false}, {2, true}, {2.5, false}, {3, true}, {3.5, false}, {4, true},
    {4.5, false}, {5, true}, {6, true}, {7, false}, {8, true}, {9, false}, {10, true}, {11, false},
    {12, false}, {13, false}, {14, false}, {15, false}, {16, false}, {17, false}, {18, false},
    {19, false}, {20, true}, {22.5, false}, {25, false}, {27.5, false}, {30, false},
    {32.5, false}, {35, false}, {37.5, false}, {40, false}, {45, false}, {50, true}, {55, false}, {60, false}, {70, false}, {80, false}, {90, false},
    {100, true}, {infinity, true},
});

constexpr auto kTicks = std::to_array<TickValue>({
    {1, true}, {1.05, false}, {1.1, true}, {1.15, false}, {1.2, true}, {1.25, false}, {1.3, true},
    {1.35, false}, {1.4, true}, {1.45, false}, {1.5, true}, {1.55, false}, {1.6, true},
    {1.65, false}, {1.7, true}, {1.75, false}, {1.8, true}, {1.85, false}, {1.9, true},
    {1.95, false}, {2, true}, {2.1, false}, {2.2, false}, {2.3, false}, {2.4, false}, {2.5, true},
    {2.6, false}, {2.7, false}, {2.8, false}, {2.9, false}, {3, true}, {3.1, false}, {3.2, false},
    {3.3, false}, {3.4, false}, {3.5, true}, {3.6, false}, {3.7, false}, {3.8, false},
    {3.9, false}, {4, true}, {4.2, false}, {4.4, false}, {4.6, false}, {4.8, false}, {5, true},
    {5.2, false}, {5.4, false}, {5.6, false}, {5.8, false}, {6, true}, {6.5, false}, {7, false}, {7.5, false},
    {8, false}, {9, false}, {10, true}, {12, false}, {15, false}, {20, false}, {infinity, true},
});
// clang-format on

ChartScale scale(double x, const auto& values, double (*height)(double))
{
    ChartScale result{x, {}};
    result.ticks.reserve(values.size());
    for (const TickValue& tick : values)
        result.ticks.push_back({tick.value, height(tick.value), tick.labelled});
    return result;
}

bool onScale(double g)
{
    return g >= 0.0 && !std::isnan(g);
}

} // namespace

double gScaleHeight(double g)
{
    if (std::isinf(g))
        return 1.0;
    return std::pow(g / (g + gScaleOffset), gScalePower);
}

double kScaleHeight(double k)
{
    if (!(k > 1.0))
        return 0.0;
    if (std::isinf(k))
        return 1.0;
    // GA * GB * x^2 - 36 = 6 (GA + GB) q, with x = pi / K and q = x / tan(x), gives GB of GA.
    const double x = std::numbers::pi / k;
    const double s = x * x;
    const double q = x / std::tan(x);
    double low = infinity;
    double high = -infinity;
    for (int i = 0; i <= levelSamples; ++i) {
        const double t = static_cast<double>(i) / levelSamples;
        const double ga = i == levelSamples ? infinity : t / (1.0 - t);
        const double gb = std::isinf(ga) ? 6.0 * q / s : (36.0 + 6.0 * q * ga) / (ga * s - 6.0 * q);
        if (!(gb >= 0.0))
            continue;
        const double height = (gScaleHeight(ga) + gScaleHeight(gb)) / 2.0;
        low = std::min(low, height);
        high = std::max(high, height);
    }
    return (low + high) / 2.0;
}

double kAtHeight(double height)
{
    if (height <= 0.0)
        return 1.0;
    if (height >= 1.0)
        return infinity;
    // The height rises with K: bisect on log K between 1 and 10^6.
    double low = 0.0;
    double high = 6.0 * std::numbers::ln10;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2.0;
        if (kScaleHeight(std::exp(mid)) < height)
            low = mid;
        else
            high = mid;
    }
    return std::exp((low + high) / 2.0);
}

AlignmentChart alignmentChart(double ga, double gb)
{
    // The scales are the same on every chart: graduate them once.
    static const ChartScale gaScale = scale(0.0, gTicks, gScaleHeight);
    static const ChartScale kScale = scale(0.5, kTicks, kScaleHeight);
    static const ChartScale gbScale = scale(1.0, gTicks, gScaleHeight);
    AlignmentChart chart;
    chart.gaScale = gaScale;
    chart.kScale = kScale;
    chart.gbScale = gbScale;
    chart.marked = onScale(ga) && onScale(gb);
    if (!chart.marked)
        return chart;
    chart.gaPoint = {0.0, gScaleHeight(ga)};
    chart.gbPoint = {1.0, gScaleHeight(gb)};
    chart.kPoint = {0.5, (chart.gaPoint.height + chart.gbPoint.height) / 2.0};
    chart.kRead = kAtHeight(chart.kPoint.height);
    return chart;
}

} // namespace stavora::sheet
