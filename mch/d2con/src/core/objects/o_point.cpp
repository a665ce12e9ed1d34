#include "d2con_core/o_point.h"

#include "d2con_core/o_world.h"
#include "d2con_core/s_annotation_hooks.h"
#include "d2con_core/s_cut_redefine.h"
#include "d2con_schema/d2con_nodes_enums.h"

zor_boolean D2con_point::handle_node_event(zor_node_rec* node, void* data)
{
    // The drawable is asked for by every dimension and picture of a point:
    // answered before the events compared by name, none of which it is.
    if (node == &n_d2con_d2_multi_purpose_get_drawable)
        return d2con_common_object_event(this, record(), node, data);
    if (d2con_point_cut_event(this, node, data) || d2con_colour_event(*record(), node, data))
        return true;
    return d2con_common_object_event(this, record(), node, data);
}

void D2con_point::STATE_CHANGE(int signal)
{
    if (!d2con_known_state_change(signal))
        return;
    if (signal == name_change_post_signal)
        d2con_names_follow(this);
    if (signal == undo_delete_signal && !get_flag(flag_just_loaded) && d2con_point_used_up(this))
        set_flag(flag_deleted, true);
}
