#pragma once

#include "engine/records.h"

namespace stavora {

// True when every input the mode needs is non-zero; only the None variant is checked.
bool checkInput(const FrameInput& input);

} // namespace stavora
