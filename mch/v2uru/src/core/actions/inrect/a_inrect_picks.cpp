// What the rectangle of the in-rectangle commands picks: each command's
// selection accepts only the object types it changes (the naming commands
// only from the dialog); and the control record that inrect_control offers
// is the coordinate table's kind, each dimension keeping its own.

#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/v2uru_classes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_values/v_control_rec.h"

#include "basic_records/v_group_rec.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_action.h"
#include "dbm/zor_par.h"

#include <initializer_list>

namespace {

void accept_only(Zor_par* par, std::initializer_list<zor_node_rec*> types)
{
    Zor_key key;
    if (auto* group = dynamic_cast<Basic_group_rec*>(par->access_value(key))) {
        group->clear_allowed_types();
        for (zor_node_rec* type : types)
            dbm_append_to_nodelist(&group->allowed_types, type, true);
    }
    par->update_value(key);
}

constexpr auto named_types = {&n_d2con_ellips, &n_d2con_circle, &n_d2con_line, &n_d2con_point};

}  // namespace

void V2uru_inrect_textheight_elem_list::PRE_ACTION(Zor_action*, const Dbm_reason*)
{
    accept_only(this, {&n_d2con_variable, &n_v2uru_text, &n_v2uru_measure, &n_v2uru_symbol});
}

void V2uru_inrect_changez_elem_list::PRE_ACTION(Zor_action*, const Dbm_reason*)
{
    // The construction module's types with a z level.
    accept_only(this, {&n_d2con_line, &n_d2con_circle, &n_d2con_ellips, &n_d2con_contour, &n_d2con_plane,
                       &n_d2con_spline, &n_d2con_graphinst, &n_d2con_bitmap});
}

void V2uru_inrect_control_elem_list::PRE_ACTION(Zor_action*, const Dbm_reason*)
{
    accept_only(this, {&n_v2uru_measure});
}

void V2uru_inrect_delname_elem_list::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        accept_only(this, named_types);
}

void V2uru_inrect_givename_elem_list::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    if (reason == &dbm_pre_or_post_for_dialog)
        accept_only(this, named_types);
}

void V2uru_inrect_control_control::PRE_ACTION(Zor_action*, const Dbm_reason*)
{
    Zor_key key;
    if (auto* control = dynamic_cast<V2uru_control_rec*>(access_value(key)))
        control->kind = measure_kind::cotab;
    update_value(key);
}

void V2uru_inrect_givename_scale::INIT_OBJ_PAR(Zor_action*)
{
    // The new height offers 3.5 in the unit in force.
    v2uru_offer_length_in_unit(get_object(), 3.5);
}
