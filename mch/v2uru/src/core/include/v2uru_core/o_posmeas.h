#pragma once

#include "v2uru_core/o_position_objects.h"
