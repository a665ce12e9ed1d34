#pragma once

// The fix-ups of elements read from a model file: closing a read object or
// action (basket, flags, evaluation state), the checks and repairs of
// references and parameters that do not fit the running schema, and the
// passes after a body.

#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "dbm/zor_par.h"
#include "model_file/fil_state.h"

#include <cstdint>

// What a parameter of a user-defined action type or a property of a
// user-defined object type takes from its definition (hung on the parameter
// node under fil_definition_link_key()): 1 an object of the definition
// model, 2 or 3 a parameter of the definition, 3 with an enumeration field.
struct Fil_definition_link {
    int kind = 0;
    Zor_object* object = nullptr;
    Zor_par* par = nullptr;
    zor_node_rec* field = nullptr;
};
int16_t fil_definition_link_key();

// With `given_properties` (a list of single values and enumerations read
// for the object, none waiting for a later reference), an object made by
// this read takes its properties from that list, which stays the caller's,
// and takes no property check after the body.
// A fresh object whose properties are all read and set, and that answers
// for every one of them, takes them now and keeps no list of its own (the
// read entered the relations of its object properties); false when the
// object keeps its list.
bool fil_give_held_properties(Zor_object* object);
// The same, the list left on the object: true when it is only a copy now.
bool fil_settle_held_properties(Zor_object* object);
// With `properties_settled` (fil_give_held_properties took the object's
// list) the object takes no property check after the body either: the
// check would find every property set and every relation entered.
void fil_close_object(Zor_object* object, zor_boolean values_read, uint8_t flags,
                      Zor_par* given_properties = nullptr, zor_boolean properties_settled = false);
zor_boolean fil_object_needs_check(Zor_object* object);
void fil_apply_object_flags(Zor_object* object, uint8_t flags);
// `may_have_victims` false: no parameter of the action is a victim (its
// list was made from a tree without victim nodes), and none is looked for.
void fil_close_action(Zor_action* action, uint8_t flags, bool may_have_victims = true);
void fil_apply_action_flags(Zor_action* action, uint8_t flags);
void fil_check_properties(Zor_object* object, Fil_object_list* deferral);
void fil_link_user_attributes(Zor_object* object);
zor_boolean fil_in_root_basket(Zor_object* object);
zor_boolean fil_basket_in_root(Zor_object* owner);
Zor_object* fil_check_reference(Zor_object* found, uint32_t number, Zor_basket_rec* basket, zor_node_rec* type,
                                Zor_action* action);
zor_boolean fil_repair_incompatible_par(Zor_par* par, zor_node_rec* node, Zor_action* action, Zor_object* owner,
                                        zor_boolean report);
void fil_report_unresolved_par(Zor_par* par, zor_node_rec* node, Zor_action* action);
Zor_object* fil_repair_alt_par_if_needed(Zor_object* object, zor_node_rec* node, Zor_action* action);
void fil_repair_missing_effects(Zor_action* action, Zor_object* result, Zor_object* last_effect);

// An optional of a parameter node that is not loaded yet.
struct Fil_optional_when_loaded {
    uint32_t kind_word = 0;
    zor_node_rec* file_kind = nullptr;
    Zor_object* object = nullptr;
    zor_node_rec* field = nullptr;
    Zor_value* value = nullptr;
    Zor_basket_rec* basket = nullptr;
};
void fil_attach_optional_when_loaded(zor_node_rec* node, Fil_optional_when_loaded* record);

// Events of a node: pre_action / post_action callbacks of the reader. The
// node's attribute is asked here: nearly no parameter has either callback,
// and every parameter and property read asks twice.
void fil_par_pre_event(Zor_par* par, Zor_action* action, Zor_object* owner);
void fil_par_post_event(Zor_par* par, Zor_action* action, Zor_object* owner);
inline void fil_par_pre(Zor_par* par, Zor_action* action, Zor_object* owner)
{
    if (par != nullptr && dbm_node_has_attribute(par->get_node(), att_par_pre_action))
        fil_par_pre_event(par, action, owner);
}
inline void fil_par_post(Zor_par* par, Zor_action* action, Zor_object* owner)
{
    if (par != nullptr && dbm_node_has_attribute(par->get_node(), att_par_post_action))
        fil_par_post_event(par, action, owner);
}
