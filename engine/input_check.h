#pragma once

#include "engine/records.h"

namespace stavora {

// The input check's rules by the mode they test: under None, the foot and the joint calculation
// choose one; under any other framing variant nothing is checked.
enum class InputRule {
    NotChecked,
    JointWithMoments, // rule 1: lengths, inertias, Z and fa/Fy at both joints
    FootWithMoments,  // rule 2: lengths, inertias, Z and fa/Fy at joint A
    Joint,            // rule 3: lengths and inertias at both joints
    Foot,             // rule 4: lengths and inertias at joint A
};

// The rule that applies to the input's mode.
InputRule inputRule(const FrameInput& input) noexcept;

// True when every input the mode needs is non-zero; only the None variant is checked.
bool checkInput(const FrameInput& input);

} // namespace stavora
