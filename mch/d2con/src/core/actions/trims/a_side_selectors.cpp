// The selectors of the commands that keep one side of each of two lines
// (trims, chamfers, fillets, the angle between two lines): the side on
// which the user picked a line, counted from the lines' intersection.

#include "actions/common/a_selector_pick.h"

#include "d2con_core/d2con_classes_actions_angle.h"
#include "d2con_core/d2con_classes_actions_circle.h"
#include "d2con_core/d2con_classes_actions_corner.h"
#include "d2con_core/d2con_classes_actions_line.h"
#include "d2con_core/s_angle_tests.h"
#include "d2con_core/s_angles.h"
#include "d2con_values/v_choice_records.h"

#include "basic_records/v_boolean.h"
#include "dbm/zor_action.h"
#include "gdglib/gdg_records.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_schema/d2con_nodes_actions_line.h"

namespace {

// Both lines evaluate and both were picked: each flag says whether the pick
// lies from the intersection in its line's direction (both true for lines
// that do not meet). Otherwise the flags stay.
void pick_sides(Zor_par* par, Zor_action* action, zor_node_rec* l1, zor_node_rec* l2)
{
    D2con_selector_value<D2con_doubleboolean> value(par);
    Zor_object* o1 = action->select_obj_par(l1);
    Zor_object* o2 = action->select_obj_par(l2);
    if (!value || !d2con_all_evaluate({o1, o2}))
        return;
    const D2con_line_rec* r1 = zor_record_of<D2con_line>(o1);
    const D2con_line_rec* r2 = zor_record_of<D2con_line>(o2);
    GDGVector pick1, pick2;
    if (r1 == nullptr || r2 == nullptr || !d2con_par_pick_view(action, l1, pick1) ||
        !d2con_par_pick_view(action, l2, pick2))
        return;
    bool first = value->flag1, second = value->flag2;
    d2con_lines_pick_sides(*r1, *r2, pick1, pick2, first, second);
    value->flag1 = first;
    value->flag2 = second;
}

}  // namespace

zor_boolean D2con_trim_2lines_which::SELECT(Zor_action* action)
{
    pick_sides(this, action, &n_d2con_trim_2lines_l1, &n_d2con_trim_2lines_l2);
    return true;
}

// Only the line to trim was picked: the value starts as true, and the side
// of the cutting line's intersection on which the pick lies decides.
zor_boolean D2con_trim_lineonline_which::SELECT(Zor_action* action)
{
    D2con_selector_value<Basic_boolean> value(this);
    if (!value)
        return true;
    value->data = true;
    Zor_object* o1 = action->select_obj_par(&n_d2con_trim_lineonline_l1);
    Zor_object* o2 = action->select_obj_par(&n_d2con_trim_lineonline_l2);
    if (!d2con_all_evaluate({o1, o2}))
        return true;
    const D2con_line_rec* r1 = zor_record_of<D2con_line>(o1);
    const D2con_line_rec* r2 = zor_record_of<D2con_line>(o2);
    GDGVector pick, crossing;
    if (r1 == nullptr || r2 == nullptr || !d2con_par_pick_view(action, &n_d2con_trim_lineonline_l1, pick) ||
        !GDGLineIntersect(*r1, *r2, true, crossing))
        return true;
    value->data = d2con_pick_beyond_point(*r1, crossing, pick);
    return true;
}

zor_boolean D2con_line_chamfer_which::SELECT(Zor_action* action)
{
    pick_sides(this, action, &n_d2con_line_chamfer_l1, &n_d2con_line_chamfer_l2);
    return true;
}

zor_boolean D2con_line_fase_pos::SELECT(Zor_action* action)
{
    pick_sides(this, action, &n_d2con_line_fase_l1, &n_d2con_line_fase_l2);
    return true;
}

zor_boolean D2con_fase_fase_which::SELECT(Zor_action* action)
{
    pick_sides(this, action, &n_d2con_fase_fase_l1, &n_d2con_fase_fase_l2);
    return true;
}

zor_boolean D2con_circle_fillet_which::SELECT(Zor_action* action)
{
    pick_sides(this, action, &n_d2con_circle_fillet_l1, &n_d2con_circle_fillet_l2);
    return true;
}

zor_boolean D2con_fase_round_which::SELECT(Zor_action* action)
{
    pick_sides(this, action, &n_d2con_fase_round_l1, &n_d2con_fase_round_l2);
    return true;
}

// The rays of the angle: the same sides, with each pick taken into its
// line's world first.
zor_boolean D2con_angle_lines2_p::SELECT(Zor_action* action)
{
    D2con_selector_value<D2con_doubleboolean> value(this);
    Zor_object* o1 = action->select_obj_par(&n_d2con_angle_lines2_l1);
    Zor_object* o2 = action->select_obj_par(&n_d2con_angle_lines2_l2);
    if (!value || !d2con_all_evaluate({o1, o2}))
        return true;
    const D2con_line_rec* r1 = zor_record_of<D2con_line>(o1);
    const D2con_line_rec* r2 = zor_record_of<D2con_line>(o2);
    GDGVector pick1, pick2;
    if (r1 == nullptr || r2 == nullptr || !d2con_element_pick(action, {&n_d2con_angle_lines2_l1}, o1, pick1) ||
        !d2con_element_pick(action, {&n_d2con_angle_lines2_l2}, o2, pick2))
        return true;
    bool first = false, second = false;
    d2con_lines_picked_sides(*r1, *r2, pick1, pick2, first, second);
    value->flag1 = first;
    value->flag2 = second;
    return true;
}
