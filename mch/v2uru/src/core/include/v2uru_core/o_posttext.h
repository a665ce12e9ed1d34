#pragma once

// The post text of a dimension; declared with the other position objects.

#include "v2uru_core/o_position_objects.h"
