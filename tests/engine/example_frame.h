#pragma once

#include "engine/records.h"

namespace stavora::fixtures {

// The worked frame, complete: joint A right beam 12000/600, left beam 10000/500 Simple,
// upper column and design column 6000/300; joint B right beam 12000/600 Fixed, left beam
// 12000/600, lower column 7000/350; every Z 100, every fa/Fy 0.2, Fy 2400; joint calculation on.
inline FrameInput exampleFrame(BaseCondition base = BaseCondition::Continuous)
{
    FrameInput input;
    input.jointA.rightBeam = {600, 12000, FarEndCondition::Continuous, 100};
    input.jointA.leftBeam = {500, 10000, FarEndCondition::Simple, 100};
    input.jointA.upperColumn = {300, 6000, 0.2, 100};
    input.jointA.lowerColumn = {300, 6000, 0.2, 100};
    input.jointB.rightBeam = {600, 12000, FarEndCondition::Fixed, 100};
    input.jointB.leftBeam = {600, 12000, FarEndCondition::Continuous, 100};
    input.jointB.upperColumn.axialRatio = 0.2;
    input.jointB.lowerColumn = {350, 7000, 0.2, 100};
    input.yieldStress = 2400;
    input.baseCondition = base;
    input.jointCalculation = true;
    return withDesignColumnAtB(input);
}

// The n-th K the scan examines (n = 1 is 1.05), built the way the scan builds it: 0.01
// added to the running value, so the rounding of every addition is carried along.
inline double gridValue(int n)
{
    double k = 1.05;
    for (int i = 1; i < n; ++i)
        k += 0.01;
    return k;
}

} // namespace stavora::fixtures
