#pragma once

#include "engine/records.h"

namespace stavora {

// Plastic moment of a beam, Fy x Z (Fy's unit times cm^3).
constexpr double beamPlasticMoment(double yieldStress, const BeamInput& beam) noexcept
{
    return yieldStress * beam.plasticModulus;
}

// Plastic moment of a column reduced for axial stress: Fy x ((1 - fa/Fy) x Z).
constexpr double columnPlasticMoment(double yieldStress, const ColumnInput& column) noexcept
{
    return yieldStress * ((1.0 - column.axialRatio) * column.plasticModulus);
}

// Fills momentRatio (MPc/MPb) and the moment sums of both joints; joint B's are 0 at a column foot.
void computeMomentRatios(const FrameInput& input, FrameResult& result);

} // namespace stavora
