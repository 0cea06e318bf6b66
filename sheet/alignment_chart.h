#pragma once

#include <vector>

// The alignment chart for sway frames, drawn from the chart's equation: GA on a scale at the
// left, GB on the same scale at the right, K on a scale midway; the straight line from GA to GB
// reads K. Coordinates are in the chart's unit square: x from 0 (GA) to 1 (GB), height from 0
// (G = 0, K = 1) to 1 (G and K infinite).
namespace stavora::sheet {

// The height of G on the GA and GB scales: (G / (G + 3))^1.2, 1 for an infinite G.
double gScaleHeight(double g);

// The height of K on the middle scale: the middle of the heights at which the lines through the
// (GA, GB) pairs of this K cross it, so that a line misses K by as little on either side.
double kScaleHeight(double k);

// The K at a height of the middle scale; infinite at the top.
double kAtHeight(double height);

struct ChartTick {
    double value; // infinite for the top end of a scale
    double height;
    bool labelled;
};

struct ChartScale {
    double x;
    std::vector<ChartTick> ticks; // from the bottom up
};

struct ChartPoint {
    double x = 0;
    double height = 0;
};

struct AlignmentChart {
    ChartScale gaScale;
    ChartScale kScale;
    ChartScale gbScale;
    bool marked = false; // GA and GB lie on the scales (both finite or infinite, not below 0)
    ChartPoint gaPoint;
    ChartPoint gbPoint;
    ChartPoint kPoint; // where the line from gaPoint to gbPoint crosses the K scale
    double kRead = 0;  // the K at kPoint
};

// The chart with this frame's GA and GB marked and the K their line reads.
AlignmentChart alignmentChart(double ga, double gb);

} // namespace stavora::sheet
