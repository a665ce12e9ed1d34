#pragma once

// What the vector constructions share: the result's own world and its
// transformation set by one setter, then the turn between the two worlds
// and the angle cleared when the vector does not rotate.

#include "actions/common/a_action.h"

#include <functional>

// Opens the result (when ok), gives it the world, fills it with `fill` and
// finishes it: the world correction when `correct_worlds`, the angle
// cleared without a rotation.
void d2con_make_vector(Zor_action* action, Zor_object* own_world, bool correct_worlds,
                       const std::function<void(D2con_copy_rec&)>& fill, zor_boolean& ok);

// The value of an angle parameter brought into [0, 2 pi).
double d2con_normalized_angle_par(const Zor_action* action, zor_node_rec* node);
