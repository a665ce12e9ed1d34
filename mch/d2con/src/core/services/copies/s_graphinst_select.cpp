/*
 * Keeps the one shared state of picks inside a graphical instance and turns a picked member into
 * an action. The pick has to come first: the execute function takes the member from
 * d2con_gi_picked_member, looks up the schema branch for its type, and creates an
 * n_d2con_graphinst_objdiss action from the instance, the position id and the member. Clearing the
 * feedback resets the display and the shared state together, so neither refers to a pick the other
 * has dropped.
 */
#include "d2con_core/s_graphinst_select.h"

#include "d2con_core/o_graphinst.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_core/s_create.h"

#include "basic_schema/basic_nodes_objects.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "runtime/mes.h"

#include <utility>

D2con_gi_selection& d2con_gi_selection()
{
    static D2con_gi_selection selection;
    return selection;
}

void inr_gi_clear_feedback()
{
    d2con_core_display().clear_graphinst_feedback();
    D2con_gi_selection& s = d2con_gi_selection();
    s.picked_ids.clear();
    s.last_instance = nullptr;
}

// Null means that no branch takes this type, or that there is no member; the caller must test for
// it.
zor_node_rec* d2con_objdiss_member_node(Zor_object* member)
{
    static const std::pair<zor_node_rec*, zor_node_rec*> members[] = {
        {&n_d2con_point, &n_d2con_graphinst_objdiss_set_p},     {&n_d2con_line, &n_d2con_graphinst_objdiss_set_l},
        {&n_d2con_circle, &n_d2con_graphinst_objdiss_set_c},    {&n_d2con_ellips, &n_d2con_graphinst_objdiss_set_ell},
        {&n_d2con_spline, &n_d2con_graphinst_objdiss_set_spl},  {&n_d2con_vector, &n_d2con_graphinst_objdiss_set_vec},
        {&n_d2con_plane, &n_d2con_graphinst_objdiss_set_pla},   {&n_d2con_contour, &n_d2con_graphinst_objdiss_set_con},
        {&n_d2con_world, &n_d2con_graphinst_objdiss_set_wor},   {&n_d2con_variable, &n_d2con_graphinst_objdiss_set_var},
        {&n_d2con_graphinst, &n_d2con_graphinst_objdiss_set_gi}, {&n_basic_user, &n_d2con_graphinst_objdiss_set_usr},
        {&n_basic_group, &n_d2con_graphinst_objdiss_set_grp},
    };
    if (member == nullptr)
        return nullptr;
    const zor_node_rec* type = member->get_main_type();
    for (const auto& [node, branch] : members)
        if (type == node)
            return branch;
    // A type derived from n_basic_user equals no table entry, since the loop compares main types
    // exactly, so it is caught here and shares the user branch.
    if (member->is_of_type(&n_basic_user))
        return &n_d2con_graphinst_objdiss_set_usr;
    return nullptr;
}

// ok is written only on failure; on success it keeps the value the caller gave it.
void sel_in_gi__execute(Zor_action*, D2con_graphinst* instance, const D2con_gi_el_id& id, zor_boolean& ok)
{
    Zor_object* member = d2con_gi_picked_member();
    if (member == nullptr) {
        // Nothing was selected: the selection fails.
        mes_report_error(d2con_application(), 1, 1, "No such object in graphical instance found");
        ok = false;
        return;
    }
    zor_node_rec* branch = d2con_objdiss_member_node(member);
    if (branch == nullptr) {
        ok = false;
        return;
    }
    D2con_gi_el_id_rec value;
    value.ids = id;
    d2con_create_with_pars(&n_d2con_graphinst_objdiss, nullptr, 0,
                           {{&n_d2con_graphinst_objdiss_gi, static_cast<Zor_object*>(instance)},
                            {&n_d2con_graphinst_objdiss_el, &value},
                            {branch, member}},
                           false, false, false);
}
