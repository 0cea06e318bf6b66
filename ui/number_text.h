#pragma once

// The number texts now live in the frame library; this header keeps the old include working.
#include "frame/numbers.h"
