// The limiting elements of `trim_cutelement` found from the pick on the
// element to trim: of all lines, circles, ellipses and contours of the
// model, the one whose intersection lies nearest before the pick along the
// element becomes el2, the one nearest after it el3, and the selector names
// the intersection with el2.

#include "actions/common/a_action.h"
#include "actions/common/a_element.h"
#include "actions/points/a_meeting.h"
#include "actions/common/a_selector_pick.h"
#include "actions/trims/a_trim.h"
#include "actions/trims/a_trim_find.h"

#include "d2con_values/s_world_2d_rec.h"

#include "d23bs_core/s_create.h"

#include "basic_records/v_int.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_constants.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// The four arrays share one order: line, circle, ellipse, contour. branch_for picks by that index,
// so a reordering in one array must be made there and in the others too.
const std::array<zor_node_rec*, 4> el1_branches{&n_d2con_trim_cutelement_el1_li, &n_d2con_trim_cutelement_el1_ci,
                                                &n_d2con_trim_cutelement_el1_el, &n_d2con_trim_cutelement_el1_co};
const std::array<zor_node_rec*, 4> el2_branches{&n_d2con_trim_cutelement_el2_li, &n_d2con_trim_cutelement_el2_ci,
                                                &n_d2con_trim_cutelement_el2_el, &n_d2con_trim_cutelement_el2_co};
const std::array<zor_node_rec*, 4> el3_branches{&n_d2con_trim_cutelement_el3_li, &n_d2con_trim_cutelement_el3_ci,
                                                &n_d2con_trim_cutelement_el3_el, &n_d2con_trim_cutelement_el3_co};

// An element whose world has no record counts as scale 1.0.
double scale_of(const D2con_trim_element& e)
{
    const world_2d_rec* w = d2con_world_record_of(d2con_trim_world(e).world);
    return w != nullptr ? w->scale : 1.0;
}

// Carries one search through all traversals. Distances are signed along el1 from the pick:
// negative before it, zero or positive after it.
struct Search {
    D2con_trim_element el1;
    double pick_position = 0.0;
    // The start values lie far outside real distances, so the first intersection met on either
    // side replaces them.
    double before_distance = -1e25;
    double after_distance = 1e25;
    int32_t index = 0;
    int32_t count = 0;
    int32_t after_count = 0;
    Zor_object* before = nullptr;
    Zor_object* after = nullptr;
};

// Callback of the model traversal, with `data` pointing to the Search. It returns nothing, so an
// unsuitable object is simply passed over and the nearest hits so far stay.
void visit(Zor_object* object, void* data)
{
    auto& s = *static_cast<Search*>(data);
    if (object == s.el1.object || !object->eval() || !object->evaluated_on())
        return;
    const D2con_trim_element other = d2con_trim_element_of_object(object);
    if (other.contour && other.outline == nullptr)
        return;
    // Elements drawn at another scale than el1 are no candidates, even if they cross it.
    if (std::fabs(scale_of(other) - scale_of(s.el1)) > 0.00001)
        return;
    std::vector<GDGVector> points;
    if (!d2con_trim_intersections(s.el1, other, points))
        return;
    // The caller lets no contour through as el1, so an element that is not a line is a circle or
    // an ellipse here.
    const bool cyclic = s.el1.line == nullptr;
    for (size_t i = 0; i < points.size(); ++i) {
        const double position = d2con_trim_position(s.el1, points[i]);
        // On a circle with the pick at 1.0, a point at 6.0 gives d = 5.0: after is 5.0 and before
        // is -(6.283 - 6.0 + 1.0) = -1.283. A point at 0.5 gives before -0.5 and after 5.783.
        const double d = position - s.pick_position;
        // On a circle or an ellipse the nearest before the pick may lie past
        // the seam, and the nearest after it before the seam.
        const double before = !cyclic || d < 0.0 ? d : -(GDG_2PI - position + s.pick_position);
        const double after = !cyclic || d >= 0.0 ? d : GDG_2PI - s.pick_position + position;
        // Strict comparison keeps the element visited first when two are equally near. A point
        // exactly at the pick (d = 0) counts as after, never as before on a line.
        if (before < 0.0 && before > s.before_distance) {
            s.before_distance = before;
            s.before = object;
            s.index = static_cast<int32_t>(i);
            s.count = static_cast<int32_t>(points.size());
        }
        if (after >= 0.0 && after < s.after_distance) {
            s.after_distance = after;
            s.after = object;
            s.after_count = static_cast<int32_t>(points.size());
        }
    }
}

// Contour is the fallback when the object is neither line, circle nor ellipse.
zor_node_rec* branch_for(const std::array<zor_node_rec*, 4>& branches, Zor_object* object)
{
    const D2con_trim_element e = d2con_trim_element_of_object(object);
    return e.line != nullptr ? branches[0] : e.circle != nullptr ? branches[1] : e.ellipse != nullptr ? branches[2]
                                                                                                  : branches[3];
}

// The object stored into the alternative, resolved into the branch of the
// object's kind.
void store_limit(Zor_action* action, zor_node_rec* alternative, const std::array<zor_node_rec*, 4>& branches,
                 Zor_object* object)
{
    zor_node_rec* branch = branch_for(branches, object);
    // If the action already holds the branch of this kind, only its object changes and no
    // parameter is built.
    if (Zor_par* held = action->find_par(branch); held != nullptr) {
        held->set_object(object);
        return;
    }
    Zor_par* old = action->find_par(alternative);
    Zor_par* fresh = old != nullptr ? dbm_prepare_par(branch, false, action) : nullptr;
    if (fresh == nullptr)
        return;
    // The new parameter belongs to this function until the replacement succeeds; when either step
    // fails it is deleted and the old one stays.
    if (!fresh->set_object(object) || !d23bs_replace_action_par(action, old, fresh))
        delete fresh;
}

}  // namespace

void d2con_trim_find_cutting_elements(Zor_action* action)
{
    Zor_par* input = action->find_par(&n_d2con_trim_cutelement_inputparam);
    // A missing `inputparam` counts as off, so the search still runs.
    if (!action->first_exec_on() || (input != nullptr && input->get_enum() == &n_d2con_input_param_on))
        return;
    const auto& b1 = el1_branches;
    const auto& b2 = el2_branches;
    const auto& b3 = el3_branches;
    // One limit already chosen is enough to stop the search, so a user's choice is not
    // overwritten.
    if (d2con_branch_object(action, {b2[0], b2[1], b2[2], b2[3]}) != nullptr ||
        d2con_branch_object(action, {b3[0], b3[1], b3[2], b3[3]}) != nullptr)
        return;
    zor_boolean ok = true;
    Search s;
    s.el1 = d2con_trim_element_of(action, {b1[0], b1[1], b1[2], b1[3]}, ok);
    GDGVector pick;
    Zor_basket_rec* model = dbm_get_active_basket();
    // The order matters: el1 must be resolved and evaluated before the pick is read from its
    // object. If any test fails, both limits stay null and the code below asks for them.
    const bool found = ok && !s.el1.contour && d2con_all_evaluate({s.el1.object}) && model != nullptr &&
                       d2con_element_pick(action, {&n_d2con_trim_cutelement_el1, b1[0], b1[1], b1[2], b1[3]},
                                          s.el1.object, pick);
    if (found) {
        // Must be set before the traversal, since visit measures each intersection against it.
        s.pick_position = d2con_trim_position(s.el1, pick);
        // All four traversals share `s`, so the nearest element wins across the kinds, not within
        // each.
        for (zor_node_rec* type : {&n_d2con_line, &n_d2con_circle, &n_d2con_ellips, &n_d2con_contour})
            model->traverse_by_type(type, visit, &s);
        // On a line one element found serves for both sides.
        if (s.el1.line != nullptr && s.before == nullptr) {
            s.before = s.after;
            s.count = s.after_count;
        }
        // No count is carried over here, because the selector refers to el2 only.
        if (s.el1.line != nullptr && s.after == nullptr)
            s.after = s.before;
    }
    if (s.before != nullptr)
        store_limit(action, &n_d2con_trim_cutelement_el2, b2, s.before);
    if (s.after != nullptr)
        store_limit(action, &n_d2con_trim_cutelement_el3, b3, s.after);
    // One missing limit makes both alternatives be asked.
    if (s.before == nullptr || s.after == nullptr) {
        // What was not found is asked.
        dbm_node_set_attribute(&n_d2con_trim_cutelement_el2, att_par_implicit, false);
        dbm_node_set_attribute(&n_d2con_trim_cutelement_el3, att_par_implicit, false);
    }
    // Without el2 there is no intersection for the selector to name.
    if (s.before == nullptr)
        return;
    // The index counts from 0 and the selector from 1: the second intersection, index 1, gives 2.
    int32_t sel = s.index + 1;
    const D2con_trim_element before = d2con_trim_element_of_object(s.before);
    // For a contour the plain number is only an input: the selector stored is derived from it
    // together with the intersection count and the pick.
    if (before.contour)
        sel = d2con_contour_selector_from_pick(d2con_meeting_element(s.el1.object), s.count, sel, pick);
    Basic_int value;
    value.data = sel;
    action->store_value_par(&value, &n_d2con_trim_cutelement_sel);
}
