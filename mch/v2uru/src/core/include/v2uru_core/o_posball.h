#pragma once

// The position of a balloon; declared with the other position objects.

#include "v2uru_core/o_position_objects.h"
