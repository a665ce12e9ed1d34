// The choices of the point constructions that the dialog offers one after
// the other: the end a proportion or length on a line is measured from, and
// the absolute form of a point on a circle or an ellipse when the dialog
// passes over it. Picking the line chooses the end or the side.

#include "actions/common/a_action.h"
#include "actions/common/a_selector_pick.h"

#include "d2con_core/d2con_classes_actions_compatibility.h"
#include "d2con_core/d2con_classes_actions_point.h"

#include "basic_records/v_boolean.h"
#include "dbm/zor_par.h"
#include "dbm/zor_action.h"
#include "gdglib/gdg_vector.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_point.h"

namespace {

struct Trial {
    void (*function)(Zor_value*, void*);
    void* data;
};

}  // namespace

void d2con_traverse_both_values(Zor_value* value, void (*function)(Zor_value*, void*), void* data)
{
    auto* selector = dynamic_cast<Basic_boolean*>(value);
    if (selector == nullptr || function == nullptr)
        return;
    Trial trial{function, data};
    const message_visualiser saved = disable_messages();
    Basic_boolean::traverse_both_values(
        &trial, selector,
        [](void* argument, Basic_boolean* each, void*) {
            const auto* t = static_cast<const Trial*>(argument);
            t->function(each, t->data);
        },
        nullptr);
    enable_messages(saved);
}

namespace {

zor_boolean skip_to_absolute(Zor_par* par)
{
    par->set_enum(&n_d2con_abs_or_rel_absolute);
    return true;
}

}  // namespace

void D2con_point_pointofline_sel::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                      void (*function)(Zor_value*, void*), void* data)
{
    d2con_traverse_both_values(value, function, data);
}

void D2con_point_lengthonline_sel::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                       void (*function)(Zor_value*, void*), void* data)
{
    d2con_traverse_both_values(value, function, data);
}

void D2con_point_oldlengthonl_sel::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                       void (*function)(Zor_value*, void*), void* data)
{
    d2con_traverse_both_values(value, function, data);
}

zor_boolean D2con_point_pointofcircl_abs_or_rel::SKIP(Zor_action*) { return skip_to_absolute(this); }
zor_boolean D2con_point_pointofellip_abs_or_rel::SKIP(Zor_action*) { return skip_to_absolute(this); }
zor_boolean D2con_point_pointonellip_abs_or_rel::SKIP(Zor_action*) { return skip_to_absolute(this); }

namespace {

// The line of the parameter and the pick on it in its world; false when
// the line does not evaluate or was not picked.
const D2con_line_rec* picked_line(Zor_action* action, zor_node_rec* node, GDGVector& pick)
{
    Zor_object* l = action->select_obj_par(node);
    if (!d2con_all_evaluate({l}))
        return nullptr;
    const D2con_line_rec* line = zor_record_of<D2con_line>(l);
    return line != nullptr && d2con_element_pick(action, {node}, l, pick) ? line : nullptr;
}

// The proportion is measured from the end nearer the pick: true for the
// start (equally near included).
void select_line_end(Zor_par* par, Zor_action* action, zor_node_rec* l)
{
    D2con_selector_value<Basic_boolean> value(par);
    GDGVector pick;
    const D2con_line_rec* line = value ? picked_line(action, l, pick) : nullptr;
    if (line == nullptr)
        return;
    const GDGVector foot = d2con_foot_on_line(*line, pick);
    value->data = GDGVectorLength(GDGVectorSub(foot, line->end_point())) >=
                  GDGVectorLength(GDGVectorSub(foot, line->start_point()));
}

// The new point goes towards the picked side of the point's foot: true when
// the pick lies at or beyond it in the line's direction.
void select_length_side(Zor_par* par, Zor_action* action, zor_node_rec* l, zor_node_rec* p)
{
    D2con_selector_value<Basic_boolean> value(par);
    Zor_object* point = action->select_obj_par(p);
    GDGVector pick;
    const D2con_line_rec* line = value && d2con_all_evaluate({point}) ? picked_line(action, l, pick) : nullptr;
    const D2con_point_rec* at = zor_record_of<D2con_point>(point);
    if (line == nullptr || at == nullptr)
        return;
    const GDGVector from = d2con_foot_on_line(*line, at->get_point());
    value->data = GDGVectorDot(GDGVectorSub(d2con_foot_on_line(*line, pick), from), line->s_vec) >= 0.0;
}

}  // namespace

zor_boolean D2con_point_pointofline_sel::SELECT(Zor_action* action)
{
    select_line_end(this, action, &n_d2con_point_pointofline_l);
    return true;
}

zor_boolean D2con_point_lengthonline_sel::SELECT(Zor_action* action)
{
    select_length_side(this, action, &n_d2con_point_lengthonline_l, &n_d2con_point_lengthonline_p);
    return true;
}

zor_boolean D2con_point_oldlengthonl_sel::SELECT(Zor_action* action)
{
    select_length_side(this, action, &n_d2con_point_oldlengthonl_l, &n_d2con_point_oldlengthonl_p);
    return true;
}
