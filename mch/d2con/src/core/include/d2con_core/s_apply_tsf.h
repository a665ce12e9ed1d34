#pragma once

// The action "apply_tsf" moves, turns, mirrors or scales existing objects in
// place by the transformation of its vector "vec": it manipulates the
// objects of its star "st". What a construction made besides a victim (its
// other effects) joins the victims, so that a construction moves as a whole.

#include "d2con_values/v_copy_rec.h"
#include "dbm/dbm_defs.h"

class Zor_star;

// The action and its star, for adding victims.
struct apply_tsf_star_ctx {
    Zor_action* action = nullptr;
    Zor_star* star = nullptr;
};
void apply_tsf_star_ctx_init(apply_tsf_star_ctx& context, Zor_action* action, Zor_star* star);

// What a record is asked (multi-purpose node "apply_tsf") when an object of
// a type the star does not name is offered is apply_tsf_type_query
// (d2con_values/v_copy_rec.h): it may answer with the star's element node
// that takes the object.

// Adds the object as a further victim (the star element of its type) unless
// an element of the star has it already; an object of a type that the star
// takes under no element is left out. The context is an apply_tsf_star_ctx.
void inrect_move2_store_pars_in_manip(Zor_object* object, void* context);

// The object whose construction the redefinition is replacing right now
// (none outside a redefinition): the effects of its creating action follow
// the transformation too.
Zor_object* d2con_object_under_redefinition();
void d2con_set_object_under_redefinition(Zor_object* object);

// Whether an object inside a user-defined object is transformed itself: an
// object made by a construction follows its inputs instead.
bool dupl_object_follows_transform(Zor_object* object);
