// Splines through a list of points, of degree 2 or 3, with a condition at
// each end or closed. A knot vector of the user's is not taken: the
// interpolant chooses its own parameters.

#include "actions/splines/a_spline.h"

#include "actions/common/a_action.h"

#include "d2con_core/d2con_classes_objects.h"
#include "d2con_core/d2con_classes_actions_spline.h"
#include "d2con_core/o_spline.h"
#include "d2con_values/v_endcond_rec.h"

#include "dbm/zor_par.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const D2con_endcond_rec* endcond_par(Zor_action* action, zor_node_rec* node)
{
    auto* e = dynamic_cast<D2con_endcond*>(action->select_obj_par(node));
    if (e == nullptr || !e->eval())
        return nullptr;
    return dynamic_cast<const D2con_endcond_rec*>(e->GET_OBJVAL(&n_d2con_endcond_val));
}

// The interpolant's end code of a condition, and the tangent towards an
// explicit condition's point from the curve's end point.
int16_t end_code(const D2con_endcond_rec& c, const GDGVector* end_point, std::optional<GDGVector>& tangent)
{
    switch (c.endcond_type) {
    case D2con_endcond_rec::endcond_explicit:
        if (end_point != nullptr)
            tangent = c.tangent - *end_point;
        return GDG_END_EXPLICIT;
    case D2con_endcond_rec::endcond_linear:
        return GDG_END_LINEAR;
    case D2con_endcond_rec::endcond_bessel:
        return GDG_END_BESSEL;
    case D2con_endcond_rec::endcond_quadratic:
        return GDG_END_QUADRATIC;
    default:
        return GDG_END_NATURAL;
    }
}

// The points of the list that evaluate, in order, with weight 1; the world
// comes from the first of them. One pass over the entries by their kinds:
// a list of 10^4 points is read at every evaluation.
struct Through_points {
    std::vector<GDGHomVector> points;
    const D2con_point_rec* first = nullptr;
};

Through_points through_points(Zor_action* action)
{
    Through_points t;
    Zor_par* list = action->find_par(&n_d2con_spline_interpol_list);
    if (list == nullptr || list->kind() != typ_star)
        return t;
    // As many points as the curve went through last time, most likely.
    if (const D2con_spline_rec* last = zor_record_of<D2con_spline>(action->select_result()))
        t.points.reserve(static_cast<std::size_t>(std::max(last->get_knot_count(), int32_t{0})));
    for (Zor_par* e = static_cast<Zor_par*>(list->get_content()); e != nullptr; e = e->get_next()) {
        if (e->kind() != typ_seq)
            continue;
        // An entry holds one point member.
        for (Zor_par* m = static_cast<Zor_par*>(e->get_content()); m != nullptr; m = m->get_next()) {
            if (m->get_node() != &n_d2con_spline_interpol_list_breaks_p)
                continue;
            Zor_object* o = m->get_object();
            const D2con_point_rec* p = o != nullptr && o->eval() ? zor_record_of<D2con_point>(o) : nullptr;
            if (p != nullptr) {
                t.points.push_back(GDGHomVector::of_point(p->get_point()));
                if (t.first == nullptr)
                    t.first = p;
            }
            break;
        }
    }
    return t;
}

// A stored knot vector is left as the user wrote it. One that decreases is
// refused; any other is ignored for this run, which says so.
void check_user_knots(Zor_action* action, zor_boolean& ok)
{
    Zor_par* par = action->find_par(&n_d2con_spline_interpol_node);
    const auto* node = par != nullptr ? dynamic_cast<const D2con_node_vec*>(par->get_value()) : nullptr;
    if (node == nullptr || node->values.size() <= 1)
        return;
    if (!std::is_sorted(node->values.begin(), node->values.end())) {
        d2con_report(43, "The knot values must not decrease", ok);
        return;
    }
    mes_report_error(nullptr, 9, MES_WARNING, "Not implemented in this version");
}

}  // namespace

void D2con_spline_interpol::EXECUTE(zor_boolean& ok)
{
    ok = true;
    const bool closed = d2con_spline_periodic(this, &n_d2con_spline_interpol_periodic);
    const int degree = d2con_spline_degree(this, &n_d2con_spline_interpol_degree, 2, 3, ok);

    const D2con_endcond_rec* start = endcond_par(this, &n_d2con_spline_interpol_start);
    const D2con_endcond_rec* end = endcond_par(this, &n_d2con_spline_interpol_end);
    if (start == nullptr || end == nullptr)
        ok = false;

    Through_points t = through_points(this);
    if (static_cast<int>(t.points.size()) <= degree)
        d2con_report(25, "Number of points must be greater than the degree of the spline", ok);
    check_user_knots(this, ok);
    if (!ok)
        return;

    int16_t start_code = GDG_END_PERIODIC;
    int16_t end_code_ = GDG_END_PERIODIC;
    std::optional<GDGVector> start_tangent;
    std::optional<GDGVector> end_tangent;
    if (!closed) {
        const GDGVector front = t.points.front().cartesian();
        const GDGVector back = t.points.back().cartesian();
        start_code = end_code(*start, &front, start_tangent);
        end_code_ = end_code(*end, &back, end_tangent);
    }
    D2con_result<D2con_spline> result{this};
    if (!result)
        return;
    result->copy_world(*t.first);
    // Made in the result's own arrays: an evaluation again after the points
    // moved allocates nothing for the curve.
    static_cast<GDGNurbs&>(*result.get())
        .make_interpolating(static_cast<int16_t>(degree), t.points, start_code, end_code_,
                            start_tangent ? &*start_tangent : nullptr, end_tangent ? &*end_tangent : nullptr);
}

// An entry started, completed, abandoned or deleted in the dialog changes
// nothing here: the entries are read when the action runs again.
void D2con_spline_interpol_list::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
