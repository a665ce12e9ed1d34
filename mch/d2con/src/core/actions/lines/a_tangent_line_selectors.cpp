// Picking the curve near the wanted tangent line: the side of the line
// through the centres, or through the centre along the direction, on which
// the curve was picked; from a point, the tangent whose contact point lies
// nearest to the pick.

#include "actions/common/a_element.h"
#include "actions/lines/a_line_common.h"
#include "actions/common/a_selector_pick.h"

#include "d2con_core/d2con_classes_actions_line.h"
#include "d2con_core/o_circle.h"
#include "d2con_values/v_choice_records.h"

#include "basic_records/v_boolean.h"
#include "dbm/zor_action.h"
#include "gdglib/gdg_vector.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_actions_line.h"

#include <initializer_list>

namespace {

// A picked circle or ellipse: its drawable, its centre and the pick in its
// world.
struct Picked_curve {
    const g2d_drawable* drawable = nullptr;
    GDGVector centre;
    GDGVector pick;
};

// False when no branch holds a curve that evaluates, or it was not picked.
bool picked_curve(Zor_action* action, zor_node_rec* alternative, std::initializer_list<zor_node_rec*> branches,
                  Picked_curve& c)
{
    Zor_object* o = d2con_branch_object(action, branches);
    if (!d2con_all_evaluate({o}))
        return false;
    if (const D2con_cir_rec* circle = zor_record_of<D2con_circle>(o)) {
        c.drawable = circle;
        c.centre = circle->center;
    } else if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(o)) {
        c.drawable = e;
        c.centre = e->center;
    } else {
        return false;
    }
    return d2con_element_pick(action, {alternative}, o, c.pick) || d2con_element_pick(action, branches, o, c.pick);
}

// The pick lies left of or on the directed line through the centre along
// the direction of the angle object.
void select_direction_side(Zor_par* par, Zor_action* action, zor_node_rec* alternative,
                           std::initializer_list<zor_node_rec*> branches, zor_node_rec* angle_node)
{
    D2con_selector_value<Basic_boolean> value(par);
    Zor_object* angle = action->select_obj_par(angle_node);
    Picked_curve c;
    if (!value || !d2con_all_evaluate({angle}) || !picked_curve(action, alternative, branches, c))
        return;
    const GDGVector d = d2con_direction(*c.drawable, angle);
    value->data = d2con_left_of(c.centre, GDGVectorAdd(c.centre, d), c.pick, true);
}

}  // namespace

zor_boolean D2con_line_tgcirclecircl_pos::SELECT(Zor_action* action)
{
    D2con_selector_value<D2con_doubleboolean> value(this);
    Picked_curve c1, c2;
    if (!value ||
        !picked_curve(action, &n_d2con_line_tgcirclecircl_el1,
                      {&n_d2con_line_tgcirclecircl_el1_c, &n_d2con_line_tgcirclecircl_el1_e}, c1) ||
        !picked_curve(action, &n_d2con_line_tgcirclecircl_el2,
                      {&n_d2con_line_tgcirclecircl_el2_c, &n_d2con_line_tgcirclecircl_el2_e}, c2))
        return true;
    value->flag1 = d2con_left_of(c1.centre, c2.centre, c1.pick, true);
    value->flag2 = d2con_left_of(c2.centre, c1.centre, c2.pick, true);
    return true;
}

zor_boolean D2con_line_alfatgcircle_posi::SELECT(Zor_action* action)
{
    select_direction_side(this, action, &n_d2con_line_alfatgcircle_el,
                          {&n_d2con_line_alfatgcircle_el_c, &n_d2con_line_alfatgcircle_el_e},
                          &n_d2con_line_alfatgcircle_a);
    return true;
}

zor_boolean D2con_line_alfatgcirclel_posi::SELECT(Zor_action* action)
{
    select_direction_side(this, action, &n_d2con_line_alfatgcirclel_el,
                          {&n_d2con_line_alfatgcirclel_el_c, &n_d2con_line_alfatgcirclel_el_e},
                          &n_d2con_line_alfatgcirclel_a);
    return true;
}

// Both tangents are tried; the one whose end (the contact point) lies
// nearest to the pick on the curve wins, and the result shows it.
zor_boolean D2con_line_pointtgcircle_pos::SELECT(Zor_action* action)
{
    Zor_key key;
    Zor_value* value = access_value(key);
    Zor_object* p = action->select_obj_par(&n_d2con_line_pointtgcircle_p);
    Picked_curve c;
    if (value != nullptr && d2con_all_evaluate({p}) &&
        picked_curve(action, &n_d2con_line_pointtgcircle_el,
                     {&n_d2con_line_pointtgcircle_el_c, &n_d2con_line_pointtgcircle_el_e}, c)) {
        d2con_select_nearest_result(this, action, *value, [&](Zor_object* result) {
            const D2con_line_rec* line = zor_record_of<D2con_line>(result);
            return line != nullptr ? GDGVectorLength(GDGVectorSub(line->end_point(), c.pick)) : -1.0;
        });
    }
    update_value(key);
    return true;
}
