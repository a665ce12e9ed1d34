#pragma once

// What the construction actions of the module share: the result's record
// taken with a key and closed when EXECUTE ends (without a journal line),
// the point parameters, the drawable check of the repair mode and the
// messages of the module.

#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_vector.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_application.h"

#include "dbm/zor_keyed_record.h"

// The result's record of an action under a key while EXECUTE runs.
template <class Object>
using D2con_result = Zor_keyed_result<Object, &Object::access, &Object::update>;

// A parameter of the wrong object type: message 40, and the action fails.
void d2con_report_wrong_type(zor_boolean& ok);
// The point of a parameter node, checked as a drawable in the repair mode;
// none, and the action failed, for another kind of object.
const D2con_point_rec* d2con_point_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok);
// The same for a line parameter.
const D2con_line_rec* d2con_line_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok);
// The same for an ellipse parameter.
const D2con_ellips_rec* d2con_ellips_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok);
// The same for a vector and a world parameter.
const D2con_copy_rec* d2con_vector_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok);
const D2con_world_rec* d2con_world_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok);
// The drawable check of the repair mode on each record given (none counts
// as refused); ok stays false once false.
void d2con_check_drawables(zor_boolean& ok, std::initializer_list<std::pair<g2d_drawable*, Zor_object*>> inputs);
void d2con_report(int number, const char* text, zor_boolean& ok);
// A world's view scale: below 0.00001 (a negative one too) message 28 and
// the action fails. Answers ok.
bool d2con_scale_allowed(double scale, zor_boolean& ok);

// The dialog's trials of a selector, silently, with the value as it was
// afterwards: a boolean the current value and then the other, a pair of
// booleans the four combinations from the current one.
void d2con_traverse_boolean(Zor_value* value, void (*function)(Zor_value*, void*), void* data);
void d2con_traverse_doubleboolean(Zor_value* value, void (*function)(Zor_value*, void*), void* data);
