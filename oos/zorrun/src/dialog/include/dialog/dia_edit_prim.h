#pragma once

// The primitives through which every edit of an existing action or object
// changes the model. With hold off they are thin wrappers of the object
// system's operations with their graphics; with hold on, object values and
// properties go into held copies, the objects to redraw are collected in the
// hold group and nothing is re-evaluated until the hold is released.
//
// An edit of an action's parameter is always: un-evaluate the action (the
// old graphics go), change the parameter, re-evaluate it with the journal
// flag set. An edit of an object value is always access, change the value
// that access returned, update, with one update key for both calls.
//
// The family flag: true takes the action together with everything that
// depends on it, false the action alone (parameters with
// att_par_local_evaluation, actions with att_action_own_eval).

#include "dbm/dbm_defs.h"
#include "dbm/zor_value.h"

void dia_uneval_action_for_edit(Zor_action* action, zor_boolean family);
// Journals the edit (with the edited object, none for an action edit) when
// asked, then re-evaluates and redraws the action's family unless hold is on.
void dia_reeval_action_after_edit(Zor_action* action, zor_boolean journal, zor_boolean family, Zor_object* object);

// The object value of a node (the held one while hold is on). A node the
// object does not have is reported and the first object value of the
// object's type is answered instead.
Zor_value* dia_get_objval(Zor_object* object, zor_node_rec* objval_node);
// Opens an update of an object value (with hold on: the held copy, made on
// first access from the current value) and closes it.
Zor_value* dia_access_objval(Zor_object* object, zor_node_rec* objval_node, Zor_key& key);
void dia_update_objval(Zor_object* object, zor_node_rec* objval_node, Zor_key& key, int flags);

// Properties by kind; with hold on the value (field) is held for the
// object, replacing what was held for that property before.
void dia_set_value_property(Zor_object* object, Zor_value* value, zor_node_rec* property_node);
void dia_set_enum_property(Zor_object* object, zor_node_rec* field, zor_node_rec* property_node);

// A parameter node's own pre- and post-action (repetition and alternative
// nodes with att_par_pre_action, att_par_post_action): the parameter's
// operation with the action; nothing for a node without the attribute.
void dia_call_node_pre_action(zor_node_rec* node, Zor_par* par, Zor_action* action, const Dbm_reason* reason);
void dia_call_node_post_action(zor_node_rec* node, Zor_par* par, Zor_action* action, const Dbm_reason* reason);

// Every wait of a dialog dispatches events, and what runs there may close
// the model the dialog works on: the editors remember the model's basket
// and look again after each wait before they touch anything of it.
class Dia_model_watch {
public:
    explicit Dia_model_watch(const Zor_basket_rec* basket) : basket_(basket) {}
    zor_boolean gone() const;

private:
    const Zor_basket_rec* basket_;
};
