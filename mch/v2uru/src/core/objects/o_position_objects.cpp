/*
 * Decides which framework requests the position and text objects accept, matched by node number,
 * and when such an object loses its construction. A true answer accepts the request, false leaves
 * it unhandled. Redefining a posttext frees its creating actions at once, while posmeas and
 * posball just answer.
 */
#include "v2uru_core/o_position_objects.h"
#include "v2uru_core/o_rawval.h"

#include "basic_schema/basic_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "v2uru_schema/v2uru_nodes_actions_measure.h"

namespace {

bool is(const zor_node_rec* node, const zor_node_rec& event) { return node != nullptr && node->number == event.number; }

// The object keeps the value it has and has no construction any more (the
// journal records it as absolute); one without a creating action stays as
// it is.
void make_absolute(Zor_object* object)
{
    if (object->get_is_created_by() != nullptr)
        dbm_free_object_actions(object, false);
}

}  // namespace

zor_boolean V2uru_posttext::handle_node_event(zor_node_rec* node, void*)
{
    if (is(node, n_basic_basic_multi_purpos_redefine)) {
        make_absolute(this);
        return true;
    }
    return is(node, n_d2con_multi_duplicate_c);
}

// An unknown signal has already been reported by the check and ends here. After reading from file,
// a position made by the length action becomes absolute; positions from other actions keep their
// construction.
void V2uru_posmeas::STATE_CHANGE(int signal)
{
    if (!v2uru_known_state_change(signal) || signal != read_from_file_signal)
        return;
    Zor_action* creator = get_is_created_by();
    if (creator != nullptr && creator->get_node() == &n_v2uru_posmeas_length)
        make_absolute(this);
}

zor_boolean V2uru_posmeas::handle_node_event(zor_node_rec* node, void*)
{
    return is(node, n_basic_basic_multi_purpos_redefine) || is(node, n_basic_basic_multi_purpos_abs_not_allowed) ||
           is(node, n_d2con_multi_duplicate_c);
}

zor_boolean V2uru_posball::handle_node_event(zor_node_rec* node, void*)
{
    return is(node, n_basic_basic_multi_purpos_redefine) || is(node, n_basic_basic_multi_purpos_abs_not_allowed);
}

// Accepts no request at all.
zor_boolean V2uru_rawval::handle_node_event(zor_node_rec*, void*) { return false; }
