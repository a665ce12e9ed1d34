#pragma once

// The hatch settings of the plane commands: a new hatch distance is 3.5 in
// the display unit, a new hatch angle a quarter turn's half; distances
// below 0.025 are refused.

#include "runtime/zor_types.h"

#include <cstdint>

class Zor_object;

constexpr double d2con_least_hatch_distance = 0.025;

void d2con_init_hatch_distance(Zor_object* length);
void d2con_init_hatch_angle(Zor_object* angle);
// Message 55 and failure for a distance below the least one; true when the
// distance may be used (also when there is none).
bool d2con_hatch_distance_allowed(Zor_object* length, zor_boolean& ok);
// True when the colour word's red, green and blue are those of the hiding
// background colour (its kind is not compared): the plane commands show
// that colour where no fill colour was chosen.
bool d2con_fill_color_is_special2(uint32_t colour);
