// The outline of a contour or plane sketch: its points by the one-position
// rules or snapped to the element before, its lines and arcs, and the
// contour (or plane) of elements they end in.

#include "d2con_display/s_sketch_contour.h"

#include "d2con_display/s_sketch_drawn.h"
#include "d2con_display/s_sketch_plane.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/s_angles.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_globals.h"
#include "d2con_core/s_settings.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_angle.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_choice_records.h"
#include "d2con_values/v_sketch_props_rec.h"
#include "d23bs_core/o_angle.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"

#include "basic_records/v_boolean.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr double default_snap_angle = 0.08726646259971647;  // 5 degrees
// At 45 degrees the tangent is 1 and the parallel and perpendicular zones just meet. A larger
// angle would make them overlap, and one pointer position could then count as both.
constexpr double largest_snap_angle = std::numbers::pi / 4.0;
// An offset component smaller than this counts as zero, and the snapped point is then tied to the
// current one by a shared x or y instead of by an angle and a length.
constexpr double same_coordinate = 0.00001;
// A toggle this near the last click (pixels, each axis) asks for a through point.
constexpr int32_t toggle_near = 5;
constexpr double default_hatch_distance = 3.5;
constexpr double default_hatch_angle = std::numbers::pi / 4.0;

// The parameter nodes of one sketch command, so that both commands are read by the same code. An
// entry stays null where the command has no such parameter.
struct Nodes {
    zor_node_rec *z, *spec, *relorpol, *snapangle, *orpoint, *fill_color, *fill, *d, *a;
};

Zor_object* length_object(double value)
{
    return d23bs_create_number_object(&n_d23bs_length, nullptr, 0, value, false, true);
}

Zor_object* make(zor_node_rec* node, std::initializer_list<d2con_par_pair> pars,
                 std::initializer_list<d2con_branch_pair> branches = {})
{
    // The parameters and branches go in before the action is executed. Null comes back when the
    // action cannot be created, and callers still check the record of the result before they use
    // it.
    Zor_action* action = d2con_create_action_with_branches(node, pars, branches);
    return action != nullptr ? d2con_execute_and_get_result(action, false, false) : nullptr;
}

const D2con_point_rec* point_record(Zor_object* point) { return zor_record_of<D2con_point>(point); }

// The direction an arc runs in at one of its ends: along the tangent
// there, away from its middle.
GDGVector arc_direction_at(const D2con_cir_rec& arc, const GDGVector& at)
{
    const GDGVector radial = GDGVectorSub(at, arc.center);
    // The radial turned a quarter to the left is one of two tangents; it is negated when it points
    // back to the middle. For the arc from (1,0) to (0,1) about the origin, the end gives (-1,0),
    // which points away from the middle near (0.71,0.71), so it stays.
    GDGVector t(-radial.y, radial.x, 0.0);
    if (GDGVectorDot(t, GDGVectorSub(at, arc.pm())) < 0.0)
        t = GDGVectorNegate(t);
    // When the point coincides with the centre there is no tangent, and the null vector is
    // returned instead of being normalized.
    return GDGVectorIsNull(t) ? t : GDGVectorNormalize(t);
}

// The unit direction of an angle object in the frame of an element's world.
bool angle_direction(Zor_object* angle, const g2d_drawable& in, GDGVector* d)
{
    const auto* a = zor_record_of<D23bs_angle>(angle);
    if (a == nullptr)
        return false;
    // The angle is measured in the element's world, so the rotation of that world is added before
    // it can be compared with direction_.
    const double value = a->get_value() + d2con_world_rotation(in);
    *d = GDGVector(std::cos(value), std::sin(value), 0.0);
    return true;
}

}  // namespace

ske_contour_props_swap::ske_contour_props_swap(bool relative) : saved_(std::make_unique<D2con_sketch_props_rec>())
{
    *saved_ = d2con_sketch_props();
    // Through ske_settings_of these values mean that references may start from all objects and
    // that the object limit is 1000. The former properties are saved before this and put back by
    // the destructor, so the swap lasts exactly as long as this object, and nested swaps must end
    // in reverse order.
    D2con_sketch_props_rec props;
    props.option3 = 1;
    props.option4 = relative ? 1 : 0;
    props.number = 1000;
    d2con_set_sketch_props(props);
}

ske_contour_props_swap::~ske_contour_props_swap() { d2con_set_sketch_props(*saved_); }

// Returns false when the command has no usable snap angle, but the settings are filled in all the
// same: the tangent then comes from the default of 5 degrees. Callers can go on with them after a
// false result.
bool ske_contour_read_settings(Zor_action* sketch, ske_contour_settings& out)
{
    out = ske_contour_settings{};
    Nodes n{};
    zor_node_rec* node = sketch != nullptr ? sketch->get_node() : nullptr;
    if (node == &n_d2con_contour_sketch) {
        n = {&n_d2con_contour_sketch_z, &n_d2con_contour_sketch_spec, &n_d2con_contour_sketch_relorpol,
             &n_d2con_contour_sketch_snapangle, &n_d2con_contour_sketch_orpoint, nullptr, nullptr, nullptr, nullptr};
    } else if (node == &n_d2con_plane_sketch) {
        n = {&n_d2con_plane_sketch_z,         &n_d2con_plane_sketch_spec,       &n_d2con_plane_sketch_relorpol,
             &n_d2con_plane_sketch_snapangle, &n_d2con_plane_sketch_orpoint,    &n_d2con_plane_sketch_fill_color,
             &n_d2con_plane_sketch_fill,      &n_d2con_plane_sketch_d,          &n_d2con_plane_sketch_a};
        out.plane = true;
    } else {
        // With an unknown command, or no command at all, the nodes stay null, so nothing below is
        // read from the sketch and the settings keep their defaults.
        mes_printf("sketch_make_sketch_p_draft_par : no entry for switch ( act->main_type()->number ) \n");
    }
    // A null node or a parameter that is not found both give null, so an absent parameter leaves
    // the default in place.
    auto value = [&](zor_node_rec* par) -> Zor_value* {
        zor_boolean found = false;
        Zor_value* v = par != nullptr ? sketch->select_value_par(par, found) : nullptr;
        return found ? v : nullptr;
    };
    Zor_object* snap = nullptr;
    if (n.z != nullptr) {
        out.z = sketch->select_obj_par(n.z);
        out.spec = value(n.spec);
        if (const auto* b = dynamic_cast<const Basic_boolean*>(value(n.relorpol)))
            out.relative = b->data;
        // The meaning is inverted here: a false parameter makes the first click the origin, a true
        // one makes it the first point of the outline too.
        if (const auto* b = dynamic_cast<const Basic_boolean*>(value(n.orpoint)))
            out.first_click_is_origin = !b->data;
        snap = sketch->select_obj_par(n.snapangle);
        if (out.plane) {
            out.fill_color = value(n.fill_color);
            out.fill = value(n.fill);
            out.d = sketch->select_obj_par(n.d);
            out.a = sketch->select_obj_par(n.a);
        }
    }
    const bool ok = snap != nullptr && snap->eval() && zor_record_of<D23bs_angle>(snap) != nullptr;
    double angle = ok ? zor_record_of<D23bs_angle>(snap)->get_value() : default_snap_angle;
    // The angle is brought into one turn from 0 and then capped at 45 degrees. 370 and -350
    // degrees both become 10, with a tangent of about 0.176, while 60 becomes 45, with a tangent
    // of 1.
    angle = std::fmod(angle, 2.0 * std::numbers::pi);
    if (angle < 0.0)
        angle += 2.0 * std::numbers::pi;
    if (angle > largest_snap_angle)
        angle = largest_snap_angle;
    out.snap_tangent = std::sin(angle) / std::cos(angle);
    return ok;
}

// Snaps the offset r to the line of direction d or to its perpendicular and keeps its length. With
// d = (1,0), a tangent of 0.0875 and r = (10,0.5), along is 10 and across 0.5; 0.875 exceeds 0.5,
// so the offset becomes about (10.01,0). With r = (0.5,10) the perpendicular wins and gives
// (0,10.01).
ske_contour_snap ske_contour_snap_direction(double rx, double ry, double dx, double dy, double tangent)
{
    ske_contour_snap snap;
    const double along = std::fabs(dx * rx + dy * ry);
    const double across = std::fabs(dx * ry - dy * rx);
    snap.parallel = tangent * along > across;
    snap.perpendicular = along < across * tangent;
    const double d = std::hypot(dx, dy);
    // A zero direction or a zero offset makes both products 0, and the strict comparisons then
    // find no snap. The test of d also guards the divisions below.
    if ((!snap.parallel && !snap.perpendicular) || d <= 0.0) {
        snap.parallel = snap.perpendicular = false;
        return snap;
    }
    const double r = std::hypot(rx, ry);
    // Only the sizes of the components come from d, swapped for the perpendicular. The signs are
    // taken from r axis by axis, so the snapped offset stays in the pointer's quadrant whichever
    // way d runs.
    const double ux = snap.parallel ? std::fabs(dx) : std::fabs(dy);
    const double uy = snap.parallel ? std::fabs(dy) : std::fabs(dx);
    snap.dx = std::copysign(r * ux / d, rx);
    snap.dy = std::copysign(r * uy / d, ry);
    return snap;
}

// Finds the arc that leaves p along d and ends at t. The direction d must have unit length,
// otherwise the radius does not match the centre. For p = (0,0), d = (1,0) and t = (2,2), across
// is 2 and the squared distance 8, so the signed radius is 2, the centre (0,2), the start -90
// degrees and the sweep +90 degrees.
bool ske_contour_tangent_arc(const GDGVector& p, const GDGVector& d, const GDGVector& t, ske_contour_arc* arc)
{
    const GDGVector n(-d.y, d.x, 0.0);
    const GDGVector w = GDGVectorSub(t, p);
    const double across = GDGVectorDot(w, n);
    // When t lies on the line of d, or on p itself, no finite circle fits. The tolerance grows
    // with the distance but is not taken below 1e-9, and the arc is left unwritten.
    if (std::fabs(across) < 1e-9 * std::max(1.0, GDGVectorLength(w)))
        return false;
    // The centre lies on the normal at p, as far from p as from t.
    const double signed_radius = GDGVectorDot(w, w) / (2.0 * across);
    arc->centre = GDGVectorAdd(p, GDGVectorScale(n, signed_radius));
    arc->radius = std::fabs(signed_radius);
    arc->start = std::atan2(p.y - arc->centre.y, p.x - arc->centre.x);
    // The raw difference can have the wrong sign where atan2 jumps. A left turn from 170 to -170
    // degrees gives -340 here, and the full turn added below makes it 20.
    double sweep = std::atan2(t.y - arc->centre.y, t.x - arc->centre.x) - arc->start;
    const double turn = 2.0 * std::numbers::pi;
    // A left turn runs counter-clockwise.
    if (signed_radius > 0.0)
        sweep = sweep <= 0.0 ? sweep + turn : sweep;
    else
        sweep = sweep >= 0.0 ? sweep - turn : sweep;
    arc->sweep = std::fmod(sweep, turn);
    return true;
}

ske_contour_sketch::ske_contour_sketch(Zor_action* sketch, Zor_viewport_window* viewport, ske_view_pickables* pickables,
                                       const ske_contour_settings& settings, double capture_radius)
    : sketch_(sketch), pickables_(pickables), settings_(settings), radius_(capture_radius), data_(pickables)
{
    data_.start(radius_);
    // Until a first click sets another origin, the origin point of the viewport serves as the
    // fixed reference.
    set_origin(d2con_viewport_origin_point(viewport));
}

// Only chooses the step and changes no state, so it can be asked before the step is carried out.
// The first_click step does not come from here; a caller has to pass it itself.
ske_contour_sketch::Step ske_contour_sketch::step_for(Event event, int32_t px, int32_t py) const
{
    if (event == Event::other)
        return end_step;
    // Without a current point there is nothing to draw from, so whichever button came, other than
    // the ending one, sets the first point.
    if (current_ == nullptr)
        return first_point;
    if (event == Event::select) {
        if (mode_ == three_point_arc_mode)
            return three_point_arc;
        return mode_ == tangent_arc_mode ? tangent_arc : line_step;
    }
    // A tangent arc needs an element to be tangent to, so before the first side a toggle draws a
    // line like a select.
    if (previous_ == nullptr)
        return line_step;
    if (mode_ == three_point_arc_mode)
        return three_point_arc;
    // The distance counts from the last click or toggle. After one at (100,100), a toggle at
    // (104,97) is within 5 pixels on both axes and asks for a through point, while one at
    // (106,100) ends a tangent arc.
    if (mode_ == tangent_arc_mode)
        return std::abs(px - last_px_) <= toggle_near && std::abs(py - last_py_) <= toggle_near ? through_point
                                                                                                : tangent_arc;
    return to_tangent_arc_mode;
}

void ske_contour_sketch::set_origin(Zor_object* point)
{
    origin_ = point;
    // The point is evaluated first, so that it has its coordinates when it becomes the reference.
    if (point != nullptr)
        point->eval();
    data_.set_fixed_reference(point);
}

// True when two different reference lines cross and one of them starts at the given point. That
// crossing fixes the position fully, so the callers then leave out the snap to the direction of
// the element before.
bool ske_contour_sketch::references_from(Zor_object* point) const
{
    const ske_reference_line& a = data_.reference_a();
    const ske_reference_line& b = data_.reference_b();
    return a.valid && b.valid && !data_.references_identical() && (a.object == point || b.object == point);
}

Zor_object* ske_contour_sketch::point_at_click(double vx, double vy)
{
    data_.start(radius_);
    data_.set_result_owner(nullptr);
    data_.set_draw_pass(true);
    data_.set_position(vx, vy);
    data_.query_round();
    Zor_object* point = nullptr;
    // The direction snap is tried only when no object lies in the capture radius. If it gives
    // nothing, the one-position rules below make the point. The same order of choice is kept in
    // target, so that the preview agrees with the click; change both together.
    if (data_.in_range().empty() && previous_ != nullptr && !references_from(current_))
        point = snapped_point(vx, vy);
    if (point == nullptr) {
        bool ok = false;
        point = data_.create(ok);
        if (!ok)
            point = nullptr;
    }
    if (point == nullptr || point_record(point) == nullptr)
        return nullptr;
    point->eval();
    // The point becomes pickable and a reference for the clicks that follow. The duplicate check
    // is needed because the click may have landed on a point that is already in the lists.
    if (pickables_ != nullptr)
        pickables_->add_acquired(point, true);
    return point;
}

// The angle of the direction before the current point (or of its
// perpendicular, a quarter turn to the left) as an angle object that keeps
// the relation to the element; the signs give on which side of it the
// pointer lies along and across.
Zor_object* ske_contour_sketch::direction_angle(bool perpendicular, double* sign_of_along, double* sign_of_across)
{
    *sign_of_along = *sign_of_across = 1.0;
    // The angle object refers to the line itself instead of to a number, so the new point depends
    // on the line.
    if (zor_record_of<D2con_line>(previous_) != nullptr)
        return make(perpendicular ? &n_d2con_angle_perpendic : &n_d2con_angle_ofline,
                    {{perpendicular ? &n_d2con_angle_perpendic_l : &n_d2con_angle_ofline_l, previous_}});
    const D2con_cir_rec* arc = zor_record_of<D2con_circle>(previous_);
    if (arc == nullptr)
        return nullptr;
    // The arc's tangent in the sense the outline runs.
    Zor_object* tangent = nullptr;
    // The tangent object can run either way along the arc. Both senses are tried, and the first
    // one that agrees with direction_ is kept; if neither does, the inverse one stays.
    for (zor_node_rec* sense : {&n_d2con_tgdir_normal, &n_d2con_tgdir_inverse}) {
        tangent = make(&n_d2con_angle_tangent, {{&n_d2con_angle_tangent_p, current_}, {&n_d2con_angle_tangent_dir, sense}},
                       {{&n_d2con_angle_tangent_el, {&n_d2con_angle_tangent_el_c, previous_}}});
        GDGVector d;
        if (tangent != nullptr && angle_direction(tangent, *arc, &d) && GDGVectorDot(d, direction_) > 0.0)
            break;
    }
    if (tangent == nullptr || !perpendicular)
        return tangent;
    // An arc has no perpendicular angle of its own here, so a quarter turn is added to the tangent
    // as a sum of two angle objects, which keeps the dependence on the arc.
    Zor_object* quarter = make(&n_d23bs_angle_verticalplus, {});
    return quarter != nullptr ? make(&n_d23bs_angle_sum, {{&n_d23bs_angle_sum_a1, tangent}, {&n_d23bs_angle_sum_a2, quarter}})
                              : nullptr;
}

bool ske_contour_sketch::target(double vx, double vy, double* tx, double* ty)
{
    zor_node_rec* proposal = nullptr;
    return target(vx, vy, tx, ty, &proposal);
}

// Foretells where a click would put the point and which construction it would use, without making
// objects. An element in range comes first, then the direction snap, then the reference lines. In
// that last case the result is false and the target stays at the pointer.
bool ske_contour_sketch::target(double vx, double vy, double* tx, double* ty, zor_node_rec** proposal)
{
    *tx = vx;
    *ty = vy;
    *proposal = nullptr;
    const bool arc_mode = mode_ == tangent_arc_mode;
    data_.start(radius_);
    data_.set_draw_pass(true);
    data_.set_position(vx, vy);
    data_.query_round();
    // Only the first object in range counts. A point is shown at its own place in view
    // coordinates; for another element the snap on it supplies both the position and the proposed
    // construction.
    if (!data_.in_range().empty()) {
        // The point itself, or where the click would snap on the element.
        const D2con_point_rec* p = point_record(data_.in_range().front().object);
        bool found = false;
        ske_proposal on_object;
        if (p != nullptr) {
            found = ske_world_to_view(p->world, p->x, p->y, tx, ty);
        } else {
            Zor_object *e1 = nullptr, *e2 = nullptr;
            found = data_.snap_on_object(&e1, &e2, tx, ty, &on_object);
        }
        *proposal = arc_mode ? &n_d2con_circle_tangent : on_object.action;
        return found;
    }
    const D2con_point_rec* c = point_record(current_);
    const world_2d_rec* w = c != nullptr ? d2con_world_record_of(c->world) : nullptr;
    if (previous_ != nullptr && w != nullptr && !references_from(current_)) {
        double x = 0, y = 0;
        // The snap is worked out in the world of the current point, since direction_ and the
        // point's coordinates are given there; the result is then turned back into view
        // coordinates.
        w->view_to_intern_xy(vx, vy, &x, &y);
        const ske_contour_snap snap =
            ske_contour_snap_direction(x - c->x, y - c->y, direction_.x, direction_.y, settings_.snap_tangent);
        if ((snap.parallel || snap.perpendicular) && ske_world_to_view(c->world, c->x + snap.dx, c->y + snap.dy, tx, ty)) {
            // The element before decides the name of a parallel snap: after a line it is the angle
            // of that line, after an arc its tangent.
            const bool after_line = zor_record_of<D2con_line>(previous_) != nullptr;
            *proposal = arc_mode             ? &n_d2con_circle_tangent
                        : snap.perpendicular ? &n_d2con_angle_perpendic
                        : after_line         ? &n_d2con_angle_ofline
                                             : &n_d2con_angle_tangent;
            return true;
        }
    }
    // The point the reference lines give.
    const ske_reference_line& a = data_.reference_a();
    const ske_reference_line& b = data_.reference_b();
    *proposal = arc_mode                              ? &n_d2con_circle_tangent
                : a.valid && b.valid                  ? (data_.references_identical() ? &n_d2con_line_pointpoint
                                                                                      : &n_d2con_point_relativex1y2)
                : a.valid                             ? &n_d2con_point_samex
                : b.valid                             ? &n_d2con_point_samey
                                                      : &n_d2con_point_relative;
    return false;
}

// Chooses the icon by the proposal and, where it matters, by whether the last element is an arc.
// Proposals without a special icon come back unchanged, null included.
zor_node_rec* ske_contour_proposal_icon(zor_node_rec* proposal, bool after_arc)
{
    if (proposal == &n_d2con_angle_ofline)
        return &n_d2con_d2_multi_purpose_ske_l_l_180;
    if (proposal == &n_d2con_angle_perpendic)
        return after_arc ? &n_d2con_d2_multi_purpose_ske_l_c_90 : &n_d2con_d2_multi_purpose_ske_l_l_90;
    if (proposal == &n_d2con_angle_tangent)
        return &n_d2con_d2_multi_purpose_ske_l_c_180;
    if (proposal == &n_d2con_circle_tangent)
        return after_arc ? &n_d2con_d2_multi_purpose_ske_c_c_180 : &n_d2con_d2_multi_purpose_ske_l_c_180;
    return proposal;
}

// Makes the snapped point as a construction on the current point, or returns null when the offset
// lies in neither snap zone, so that the caller falls back to the one-position rules.
Zor_object* ske_contour_sketch::snapped_point(double vx, double vy)
{
    const D2con_point_rec* c = point_record(current_);
    const world_2d_rec* w = c != nullptr ? d2con_world_record_of(c->world) : nullptr;
    if (w == nullptr)
        return nullptr;
    double x = 0, y = 0;
    w->view_to_intern_xy(vx, vy, &x, &y);
    const double rx = x - c->x, ry = y - c->y;
    const ske_contour_snap snap = ske_contour_snap_direction(rx, ry, direction_.x, direction_.y, settings_.snap_tangent);
    if (!snap.parallel && !snap.perpendicular)
        return nullptr;
    // The offset in the world's own axes and lengths.
    double ox = 0, oy = 0;
    w->unscale_rotate_vector(snap.dx, snap.dy, &ox, &oy);
    // An offset along one axis needs only one length. After a side along (1,0), a pointer offset
    // of (10,0.5) snaps to about (10.01,0) and ends in the same-y case, with no angle object made.
    if (std::fabs(snap.dx) < same_coordinate)
        return make(&n_d2con_point_samex, {{&n_d2con_point_samex_p1, current_}, {&n_d2con_point_samex_deltay, length_object(oy)}});
    if (std::fabs(snap.dy) < same_coordinate)
        return make(&n_d2con_point_samey, {{&n_d2con_point_samey_p1, current_}, {&n_d2con_point_samey_deltax, length_object(ox)}});
    double along = 1.0, across = 1.0;
    Zor_object* angle = direction_angle(snap.perpendicular, &along, &across);
    if (angle == nullptr)
        return nullptr;
    double length = std::hypot(ox, oy);
    // Against the direction, or to its right, the length counts backwards.
    const GDGVector r(snap.dx, snap.dy, 0.0);
    // The angle object covers only one of the two ways, so the sign of the length carries the
    // other. With direction_ (0.6,0.8) and a snapped offset of (-3,-4) the dot product is -5, and
    // the point lies at length -5 along the same angle.
    if (snap.parallel ? GDGVectorDot(r, direction_) < 0.0 : GDGVectorCross2D(direction_, r) < 0.0)
        length = -length;
    return make(&n_d2con_point_pool, {{&n_d2con_point_pool_p1, current_},
                                      {&n_d2con_point_pool_an, angle},
                                      {&n_d2con_point_pool_le, length_object(length)}});
}

void ske_contour_sketch::create_outline()
{
    // The action goes into the basket of the sketch command, or into the active one when there is
    // no command. It stays unexecuted while elements are gathered and is executed in finish.
    outline_ = dbm_create_pseudo_interactive_action(sketch_ != nullptr ? sketch_->get_basket() : dbm_get_active_basket(),
                                                   settings_.plane ? &n_d2con_plane_ofelements : &n_d2con_contour_ofelements);
    if (outline_ == nullptr)
        return;
    // Depth, fill colour and fill are properties of the resulting object, so they are stored on it
    // now; the hatch below is a parameter of the action instead.
    if (Zor_object* result = outline_->select_result()) {
        if (settings_.z != nullptr)
            d2con_object_store_property(result, settings_.z, settings_.plane ? &n_d2con_plane_z : &n_d2con_contour_z);
        if (settings_.plane && settings_.fill_color != nullptr)
            d2con_object_store_property(result, settings_.fill_color, &n_d2con_plane_fill_color);
        if (settings_.plane && settings_.fill != nullptr)
            d2con_object_store_property(result, settings_.fill, &n_d2con_plane_fill);
    }
    if (settings_.plane) {
        // Without the command's hatch, that of the tracing commands.
        Zor_object* d = settings_.d != nullptr ? settings_.d : length_object(default_hatch_distance);
        Zor_object* a = settings_.a != nullptr
                            ? settings_.a
                            : d23bs_create_number_object(&n_d23bs_angle, nullptr, 0, default_hatch_angle, false, true);
        d2con_store_parameter(outline_, d, &n_d2con_plane_ofelements_d);
        d2con_store_parameter(outline_, a, &n_d2con_plane_ofelements_a);
    }
}

void ske_contour_sketch::begin_outline(Zor_object* point)
{
    start_ = current_ = point;
    // An outline that already exists is used again, so a repeated first point does not leave a
    // second action behind.
    if (outline_ == nullptr)
        create_outline();
    mode_ = line_mode;
}

void ske_contour_sketch::add_element(Zor_object* element)
{
    // Without an outline action nothing is recorded, so elements_ lists just what the outline has
    // really taken. That is what finish relies on when it tests for an empty outline.
    if (outline_ == nullptr || element == nullptr)
        return;
    const bool line = zor_record_of<D2con_line>(element) != nullptr;
    zor_node_rec* star_node = settings_.plane ? &n_d2con_plane_ofelements_poe : &n_d2con_contour_ofelements_coe;
    zor_node_rec* alternative_node = settings_.plane ? &n_d2con_plane_ofelements_poe_poea : &n_d2con_contour_ofelements_coe_coea;
    // An element that is not a line goes into the circle branch, so only lines and circles or arcs
    // may be passed in.
    zor_node_rec* branch = settings_.plane ? (line ? &n_d2con_plane_ofelements_poe_poea_l : &n_d2con_plane_ofelements_poe_poea_c)
                                           : (line ? &n_d2con_contour_ofelements_coe_coea_l : &n_d2con_contour_ofelements_coe_coea_c);
    if (!d2con_append_star_object(outline_, star_node, alternative_node, branch, element))
        return;
    elements_.push_back(element);
}

// A made element goes into the outline and its end becomes the current
// point; false when the outline has closed.
bool ske_contour_sketch::take_element(Zor_object* element, Zor_object* end)
{
    add_element(element);
    // Each side shows as it is made, with the corners it joins.
    ske_draw_made(element);
    previous_ = element;
    current_ = end;
    through_ = nullptr;
    // An arc mode holds for one element; the next side is a line again unless another toggle
    // comes.
    mode_ = line_mode;
    const D2con_point_rec* s = point_record(start_);
    const D2con_point_rec* e = point_record(end);
    // Closing is judged by position, not by identity, so a different point object in the same
    // place as the start also ends the outline. If either record is missing, the outline goes on.
    return !(s != nullptr && e != nullptr && s->get_point() == e->get_point());
}

Zor_object* ske_contour_sketch::make_line(Zor_object* to)
{
    Zor_object* line = make(&n_d2con_line_pointpoint, {{&n_d2con_line_pointpoint_p1, current_},
                                                       {&n_d2con_line_pointpoint_p2, to},
                                                       {&n_d2con_line_z, settings_.z},
                                                       {&n_d2con_line_spec, settings_.spec},
                                                       {&n_d2con_line_end, &n_d2con_endless_is_limited}});
    const D2con_line_rec* l = zor_record_of<D2con_line>(line);
    // A line of zero length is refused, as it has no direction for the next side to snap to.
    // direction_ is set only after this test, so a failed line leaves the old one in force.
    if (l == nullptr || GDGVectorIsNull(l->s_vec))
        return nullptr;
    direction_ = GDGVectorNormalize(l->s_vec);
    return line;
}

Zor_object* ske_contour_sketch::make_three_point_arc(Zor_object* to)
{
    D2con_threeboolean none;
    Zor_object* arc = make(&n_d2con_circle_3elements,
                           {{&n_d2con_circle_3elements_end, &n_d2con_iscircle_is_arc},
                            {&n_d2con_circle_3elements_overp2, &n_d2con_overp2_over_p2},
                            {&n_d2con_circle_3elements_sel, &none},
                            {&n_d2con_circle_z, settings_.z},
                            {&n_d2con_circle_spec, settings_.spec},
                            {&n_d2con_circle_axes, &n_d2con_withaxes_with_axes}},
                           {{&n_d2con_circle_3elements_o1, {&n_d2con_circle_3elements_o1_p, current_}},
                            {&n_d2con_circle_3elements_o2, {&n_d2con_circle_3elements_o2_p, through_}},
                            {&n_d2con_circle_3elements_o3, {&n_d2con_circle_3elements_o3_p, to}}});
    const D2con_cir_rec* c = zor_record_of<D2con_circle>(arc);
    const D2con_point_rec* p = point_record(to);
    if (c == nullptr || p == nullptr)
        return nullptr;
    // The arc's direction at its end becomes the direction that the next side snaps to or
    // continues from.
    direction_ = arc_direction_at(*c, p->get_point());
    return arc;
}

Zor_object* ske_contour_sketch::make_tangent_arc(Zor_object* to)
{
    double along = 1.0, across = 1.0;
    Zor_object* tangent = direction_angle(false, &along, &across);
    const D2con_point_rec* p = point_record(to);
    // An arc from the current point to itself is refused, as is one without a preceding element
    // that gives a tangent.
    if (tangent == nullptr || p == nullptr || to == current_)
        return nullptr;
    // The arc leaves the current point in the sense the outline runs.
    GDGVector d;
    const D2con_point_rec* c = point_record(current_);
    // The tangent angle may run against the outline; the inverse sense then makes the arc leave
    // forwards. If the directions cannot be compared, the normal sense is taken.
    const bool normal = c == nullptr || !angle_direction(tangent, *c, &d) || GDGVectorDot(d, direction_) >= 0.0;
    Zor_object* arc = make(&n_d2con_circle_tangent, {{&n_d2con_circle_tangent_end, &n_d2con_iscircle_is_arc},
                                                     {&n_d2con_circle_tangent_tgdir, normal ? &n_d2con_tgdir_normal : &n_d2con_tgdir_inverse},
                                                     {&n_d2con_circle_tangent_p1, current_},
                                                     {&n_d2con_circle_tangent_p2, to},
                                                     {&n_d2con_circle_tangent_p1tg, tangent},
                                                     {&n_d2con_circle_z, settings_.z},
                                                     {&n_d2con_circle_spec, settings_.spec},
                                                     {&n_d2con_circle_axes, &n_d2con_withaxes_with_axes}});
    const D2con_cir_rec* r = zor_record_of<D2con_circle>(arc);
    if (r == nullptr)
        return nullptr;
    direction_ = arc_direction_at(*r, p->get_point());
    return arc;
}

// Deals with the steps that need no point. Only the ending step clears going_on; switching to the
// tangent arc mode returns false too, but the sketch continues.
bool ske_contour_sketch::wants_point(Step step, int32_t px, int32_t py, bool* going_on)
{
    *going_on = step != end_step;
    if (step == end_step)
        return false;
    // The position is stored for a mode switch as well, so a second toggle in the same place is
    // near the last one and asks for a through point.
    last_px_ = px;
    last_py_ = py;
    if (step == to_tangent_arc_mode) {
        mode_ = tangent_arc_mode;
        return false;
    }
    return true;
}

// The result tells whether the outline goes on: false after the ending step or once it has closed.
// A click that fails to make something returns true.
bool ske_contour_sketch::step(Step step, double vx, double vy, int32_t px, int32_t py)
{
    bool going_on = true;
    if (!wants_point(step, px, py, &going_on))
        return going_on;
    // A click that gives no point waits for the next.
    Zor_object* point = point_at_click(vx, vy);
    if (point == nullptr)
        return true;
    return step_with(step, point);
}

// Does the same as step, but with a point object that is already there instead of a pointer
// position, so neither capture nor snapping takes part.
bool ske_contour_sketch::step_at_point(Step step, Zor_object* point, int32_t px, int32_t py)
{
    bool going_on = true;
    if (!wants_point(step, px, py, &going_on))
        return going_on;
    // Anything but a point gives nothing to go on from.
    if (point == nullptr || point_record(point) == nullptr)
        return true;
    point->eval();
    if (pickables_ != nullptr)
        pickables_->add_acquired(point, true);
    return step_with(step, point);
}

bool ske_contour_sketch::step_with(Step step, Zor_object* point)
{
    switch (step) {
    case first_click:
        set_origin(point);
        // When the click serves only as the origin, current_ stays null, and step_for then asks
        // for the first point with the next click.
        if (!settings_.first_click_is_origin)
            begin_outline(point);
        return true;
    case first_point:
        begin_outline(point);
        return true;
    case through_point:
        through_ = point;
        mode_ = three_point_arc_mode;
        return true;
    case line_step:
    case three_point_arc:
    case tangent_arc: {
        // A click on the current point would make a side of no length; it is ignored and the mode
        // stays as it was.
        if (point == current_)
            return true;
        // Without a through point the three-point arc cannot be determined, so a line is drawn
        // instead.
        Zor_object* element = step == line_step         ? make_line(point)
                              : step == three_point_arc ? (through_ != nullptr ? make_three_point_arc(point) : make_line(point))
                                                        : make_tangent_arc(point);
        // previous_, current_ and direction_ are unchanged after a failure, so the next click
        // starts from the same place.
        if (element == nullptr) {
            // Nothing is added; the outline goes on as a line.
            mode_ = line_mode;
            through_ = nullptr;
            return true;
        }
        return take_element(element, point);
    }
    default:
        return true;
    }
}

namespace {

struct Mirror_search {
    zor_node_rec* creator;
    Zor_object* found = nullptr;
};

void find_mirror(Zor_object* object, void* data)
{
    auto* search = static_cast<Mirror_search*>(data);
    Zor_action* by = object->get_is_created_by();
    // The mirrored counterpart is recognised by the kind of action that created it. The first
    // match is kept, even if the traversal should call again after the stop.
    if (search->found == nullptr && by != nullptr && by->get_node() == search->creator) {
        search->found = object;
        dbm_stop_traverse();
    }
}

}  // namespace

// Turns the gathered elements into the contour or plane. Null means that there was no outline or
// that it held no elements; a second call also ends here, because outline_ has been cleared.
Zor_object* ske_contour_sketch::finish()
{
    if (outline_ == nullptr)
        return nullptr;
    if (elements_.empty()) {
        // An outline without elements would stay in the model unexecuted.
        dbm_free_action(outline_, true, true);
        outline_ = nullptr;
        return nullptr;
    }
    if (d2con_automirror_on()) {
        // add_element appends to elements_, which could invalidate a loop over it and would bring
        // the mirrored elements into the search. The copy avoids both: a drawn line and arc are
        // followed by the mirrored line and the mirrored arc.
        const std::vector<Zor_object*> drawn = elements_;
        for (Zor_object* element : drawn) {
            // Lines and arcs are mirrored by different actions, so the creator to look for depends
            // on the element. An element with no mirrored counterpart in its family adds nothing.
            Mirror_search search{zor_record_of<D2con_line>(element) != nullptr ? &n_d2con_line_mirrorline
                                                                                : &n_d2con_circle_mirrorcircl};
            element->traverse_family(false, false, false, find_mirror, &search);
            if (search.found != nullptr)
                add_element(search.found);
        }
    }
    Zor_action* outline = outline_;
    // The member is cleared before the action is executed, so the object no longer refers to an
    // outline that is finished.
    outline_ = nullptr;
    Zor_object* made = d2con_execute_and_get_result(outline, false, false);
    ske_draw_made(made);
    return made;
}
