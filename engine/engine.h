#pragma once

// The whole calculation engine: records, joint factors, K, input check, moment ratios.
#include "engine/effective_length.h"
#include "engine/frame_calculation.h"
#include "engine/input_check.h"
#include "engine/joint_factors.h"
#include "engine/moment_ratio.h"
#include "engine/records.h"
