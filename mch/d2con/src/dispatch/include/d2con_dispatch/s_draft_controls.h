#pragma once

// The draft routine of the construction parameters that have a draft (see
// d2con_core/s_draft_members.h): in a 2D viewport of the module the second
// cursor position, in the model's coordinates and on the viewport's grid,
// gives the parameter's value. In any other window it stores nothing and
// answers ok false.

#include "dbm/dbm_defs.h"
#include "dialog/dia_cursor.h"
#include "dialog/dia_par_dialogs.h"

struct zor_viewport_coord;
struct zor_node_list_rec;

void d2con_draft_control(Zor_par* par, Zor_action* action, zor_viewport_coord* first, zor_viewport_coord* second,
                         zor_node_list_rec** changed, zor_boolean* ok);

// The draft of the flute's z: the z level of the first of the module's
// objects at the cursor (a line, circle, ellipse, spline, plane or contour)
// becomes the parameter's object, when it evaluates; ok tells whether it
// did.
void d2con_draft_flute_z(Zor_par* par, Zor_action* action, zor_viewport_coord* first, zor_viewport_coord* second,
                         zor_node_list_rec** changed, zor_boolean* ok);

// The z level of the first of the module's objects at the position becomes
// the parameter's object, when it evaluates (the node goes to the changed
// list); whether it did.
bool d2con_take_z_at_cursor(Zor_par* par, const zor_viewport_coord& at, zor_node_list_rec** changed);

// Gives every parameter node with a draft this routine, and those with the
// drafts' show routine that one, keeping the node's other handlers; once.
void d2con_draft_install();

// Gives the node the cursor routine, keeping its other handlers.
void d2con_draft_add_cursor(zor_node_rec* node, dia_par_cursor_fn cursor);
