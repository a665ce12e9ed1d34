// The points placed along an element or between two points: at a
// proportion or a length of a line (from either end, or from the foot of a
// point), at a length, proportion or angle on any element, at a length from
// the foot of a point on an element, and at a proportion between two points.

#include "actions/common/a_element.h"

#include "d2con_core/s_draft_elements.h"
#include "d2con_core/s_globals.h"
#include "services/geometry/s_point_on_element.h"

#include "basic_records/v_boolean.h"
#include "d23bs_core/o_prop.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_compatibility.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_core/d2con_classes_actions_compatibility.h"
#include "d2con_core/d2con_classes_actions_point.h"

#include <tuple>

namespace {

// Below this a curve has no length to measure along.
constexpr double length_tolerance = 0.00001;

bool boolean_value(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    const auto* value = dynamic_cast<const Basic_boolean*>(action->select_value_par(node, found));
    return value == nullptr || value->data;
}

[[gnu::always_inline]] inline double prop_value(Zor_object* object)
{
    const D23bs_prop_rec* prop = zor_par_record_of<D23bs_prop>(object);
    return prop != nullptr ? prop->get_prop() : 0.0;
}

// The signed distance of the foot of p on the line from the line's start,
// positive in the line's direction.
double foot_distance(const GDGLine& line, const GDGVector& p)
{
    return GDGVectorDot(GDGVectorSub(p, line.start), line.s_vec) / line.length();
}

// The fraction of the line at the curve length s from its start.
double fraction_at_length(const GDGLine& line, double s)
{
    const double total = line.length();
    if (total < length_tolerance)
        return s < length_tolerance ? 0.0 : 1.0;
    return s / total;
}

// The point at the length from the foot of the point on the line, towards
// the line's end when the selector is true, towards its start otherwise.
// The length is scaled by the x scale of the line's world, and the result
// lies in it; in the older form both are the point's.
void length_on_line(Zor_action* action, zor_node_rec* l, zor_node_rec* p_node, zor_node_rec* le, zor_node_rec* sel,
                    bool by_point, zor_boolean& ok)
{
    const D2con_line_rec* line = d2con_line_par(action, l, ok);
    const D2con_point_rec* p = d2con_point_par(action, p_node, ok);
    if (line == nullptr || p == nullptr)
        return;
    if (GDGVectorIsNull(line->s_vec)) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    const g2d_drawable& frame = by_point ? static_cast<const g2d_drawable&>(*p) : *line;
    const double value = d2con_length_value(action->select_obj_par(le));
    const world_2d_rec* world = d2con_world_record_of(frame.world);
    const double length = world != nullptr ? world->scale_x_length(value) : value;
    const double d = foot_distance(*line, p->get_point()) + (boolean_value(action, sel) ? length : -length);
    d2con_place_point(action, frame, line->point_at(d / line->length()));
}

// Every case of the point between's execution, the inputs looked up.
[[gnu::noinline]] void between_looked_up(Zor_action* action, zor_boolean& ok)
{
    const auto [first, second, share] = zor_select_obj_pars(action, D2CON_PAR(point_pointbetween_p1),
                                                            D2CON_PAR(point_pointbetween_p2), D2CON_PAR(point_pointbetween_p));
    const D2con_point_rec* p1 = d2con_checked_record<D2con_point>(first, ok);
    const D2con_point_rec* p2 = d2con_checked_record<D2con_point>(second, ok);
    if (p1 == nullptr || p2 == nullptr)
        return;
    const double t = prop_value(share);
    const GDGVector a = p1->get_point();
    d2con_place_point(action, *p1, GDGVectorAdd(a, GDGVectorScale(GDGVectorSub(p2->get_point(), a), t)));
}

// The common road's reads: both points and the proportion in place (see
// zor_par_records_in_order), the result a point.
struct Between_reads {
    D2con_point_rec* p1 = nullptr;
    D2con_point_rec* p2 = nullptr;
    D23bs_prop_rec* share = nullptr;
    D2con_point* out = nullptr;

    bool operator==(const Between_reads&) const = default;
    bool holds() const { return true; }
    [[gnu::always_inline]] bool read(Zor_action* action)
    {
        std::tuple<D2con_point_rec*, D2con_point_rec*, D23bs_prop_rec*> in;
        if (!zor_par_records_in_order<D2con_point, D2con_point, D23bs_prop>(
                action, in, D2CON_PAR(point_pointbetween_p1), D2CON_PAR(point_pointbetween_p2),
                D2CON_PAR(point_pointbetween_p)))
            return false;
        std::tie(p1, p2, share) = in;
        out = d2con_exact_result<D2con_point>(action);
        return out != nullptr;
    }
    [[gnu::always_inline]] bool write(zor_boolean&) const
    {
        const GDGVector a = p1->get_point();
        D2con_result<D2con_point> result{*out};
        result->copy_world(*p1);
        result->set_point(GDGVectorAdd(a, GDGVectorScale(GDGVectorSub(p2->get_point(), a), share->get_prop())));
        return true;
    }
};

}  // namespace

void D2con_point_pointofline::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* line = d2con_line_par(this, &n_d2con_point_pointofline_l, ok);
    if (line == nullptr)
        return;
    const double p = prop_value(select_obj_par(&n_d2con_point_pointofline_p));
    const double t = boolean_value(this, &n_d2con_point_pointofline_sel) ? p : 1.0 - p;
    d2con_place_point(this, *line, line->point_at(t));
}

void D2con_point_lengthonline::EXECUTE(zor_boolean& ok)
{
    length_on_line(this, &n_d2con_point_lengthonline_l, &n_d2con_point_lengthonline_p, &n_d2con_point_lengthonline_le,
                   &n_d2con_point_lengthonline_sel, false, ok);
}

void D2con_point_oldlengthonl::EXECUTE(zor_boolean& ok)
{
    length_on_line(this, &n_d2con_point_oldlengthonl_l, &n_d2con_point_oldlengthonl_p, &n_d2con_point_oldlengthonl_le,
                   &n_d2con_point_oldlengthonl_sel, true, ok);
}

void D2con_point_pointbetween::EXECUTE(zor_boolean& ok)
{
    // The common road; it calls nothing.
    const Dbm_lean_taken offered = dbm_take_lean_slot(this);
    D2con_road<Between_reads, between_looked_up>::execute(this, ok, offered, true);
}

void D2con_point_pointoneleme::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    Zor_object* element =
        d2con_branch_object(this, {&n_d2con_point_pointoneleme_on_el_ci, &n_d2con_point_pointoneleme_on_el_el,
                                   &n_d2con_point_pointoneleme_on_el_co, &n_d2con_point_pointoneleme_on_el_s});
    if (g2d_drawable* curve = d2con_curve_drawable(element)) {
        d2con_check_drawables(ok, {{curve, element}});
        Zor_object* by = d2con_branch_object(this, {&n_d2con_point_pointoneleme_by_el_le, &n_d2con_point_pointoneleme_by_el_pr,
                                                    &n_d2con_point_pointoneleme_by_el_an});
        if (ok && by == nullptr)
            ok = false;
        GDGVector at;
        if (ok) {
            const bool absolute = select_enum_par(&n_d2con_point_pointoneleme_abs_or_rel) != &n_d2con_abs_or_rel_relative;
            d2con_point_on_element(absolute, element, by, at, ok);
        }
        if (ok)
            d2con_place_point(this, *curve, at);
        return;
    }
    const D2con_line_rec* line =
        d2con_line_of_branches(this,
                               {&n_d2con_point_pointoneleme_on_el_li, &n_d2con_point_pointoneleme_on_el_ci,
                                &n_d2con_point_pointoneleme_on_el_el, &n_d2con_point_pointoneleme_on_el_co,
                                &n_d2con_point_pointoneleme_on_el_s},
                               ok);
    if (line == nullptr)
        return;
    double t = 0.0;
    if (Zor_object* le = select_obj_par(&n_d2con_point_pointoneleme_by_el_le)) {
        t = fraction_at_length(*line, globals_d2con_length_value(le));
    } else if (Zor_object* pr = select_obj_par(&n_d2con_point_pointoneleme_by_el_pr)) {
        t = prop_value(pr);
    } else if (select_obj_par(&n_d2con_point_pointoneleme_by_el_an) != nullptr) {
        // A line has no angle to measure from.
        d2con_report_wrong_type(ok);
        return;
    } else {
        ok = false;
        return;
    }
    d2con_place_point(this, *line, line->point_at(t));
}

void D2con_point_lengthonelem::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    // The point lies at the element length of the foot of po plus le: the
    // same measure as the draft of le, so a drafted length places the point
    // under the cursor on every kind of element.
    Zor_object* element =
        d2con_branch_object(this, {&n_d2con_point_lengthonelem_on_el_li, &n_d2con_point_lengthonelem_on_el_ci,
                                   &n_d2con_point_lengthonelem_on_el_el, &n_d2con_point_lengthonelem_on_el_co,
                                   &n_d2con_point_lengthonelem_on_el_s});
    g2d_drawable* drawable = element != nullptr ? d2con_object_query_drawable(element) : nullptr;
    if (drawable == nullptr) {
        ok = false;
        return;
    }
    d2con_check_drawables(ok, {{drawable, element}});
    const D2con_point_rec* po = d2con_point_par(this, &n_d2con_point_lengthonelem_po, ok);
    Zor_object* le = select_obj_par(&n_d2con_point_lengthonelem_le);
    GDGVector at;
    if (ok && (po == nullptr || le == nullptr ||
               !d2con_point_at_element_length(element, select_obj_par(&n_d2con_point_lengthonelem_po),
                                              globals_d2con_length_value(le), &at)))
        ok = false;
    if (ok)
        d2con_place_point(this, *drawable, at);
}
