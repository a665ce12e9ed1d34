// Drafting aids kept up to date with their inputs: the two centre lines of
// a circle and the break symbol at the end of a bar. Their output is
// absolute geometry made as numbered effects, rewritten in place on every
// execution; a property that the user changed on an effect stays.

#include "actions/common/a_action.h"
#include "actions/sketching/a_macro.h"

#include "d2con_core/d2con_classes_actions_multi.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/s_absolute.h"
#include "d2con_core/s_angles.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"

#include "d23bs_values/v_styletype_rec.h"
#include "gdglib/gdg_records.h"
#include "gdglib/gdg_tolerance.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"

#include <cmath>
#include <memory>

namespace {

// The half length of the small cross that marks the centre of an arc.
constexpr double cross_half = 0.1;

// The point effect at p in the world of `world_of`.
void effect_point(Zor_action* action, int16_t nr, const GDGVector& p, const g2d_drawable& world_of)
{
    D2con_point_rec point;
    point.copy_world(world_of);
    point.set_point(p);
    d2con_create_absolute_point(point, action, nr, false);
}

// Marks an effect of an earlier execution that is no longer wanted.
void hide_effect(Zor_action* action, int16_t nr)
{
    if (Zor_object* old = action->find_effect_v(false, nr, 0, nullptr))
        old->set_flag(flag_hidden_effect, true);
}

}  // namespace

void D2con_multi_circleaxes::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    Zor_object* object = select_obj_par(&n_d2con_multi_circleaxes_c);
    const D2con_cir_rec* circle = zor_record_of<D2con_circle>(object);
    if (circle == nullptr) {
        ok = false;
        return;
    }
    // The circle's own level, unless an axis line was given another one.
    Zor_object* z = nullptr;
    (void)object->GET_PROPERTY(&n_d2con_circle_z, z);
    D23bs_styletype_rec style;
    bool styled = false;
    zor_node_rec* end = &n_d2con_endless_is_midline;

    GDGVector p[4];
    if (circle->is_arc()) {
        const double w = d2con_world_rotation(*circle);
        const GDGVector u(cross_half * std::cos(w), cross_half * std::sin(w), 0.0);
        const GDGVector v(-u.y, u.x, 0.0);
        p[0] = GDGVectorAdd(circle->center, u);
        p[1] = GDGVectorSub(circle->center, u);
        p[2] = GDGVectorAdd(circle->center, v);
        p[3] = GDGVectorSub(circle->center, v);
        for (int16_t k = 0; k < 4; ++k)
            hide_effect(this, k);
    } else {
        const double fractions[4] = {0.0, 0.5, 0.25, 0.75};
        for (int16_t k = 0; k < 4; ++k) {
            circle->point_at_fraction(p[k], fractions[k]);
            (void)find_effect_v(true, k, 0, nullptr);
            effect_point(this, k, p[k], *circle);
        }
    }
    for (int16_t k = 0; k < 2; ++k) {
        D2con_line_rec line;
        line.copy_world(*circle);
        if (!line.set_two_points(p[2 * k], p[2 * k + 1]))
            continue;
        const int16_t nr = int16_t(k + 4);
        if (Zor_object* old = find_effect_v(false, nr, 0, nullptr)) {
            (void)old->GET_PROPERTY(&n_d2con_line_z, z);
            styled = old->GET_PROPERTY(&n_d2con_line_spec, &style) || styled;
            (void)old->GET_PROPERTY(&n_d2con_line_end, end);
        }
        if (!styled) {
            style.set_style(3);
            style.set_thickness(0.25);
            styled = true;
        }
        d2con_create_absolute_line(line, this, z, &style, end, nr, true, false);
    }
}

void D2con_multi_barend::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    const D2con_point_rec* p1_rec = d2con_point_par(this, &n_d2con_multi_barend_p1, ok);
    const D2con_point_rec* p2_rec = d2con_point_par(this, &n_d2con_multi_barend_p2, ok);
    if (p1_rec == nullptr || p2_rec == nullptr)
        return;
    const GDGVector p1 = p1_rec->get_point(), p2 = p2_rec->get_point();
    D2con_line_rec axis;
    if (!axis.set_two_points(p2, p1)) {
        d2con_report(9, "Begin- and endpoint are the same", ok);
        return;
    }
    const std::unique_ptr<D23bs_styletype_rec> style(d2con_macro_thin_style(1));
    const double d = gdg_point_distance(p1, p2);
    const double r1 = d / 2.0, r2 = r1 / 2.0, r3 = r2 / 4.0;
    const double alpha = GDGVectorAngleXY(GDGVectorSub(p1, p2));
    const double beta = alpha - 1.5707963267948966;
    const GDGVector u(std::cos(alpha), std::sin(alpha), 0.0), w(std::cos(beta), std::sin(beta), 0.0);
    const GDGVector m = GDGVectorAdd(p2, GDGVectorScale(u, r1));
    const GDGVector q1 = GDGVectorAdd(GDGVectorSub(p1, GDGVectorScale(u, r2)), GDGVectorScale(w, r3));
    const GDGVector q3 = GDGVectorAdd(p2, GDGVectorScale(u, r2));
    const GDGVector q2 = GDGVectorSub(q3, GDGVectorScale(w, r3));
    const GDGVector q4 = GDGVectorAdd(q3, GDGVectorScale(w, r3));
    const double rotation = d2con_world_rotation(*p1_rec);

    D2con_cir_rec arcs[3];
    bool made = true;
    GDGArcThrough3Points(arcs[0], p1, q1, m, false, true, rotation, made);
    GDGVector f;
    bool step = true;
    GDGArcThrough3Points(arcs[1], m, q2, p2, false, true, rotation, step);
    made = made && step;
    arcs[1].point_at_fraction(f, 0.25);
    GDGArcThrough3Points(arcs[1], m, f, q2, false, true, rotation, step);
    made = made && step;
    GDGArcThrough3Points(arcs[2], m, q4, p2, false, true, rotation, step);
    made = made && step;
    arcs[2].point_at_fraction(f, 0.75);
    GDGArcThrough3Points(arcs[2], m, f, q4, false, true, rotation, step);
    if (!(made && step)) {
        d2con_report(1, "A parameter couldn't be evaluated", ok);
        return;
    }
    // Half the ellipse about q3, from q2 over the vertex p2 to q4.
    D2con_ellips_rec ellips;
    static_cast<GDGElliptic&>(ellips) = GDGEllipticSet(q3, GDGVectorScale(u, -1.0), GDGVector(0.0, 0.0, 1.0), r2, r3,
                                                       1.5 * GDG_PI, GDG_PI);
    ellips.copy_world(*p1_rec);
    ellips.arc = ellips.is_arc();

    // The level of an earlier break line stays; else the model's default.
    Zor_object* z = d2con_get_zero_length();
    effect_point(this, 1, m, *p1_rec);
    for (int16_t k = 0; k < 3; ++k) {
        arcs[k].copy_world(*p1_rec);
        arcs[k].update_arc_flag();
        const int16_t nr = int16_t(k + 2);
        if (Zor_object* old = find_effect_v(false, nr, 0, nullptr))
            (void)old->GET_PROPERTY(&n_d2con_circle_z, z);
        d2con_create_absolute_circle(arcs[k], this, z, &n_d2con_withaxes_no_axes, style.get(), nr, true, false);
    }
    if (Zor_object* old = find_effect_v(false, 5, 0, nullptr))
        (void)old->GET_PROPERTY(&n_d2con_ellips_z, z);
    d2con_create_absolute_ellips(ellips, this, z, &n_d2con_withaxes_no_axes, style.get(), 5, true, false);
}
