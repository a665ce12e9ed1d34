/*
 * Gives the edit dialogs one set of calls for changing actions, values and properties, whether
 * changes take effect at once or are held. Under a hold they go to the hold, and its release
 * re-evaluates; otherwise they go straight to the action or object. An action edit is framed by
 * dia_uneval_action_for_edit and dia_reeval_action_after_edit, a value edit by dia_access_objval
 * and dia_update_objval.
 */
#include "dialog/dia_edit_prim.h"
#include "dialog/dia_graphics.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_hold.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

namespace {

void uneval_visit(Zor_object* object, void*) { dia_gra_uneval_object(object); }
void reeval_visit(Zor_object* object, void*) { dia_gra_reeval_object_if_drawable_and_not_deleted(object); }

// The action's products, its victims and (with `family`) what depends on
// them, each once.
void visit_family(Zor_action* action, zor_boolean family, dbm_object_visit_fn visit)
{
    action->traverse_family(family, false, true, false, false, visit, nullptr);
}

} // namespace

void dia_uneval_action_for_edit(Zor_action* action, zor_boolean family)
{
    if (action == nullptr)
        return;
    // The graphics go before the action is marked, while the objects still have the state they
    // were drawn from. Under a hold the action is only noted, but it is still marked below.
    if (dbm_hold_is_on())
        dbm_hold_add_action(action);
    else if (!fut_batch)
        visit_family(action, family, uneval_visit);
    action->uneval(family);
    if (family)
        return;
    // A local un-evaluation marks only the action; its products must be
    // stale too, or their next evaluation would not run it again.
    if (Zor_object* result = action->select_result())
        result->uneval(false);
    for (Zor_object* effect : action->get_effects())
        effect->uneval(false);
}

// `family` must be the same as in the un-evaluation before, or objects whose graphics were taken
// away there would not be visited here. The journal entry is written even under a hold.
void dia_reeval_action_after_edit(Zor_action* action, zor_boolean journal, zor_boolean family, Zor_object* object)
{
    if (action == nullptr)
        return;
    if (journal)
        action->protocol_edit(object);
    if (dbm_hold_is_on())
        return; // the release re-evaluates
    visit_family(action, family, reeval_visit);
}

Zor_value* dia_get_objval(Zor_object* object, zor_node_rec* objval_node)
{
    if (object == nullptr)
        return nullptr;
    Zor_value* value = dbm_hold_is_on() ? dbm_hold_get_objval(object, objval_node) : object->GET_OBJVAL(objval_node);
    if (value != nullptr)
        return value;
    if (!dbm_hold_is_on())
        mes_printf("ERROR: dia_get_objval: wrong objval_node '%s' specified for obj '%s'.\n",
                   dbm_node_name(objval_node != nullptr ? objval_node->down : nullptr), dbm_object_name(object));
    // The first value of the main type stands in, so the answer may belong to another node than
    // the one asked for.
    return object->GET_OBJVAL(cdl_get_objvals_of_object(object->get_main_type()));
}

// `key` is filled only outside a hold and must then reach dia_update_objval unchanged, once the
// caller has written the new value.
Zor_value* dia_access_objval(Zor_object* object, zor_node_rec* objval_node, Zor_key& key)
{
    if (object == nullptr)
        return nullptr;
    if (dbm_hold_is_on())
        return dbm_hold_access_objval(object, objval_node);
    return object->access_objval(objval_node, key);
}

void dia_update_objval(Zor_object* object, zor_node_rec* objval_node, Zor_key& key, int flags)
{
    if (object == nullptr || dbm_hold_is_on())
        return; // a held value waits for the release
    object->update_objval(objval_node, key, flags);
}

void dia_set_value_property(Zor_object* object, Zor_value* value, zor_node_rec* property_node)
{
    if (object == nullptr)
        return;
    if (dbm_hold_is_on())
        dbm_hold_set_value_property(object, property_node, value);
    else
        object->SET_PROPERTY(property_node, value);
}

void dia_set_enum_property(Zor_object* object, zor_node_rec* field, zor_node_rec* property_node)
{
    if (object == nullptr)
        return;
    if (dbm_hold_is_on())
        dbm_hold_set_enum_property(object, property_node, field);
    else
        object->SET_PROPERTY(property_node, field);
}

void dia_call_node_pre_action(zor_node_rec* node, Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    dbm_call_node_pre_action(node, par, action, reason);
}

void dia_call_node_post_action(zor_node_rec* node, Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    dbm_call_node_post_action(node, par, action, reason);
}

// A null basket counts as gone, so a watch made without a model stops its user at the first
// question.
zor_boolean Dia_model_watch::gone() const { return basket_ == nullptr || dbm_reference_is_dangling(basket_); }
