// The z level of the elements in a rectangle (inrect_changez): every
// element with a z level takes the given length as its z property. What
// the length depends on, and what has no z level, is left alone.

#include "s_inrect_change.h"

#include "v2uru_core/v2uru_classes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_actions_inrect.h"

#include "basic_core/s_event_dialog.h"
#include "basic_records/v_group_rec.h"
#include "d2con_schema/d2con_nodes_enums.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

void V2uru_inrect_changez::EXECUTE(zor_boolean& ok)
{
    Zor_object* z = select_obj_par(&n_v2uru_inrect_changez_z);
    Zor_par* list_par = find_par(&n_v2uru_inrect_changez_elem_list);
    const auto* list = list_par != nullptr ? dynamic_cast<Basic_group_rec*>(list_par->get_value()) : nullptr;
    if (!ok || z == nullptr || list == nullptr)
        return;
    for (Zor_object* o = list->first(); o != nullptr; o = list->get_next_object(o)) {
        // The element names the node of its z property; one without answers none.
        zor_node_rec* z_node = nullptr;
        if (!o->handle_node_event(&n_d2con_d2_multi_purpose_z_prop_node, &z_node) || z_node == nullptr)
            continue;
        if (v2uru_inrect_skips(o, z))
            continue;
        v2uru_inrect_change_property(o, z_node, z);
    }
    basic_event_dialog().redraw_all();
}
