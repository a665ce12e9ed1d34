// A point or a vector placed on an element is, when the dialog makes a new
// one, given by a proportion first: the position alternative's routine
// sends the dialog to the alternative and on to its proportion member,
// as two clicks on them would.

#include "actions/common/s_alt_routines.h"

#include "d2con_core/s_core_interfaces.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"

#include "dbm/zor_node.h"

namespace {

void preselect(zor_node_rec* alternative, zor_node_rec* proportion, const Dbm_reason* reason)
{
    D2con_core_display_interface& display = d2con_core_display();
    if (reason != &dbm_pre_or_post_for_dialog || !display.dialog_creates())
        return;
    display.go_to_parameter(alternative);
    display.go_to_parameter(proportion);
}

void by_el_pre_action(Zor_par*, Zor_action*, const Dbm_reason* reason)
{
    preselect(&n_d2con_point_pointoneleme_by_el, &n_d2con_point_pointoneleme_by_el_pr, reason);
}

void p1_pre_action(Zor_par*, Zor_action*, const Dbm_reason* reason)
{
    preselect(&n_d2con_vector_on_curve_2D_p1, &n_d2con_vector_on_curve_2D_p1_pr, reason);
}

void p2_pre_action(Zor_par*, Zor_action*, const Dbm_reason* reason)
{
    preselect(&n_d2con_vector_on_curve_2D_p2, &n_d2con_vector_on_curve_2D_p2_pr, reason);
}

}  // namespace

void d2con_install_position_routines()
{
    s_d2con_point_pointoneleme_by_el.pre_action = by_el_pre_action;
    s_d2con_vector_on_curve_2D_p1.pre_action = p1_pre_action;
    s_d2con_vector_on_curve_2D_p2.pre_action = p2_pre_action;
}
