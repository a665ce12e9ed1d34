#pragma once

// The active transformation of a model: the transformation object that the
// model's globals object names (by default the identity transformation,
// global object 4). Exactly the active one carries the active flag.

#include "dbm/dbm_defs.h"

#include "gdglib/gdg_matrix.h"

// The active transformation of the active model (the identity, stored
// first, when none is set); it carries the active flag.
Zor_object* globals_d2con_get_active_transformation();
// Makes `transformation` active in its model; none, or one of another model
// than the active one, makes the identity active.
void globals_d2con_set_active_transformation(Zor_object* transformation);
// Every globals object in the basket and the contents it holds names
// transformations of its own basket: one that a copied content took over
// from its source is replaced by the copy there (else by the basket's
// identity transformation, else by none), so that a written file can
// resolve it.
void globals_d2con_keep_transformations_in_own_basket(Zor_basket_rec* basket);
// A new transformation with the matrix (type 2, its inverse computed): the
// action's effect of the semantic number with an action, else a free object
// of the active model; made active when asked.
Zor_object* globals_d2con_create_transformation(Zor_action* action, int16_t semantic_nr, const GDGMatrix& matrix,
                                                bool activate);
// The matrix (or inverse) of a transformation object, in one result matrix
// each that later calls overwrite; for another object "ERROR:
// globals_d2con_mat - not yet implemented for this object type" (or
// globals_d2con_inv) and the result as it was.
const GDGMatrix& globals_d2con_mat(Zor_object* transformation);
const GDGMatrix& globals_d2con_inv(Zor_object* transformation);
