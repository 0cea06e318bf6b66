#pragma once

#include "engine/records.h"

#include <optional>

namespace stavora {

// One press of Calculate on a read input: the input check, then the joint factors, the moment
// ratios when the joint calculation is on, and K from the unrounded GA and GB. Empty when the
// input check rejects; then nothing is computed.
std::optional<FrameResult> calculateFrame(const FrameInput& input);

} // namespace stavora
