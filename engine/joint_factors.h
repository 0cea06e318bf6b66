#pragma once

#include "engine/records.h"

namespace stavora {

inline constexpr double continuousEndFactor = 1.0;
inline constexpr double simpleEndFactor = 0.5;
inline constexpr double fixedEndFactor = 0.667; // the chart's value, not 2/3
inline constexpr double simpleFootG = 10.0;
inline constexpr double fixedFootG = 1.0;

// Factor on a beam's I/L for its far-end condition.
constexpr double correctionFactor(FarEndCondition condition) noexcept
{
    switch (condition) {
    case FarEndCondition::Fixed:
        return fixedEndFactor;
    case FarEndCondition::Simple:
        return simpleEndFactor;
    case FarEndCondition::Continuous:
        break;
    }
    return continuousEndFactor;
}

// The length a stiffness divides by: the length itself, or 1 when it is exactly 0 (or -0).
constexpr double workingLength(double length) noexcept
{
    return length == 0.0 ? 1.0 : length;
}

// Correction factors, stiffnesses, sums, GA and GB; momentRatio and k are left 0.
FrameResult computeJointFactors(const FrameInput& input);

} // namespace stavora
