/*
 * Helpers shared by the object classes for checking value updates, passing events to the creating
 * action and cutting an object loose from its construction.
 */
#include "d23bs_core/o_object.h"

#include "basic_schema/basic_nodes_enums.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "runtime/fau.h"

zor_boolean d23bs_update_val(Zor_object* object, const Zor_key& key, const zor_node_rec* val_node,
                             zor_boolean journal)
{
    // A key obtained for another kind of value is refused before anything reaches the journal.
    if (key.node != val_node) {
        fau_severe_error("You're updating this objval with the wrong key !");
        return false;
    }
    // An object still in its first evaluation gets no edit entry.
    if (journal && !object->first_eval_on())
        dbm_protocol_edit(object);
    return true;
}

// Answers true even without a creator, and the creator's own answer is dropped.
zor_boolean d23bs_forward_to_creator(Zor_object* object, zor_node_rec* event, void* data)
{
    if (Zor_action* creator = object->get_is_created_by())
        (void)creator->handle_node_event(event, data);
    return true;
}

void d23bs_cut_construction(Zor_object* object)
{
    dbm_free_object_actions(object, false);
}

// The creator objects by answering true to "abs_not_allowed". An object without creator, or one
// that is no result, has no construction to give up and gets false.
zor_boolean d23bs_may_become_absolute(Zor_object* object)
{
    Zor_action* creator = object->get_is_created_by();
    if (creator == nullptr || !object->is_result())
        return false;
    return !creator->handle_node_event(&n_basic_basic_multi_purpos_abs_not_allowed, nullptr);
}

zor_boolean d23bs_is_event(const zor_node_rec* node, int32_t number)
{
    return node != nullptr && node->number == number;
}
