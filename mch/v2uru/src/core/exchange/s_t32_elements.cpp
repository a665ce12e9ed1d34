// The T32 writer's records of single elements: points, lines, circles,
// ellipses and splines, each with its segment, the chaining of a contour's
// elements end to end, and the file's frame.

#include "v2uru_core/s_t32_output.h"

#include "v2uru_t32/t32_edge.h"
#include "v2uru_t32/t32_segment.h"

#include "d2con_core/s_settings.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_values/v_spline_rec.h"

#include "gdglib/gdg_tolerance.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// An ellipse turned by pi / 2 with its two radii exchanged is the same curve; output_ellipse uses
// this to put the larger radius first.
constexpr double quarter_turn = 1.5707963267948966;

// The direction of a circle's or ellipse's parameter is counter-clockwise
// seen from +z.
bool parameter_counter_clockwise(double arc_angle, const GDGVector& normal)
{
    // Two negative signs cancel: an arc angle of -1 about a normal with z = -1 still runs
    // counter-clockwise seen from +z. Zero counts as positive on both sides.
    return (arc_angle >= 0.0) == (normal.z >= 0.0);
}

}  // namespace

// Gives the point in the frame of the output world: relative to its origin and with its rotation
// taken out. The last step also applies to points that already belong to the output world, so no
// coordinate may be written without passing through here, and none may pass twice.
GDGVector V2uru_t32_output::to_output_xy(Zor_object* world, double x, double y) const
{
    if (world != output_world_) {
        // Two worlds share no internal coordinates, so the point goes through the view: out of its
        // own world, then into the output world. A world without a record leaves x and y as they
        // are, as if they were output world coordinates.
        if (const world_2d_rec* own = d2con_world_record_of(world)) {
            double vx = 0.0, vy = 0.0;
            own->intern_to_view_xy(x, y, &vx, &vy);
            output_world_rec_.view_to_intern_xy(vx, vy, &x, &y);
        }
    }
    double u = 0.0, v = 0.0;
    output_world_rec_.unrotate_vector(x - output_world_rec_.origin.x, y - output_world_rec_.origin.y, &u, &v);
    return {u, v, 0.0};
}

// Lengths have no position, so origin and rotation play no part and just the transfer between the
// worlds is applied. With the same world, or a world that has no record, the length comes back
// unchanged.
double V2uru_t32_output::length_to_output(Zor_object* world, double length) const
{
    if (world == output_world_)
        return length;
    const world_2d_rec* own = d2con_world_record_of(world);
    return own != nullptr ? own->transfer_length(output_world_, length) : length;
}

// Cuts the line with the four borders that set_world laid out and keeps the box around the cuts
// found on them. The square is compared with the line's own coordinates, so output_line has to
// clip before it converts to the output frame.
std::array<GDGVector, 2> V2uru_t32_output::clip_endless_line(const GDGLine& line) const
{
    bool any = false;
    GDGVector low, high;
    for (const GDGLine* border : {&border_bottom_, &border_top_, &border_left_, &border_right_}) {
        GDGVector cut;
        // The borders are limited pieces, so a cut on the extension of a border lies outside the
        // square and is dropped.
        if (!GDGLineIntersect(line, *border, true, cut) || !border->contains_point(cut))
            continue;
        if (!any) {
            low = high = cut;
            any = true;
        } else {
            // Low and high are taken per coordinate and so are corners of a box, not necessarily
            // cut points. A line through a corner of the square meets two borders there, which
            // leaves the box the same.
            low = {std::min(low.x, cut.x), std::min(low.y, cut.y), 0.0};
            high = {std::max(high.x, cut.x), std::max(high.y, cut.y), 0.0};
        }
    }
    // A line that misses the square keeps its own two points.
    if (!any)
        return {line.start_point(), line.end_point()};
    const bool against = GDGVectorDot(line.s_vec, GDGVectorSub(high, low)) < 0.0;
    const GDGVector a = against ? high : low;
    const GDGVector b = against ? low : high;
    // On a rising line the low and high corners are themselves the cuts. On a falling one they lie
    // off the line and the other diagonal holds the ends: y = -x is cut at (-500000, 500000) and
    // (500000, -500000), giving low (-500000, -500000) and high (500000, 500000), neither of them
    // on the line.
    if (line.is_point_on_carrier(a))
        return {a, b};
    return {GDGVector(a.x, b.y, 0.0), GDGVector(b.x, a.y, 0.0)};
}

// Writes the segment that follows the edge or point record of an element. The ends are taken by
// value because connect_points may move them onto the preceding element; the caller's points and
// the geometry already written stay as they were.
void V2uru_t32_output::output_segment(GDGVector start, GDGVector end)
{
    if (in_contour_)
        connect_points(&start, &end);
    T32_Segment segment;
    segment.set_start({start.x, start.y});
    segment.set_end({end.x, end.y});
    segment.set_number4(0);
    segment.write(*this);
}

// Makes neighbouring elements of a contour share identical coordinates where they meet, since each
// element computes its ends by itself and they may differ within the tolerance. Needs
// first_in_contour_ set at the start of each contour, or the first element would be compared with
// the last one of the contour before.
void V2uru_t32_output::connect_points(GDGVector* start, GDGVector* end)
{
    if (!in_contour_)
        return;
    // The first element has nothing to join, so its ends are just remembered. Its start and end
    // are both kept because the second element may touch either of them.
    if (first_in_contour_) {
        previous_start_ = *start;
        previous_end_ = *end;
        first_in_contour_ = false;
        return;
    }
    // Tries own start against the previous start and end, then own end against both, and stops at
    // the first pair that agrees. One end at most is moved; the other stays as computed.
    auto snap = [&]() {
        struct Pair {
            GDGVector* own;
            const GDGVector* previous;
        } pairs[] = {{start, &previous_start_}, {start, &previous_end_}, {end, &previous_start_}, {end, &previous_end_}};
        for (const Pair& pair : pairs) {
            // The comparison follows the library's precision, so the assignment below is not idle:
            // it replaces nearly equal coordinates by the very same ones.
            if (*pair.own == *pair.previous) {
                *pair.own = *pair.previous;
                return true;
            }
        }
        return false;
    };
    if (!snap()) {
        // Ten times the tolerance, once; the library's precision is put back.
        const uint16_t precision = gdg_get_precision();
        // One digit less of precision is the wider tolerance. At precision 0 there is none left to
        // give up and the second try repeats the first. The setting is global to the library,
        // which is why it has to be restored before anything else runs.
        gdg_set_precision(static_cast<uint16_t>(precision > 0 ? precision - 1 : 0));
        const bool snapped = snap();
        gdg_set_precision(precision);
        if (!snapped)
            mes_printf(" T32-Contour: could not found a connection point ! \n");
    }
    // Stored after the snap, so that the next element is joined to the coordinates actually
    // written. This also happens when no connection was found; the chain then goes on from the
    // unconnected element.
    previous_start_ = *start;
    previous_end_ = *end;
}

void V2uru_t32_output::output_point(Zor_object*, const D2con_point_rec& point, const std::string& id)
{
    T32_Conli conli;
    conli.set_name(id.c_str());
    conli.set_type(4);
    conli.add_element(0);
    conli.set_number4(0);
    conli.write(*this);
    // A point has no extent, so its segment starts and ends at the same place.
    const GDGVector at = to_output_xy(point.world, point.x, point.y);
    output_segment(at, at);
}

// The edge record of a line gets no geometry values; the segment after it carries the position.
// All changes to the ends are therefore made in the line's own coordinates first, then both are
// converted, then ordered by direction.
void V2uru_t32_output::output_line(Zor_object* object, const D2con_line_rec& line, const std::string& id)
{
    T32_Edge edge;
    edge.set_name(id.c_str());
    edge.set_edge_kind(0);
    edge.set_geometry_kind(0);
    edge.set_number4(0);
    edge.write(*this);
    GDGVector first = line.start_point();
    GDGVector second = line.end_point();
    if (line.constr_type == line_rec::is_midline) {
        // The overshoot of the model shown in the current window, or of the
        // line's own model.
        Zor_object* view = v2uru_t32_view().current_view();
        const double overshoot = d2con_midline_overshoot_of(view != nullptr ? view : object);
        const double length = line.length();
        // Both ends move outwards along the line by the overshoot. From (0, 0) to (10, 0) with an
        // overshoot of 2 the step is (2, 0) and the result runs from (-2, 0) to (12, 0). A line of
        // length zero has no direction and would divide by zero, so it stays as it is.
        if (length > 0.0) {
            const GDGVector step = GDGVectorScale(line.s_vec, overshoot / length);
            first = GDGVectorSub(first, step);
            second = GDGVectorAdd(second, step);
        }
    } else if (line.constr_type == line_rec::not_limited) {
        const std::array<GDGVector, 2> ends = clip_endless_line(line);
        first = ends[0];
        second = ends[1];
    }
    first = to_output_xy(line.world, first.x, first.y);
    second = to_output_xy(line.world, second.x, second.y);
    if (forward_)
        output_segment(first, second);
    else
        output_segment(second, first);
}

void V2uru_t32_output::output_circle(const D2con_cir_rec& circle, const std::string& id)
{
    // The circle's own direction runs from its start to its end point.
    const bool own_counter_clockwise =
        parameter_counter_clockwise(circle.arc_angle, circle.frame[2]) == (circle.is_reversed() == circle.inverted);
    // The direction in which the element is passed decides the sign.
    const bool counter_clockwise = own_counter_clockwise == forward_;
    // The sign of the third value carries the sense of rotation: radius 5 is written as 5 for
    // counter-clockwise and as -5 for clockwise. A circle that is counter-clockwise by itself but
    // passed backwards in its contour gives -5.
    const GDGVector centre = to_output_xy(circle.world, circle.center.x, circle.center.y);
    const double radius = length_to_output(circle.world, circle.radius);
    const double values[3] = {centre.x, centre.y, counter_clockwise ? radius : -radius};
    T32_Edge edge;
    edge.set_name(id.c_str());
    edge.set_edge_kind(1);
    edge.set_geometry_kind(1);
    // The cast is unchecked and relies on the geometry kind set just before; kind and cast type
    // have to be changed together.
    static_cast<T32_Circle*>(edge.get_geometry())->set(values);
    edge.set_number4(0);
    edge.write(*this);
    GDGVector start = circle.start_point();
    GDGVector end = circle.end_point();
    start = to_output_xy(circle.world, start.x, start.y);
    end = to_output_xy(circle.world, end.x, end.y);
    // Passing the circle backwards exchanges its ends, in step with the sign of the radius above.
    // A full circle has a segment whose two ends coincide.
    if (!forward_)
        std::swap(start, end);
    if (circle.is_arc())
        output_segment(start, end);
    else
        output_segment(start, start);
}

void V2uru_t32_output::output_ellipse(const D2con_ellips_rec& ellipse, const std::string& id)
{
    // The first radius is the larger one: a smaller one turns the ellipse a
    // quarter, its arc trimmed back to its own ends.
    ellips_rec shape = ellipse;
    // Radii 2 and 5 at rotation 0 become 5 and 2 at rotation pi / 2, which is the same curve. The
    // change is made on a copy, and the ends for the segment are still read from the given ellipse
    // further down.
    if (std::fabs(ellipse.maj_radius) < std::fabs(ellipse.min_radius)) {
        int16_t status = 0;
        shape.set(ellipse.center, ellipse.rotation() + quarter_turn, ellipse.min_radius, ellipse.maj_radius, status);
        if (ellipse.is_arc())
            shape.set_ends(ellipse.start_point(), ellipse.end_point(), status);
    }
    const bool counter_clockwise = parameter_counter_clockwise(ellipse.arc_angle, ellipse.frame[2]) ==
                                   (ellipse.start_fraction() == 0.0);
    const GDGVector centre = to_output_xy(ellipse.world, shape.center.x, shape.center.y);
    const double sign = counter_clockwise ? 1.0 : -1.0;
    const double rotation = angle_to_output(shape.rotation());
    // Centre, both radii with the sign of the sense of rotation, then the rotation as cosine and
    // sine. The absolute values keep a negative radius in the record from upsetting that sign.
    const double values[6] = {centre.x,
                              centre.y,
                              sign * length_to_output(ellipse.world, std::fabs(shape.maj_radius)),
                              sign * length_to_output(ellipse.world, std::fabs(shape.min_radius)),
                              std::cos(rotation),
                              std::sin(rotation)};
    T32_Edge edge;
    edge.set_name(id.c_str());
    edge.set_edge_kind(1);
    edge.set_geometry_kind(2);
    static_cast<T32_Ellipse*>(edge.get_geometry())->set(values);
    edge.set_number4(0);
    edge.write(*this);
    GDGVector start = ellipse.start_point();
    GDGVector end = ellipse.end_point();
    start = to_output_xy(ellipse.world, start.x, start.y);
    end = to_output_xy(ellipse.world, end.x, end.y);
    if (ellipse.is_arc())
        output_segment(start, end);
    else
        output_segment(start, start);
}

void V2uru_t32_output::output_spline(const D2con_spline_rec& spline, const std::string& id)
{
    if (spline.get_degree() >= 4) {
        mes_printf(" *** output T32: spline with degree greater than 3 not transfered *** \n");
        return;
    }
    const bool clamped = spline.is_open();
    GDGNurbs curve = spline;
    // The curve is a copy, so opening it for the output leaves the stored spline alone. The
    // earlier answer is kept in clamped because the segment at the end depends on it.
    if (!clamped)
        curve.make_open();
    std::vector<T32_point> points;
    std::vector<double> weights;
    for (const GDGHomVector& p : curve.control_points()) {
        // Control points are stored multiplied by their weight: (6, 4) with weight 2 is the point
        // (3, 2). A weight close to zero cannot be divided by and is taken as 1.
        const double w = std::fabs(p.w) < gdg_length_tolerance ? 1.0 : p.w;
        // The Cartesian point, then the frame: a frame applied to weighted
        // coordinates would move weighted points by their weight.
        const GDGVector at = to_output_xy(spline.world, p.x / w, p.y / w);
        points.push_back({at.x, at.y});
        weights.push_back(w);
    }
    std::vector<double> knots;
    // Knots are stored once with a multiplicity but written one by one: 0 and 1 with multiplicity
    // 4 each become 0 0 0 0 1 1 1 1.
    for (int32_t i = 0; i < curve.get_knot_count(); ++i)
        for (int16_t m = 0; m < curve.get_multiplicity(i); ++m)
            knots.push_back(curve.get_knot(i));
    T32_Edge edge;
    edge.set_name(id.c_str());
    edge.set_edge_kind(2);
    edge.set_geometry_kind(3);
    static_cast<T32_Spline*>(edge.get_geometry())->set(curve.get_degree(), points, weights, knots);
    edge.set_number4(0);
    edge.write(*this);
    // Without control points there are no ends to take, and front() and back() of an empty vector
    // are undefined. The edge record is already written at this point; just the segment is left
    // out.
    if (points.empty())
        return;
    const GDGVector first(points.front().x, points.front().y, 0.0);
    const GDGVector last(points.back().x, points.back().y, 0.0);
    // The first and last control points serve as the ends of the curve. A spline that had to be
    // opened is closed, so its segment returns to the first point.
    output_segment(first, clamped ? last : first);
}
