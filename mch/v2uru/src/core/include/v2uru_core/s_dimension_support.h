#pragma once

// What the dimension commands share around a build and their drafts: the
// direction mode from the angle and position parameters, the position
// record of a position object in the measure's world, the per-action byte
// that the PRE_ACTION keeps (the frame's scratch), the text displacement
// parameter, the cursor in a dimension's text frame.

#include "v2uru_values/s_position_data.h"
#include "v2uru_values/v_measure_rec.h"

#include "dbm/dbm_defs.h"
#include "gdglib/gdg_vector.h"

class Zor_action;
class Zor_object;
class world_2d_rec;

// Whether the position parameter's object was made by posmeas_besidemeasure
// or posmeas_abovemeasure (false on a first execution).
bool v2uru_position_refers_to_measure(Zor_action* action, zor_node_rec* position_node);
// The per-action byte of that answer, kept from PRE_ACTION to POST_ACTION.
void v2uru_keep_position_byte(Zor_action* action, zor_node_rec* position_node);
void v2uru_drop_position_byte(Zor_action* action);
// The kept byte: -1 when none is kept.
int v2uru_kept_position_byte(Zor_action* action);

// A copy of the position object's record (the default without one); a
// point made by posmeas_onpoint is carried into the target world.
posmeas_rec v2uru_posmeas_from_object(Zor_object* position, const world_2d_rec* target);

// Sets angle_mode and `a` of the record from the angle and position
// parameters (see the builders' direction modes).
void v2uru_measure_angle_mode(Zor_action* action, Zor_object* angle, Zor_object* position, measure_rec& m,
                              bool position_given, bool position_free, bool angle_given);

// On a re-execution: the position's angle and distance into the result's
// reference angle and line distance.
void v2uru_measure_take_position_angle(Zor_object* position, Zor_action* action);

// The text displacement of a coordinate parameter: trans and whether it
// is an absolute (view) point.
void v2uru_measure_text_displacement(Zor_object* coordinate, measure_rec& m);

// The messages of the dimension commands.
void v2uru_dimension_refuse(int number, const char* text, zor_boolean& ok, bool construction_module = false);

// A view point (the cursor) in the text frame of the action's result
// dimension, in that dimension's world; false without a result or for a
// kind without a frame.
bool v2uru_measure_preview_local(Zor_action* action, const GDGVector& view, GDGVector* local);

// The cursor (internal coordinates of the reference's world) less the
// displacement that the actions moving the action's result give the
// reference; unchanged when nothing moves the result.
GDGVector v2uru_unmanipulated_cursor(Zor_action* action, Zor_object* reference, const GDGVector& cursor);
