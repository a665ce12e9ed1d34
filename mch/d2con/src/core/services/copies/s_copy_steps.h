#pragma once

// The copy of one object in a copy run: made (or found again) as an effect
// of the run's action under the key (copy index, source), with the source's
// user attributes, the content of a user object copied and its objects
// transformed, the members of a group copied, and every value of the copy
// computed from the source's value by the context's transformation or
// mirror. A failed transformation clears the context's ok flag; nothing is
// reported here.

#include "d2con_core/s_copy_context.h"

#include "gdglib/gdg_matrix.h"

class Zor_value;

// Copy by the context's accumulated transformation (its copy index names
// the copy); the copy is stored in `d2con_copied_objects` and the
// collector.
void d2con_copy_step(Zor_object* source, D2con_copy_context& context);
// A member of a group being copied: hidden sources always give hidden
// copies; no collector.
void d2con_copy_member_step(Zor_object* source, D2con_copy_context& context);
// Mirror at the context's line.
void d2con_mirror_step(Zor_object* source, D2con_copy_context& context);

// Each value of the context's copy from the same value of its source.
void d2con_copy_objval_step(zor_node_rec* objval, D2con_copy_context& context);
void d2con_mirror_objval_step(zor_node_rec* objval, D2con_copy_context& context);
// An object of a copied content, transformed in place (a counterpart in the
// context's inner lookup content gives the value to start from).
void d2con_copy_inner_step(Zor_object* inner, D2con_copy_context& context);
// The same for a mirror; planes and contours keep their values.
void d2con_mirror_inner_step(Zor_object* inner, D2con_copy_context& context);
// Every objval of `copy` through the copy objval step and every object of
// its content through the inner step (a user object's copy).
void d2con_copy_user_content(Zor_object* source, Zor_object* copy, D2con_copy_context& context);
void d2con_mirror_user_content(Zor_object* source, Zor_object* copy, D2con_copy_context& context);

// Every user attribute of the source, in its order, set on the copy with
// the same name, text and type; the referenced object, or the source when
// the attribute names none.
void d2con_copy_user_attribs(Zor_object* source, Zor_object* copy);

// `to` becomes `from` carried by m (a mirror when `mirror`), the copies of
// placed values going to `world` when one is given. False for a value of
// this module that cannot be carried; values of other modules hold no
// placement and are copied as they are.
bool d2con_transform_value(Zor_value* to, const Zor_value* from, const GDGMatrix& m, Zor_object* world,
                           bool mirror);
// The reflection at the context's line; none (and the context failed) for
// a line without length.
bool d2con_context_mirror_matrix(D2con_copy_context& context, GDGMatrix& m);
