/*
 * Decides whether an input is complete enough to calculate. inputRule() reduces the framing
 * variant, the foot and the joint calculation to one rule, and checkInput() turns that rule back
 * into groups of values that must be non-zero. The yield stress belongs to no group, so a zero
 * there does not reject.
 */
#include "engine/input_check.h"

#include <initializer_list>

namespace stavora {
namespace {

// Exact test: -0 is missing too, while negative and tiny values pass.
bool allGiven(std::initializer_list<double> values)
{
    for (const double value : values) {
        if (value == 0.0)
            return false;
    }
    return true;
}

bool lengthsAndInertiasAtA(const JointInput& a)
{
    return allGiven({a.rightBeam.length, a.rightBeam.inertia, a.upperColumn.length,
                     a.upperColumn.inertia, a.leftBeam.length, a.leftBeam.inertia,
                     a.lowerColumn.length, a.lowerColumn.inertia});
}

// Joint B without the design column, whose values are joint A's.
bool lengthsAndInertiasAtB(const JointInput& b)
{
    return allGiven({b.rightBeam.length, b.rightBeam.inertia, b.leftBeam.length, b.leftBeam.inertia,
                     b.lowerColumn.length, b.lowerColumn.inertia});
}

// Covers all four Z values but only the columns' axial ratios, as beams have none. At joint B it
// reads the design column's copy in upperColumn, which the length and inertia group leaves out.
bool momentDataAt(const JointInput& joint)
{
    return allGiven({joint.rightBeam.plasticModulus, joint.upperColumn.plasticModulus,
                     joint.leftBeam.plasticModulus, joint.lowerColumn.plasticModulus,
                     joint.upperColumn.axialRatio, joint.lowerColumn.axialRatio});
}

} // namespace

InputRule inputRule(const FrameInput& input) noexcept
{
    if (input.connectionCondition != ConnectionCondition::None)
        return InputRule::NotChecked;
    const bool jointAtB = input.baseCondition == BaseCondition::Continuous;
    if (input.jointCalculation)
        return jointAtB ? InputRule::JointWithMoments : InputRule::FootWithMoments;
    return jointAtB ? InputRule::Joint : InputRule::Foot;
}

bool checkInput(const FrameInput& input)
{
    const InputRule rule = inputRule(input);
    // Zeros pass unseen here, so the stages that follow must stand a zero length or beam sum
    // themselves, as computeJointFactors() does by dividing by 1.
    if (rule == InputRule::NotChecked)
        return true;
    const bool jointAtB = rule == InputRule::JointWithMoments || rule == InputRule::Joint;
    const bool moments = rule == InputRule::JointWithMoments || rule == InputRule::FootWithMoments;
    if (!lengthsAndInertiasAtA(input.jointA))
        return false;
    if (jointAtB && !lengthsAndInertiasAtB(input.jointB))
        return false;
    if (moments && !momentDataAt(input.jointA))
        return false;
    if (moments && jointAtB && !momentDataAt(input.jointB))
        return false;
    return true;
}

} // namespace stavora
