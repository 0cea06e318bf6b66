/*
 * Weighs the plastic moments of the columns against those of the beams at each joint. The design
 * column's moment is worked out once, from joint A's lower column with its own axial ratio, and
 * enters the column sum of both joints, so joint B's upperColumn is not read here.
 */
#include "engine/moment_ratio.h"

namespace stavora {
namespace {

// An empty beam-moment sum (exactly 0) divides as 1.
double guardedSum(double right, double left)
{
    const double sum = right + left;
    return sum == 0.0 ? 1.0 : sum;
}

} // namespace

void computeMomentRatios(const FrameInput& input, FrameResult& result)
{
    const double fy = input.yieldStress;
    const JointInput& a = input.jointA;
    const JointInput& b = input.jointB;

    const double beamRightA = beamPlasticMoment(fy, a.rightBeam);
    const double beamLeftA = beamPlasticMoment(fy, a.leftBeam);
    const double columnUpperA = columnPlasticMoment(fy, a.upperColumn);
    const double designColumn = columnPlasticMoment(fy, a.lowerColumn);
    result.jointA.beamMomentSum = beamRightA + beamLeftA;
    result.jointA.columnMomentSum = columnUpperA + designColumn;
    // The stored sum above stays unguarded; only the divisor is replaced. With a yield stress of 0
    // the ratio is therefore 0 / 1 = 0 instead of NaN.
    result.jointA.momentRatio = result.jointA.columnMomentSum / guardedSum(beamRightA, beamLeftA);

    if (input.baseCondition != BaseCondition::Continuous) {
        result.jointB.momentRatio = 0.0; // a column foot has no beams to compare with
        return;
    }
    const double beamRightB = beamPlasticMoment(fy, b.rightBeam);
    const double beamLeftB = beamPlasticMoment(fy, b.leftBeam);
    const double columnLowerB = columnPlasticMoment(fy, b.lowerColumn);
    result.jointB.beamMomentSum = beamRightB + beamLeftB;
    result.jointB.columnMomentSum = designColumn + columnLowerB;
    result.jointB.momentRatio = result.jointB.columnMomentSum / guardedSum(beamRightB, beamLeftB);
}

} // namespace stavora
