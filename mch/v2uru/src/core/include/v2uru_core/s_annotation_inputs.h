#pragma once

// What the text and symbol commands and their cursor routines share: the
// values of their parameter objects, the worlds of points, the coordinates
// placed on a point (coord_onpoint) and the drawable check of their inputs.

#include "d23bs_values/s_table_nested.h"
#include "dbm/dbm_defs.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>
#include <initializer_list>

class Zor_action;
class Zor_object;
class Zor_par;
class Zor_star;
class Zor_value;
class world_2d_rec;

// The record that the object's first object value holds, when it is of
// the class (none for another object and for none).
template <class Record>
Record* v2uru_record_of(Zor_object* object)
{
    return d23bs_record_of_object<Record>(object);
}

// The object evaluates (false for none).
bool v2uru_evaluates(Zor_object* object);
// The object evaluates and its drawable part passes the drawable check;
// ok is cleared otherwise (and left cleared).
void v2uru_check_input(Zor_object* object, zor_boolean& ok);

// The text of a string object ("" for another object).
const char* v2uru_string_of(Zor_object* object);
// A length (internal millimetres), an angle (radians) and a proportion; 0
// for another object.
double v2uru_length_of(Zor_object* object);
double v2uru_angle_of(Zor_object* object);
// The angle brought into [0, 2 pi).
double v2uru_angle_normalized(Zor_object* object);
// The whole number of a value parameter of the action (0 when not given).
int v2uru_int_par(Zor_action* action, zor_node_rec* node);
// A new length object offers the value in the display unit in force.
void v2uru_offer_length_in_unit(Zor_object* length, double value);
double v2uru_prop_of(Zor_object* object);
// A point object's position and world.
GDGVector v2uru_point_of(Zor_object* object);
Zor_object* v2uru_world_of(Zor_object* object);
const world_2d_rec* v2uru_world_record(Zor_object* object);
// A coordinate (wcoord) object's coordinates.
GDGVector v2uru_coord_of(Zor_object* object);
// Whether a coordinate object was placed on a point (made by
// coord_onpoint); *point_evaluates tells whether that action's point
// evaluates.
bool v2uru_placed_on_point(Zor_object* coordinate, bool* point_evaluates);
// The view position of such a coordinate converted into the world's
// internal coordinates.
GDGVector v2uru_placed_position(Zor_object* coordinate, const world_2d_rec& world);

// The object made by the action of that node (its creating action's node).
bool v2uru_made_by(const Zor_object* object, const zor_node_rec* action);
// The chosen object of an alternative's branches, in their order.
Zor_object* v2uru_chosen(Zor_action* action, std::initializer_list<zor_node_rec*> branches);

// A repetition parameter of the action (none when absent) and, for one of
// its elements (a sequence, or the member itself), the parameter, object and
// enumeration field of a member node.
Zor_star* v2uru_star_par(Zor_action* action, zor_node_rec* node);
Zor_par* v2uru_member_par(Zor_par* element, const zor_node_rec* node);
Zor_object* v2uru_member_object(Zor_par* element, const zor_node_rec* node);
zor_node_rec* v2uru_member_enum(Zor_par* element, const zor_node_rec* node);
// The code of an enumeration field: its place in the list, -1 for another.
int32_t v2uru_field_code(const zor_node_rec* field, std::initializer_list<const zor_node_rec*> fields);
// The object's first object value (none for none).
Zor_value* v2uru_value_of(Zor_object* object);
