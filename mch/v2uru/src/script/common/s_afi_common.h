#pragma once

// What the drawing module's script functions share: argument cells built
// for an action call, the action calls themselves, the reading of objects
// and positions from cells, and the argument error of the table.

#include "kex/kex_symbol.h"

#include "gdglib/gdg_vector.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class Zor_object;
struct zor_node_rec;

// The argument cells of one action call, destroyed with the call.
using Afi_cells = std::vector<Kex_symbol_rec>;

Kex_symbol_rec afi_text(const char* text);
Kex_symbol_rec afi_real(double value);
Kex_symbol_rec afi_integer(int32_t value);
Kex_symbol_rec afi_boolean(bool value);
Kex_symbol_rec afi_object(Zor_object* object);
// A copy of a caller's cell (a reference cell as its target).
Kex_symbol_rec afi_copy(const Kex_symbol_rec& cell);
// A group of copies of the cells.
Kex_symbol_rec afi_group(std::initializer_list<Kex_symbol_rec> elements);
Kex_symbol_rec afi_group(const std::vector<Kex_symbol_rec>& elements);
// The elements of a group cell in order; none for another cell.
std::vector<const Kex_symbol_rec*> afi_elements(const Kex_symbol_rec& cell);

// The text parameters of the older lists: "Helvetica", italic 0.0, prop
// (or modus) 1.0, then the height.
void afi_add_text_parameters(Afi_cells* cells, const Kex_symbol_rec& height);

// Runs the action of the node with the cells through the script bindings:
// the result cell gets what the call gives (the result object as an action
// identifier, or the action); a failure is reported by the call and leaves
// the result cell as it was.
void afi_call_action(zor_node_rec* node, Kex_symbol_rec* args, int count, Kex_symbol_rec* result);
void afi_call_action(zor_node_rec* node, Afi_cells& cells, Kex_symbol_rec* result);
// The same for an object node: a new object of the node from the cells.
void afi_call_object(zor_node_rec* node, Afi_cells& cells, Kex_symbol_rec* result);
// An intermediate action, its result read back as a model object; none
// when it yields none.
Zor_object* afi_run_for_object(zor_node_rec* node, Afi_cells& cells);

// A cell read as a model object (an action identifier gives its object);
// none for anything else.
Zor_object* afi_object_of(const Kex_symbol_rec& cell);
// The position of a 2D construction point given as the cell; false when
// the cell holds no point.
bool afi_point_position(const Kex_symbol_rec& cell, GDGVector* at);
// The object is of the node (or derives from it).
bool afi_is_of(const Zor_object* object, const zor_node_rec& node);

// The name under which the function was called.
const char* afi_called_name(Kex_symbol_rec* self);
// "Function <name> : wrong argument(s): ( <expected> ) expected." (with " \n"
// after the colon in an interactive run), script command error 999.
void afi_wrong_arguments(Kex_symbol_rec* self, const char* expected);
