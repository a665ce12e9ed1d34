// Splines whose points are their control points: with a free degree, a
// weight per point and a knot vector of the user's (or the uniform one),
// and the uniform open and periodic B-splines of degree 1 to 4. The
// approximating spline is refused.

#include "actions/splines/a_spline.h"

#include "actions/common/a_action.h"

#include "d2con_core/o_spline.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_dreal.h"
#include "basic_records/v_int.h"
#include "d23bs_core/o_number.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_tolerance.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_actions_spline.h"
#include "d2con_core/d2con_classes_actions_spline.h"

#include <cmath>
#include <vector>

namespace {

// The limit applies to the absolute value and is strict: a weight of 0.00001 is dropped, while -2
// is kept.
constexpr double least_weight = 0.00001;

// The control points accepted so far, their weights and the last point's
// record (whose world the spline takes).
struct Control_points {
    // points and weights grow together through add(), so an index means the same control point in
    // both. last refers to a record owned by the point's object, not a copy, and is null as long
    // as nothing was accepted.
    std::vector<GDGVector> points;
    std::vector<double> weights;
    const D2con_point_rec* last = nullptr;

    int count() const { return static_cast<int>(points.size()); }
    void add(const D2con_point_rec& p, double weight)
    {
        points.push_back(p.get_point());
        weights.push_back(weight);
        last = &p;
    }
};

// d + 1 zeros, 1 ... n - d - 1, d + 1 times n - d.
std::vector<double> clamped_knots(int n, int d)
{
    // Needs n > d, which check_count has made sure of. With n = 5 and d = 3 this gives 0 0 0 0,
    // then 1, then 2 2 2 2: nine knots, which is n + d + 1.
    std::vector<double> knots(static_cast<std::size_t>(d + 1), 0.0);
    for (int i = 1; i < n - d; ++i)
        knots.push_back(i);
    knots.insert(knots.end(), static_cast<std::size_t>(d + 1), static_cast<double>(n - d));
    return knots;
}

// The period n, then 1 ... n - 1.
std::vector<double> periodic_knots(int n)
{
    // One knot per control point: n = 4 gives 4 1 2 3. The period stands in front, so the vector
    // as a whole is not ascending.
    std::vector<double> knots{static_cast<double>(n)};
    for (int i = 1; i < n; ++i)
        knots.push_back(i);
    return knots;
}

// Degree 3 needs at least 4 points. Entries skipped while the points were collected do not count,
// so a long list with unusable entries can still be refused here. The callers test ok afterwards.
void check_count(const Control_points& c, int degree, zor_boolean& ok)
{
    if (c.count() <= degree)
        d2con_report(25, "Number of points must be greater than the degree of the spline", ok);
}

// Leaves ok alone: without a result or without an accepted point it simply stores nothing. Callers
// must have checked the count and the knots first.
void store_spline(Zor_action* action, const Control_points& c, int degree, const std::vector<double>& knots)
{
    D2con_result<D2con_spline> result{action};
    if (!result || c.last == nullptr)
        return;
    result->copy_world(*c.last);
    // The assignment goes through the GDGNurbs base, so it replaces the curve and not the members
    // that D2con_spline_rec adds to it.
    static_cast<GDGNurbs&>(*result.get()) = GDGNurbs(static_cast<int16_t>(degree), c.points, c.weights, knots);
}

// The points of a repetition that evaluate, each of weight 1.
Control_points points_of(Zor_action* action, zor_node_rec* star_node)
{
    Control_points c;
    // A missing parameter or one that is no repetition gives an empty set, which the count check
    // then refuses.
    auto* star = dynamic_cast<Zor_star*>(action->find_par(star_node));
    for (Zor_par* e = star != nullptr ? star->first() : nullptr; e != nullptr; e = e->get_next()) {
        Zor_object* o = e->get_object();
        // An entry without an object, one that does not evaluate and one that is not a point are
        // passed over alike; the spline is made from the rest, in list order.
        const D2con_point_rec* p = o != nullptr && o->eval() ? zor_record_of<D2con_point>(o) : nullptr;
        if (p != nullptr)
            c.add(*p, 1.0);
    }
    return c;
}

// Returns 0 for a missing parameter or a value of another type; uniform() refuses that as a degree
// below 1.
int integer_value(Zor_action* action, zor_node_rec* node)
{
    Zor_par* par = action->find_par(node);
    const auto* v = par != nullptr ? dynamic_cast<const Basic_int*>(par->get_value()) : nullptr;
    return v != nullptr ? v->data : 0;
}

// ok is taken as it comes in and never set to true here, so an earlier failure also keeps the
// spline from being stored. The count is checked even after a bad degree. With 6 points of degree
// 3 the periodic form gets 6 knots and the open one 10.
void uniform(Zor_action* action, zor_node_rec* d_node, zor_node_rec* star_node, bool periodic, zor_boolean& ok)
{
    const int degree = integer_value(action, d_node);
    if (degree < 1 || degree > 4)
        d2con_report(42, "Invalid degree", ok);
    const Control_points c = points_of(action, star_node);
    check_count(c, degree, ok);
    if (ok)
        store_spline(action, c, degree, periodic ? periodic_knots(c.count()) : clamped_knots(c.count(), degree));
}

// The uniform methods begin with degree 3.
void default_degree(Zor_par* par)
{
    // The key ties update_value to the access before it. The update is made even when the value is
    // not an integer, so that no access is left without its counterpart.
    Zor_key key;
    if (auto* v = dynamic_cast<Basic_int*>(par->access_value(key)))
        v->data = 3;
    par->update_value(key);
}

}  // namespace

bool d2con_spline_periodic(Zor_action* action, zor_node_rec* node)
{
    Zor_par* par = action->find_par(node);
    const auto* v = par != nullptr ? dynamic_cast<const Basic_boolean*>(par->get_value()) : nullptr;
    return v != nullptr && v->data;
}

// Fails in two ways: without a usable number it returns 0 and gives no message of its own, while a
// number out of range is reported but still returned. Callers must go by ok, not by the returned
// degree.
int d2con_spline_degree(Zor_action* action, zor_node_rec* node, int lowest, int highest, zor_boolean& ok)
{
    Zor_object* o = action->select_obj_par(node);
    const Basic_dreal* v = o != nullptr && o->eval() ? zor_record_of<D23bs_number>(o) : nullptr;
    if (v == nullptr) {
        ok = false;
        return 0;
    }
    // Rounding comes before the range check: with a highest degree of 8, 8.4 becomes 8 and passes,
    // 8.5 becomes 9 and is refused.
    const int degree = gdg_round(v->data);
    if (degree < lowest || degree > highest)
        d2con_report(42, "Invalid degree", ok);
    return degree;
}

const D2con_spline_rec* d2con_spline_par(Zor_action* action, zor_node_rec* node, zor_boolean& ok)
{
    Zor_object* o = action->select_obj_par(node);
    const D2con_spline_rec* s = o != nullptr && o->eval() ? zor_record_of<D2con_spline>(o) : nullptr;
    // The wrong type is reported only while ok is still true, so an earlier failure gets no second
    // message. An empty parameter or a spline that does not evaluate fails without a message from
    // here.
    if (s == nullptr && ok && o != nullptr && dynamic_cast<D2con_spline*>(o) == nullptr)
        d2con_report_wrong_type(ok);
    else if (s == nullptr)
        ok = false;
    return s;
}

void D2con_spline_controlpol::EXECUTE(zor_boolean& ok)
{
    // Discards the incoming state; from here on ok collects the failures of this run, and the old
    // result is left alone if there is one.
    ok = true;
    const bool closed = d2con_spline_periodic(this, &n_d2con_spline_controlpol_periodic);
    const int degree = d2con_spline_degree(this, &n_d2con_spline_controlpol_degree, 1, 8, ok);

    Control_points c;
    auto* list = dynamic_cast<Zor_star*>(find_par(&n_d2con_spline_controlpol_list));
    for (Zor_par* e = list != nullptr ? list->first() : nullptr; e != nullptr; e = e->get_next()) {
        auto* control = dynamic_cast<Zor_sequence*>(e);
        Zor_object* p = nullptr;
        Zor_object* w = nullptr;
        // The members are told apart by their node, not by their position in the entry. Both
        // pointers start at null for each entry, so a half-filled one cannot borrow from the entry
        // before it.
        for (Zor_par* m = control != nullptr ? control->first() : nullptr; m != nullptr; m = m->get_next()) {
            if (m->get_node() == &n_d2con_spline_controlpol_list_control_p)
                p = m->get_object();
            else if (m->get_node() == &n_d2con_spline_controlpol_list_control_weight)
                w = m->get_object();
        }
        // Point and weight are dropped together, which keeps the two arrays aligned.
        if (p == nullptr || w == nullptr || !p->eval() || !w->eval())
            continue;
        const D2con_point_rec* point = zor_record_of<D2con_point>(p);
        const Basic_dreal* weight = zor_record_of<D23bs_number>(w);
        if (point != nullptr && weight != nullptr && std::fabs(weight->data) > least_weight)
            c.add(*point, weight->data);
    }
    check_count(c, degree, ok);
    if (!ok)
        return;
    const int n = c.count();
    Zor_par* node_par = find_par(&n_d2con_spline_controlpol_node);
    const auto* given = node_par != nullptr ? dynamic_cast<const D2con_node_vec*>(node_par->get_value()) : nullptr;
    // 5 points of degree 3 take 5 knots when closed and 9 when open.
    const std::size_t wanted = static_cast<std::size_t>(closed ? n : n + degree + 1);
    std::vector<double> knots;
    // Only the length decides whether the user's knots are used; otherwise the uniform ones step
    // in without a message. A vector of 9 that fitted 5 points of degree 3 no longer fits once a
    // sixth point is added, as 10 are wanted then.
    if (given != nullptr && given->values.size() == wanted)
        knots = given->values;
    else
        knots = closed ? periodic_knots(n) : clamped_knots(n, degree);
    store_spline(this, c, degree, knots);
}

// Not built: the result stays as it was, and the framework's own text says so.
void D2con_spline_approx::EXECUTE(zor_boolean& ok)
{
    ok = false;
    mes_report_error(nullptr, 9, MES_WARNING, "Not implemented in this version");
}

void D2con_spline_nonper_urbs::EXECUTE(zor_boolean& ok)
{
    uniform(this, &n_d2con_spline_nonper_urbs_d, &n_d2con_spline_nonper_urbs_npup, false, ok);
}

void D2con_spline_periodic_ur::EXECUTE(zor_boolean& ok)
{
    uniform(this, &n_d2con_spline_periodic_ur_d, &n_d2con_spline_periodic_ur_pup, true, ok);
}

void D2con_spline_nonper_urbs_d::INIT_VAL_PAR(Zor_action*)
{
    default_degree(this);
}

void D2con_spline_periodic_ur_d::INIT_VAL_PAR(Zor_action*)
{
    default_degree(this);
}

// An entry started, completed, abandoned or deleted in the dialog changes
// nothing here: the entries are read when the action runs again.
void D2con_spline_periodic_ur_pup::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
void D2con_spline_nonper_urbs_npup::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
void D2con_spline_controlpol_list::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
void D2con_spline_approx_list::STATE_CHANGE(Zor_action*, Zor_par*, int) {}
