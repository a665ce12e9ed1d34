#pragma once

// Small construction services of the scaffold that many commands and
// object classes use: positions sent back through the transformations that
// manipulate an object, the direction those transformations give,
// coordinates relative to a reference point, actions and objects made by
// program, and whether a transformation moves an object's own value.

#include "dbm/dbm_defs.h"
#include "gdglib/gdg_vector.h"

// Sends the vectors back through the manipulators of the objects: q (of o2)
// down to the first manipulator o1 shares with o2 (through all of o2's
// when they share none), p (of o1) down to that common one only when there
// is one. With o1 none, o2's first manipulator is the common one. A
// manipulator answers the request node "vec" of "apply_tsf" with the
// vector, which it maps through its inverse transformation.
void d2con_common_par_of(Zor_object* o1, Zor_object* o2, GDGVector* p, GDGVector* q);
// 2 pi minus the direction of (1000, 0) sent back through o2's
// manipulators relative to o1; 2 pi without any rotation.
void d2con_object_offset_dir(Zor_object* o1, Zor_object* o2, double* angle);
// x and y made relative to the point (the origin when no point is given).
// A reference without a point value prints a note and leaves them.
void duplcut_correct_xy(double* x, double* y, Zor_object* origin, Zor_object* point);

// A pseudo-interactive action of the node, its PRE_ACTION run when the node
// asks for one; none when it could not be made.
Zor_action* dupl_create_action(Zor_basket_rec* model, zor_node_rec* action_node);
Zor_object* dupl_create_object(Zor_basket_rec* model, zor_node_rec* object_node);

// Whether a transformation applied to the object must change its own value.
bool dupl_value_takes_tsf(Zor_object* object);
