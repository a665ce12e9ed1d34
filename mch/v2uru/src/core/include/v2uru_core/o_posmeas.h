#pragma once

// The position of a dimension line; declared with the other position objects.

#include "v2uru_core/o_position_objects.h"
