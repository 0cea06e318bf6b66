/*
 * Chains the engine's stages over one FrameResult: each stage fills its own fields, and K comes
 * last because it reads the g values the joint factors left.
 */
#include "engine/frame_calculation.h"

#include "engine/effective_length.h"
#include "engine/input_check.h"
#include "engine/joint_factors.h"
#include "engine/moment_ratio.h"

namespace stavora {

std::optional<FrameResult> calculateFrame(const FrameInput& input)
{
    if (!checkInput(input))
        return std::nullopt;
    FrameResult result = computeJointFactors(input);
    if (input.jointCalculation)
        computeMomentRatios(input, result);
    result.k = solveEffectiveLength(result.jointA.g, result.jointB.g);
    return result;
}

} // namespace stavora
