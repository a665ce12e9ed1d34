#pragma once

// What the lines made by a direction share: the equal-scale rule of a
// world, lengths and directions in a world, the line from a point along a
// direction up to another line, and the length an endless line is given
// when the user names none.

#include "actions/common/a_action.h"

// True when the drawable's world is scaled alike on both axes (none is);
// otherwise message 29 and the action fails.
bool d2con_equal_scales(const g2d_drawable& in, zor_boolean& ok);
// A length object's value in the x scale of the drawable's world.
double d2con_scaled_length(const g2d_drawable& in, Zor_object* length);
// The unit direction of an angle object (normalised) turned by the
// rotation of the drawable's world.
GDGVector d2con_direction(const g2d_drawable& in, Zor_object* angle);

// The result becomes the line from `from` along `d` up to the carrier of
// `target`, in the world of `placed_in`: message 9 when `from` lies on the
// target or the target has no direction, or when the meeting point is
// `from`; message 14 when the two do not meet.
void d2con_line_up_to(D2con_line_rec& result, const g2d_drawable& placed_in, const GDGVector& from,
                      const GDGVector& d, const GDGLine& target, zor_boolean& ok);

// When the action's result is endless and `length` is not yet given, the
// length becomes 10 and `position` the start: an endless line needs no
// length from the user. Only once `given` holds an object.
void d2con_default_endless_length(Zor_action* action, zor_node_rec* given, zor_node_rec* length,
                                  zor_node_rec* position);

// When the source line of a copy-like construction is given (during its
// first run, and not for a result read from a file): the result takes the
// source's end and style where its own were not given, at once, and
// remembers that for the run's EXECUTE.
void d2con_take_over_source(Zor_action* action, Zor_object* source);
// In that EXECUTE (first run, not programmed): the result's limitation
// and style become the source's where they were taken over.
void d2con_apply_taken_over(const Zor_action* action, D2con_line_rec& result, const D2con_line_rec& source);
