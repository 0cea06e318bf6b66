/*
 * Turns lengths, inertias and far-end conditions into member stiffnesses and the ratios GA and GB.
 * computeJointFactors() must store the beam factors first, because computeMembers() reads them
 * from the same JointResult that it goes on to fill. Joint B runs through the same path only when
 * the base is continuous; a foot gets a constant g.
 */
#include "engine/joint_factors.h"

namespace stavora {
namespace {

// I/L first, then times the factor: the order fixes the last bit.
double beamStiffness(const BeamInput& beam, double factor)
{
    return (beam.inertia / workingLength(beam.length)) * factor;
}

double columnStiffness(const ColumnInput& column)
{
    return column.inertia / workingLength(column.length);
}

// Fills the member stiffnesses and sums; an empty beam sum (exactly 0) is stored as 1.
void computeMembers(const JointInput& joint, JointResult& result)
{
    result.rightBeamStiffness = beamStiffness(joint.rightBeam, result.rightBeamFactor);
    result.upperColumnStiffness = columnStiffness(joint.upperColumn);
    result.leftBeamStiffness = beamStiffness(joint.leftBeam, result.leftBeamFactor);
    result.lowerColumnStiffness = columnStiffness(joint.lowerColumn);
    result.beamSum = result.rightBeamStiffness + result.leftBeamStiffness;
    result.columnSum = result.upperColumnStiffness + result.lowerColumnStiffness;
    // Keeps g finite without beams: two beam inertias of 0 and a column sum of 20 give g = 20 / 1
    // = 20.
    if (result.beamSum == 0.0)
        result.beamSum = 1.0;
    result.g = result.columnSum / result.beamSum;
    result.membersComputed = true;
}

} // namespace

FrameResult computeJointFactors(const FrameInput& input)
{
    FrameResult result;
    result.jointA.rightBeamFactor = correctionFactor(input.jointA.rightBeam.farEndCondition);
    result.jointA.leftBeamFactor = correctionFactor(input.jointA.leftBeam.farEndCondition);
    // Joint B's factors are stored even for a foot, where no stiffness uses them.
    result.jointB.rightBeamFactor = correctionFactor(input.jointB.rightBeam.farEndCondition);
    result.jointB.leftBeamFactor = correctionFactor(input.jointB.leftBeam.farEndCondition);

    computeMembers(input.jointA, result.jointA);
    switch (input.baseCondition) {
    case BaseCondition::Continuous:
        computeMembers(input.jointB, result.jointB);
        break;
    case BaseCondition::Simple:
        result.jointB.g = simpleFootG;
        break;
    case BaseCondition::Fixed:
        result.jointB.g = fixedFootG;
        break;
    }
    return result;
}

} // namespace stavora
