#pragma once

namespace stavora {

// How a beam is held at its far end; fixes the factor on its I/L.
enum class FarEndCondition { Continuous, Simple, Fixed };

// What joint B is: an ordinary joint, or a pinned or fixed column foot.
enum class BaseCondition { Continuous, Simple, Fixed };

// Framing variant; the engine only asks whether it is None.
enum class ConnectionCondition { OneUpperBeam, RemoveLastColumn, OneLowerBeam, Combined, None };

// Lengths in cm, inertia in cm^4, plastic modulus in cm^3; 0 means "not given".
struct BeamInput {
    double length = 0;
    double inertia = 0;
    FarEndCondition farEndCondition = FarEndCondition::Continuous;
    double plasticModulus = 0;
};

// axialRatio is fa/Fy, dimensionless.
struct ColumnInput {
    double length = 0;
    double inertia = 0;
    double axialRatio = 0;
    double plasticModulus = 0;
};

struct JointInput {
    BeamInput rightBeam;
    BeamInput leftBeam;
    ColumnInput upperColumn;
    ColumnInput lowerColumn;
};

// jointA.lowerColumn is the design column; jointB.upperColumn must carry its length,
// inertia and plastic modulus (use withDesignColumnAtB).
struct FrameInput {
    JointInput jointA;
    JointInput jointB;
    double yieldStress = 0;
    BaseCondition baseCondition = BaseCondition::Continuous;
    ConnectionCondition connectionCondition = ConnectionCondition::None;
    bool jointCalculation = false;
};

// Stiffnesses and sums in cm^3, unrounded; at a column foot (membersComputed false) the
// stiffnesses and sums are 0 and g is the fixed GB.
struct JointResult {
    double rightBeamFactor = 0;
    double leftBeamFactor = 0;
    double rightBeamStiffness = 0;
    double leftBeamStiffness = 0;
    double upperColumnStiffness = 0;
    double lowerColumnStiffness = 0;
    double beamSum = 0;
    double columnSum = 0;
    double g = 0;
    double momentRatio = 0;
    double beamMomentSum = 0;   // plastic moments of the beams, unguarded; 0 unless computed
    double columnMomentSum = 0; // plastic moments of the columns; 0 unless computed
    bool membersComputed = false;
};

// k == 0 means that no K was found up to 10.
struct FrameResult {
    JointResult jointA;
    JointResult jointB;
    double k = 0;
};

// Copies the design column (joint A's lower column) into joint B's upper column, keeping
// joint B's own axial ratio.
constexpr FrameInput withDesignColumnAtB(FrameInput input) noexcept
{
    input.jointB.upperColumn.length = input.jointA.lowerColumn.length;
    input.jointB.upperColumn.inertia = input.jointA.lowerColumn.inertia;
    input.jointB.upperColumn.plasticModulus = input.jointA.lowerColumn.plasticModulus;
    return input;
}

} // namespace stavora
