// The vector along a curve: from the first position on a line, circle,
// ellipse, spline or contour to the n-th step towards the second, turned with the tangent when asked, turned
// by a fixed angle, offset along the tangent and the normal, and scaled;
// the same computation for every copy number of a group copy, with the
// rule variables it is made from computed again for each copy.

#include "actions/common/a_element.h"
#include "actions/vectors/a_vector.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_contour.h"
#include "d2con_core/o_spline.h"
#include "d2con_core/s_angles.h"
#include "d2con_core/s_copy_queries.h"
#include "d2con_core/s_curve_length.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_vector_on_curve.h"
#include "d2con_values/s_mirror_matrix.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_values/v_an_rec.h"
#include "dbm/zor_group.h"
#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_object.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"
#include "d2con_schema/d2con_nodes_actions_vector.h"
#include "d2con_core/d2con_classes_actions_vector.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double least_scale = 0.001;
constexpr double most_scale = 1000.0;
constexpr double degrees_per_radian = 180.0 / 3.141592653589793;

double angle_value(Zor_object* angle)
{
    const D23bs_an_rec* a = zor_record_of<D23bs_angle>(angle);
    return a != nullptr ? a->get_value() : 0.0;
}

// The curve the copies run along, as one library curve in the direction in
// which positions are measured: a line, circle, ellipse or spline, or the
// parts of a contour one after the other. Measured absolutely, a full
// circle starts on its world's x axis, and an arc or ellipse that counts
// as reversed runs the other way round.
class Track {
public:
    bool build(Zor_object* curve, bool absolute)
    {
        curve_ = curve;
        absolute_ = absolute;
        if (curve == nullptr || !curve->eval())
            return false;
        if (const auto* contour = zor_record_of<D2con_contour>(curve)) {
            owned_.curve = contour->make_GDGCurve();
            world_ = contour->world;
            return !owned_.empty();
        }
        if (const auto* spline = zor_record_of<D2con_spline>(curve)) {
            world_ = spline->world;
            return d2con_spline_curve(*spline, owned_);
        }
        GDGLine line;
        GDGArc arc;
        GDGElliptic ellipse;
        GDGObject object;
        if (const auto* l = zor_record_of<D2con_line>(curve)) {
            line = *l;
            object = gdg_object_of_line(&line);
            world_ = l->world;
        } else if (const auto* c = zor_record_of<D2con_circle>(curve)) {
            arc = *c;
            if (absolute && !c->arc)
                arc.set(c->center, c->radius, d2con_world_rotation(*c), 0.0, GDG_2PI);
            object = gdg_object_of_arc(&arc);
            if (absolute && c->arc && d2con_counts_reversed(c->arc_angle, c->inverted))
                object.reverse();
            world_ = c->world;
            angles_ = true;
        } else if (const auto* e = zor_record_of<D2con_ellips>(curve)) {
            ellipse = *e;
            object = gdg_object_of_elliptic(&ellipse);
            if (absolute && d2con_counts_reversed(e->arc_angle, e->inverted))
                object.reverse();
            world_ = e->world;
            angles_ = true;
        } else {
            return false;
        }
        GDGCurveFromObjectCopy(&owned_.curve, &object);
        return !owned_.empty() && owned_.curve.length() > 0.0;
    }

    // The curve length from the start of a length, a proportion, the foot
    // of a point or (on circles and ellipses) a point at an angle; -1 when
    // it names no place.
    double position_of(Zor_object* by) const
    {
        if (by == nullptr || !by->eval())
            return -1.0;
        if (const D23bs_len_rec* le = zor_record_of<D23bs_length>(by))
            return le->get_value();
        if (const D23bs_prop_rec* pr = zor_record_of<D23bs_prop>(by))
            return pr->get_prop() * owned_.curve.length();
        if (const D2con_point_rec* p = zor_record_of<D2con_point>(by))
            return owned_.curve.parameter_of_point(p->get_point());
        if (const D23bs_an_rec* an = zor_record_of<D23bs_angle>(by)) {
            GDGVector at;
            if (angles_ && d2con_point_at_angle(curve_, absolute_, d2con_normalized_angle(an->get_value()), at))
                return owned_.curve.parameter_of_point(at);
        }
        return -1.0;
    }

    GDGVector point_at(double s) const { return owned_.curve.point_at(s, 1); }
    GDGVector tangent_at(double s) const
    {
        const GDGVector t = owned_.curve.tangent_at(s, 1);
        return GDGVectorIsNull(t) ? t : GDGVectorNormalize(t);
    }
    Zor_object* world() const { return world_; }

private:
    D2con_owned_curve owned_;
    Zor_object* curve_ = nullptr;
    Zor_object* world_ = nullptr;
    bool absolute_ = true;
    bool angles_ = false;
};

Zor_object* first_object(Zor_action* action, std::initializer_list<zor_node_rec*> nodes)
{
    for (zor_node_rec* node : nodes)
        if (Zor_object* o = action->select_obj_par(node))
            return o;
    return nullptr;
}

// The inputs besides the curve and the positions.
void read_modifiers(Zor_action* action, D2con_along_line& in)
{
    if (const D2con_point_rec* ref = zor_par_record<D2con_point>(action, &n_d2con_vector_on_curve_2D_refpoint)) {
        in.has_refpoint = true;
        in.refpoint = ref->get_point();
    }
    Zor_object* wz = action->select_obj_par(&n_d2con_vector_on_curve_2D_wz);
    Zor_object* dx = action->select_obj_par(&n_d2con_vector_on_curve_2D_dx);
    Zor_object* dy = action->select_obj_par(&n_d2con_vector_on_curve_2D_dy);
    in.wz = angle_value(wz);
    in.dx = d2con_length_value(dx);
    in.dy = d2con_length_value(dy);
    in.wz_follows_copy = d2con_depends_on_current_copy(wz);
    in.dx_follows_copy = d2con_depends_on_current_copy(dx);
    in.dy_follows_copy = d2con_depends_on_current_copy(dy);
    Zor_object* scale = action->select_obj_par(&n_d2con_vector_on_curve_2D_scale);
    in.scale = scale != nullptr ? d2con_length_value(scale) : 1.0;
}

// The object computed again by its construction, if it has one.
void rerun_creator(Zor_object* object)
{
    Zor_action* creator = object != nullptr ? object->get_is_created_by() : nullptr;
    if (creator == nullptr)
        return;
    zor_boolean ok = true;
    creator->EXECUTE(ok);
}

// The rule variables the vector is made from, inputs before what they feed,
// and then the turn, the offsets and the scale, computed again for the copy
// data just published, so that each copy gets values of its own.
void rerun_for_copy(Zor_action* action)
{
    Zor_group_rec reached;
    reached.collect_ancestors_of_object(action->select_result());
    reached.sort_ordered(nullptr, dbm_order_ancestors);
    for (int i = 0; i < reached.count(); ++i) {
        Zor_object* o = reached.at(i);
        Zor_action* creator = o != nullptr ? o->get_is_created_by() : nullptr;
        if (creator != nullptr && creator->get_node() == &n_d2con_variable_rule)
            rerun_creator(o);
    }
    for (zor_node_rec* node : {&n_d2con_vector_on_curve_2D_scale, &n_d2con_vector_on_curve_2D_wz,
                               &n_d2con_vector_on_curve_2D_dx, &n_d2con_vector_on_curve_2D_dy})
        rerun_creator(action->select_obj_par(node));
}

// The data of copy n, as programs and rule variables read it.
void publish_current_copy(const D2con_along_curve& places, int32_t n)
{
    const double theta1 = GDGVectorAngleXY(places.t1);
    const double theta2 = GDGVectorAngleXY(places.t2);
    D2con_current_copy& current = d2con_current_copy();
    current.number = n;
    current.angle_abs = theta2 * degrees_per_radian;
    current.angle_rel = (theta2 - theta1) * degrees_per_radian;
    current.length = places.length;
}

// The action's two helper points, numbers 1 and 2, made when missing: the
// place the vector moves from (the reference point when there is one) and
// the place it moves to, in the curve's world. They belong to the action
// and never show.
void store_helper_points(Zor_action* action, const D2con_along_line& in, const D2con_along_curve& places)
{
    GDGVector from = places.h1;
    GDGVector to = places.h2;
    if (in.has_refpoint) {
        to = to + (in.refpoint - from);
        from = in.refpoint;
    }
    int16_t number = 1;
    for (const GDGVector& at : {from, to}) {
        auto* point = dynamic_cast<D2con_point*>(
            action->find_or_create_effect(action->get_basket(), &n_d2con_point, number++, 0));
        if (point == nullptr)
            continue;
        Zor_key key;
        D2con_point_rec* p = point->access_geo(key);
        p->world = places.world;
        p->set_point(at);
        point->update_geo(key, false);
        point->set_flag(flag_deleted, true);
    }
}

// Computes the vector of copy n of the action into r; the action's own
// vector (`helpers`) also sets its helper points. The vectors of the other
// copies leave them alone, so that they keep describing the action's own.
void compute_nth(Zor_action* action, int32_t n, D2con_copy_rec& r, zor_boolean& ok, bool helpers = false)
{
    if (!ok)
        return;
    r.reset();
    d2con_current_copy() = D2con_current_copy{};
    Zor_object* curve = first_object(
        action, {&n_d2con_vector_on_curve_2D_on_el_li, &n_d2con_vector_on_curve_2D_on_el_ci,
                 &n_d2con_vector_on_curve_2D_on_el_el, &n_d2con_vector_on_curve_2D_on_el_co,
                 &n_d2con_vector_on_curve_2D_on_el_s});
    Zor_object* first = first_object(
        action, {&n_d2con_vector_on_curve_2D_p1_le, &n_d2con_vector_on_curve_2D_p1_pr,
                 &n_d2con_vector_on_curve_2D_p1_an, &n_d2con_vector_on_curve_2D_p1_point});
    Zor_object* second = first_object(
        action, {&n_d2con_vector_on_curve_2D_p2_le, &n_d2con_vector_on_curve_2D_p2_pr,
                 &n_d2con_vector_on_curve_2D_p2_an, &n_d2con_vector_on_curve_2D_p2_point});
    const bool absolute =
        action->select_enum_par(&n_d2con_vector_on_curve_2D_abs_or_rel) != &n_d2con_abs_or_rel_relative;
    Track track;
    if (curve == nullptr || first == nullptr || second == nullptr || !track.build(curve, absolute)) {
        ok = false;
        return;
    }
    const double s1 = track.position_of(first);
    const double s2 = track.position_of(second);
    if (s1 < 0.0 || s2 < 0.0) {
        ok = false;
        return;
    }
    D2con_along_curve places;
    places.h1 = track.point_at(s1);
    places.t1 = track.tangent_at(s1);
    const double s = s1 + n * (s2 - s1);
    places.h2 = track.point_at(s);
    places.t2 = track.tangent_at(s);
    places.length = s - s1;
    places.world = track.world();
    places.turn = action->select_enum_par(&n_d2con_vector_on_curve_2D_adjust) == &n_d2con_adjust_dir_2D_yes;
    publish_current_copy(places, n);
    rerun_for_copy(action);
    D2con_along_line in;
    read_modifiers(action, in);
    if (helpers)
        store_helper_points(action, in, places);
    d2con_vector_between_places(in, places, n, r);
}

// Failures of the inputs while a vector is computed are no messages of
// their own: the computation fails as a whole.
void compute_nth_quietly(Zor_action* action, int32_t n, D2con_copy_rec& r, zor_boolean& ok, bool helpers = false)
{
    const message_visualiser saved = disable_messages();
    compute_nth(action, n, r, ok, helpers);
    enable_messages(saved);
}

}  // namespace

bool d2con_vector_along_line(const D2con_along_line& in, int32_t n, D2con_copy_rec& r)
{
    r.reset();
    d2con_current_copy() = D2con_current_copy{};
    const D2con_line_rec& line = *in.line;
    const double l = line.length();
    if (l == 0.0 || in.s1 < 0.0 || in.s2 < 0.0)
        return false;
    D2con_along_curve places;
    places.t1 = places.t2 = GDGVectorScale(line.s_vec, 1.0 / l);
    const double s = in.s1 + n * (in.s2 - in.s1);
    places.h1 = line.point_at(in.s1 / l);
    places.h2 = line.point_at(s / l);
    places.length = s - in.s1;
    places.world = line.world;
    d2con_vector_between_places(in, places, n, r);
    return true;
}

void d2con_vector_between_places(const D2con_along_line& in, const D2con_along_curve& places, int32_t n,
                                 D2con_copy_rec& r)
{
    GDGVector h1 = places.h1;
    GDGVector h2 = places.h2;
    if (in.has_refpoint) {
        h2 = h2 + (in.refpoint - h1);
        h1 = in.refpoint;
    }
    const GDGVector& t = places.t2;
    const double theta1 = GDGVectorAngleXY(places.t1);
    const double theta2 = GDGVectorAngleXY(t);
    publish_current_copy(places, n);

    r.world = places.world;
    r.set_shift(h1, h2, places.world);
    r.adjust_to_target_world();
    // What follows the copy data was computed for this copy; the rest
    // counts once for every step.
    auto factor = [n](bool follows) { return follows ? 1.0 : static_cast<double>(n); };
    const double alpha = factor(in.wz_follows_copy) * in.wz + (places.turn ? theta2 - theta1 : 0.0);
    const GDGVector normal(-t.y, t.x, 0.0);
    const GDGVector offset = t * (factor(in.dx_follows_copy) * in.dx) + normal * (factor(in.dy_follows_copy) * in.dy);
    const double given = std::fabs(in.scale);
    const double scale = std::clamp((n - 1) * (given - 1.0) + given, least_scale, most_scale);

    // The fields describe the turn; the matrix also holds the scale and the
    // offset.
    r.m1 = t;
    r.m2 = GDGVector(0.0, 0.0, alpha);
    r.set_kind(static_cast<uint8_t>(r.kind | copy_rec::rotation));
    r.angle = alpha;
    r.matrix = GDGMatrixMultiply(d2con_rotation_about(h2, alpha), r.matrix);
    r.matrix = GDGMatrixMultiply(GDGMatrixScaling(scale, scale, scale), r.matrix);
    r.matrix = GDGMatrixMultiply(GDGMatrixTranslation(offset), r.matrix);
    r.p2 = r.p2 + offset;
}

void D2con_vector_on_curve_2D::EXECUTE(zor_boolean& ok)
{
    if (!ok)
        return;
    D2con_result<D2con_vector> result{this};
    if (!result)
        return;
    compute_nth_quietly(this, 1, *result.get(), ok, true);
}

namespace {

// The record of copy n, and whether its computation worked; none for a
// wrong call.
D2con_copy_rec* nth_vector(Zor_action* action, int32_t n, bool* computed)
{
    *computed = false;
    if (action == nullptr || n <= 0) {
        mes_printf("ERROR: wrong call of function d2con_vector_create_nth_vector\n");
        return nullptr;
    }
    if (action->first_exec_on()) {
        mes_printf("ERROR: d2con_vector_create_nth_vector - this function should not be called in first_exec\n");
        return nullptr;
    }
    if (action->get_node() != &n_d2con_vector_on_curve_2D) {
        mes_printf("ERROR: d2con_vector_create_nth_vector - this function can not be used for action '%s'\n",
                   action->get_node() != nullptr && action->get_node()->name != nullptr ? action->get_node()->name
                                                                                         : "");
        return nullptr;
    }
    auto* record = new D2con_copy_rec;
    zor_boolean ok = true;
    compute_nth_quietly(action, n, *record, ok);
    if (!ok)
        mes_printf("ERROR:  d2con_vector_create_nth_vector - d2con_vector_on_curve_execute_D2 failed.\n");
    *computed = ok;
    return record;
}

}  // namespace

D2con_copy_rec* d2con_vector_create_nth_vector(Zor_action* action, int32_t n)
{
    bool computed = false;
    return nth_vector(action, n, &computed);
}

int d2con_vector_on_curve_copy(Zor_action* action, D2con_copy_context* context)
{
    if (context == nullptr)
        return 1;
    const int32_t n = context->copy_counter;
    bool computed = false;
    std::unique_ptr<D2con_copy_rec> nth(nth_vector(action, n, &computed));
    // A copy placed by a failed vector would lie on its source: none is.
    if (nth == nullptr || !computed) {
        mes_printf("ERROR: D2con_vector_on_curve_D2::multi_purpose - d2con_vector_create_nth_vector failed for copy "
                   "number %d\n",
                   n);
        context->ok = false;
        return 1;
    }
    if (context->transformation != nullptr)
        context->transformation->COPY(nth.get(), 0);
    return 1;
}
