// Lines touching a circle or an ellipse (full or arc): from a point, in a
// direction with a length, in a direction up to another line, and the
// common tangent of two curves. Where the geometry gives two or more
// lines, the selector of the action picks one.

#include "actions/common/a_element.h"
#include "actions/lines/a_line_common.h"

#include "d2con_core/o_circle.h"
#include "d2con_values/v_choice_records.h"

#include "basic_records/v_boolean.h"
#include "dbm/zor_par.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_tangent.h"
#include "runtime/mes.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_core/d2con_classes_actions_line.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double length_tolerance = 0.00001;

// A circle or an ellipse of an alternative, with a copy of its geometry
// that the library may use.
struct Tangent_curve {
    const g2d_drawable* drawable = nullptr;
    GDGArc arc;
    GDGElliptic ellipse;
    GDGObject object;
    GDGVector centre;
};

bool curve_of(Zor_action* action, std::initializer_list<zor_node_rec*> branches, Tangent_curve& c, zor_boolean& ok)
{
    Zor_object* o = d2con_branch_object(action, branches);
    if (o == nullptr) {
        ok = false;
        return false;
    }
    g2d_drawable* drawable = nullptr;
    if (const D2con_cir_rec* circle = zor_record_of<D2con_circle>(o)) {
        c.arc = *circle;
        c.object = gdg_object_of_arc(&c.arc);
        c.centre = c.arc.center;
        drawable = const_cast<D2con_cir_rec*>(circle);
    } else if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(o)) {
        c.ellipse = *e;
        c.object = gdg_object_of_elliptic(&c.ellipse);
        c.centre = c.ellipse.center;
        drawable = const_cast<D2con_ellips_rec*>(e);
    }
    if (ok && drawable == nullptr)
        d2con_report_wrong_type(ok);
    d2con_check_drawables(ok, {{drawable, o}});
    c.drawable = drawable;
    return ok;
}

bool boolean_of(const Zor_action* action, zor_node_rec* node)
{
    zor_boolean found = false;
    const auto* value = dynamic_cast<const Basic_boolean*>(action->select_value_par(node, found));
    return value == nullptr || value->data;
}

// The tangent point of the curve whose tangent runs along the direction of
// the angle object, the selector choosing of two; none (message 11) when
// the curve has no such point within its extent.
bool tangent_point_in_direction(const Tangent_curve& c, Zor_object* angle, bool first, GDGVector& t, GDGVector& d,
                                zor_boolean& ok)
{
    if (!d2con_equal_scales(*c.drawable, ok))
        return false;
    d = d2con_direction(*c.drawable, angle);
    GDGRealList list;
    GDGObject::tangent_parameters(c.object, d, list, true);
    if (list.count == 0) {
        gdg_real_array_clear(list);
        d2con_report(11, "Tangent-point not on the arc", ok);
        return false;
    }
    const double at = list.count >= 2 && !first ? list.items[1] : list.items[0];
    gdg_real_array_clear(list);
    t = c.object.point_at(at);
    return true;
}

// The point lies left of the directed line from a to b (on it counts when
// `on` is set).
bool left_of(const GDGVector& a, const GDGVector& b, const GDGVector& p, bool on)
{
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    return on ? cross >= 0.0 : cross > 0.0;
}

// The list index (from 0) of the common tangent the flags choose, -1 after
// the message when there is none.
int common_tangent_choice(const GDGTangentLines& lines, const GDGVector& c1, const GDGVector& c2, bool b1, bool b2,
                          zor_boolean& ok)
{
    const auto start = [&](int i) { return lines.lines[i].line()->start; };
    const int n = lines.count;
    if (b1 != b2) {
        if (n == 1)
            return 0;
        if (n == 2 || n == 3 || n == 4)
            return left_of(c1, c2, start(0), n == 3) == b1 ? 0 : 1;
    } else {
        if (n == 3) {
            d2con_report(9, "Begin- and endpoint are the same", ok);
            return -1;
        }
        if (n == 4)
            return left_of(c1, c2, start(2), false) == b1 ? 2 : 3;
    }
    d2con_report(12, "Not possible to compute tangent-point", ok);
    return -1;
}

}  // namespace

void D2con_line_pointtgcircle::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_line_pointtgcircle_p, ok);
    Tangent_curve c;
    if (p == nullptr || !curve_of(this, {&n_d2con_line_pointtgcircle_el_c, &n_d2con_line_pointtgcircle_el_e}, c, ok))
        return;
    D2con_result<D2con_line> result{this};
    if (!result)
        return;
    GDGLineArray lines;
    const bool found = GDGObjectTangentsFromPoint[c.object.type](&c.object, p->get_point(), &lines);
    if (!found || lines.count == 0) {
        d2con_report(10, "Not possible : point in the circle", ok);
    } else if (lines.count == 1) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
    } else {
        const GDGLine& chosen = lines.items[boolean_of(this, &n_d2con_line_pointtgcircle_pos) ? 0 : 1];
        result->copy_world(*p);
        if (!gdg_line_from_point_dir(*result.get(), p->get_point(), GDGVector{} - chosen.s_vec))
            ok = false;
    }
    lines.clear();
}

void D2con_line_alfatgcircle::EXECUTE(zor_boolean& ok)
{
    Tangent_curve c;
    if (!curve_of(this, {&n_d2con_line_alfatgcircle_el_c, &n_d2con_line_alfatgcircle_el_e}, c, ok))
        return;
    D2con_result<D2con_line> result{this};
    if (!result)
        return;
    const double length = d2con_scaled_length(*c.drawable, select_obj_par(&n_d2con_line_alfatgcircle_l));
    if (!(std::fabs(length) > length_tolerance)) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    GDGVector t, d;
    if (!tangent_point_in_direction(c, select_obj_par(&n_d2con_line_alfatgcircle_a),
                                    boolean_of(this, &n_d2con_line_alfatgcircle_posi), t, d, ok))
        return;
    const GDGVector v = d * length;
    zor_node_rec* pos = select_enum_par(&n_d2con_line_alfatgcircle_pos);
    const GDGVector start = pos == &n_d2con_bme_enu_middlev ? t - v * 0.5 : pos == &n_d2con_bme_enu_endv ? t - v : t;
    result->copy_world(*c.drawable);
    ok = gdg_line_from_point_dir(*result.get(), start, v) ? ok : false;
}

void D2con_line_alfatgcirclel::EXECUTE(zor_boolean& ok)
{
    Tangent_curve c;
    if (!curve_of(this, {&n_d2con_line_alfatgcirclel_el_c, &n_d2con_line_alfatgcirclel_el_e}, c, ok))
        return;
    const D2con_line_rec* l = d2con_line_par(this, &n_d2con_line_alfatgcirclel_l, ok);
    if (l == nullptr || !ok)
        return;
    D2con_result<D2con_line> result{this};
    if (!result)
        return;
    GDGVector t, d;
    if (!tangent_point_in_direction(c, select_obj_par(&n_d2con_line_alfatgcirclel_a),
                                    boolean_of(this, &n_d2con_line_alfatgcirclel_posi), t, d, ok))
        return;
    d2con_line_up_to(*result.get(), *c.drawable, t, d, *l, ok);
}

void D2con_line_tgcirclecircl::EXECUTE(zor_boolean& ok)
{
    Tangent_curve c1, c2;
    if (!curve_of(this, {&n_d2con_line_tgcirclecircl_el1_c, &n_d2con_line_tgcirclecircl_el1_e}, c1, ok) ||
        !curve_of(this, {&n_d2con_line_tgcirclecircl_el2_c, &n_d2con_line_tgcirclecircl_el2_e}, c2, ok))
        return;
    D2con_result<D2con_line> result{this};
    if (!result)
        return;
    zor_boolean found = false;
    const auto* flags =
        dynamic_cast<const D2con_doubleboolean*>(select_value_par(&n_d2con_line_tgcirclecircl_pos, found));
    const bool b1 = flags != nullptr && flags->flag1;
    const bool b2 = flags != nullptr && flags->flag2;
    // Arcs count as their full curves: a tangent point may lie off the arc.
    GDGTangentLines lines;
    GDGCommonTangentLines(c1.object, c2.object, &lines, false);
    const int chosen = lines.count > 4 ? -1 : common_tangent_choice(lines, c1.centre, c2.centre, b1, b2, ok);
    if (lines.count > 4)
        d2con_report(12, "Not possible to compute tangent-point", ok);
    if (chosen >= 0) {
        const GDGLine& line = *lines.lines[chosen].line();
        result->copy_world(*c1.drawable);
        if (!result->set_two_points(line.start_point(), line.end_point()))
            d2con_report(9, "Begin- and endpoint are the same", ok);
    }
    GDGTangentLinesDestruct(&lines);
}

// The dialog tries each solution in turn: both values of a boolean
// selector, all four combinations of the common tangent's flags (the
// current one first); the selector as it was afterwards.
void D2con_line_pointtgcircle_pos::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                       void (*function)(Zor_value*, void*), void* data)
{
    d2con_traverse_both_values(value, function, data);
}

void D2con_line_alfatgcircle_posi::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                       void (*function)(Zor_value*, void*), void* data)
{
    d2con_traverse_both_values(value, function, data);
}

void D2con_line_alfatgcirclel_posi::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                        void (*function)(Zor_value*, void*), void* data)
{
    d2con_traverse_both_values(value, function, data);
}

void D2con_line_tgcirclecircl_pos::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value,
                                                       void (*function)(Zor_value*, void*), void* data)
{
    auto* flags = dynamic_cast<D2con_doubleboolean*>(value);
    if (flags == nullptr || function == nullptr)
        return;
    const bool kept1 = flags->flag1, kept2 = flags->flag2;
    struct Trial {
        void (*function)(Zor_value*, void*);
        void* data;
        D2con_doubleboolean* flags;
    } trial{function, data, flags};
    const message_visualiser saved = disable_messages();
    flags->enumerate(
        [](void* a, void*, void*) {
            const auto* t = static_cast<const Trial*>(a);
            t->function(t->flags, t->data);
        },
        &trial, nullptr, nullptr);
    enable_messages(saved);
    flags->flag1 = kept1;
    flags->flag2 = kept2;
}
