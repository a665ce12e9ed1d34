// The angles measured on lines and points: the direction of a line, the
// normal across it, an angle relative to it, the direction from one point
// to another and the angle between two lines. An angle from geometry counts
// from the x axis of the geometry's world, not of the model; the angle
// between two lines is the same in every world. A mirrored, redefined or
// otherwise cut-loose result keeps (or turns) its value and drops the
// action.

#include "actions/common/a_action.h"

#include "d2con_core/s_angles.h"

#include "d2con_values/v_choice_records.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/s_value_math.h"

#include "basic_schema/basic_nodes_enums.h"
#include "gdglib/gdg_records.h"
#include "runtime/mes.h"

#include "d2con_core/o_circle.h"
#include "gdglib/gdg_object.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_core/d2con_classes_actions_angle.h"

#include <cmath>

namespace {

using Angle_result = Zor_keyed_result<D23bs_angle, &D23bs_angle::access_val, &D23bs_angle::update_val>;

constexpr double full_turn = 6.283185307179586;
constexpr double half_turn = 3.141592653589793;
constexpr double quarter_turn = 1.5707963267948966;
constexpr double range_limit = 2147483647.0;

// Message 35 on a stored angle out of range, as a warning: ok stays as it
// was.
void warn_out_of_range(const D23bs_an_rec& angle)
{
    if (std::fabs(angle.get_value()) > range_limit)
        mes_report_error(d2con_application(), 35, MES_WARNING, "Number too large");
}

// Both end points of `other` lie on the endless carrier of `line`.
bool collinear(const GDGLine& line, const GDGLine& other)
{
    const double length = line.length();
    if (length < gdg_length_tolerance)
        return false;
    for (const GDGVector& p : {other.start_point(), other.end_point()}) {
        const GDGVector d = p - line.start;
        if (std::fabs(line.s_vec.x * d.y - line.s_vec.y * d.x) / length >= gdg_length_tolerance)
            return false;
    }
    return true;
}

// The answers to "mirror", "redefine" and "reason_1" of one angle action.
enum class On : int8_t { unhandled, keep, evaluate_then_cut, cut, cut_full_turn_less, cut_half_turn_less };
struct Answers {
    On mirror, redefine, reason_1;
};

bool is_event(const zor_node_rec* node, const zor_node_rec& event)
{
    return node != nullptr && node->number == event.number;
}

// The result cut loose from its action (which is freed: nothing of it may be
// touched afterwards), its value kept or turned from its reduced value.
zor_boolean answer_event(Zor_action* action, zor_node_rec* node, const Answers& answers)
{
    On on = On::unhandled;
    if (is_event(node, n_basic_basic_multi_purpos_mirror))
        on = answers.mirror;
    else if (is_event(node, n_basic_basic_multi_purpos_redefine))
        on = answers.redefine;
    else if (is_event(node, n_basic_basic_multi_purpos_reason_1))
        on = answers.reason_1;
    if (on == On::unhandled)
        return false;
    if (on == On::keep)
        return true;
    auto* result = dynamic_cast<D23bs_angle*>(action->select_result());
    if (result == nullptr)
        return true;
    if (on == On::evaluate_then_cut)
        result->eval();
    const double x = d23bs_normalize_angle(result->record()->get_value());
    dbm_free_object_actions(result, false);
    if (on == On::cut_full_turn_less)
        result->record()->set_value(full_turn - x);
    else if (on == On::cut_half_turn_less)
        result->record()->set_value(half_turn - x);
    return true;
}

}  // namespace

double d2con_wrap_angle(double x)
{
    if (x < 0.0)
        x += full_turn;
    if (x > full_turn)
        x -= full_turn;
    return x;
}

double d2con_world_rotation(const g2d_drawable& drawable)
{
    const world_2d_rec* world = d2con_world_record_of(drawable.world);
    return world != nullptr ? world->a : 0.0;
}

void d2con_angle_of_line(const D2con_line_rec& line, D23bs_an_rec& angle, zor_boolean& ok, bool report)
{
    angle.set_value(d2con_wrap_angle(GDGVectorAngleXY(line.s_vec) - d2con_world_rotation(line)));
    ok = !(std::fabs(angle.get_value()) > range_limit);
    if (!ok && report)
        d2con_report(35, "Number too large", ok);
}

void D2con_angle_pointpoint::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p1 = d2con_point_par(this, &n_d2con_angle_pointpoint_p1, ok);
    const D2con_point_rec* p2 = d2con_point_par(this, &n_d2con_angle_pointpoint_p2, ok);
    if (p1 == nullptr || p2 == nullptr)
        return;
    Angle_result result{this};
    if (!result)
        return;
    if (!gdg_points_differ(p1->get_point(), p2->get_point())) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    result->set_value(GDGVectorAngleXY(p2->get_point() - p1->get_point()) - d2con_world_rotation(*p1));
}

void D2con_angle_ofline::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* l = d2con_line_par(this, &n_d2con_angle_ofline_l, ok);
    if (l == nullptr)
        return;
    if (Angle_result result{this})
        d2con_angle_of_line(*l, *result.get(), ok, true);
}

void D2con_angle_perpendic::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* l = d2con_line_par(this, &n_d2con_angle_perpendic_l, ok);
    if (l == nullptr)
        return;
    Angle_result result{this};
    if (!result)
        return;
    result->set_value(d2con_wrap_angle(GDGVectorAngleXY(l->s_vec) + quarter_turn - d2con_world_rotation(*l)));
    warn_out_of_range(*result.get());
}

void D2con_angle_reltoline::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* l = d2con_line_par(this, &n_d2con_angle_reltoline_l, ok);
    const D23bs_an_rec* a = zor_par_record<D23bs_angle>(this, &n_d2con_angle_reltoline_a);
    if (ok && a == nullptr)
        d2con_report_wrong_type(ok);
    if (!ok || l == nullptr)
        return;
    Angle_result result{this};
    if (!result)
        return;
    result->set_value(d2con_wrap_angle(a->get_value() + GDGVectorAngleXY(l->s_vec) - d2con_world_rotation(*l)));
    warn_out_of_range(*result.get());
}

void D2con_angle_lines2::EXECUTE(zor_boolean& ok)
{
    const D2con_line_rec* l1 = d2con_line_par(this, &n_d2con_angle_lines2_l1, ok);
    const D2con_line_rec* l2 = d2con_line_par(this, &n_d2con_angle_lines2_l2, ok);
    if (l1 == nullptr || l2 == nullptr)
        return;
    zor_boolean given = false;
    const auto* rays = dynamic_cast<const D2con_doubleboolean*>(select_value_par(&n_d2con_angle_lines2_p, given));
    Angle_result result{this};
    if (!result)
        return;
    GDGVector crossing;
    if (!GDGLineIntersect(*l1, *l2, true, crossing) && !collinear(*l1, *l2)) {
        d2con_report(2, "No intersection of these 2 lines", ok);
        return;
    }
    const bool first = rays == nullptr || rays->flag1;
    const bool second = rays == nullptr || rays->flag2;
    const GDGVector d1 = first ? l1->s_vec : GDGVector() - l1->s_vec;
    const GDGVector d2 = second ? l2->s_vec : GDGVector() - l2->s_vec;
    result->set_value(d2con_wrap_angle(GDGVectorAngleXY(d2) - GDGVectorAngleXY(d1)));
    warn_out_of_range(*result.get());
}

// The trial values of the rays: the four combinations from the current one.
void D2con_angle_lines2_p::TRAVERSE_VALUES_PAR(Zor_action*, Zor_value* value, void (*function)(Zor_value*, void*),
                                               void* data)
{
    d2con_traverse_doubleboolean(value, function, data);
}

void d2con_lines_picked_sides(const D2con_line_rec& l1, const D2con_line_rec& l2, const GDGVector& pick1,
                              const GDGVector& pick2, bool& first, bool& second)
{
    GDGVector crossing;
    if (!GDGLineIntersect(l1, l2, true, crossing)) {
        first = second = true;
        return;
    }
    // The foot of the pick on the line lies on the side of the crossing its
    // projection onto the direction tells.
    const auto along = [&crossing](const GDGLine& line, const GDGVector& pick) {
        return GDGVectorDot(pick - crossing, line.s_vec) >= 0.0;
    };
    first = along(l1, pick1);
    second = along(l2, pick2);
}

zor_boolean D2con_angle_pointpoint::handle_node_event(zor_node_rec* node, void*)
{
    return answer_event(this, node, {On::evaluate_then_cut, On::cut, On::evaluate_then_cut});
}

zor_boolean D2con_angle_ofline::handle_node_event(zor_node_rec* node, void*)
{
    return answer_event(this, node, {On::keep, On::cut, On::evaluate_then_cut});
}

zor_boolean D2con_angle_lines2::handle_node_event(zor_node_rec* node, void*)
{
    return answer_event(this, node, {On::cut_full_turn_less, On::cut, On::unhandled});
}

// A mirrored relative angle turns the other way: a full turn less.
zor_boolean D2con_angle_reltoline::handle_node_event(zor_node_rec* node, void*)
{
    return answer_event(this, node, {On::cut_full_turn_less, On::cut, On::unhandled});
}

zor_boolean D2con_angle_perpendic::handle_node_event(zor_node_rec* node, void*)
{
    return answer_event(this, node, {On::cut_half_turn_less, On::cut, On::unhandled});
}

// The direction of the circle's tangent at the point's foot on it, the
// other way round for "inverse". Ellipses have no record here yet: their
// tangent is refused like a curve that does not evaluate.
void D2con_angle_tangent::EXECUTE(zor_boolean& ok)
{
    const D2con_point_rec* p = d2con_point_par(this, &n_d2con_angle_tangent_p, ok);
    if (p == nullptr)
        return;
    Zor_object* curve = select_obj_par(&n_d2con_angle_tangent_el_c);
    if (curve == nullptr)
        curve = select_obj_par(&n_d2con_angle_tangent_el_e);
    Angle_result result{this};
    if (!result)
        return;
    const D2con_cir_rec* circle = zor_record_of<D2con_circle>(curve);
    const D2con_ellips_rec* ellipse = zor_record_of<D2con_ellips>(curve);
    g2d_drawable* drawable = circle != nullptr ? static_cast<g2d_drawable*>(const_cast<D2con_cir_rec*>(circle))
                                               : const_cast<D2con_ellips_rec*>(ellipse);
    ok = drawable != nullptr && curve->eval();
    d2con_check_drawables(ok, {{drawable, curve}});
    if (!ok) {
        d2con_report(17, "Tangent-point ?", ok);
        return;
    }
    GDGArc arc;
    GDGElliptic elliptic;
    GDGObject object;
    if (circle != nullptr) {
        arc = *circle;
        object = gdg_object_of_arc(&arc);
    } else {
        elliptic = *ellipse;
        object = gdg_object_of_elliptic(&elliptic);
    }
    const double t = GDGObjectParameterOf[object.type](&object, p->get_point());
    double value = GDGVectorAngleXY(GDGObjectTangentAt[object.type](&object, t));
    if (select_enum_par(&n_d2con_angle_tangent_dir) == &n_d2con_tgdir_inverse)
        value += half_turn;
    result->set_value(d2con_wrap_angle(value - d2con_world_rotation(*drawable)));
    if (std::fabs(result->get_value()) > 2147483647.0)
        d2con_report(35, "Number too large", ok);
}

zor_boolean D2con_angle_tangent::handle_node_event(zor_node_rec* node, void*)
{
    return answer_event(this, node, {On::cut, On::cut, On::unhandled});
}
