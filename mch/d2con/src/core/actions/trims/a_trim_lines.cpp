// Lines shortened or lengthened in place to their intersection: two lines
// at each other (`trim_2lines`) and one line at a cutting line
// (`trim_lineonline`). The lines are victims of the action; the
// intersection point is kept as result point 1 of the action.

#include "actions/common/a_action.h"
#include "actions/trims/a_trim.h"

#include "basic_records/v_boolean.h"
#include "d2con_values/s_class_cast.h"
#include "d2con_values/v_choice_records.h"
#include "d2con_core/s_effect_recheck.h"
#include "dbm/zor_object.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_actions_corner.h"
#include "d2con_core/d2con_classes_actions_corner.h"

namespace {

// The effect number of the intersection point.
constexpr int16_t intersection_point_nr = 1;

D2con_line* line_object(Zor_action* action, zor_node_rec* node)
{
    return zor_cast<D2con_line>(action->select_obj_par(node));
}

// The crossing of the two lines taken as endless; false after message 2
// for parallel lines or lines that the library does not intersect.
bool endless_crossing(const D2con_line_rec& a, const D2con_line_rec& b, GDGVector& x, zor_boolean& ok)
{
    if (a.is_parallel(b) || !GDGLineIntersect(a, b, true, x)) {
        d2con_report(2, "No intersection of these 2 lines", ok);
        return false;
    }
    return true;
}

// The line keeps the part from x to its end (`to_end`) or from its start to
// x; a part of length zero leaves the line as it was.
void cut_line_at(D2con_line& line, const GDGVector& x, bool to_end)
{
    Zor_key key;
    D2con_line_rec* rec = line.access_geo(key);
    const GDGVector start = rec->start;
    const GDGVector end = rec->start + rec->s_vec;
    if (to_end)
        rec->set_two_points(x, end);
    else
        rec->set_two_points(start, x);
    line.update_geo(key, false);
}

// The selector's booleans (both false when none is given).
template <class Record>
const Record* selector_of(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    return d2con_class_cast<const Record>(action->select_value_par(node, found));
}

bool bounded(const D2con_line_rec& line, zor_boolean& ok)
{
    if (line.constr_type != line_rec::not_limited)
        return true;
    d2con_report(22, "Not valid for an endless line", ok);
    return false;
}

}  // namespace

Zor_object* d2con_store_cut_point(Zor_action* action, int16_t number, Zor_object* key, const g2d_drawable& placed_in,
                                  const GDGVector& p, bool hidden)
{
    Zor_basket_rec* basket = action->get_basket();
    Zor_object* const keys[] = {key};
    auto* point = zor_cast<D2con_point>(action->create_effect(basket, &n_d2con_point, number, key != nullptr ? 1 : 0,
                                                              key != nullptr ? keys : nullptr));
    if (point == nullptr)
        return nullptr;
    Zor_key k;
    D2con_point_rec* rec = point->access_geo(k);
    rec->copy_world(placed_in);
    rec->set_point(p);
    rec->set_flags(16, hidden);
    point->update_geo(k, false);
    return point;
}

void D2con_trim_2lines::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* a = d2con_line_par(this, &n_d2con_trim_2lines_l1, ok);
    const D2con_line_rec* b = d2con_line_par(this, &n_d2con_trim_2lines_l2, ok);
    const auto* which = selector_of<D2con_doubleboolean>(this, &n_d2con_trim_2lines_which);
    if (!ok || a == nullptr || b == nullptr)
        return;
    if (!bounded(*a, ok) || !bounded(*b, ok))
        return;
    GDGVector x;
    if (!endless_crossing(*a, *b, x, ok))
        return;
    D2con_line* l1 = line_object(this, &n_d2con_trim_2lines_l1);
    D2con_line* l2 = line_object(this, &n_d2con_trim_2lines_l2);
    d2con_store_cut_point(this, intersection_point_nr, l1, *a, x, false);
    const bool first = which != nullptr && which->flag1;
    const bool second = which != nullptr && which->flag2;
    cut_line_at(*l1, x, first);
    cut_line_at(*l2, x, second);
    // A trimmed piece of a contour or plane reshapes it.
    (void)d2con_recheck_effect_result(l1, false);
    (void)d2con_recheck_effect_result(l2, false);
}

void D2con_trim_lineonline::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* a = d2con_line_par(this, &n_d2con_trim_lineonline_l1, ok);
    const D2con_line_rec* b = d2con_line_par(this, &n_d2con_trim_lineonline_l2, ok);
    if (!ok || a == nullptr || b == nullptr)
        return;
    if (!bounded(*a, ok))
        return;
    GDGVector x;
    if (!endless_crossing(*a, *b, x, ok))
        return;
    D2con_line* l1 = line_object(this, &n_d2con_trim_lineonline_l1);
    d2con_store_cut_point(this, intersection_point_nr, l1, *a, x, false);
    const auto* which = selector_of<Basic_boolean>(this, &n_d2con_trim_lineonline_which);
    cut_line_at(*l1, x, which != nullptr && which->data);
    (void)d2con_recheck_effect_result(l1, false);
}
