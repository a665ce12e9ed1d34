// Value records cut at the masks of a clip run, and the objects a model clip
// makes of the pieces (see s_clip_records.h).

#include "d2con_core/s_clip_records.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_plane.h"
#include "d2con_core/o_variable.h"
#include "d2con_core/s_create.h"
#include "d2con_core/s_settings.h"

#include "d2con_schema/d2con_nodes_tree.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_plane_rec.h"
#include "d2con_values/v_spline_rec.h"
#include "d2con_values/v_var_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_lists.h"
#include "gdglib/gdg_pools.h"

#include <cmath>
#include <type_traits>

namespace {

// Added at both ends of an unlimited line, so that it can be cut like one with ends.
constexpr double endless_reach = 300000.0;
constexpr double full_turn = 6.283185307179586;

// The style a piece is drawn with: the second style when the run asks for it.
void take_style(const clip_manager_D2con& m, const D23bs_styletype_rec& source, D23bs_styletype_rec& style)
{
    // Without a second style the piece keeps the style the caller has already given it.
    if (m.get_use_substitute_style() && source.get_second_style() != nullptr)
        style.assign(*source.get_second_style());
}

// The piece as the record's line in the run's world; the piece goes back to
// the library's pool.
void take_line_piece(const clip_manager_D2con& m, GDGLine* piece, D2con_line_rec& r, clip_list& made)
{
    // The piece's coordinates are already in the run's world, so the record has to name that
    // world. The slice assignment replaces only the geometry and leaves style and flags alone.
    // Marking the line as limited keeps a later conversion from lengthening it again.
    r.world = m.get_world();
    static_cast<GDGLine&>(r) = *piece;
    r.constr_type = line_rec::is_limited;
    made.append(&r, ISD2con_line_rec);
    // Freed only after its geometry has been copied into the record.
    GDGLineFree(piece);
}

}  // namespace

void clip_manager_D2con::hand_over(clip_list& made, clip_list& output, bool copy)
{
    // Both lists are given the same record pointers, not duplicates. This has to happen before
    // made is emptied.
    if (copy)
        copy_results(made);
    for (clip_list_elem* e = made.start; e != nullptr; e = e->nxt)
        output.append(e->src, e->elem_typ);
    made.clear();
}

// ---- conversions ----------------------------------------------------------------------------

GDGVector clip_manager_D2con::to_target_point(const world_2d_rec& source, const GDGVector& point) const
{
    // Outside a run there is no target world, so the point passes through unchanged.
    if (!is_active())
        return point;
    GDGVector p = point;
    // The view is the common ground of the two worlds: out of the source's internal coordinates
    // into the view, then from the view into the target's.
    source.intern_to_view(&p);
    d2con_clip_world_of(world).view_to_intern(&p);
    return p;
}

double clip_manager_D2con::to_target_length(const world_2d_rec& source, double length) const
{
    // A length of 10 at source scale 2 becomes 5 in a target of scale 4.
    return is_active() ? length * source.scale / d2con_clip_world_of(world).scale : length;
}

void clip_manager_D2con::convert_line(Zor_object* source_world, GDGLine& line) const
{
    if (!is_active())
        return;
    const world_2d_rec& w = d2con_clip_world_of(source_world);
    line.set_two_points(to_target_point(w, line.start_point()), to_target_point(w, line.end_point()));
}

void clip_manager_D2con::convert_line_rec(const D2con_line_rec& record, GDGLine& line) const
{
    if (!is_active())
        return;
    const world_2d_rec& w = d2con_clip_world_of(record.world);
    // The ends are converted first and lengthened afterwards, so the reach is measured in the
    // run's world whatever the scale of the record's own.
    GDGVector a = to_target_point(w, record.start_point()), b = to_target_point(w, record.end_point());
    double reach = 0.0;
    if (record.constr_type == line_rec::not_limited)
        reach = endless_reach;
    else if (record.constr_type == line_rec::is_midline)
        reach = d2con_midline_overshoot();
    const GDGVector d = b - a;
    const double length = GDGVectorLength(d);
    // With ends (0,0) and (10,0) and a reach of 3 the line runs from (-3,0) to (13,0). Coinciding
    // ends have no direction to extend along and would divide by zero.
    if (reach > 0.0 && length > 0.0) {
        const GDGVector u = d * (1.0 / length);
        a = a - u * reach;
        b = b + u * reach;
    }
    line.set_two_points(a, b);
}

void clip_manager_D2con::convert_arc(const D2con_cir_rec& record, GDGArc& arc) const
{
    // Only centre and radius change; the angles stay as they are. The two helpers do the test for
    // an active run.
    const world_2d_rec& w = d2con_clip_world_of(record.world);
    arc.center = to_target_point(w, arc.center);
    arc.radius = to_target_length(w, arc.radius);
}

void clip_manager_D2con::convert_elliptic(const D2con_ellips_rec& record, GDGElliptic& ellipse) const
{
    const world_2d_rec& w = d2con_clip_world_of(record.world);
    // Both radii take the same factor, so the ellipse keeps its proportions, and its frame is left
    // untouched.
    ellipse.center = to_target_point(w, ellipse.center);
    ellipse.maj_radius = to_target_length(w, ellipse.maj_radius);
    ellipse.min_radius = to_target_length(w, ellipse.min_radius);
}

void clip_manager_D2con::convert_plane(D2con_plane_rec& plane) const
{
    // Must run while plane.world still names the source world; once it names the run's world the
    // factor is 1. Unlike the point and length conversions this does not ask whether the run is
    // active.
    plane.dist = plane.dist * d2con_clip_world_of(plane.world).scale / d2con_clip_world_of(world).scale;
}

void d2con_clip_convert_variable(const D2con_var_rec& record, D2con_var_rec& out)
{
    const clip_manager_D2con& m = globals_d2con_get_clip_manager();
    const world_2d_rec& w = d2con_clip_world_of(record.world);
    // Just these two members of out are written; the caller fills in the rest.
    out.position = m.to_target_point(w, record.position);
    out.text_height = m.to_target_length(w, record.text_height);
}

// ---- clipping of records --------------------------------------------------------------------

void clip_manager_D2con::clip_line_rec(const D2con_line_rec& record, clip_list& output, bool copy)
{
    GDGLine* line = GDGLineNew();
    *line = record;
    // The pool line is converted before the cut, because it has to be in the same world as the
    // masks.
    convert_line_rec(record, *line);
    clip_list local, made;
    clip_line(line, local);
    for (clip_list_elem* e = local.start; e != nullptr; e = e->nxt) {
        // Each piece starts as a full copy of the record, and take_line_piece then replaces the
        // geometry, world and limit.
        auto* r = new D2con_line_rec;
        *r = record;
        take_style(*this, record.style, r->style);
        take_line_piece(*this, static_cast<GDGLine*>(e->src), *r, made);
    }
    local.clear();
    hand_over(made, output, copy);
}

void clip_manager_D2con::clip_spline_rec(const D2con_spline_rec& record, clip_list& output, bool copy)
{
    GDGVectorList points = gdg_null_vector_list;
    // The spline is cut as a polyline, so its pieces come out as line records. Five sample points
    // give four segments; fewer than two give none.
    record.sample_points(points, 0.1);
    clip_list made;
    for (int32_t i = 0; i + 1 < points.count; ++i) {
        GDGLine* line = GDGLineNew();
        // A segment the line refuses is left out. It never reaches clip_line, so it goes back to
        // the pool here.
        if (!line->set_two_points(points.items[i], points.items[i + 1])) {
            GDGLineFree(line);
            continue;
        }
        convert_line(record.world, *line);
        clip_list local;
        clip_line(line, local);
        for (clip_list_elem* e = local.start; e != nullptr; e = e->nxt) {
            auto* r = new D2con_line_rec;
            // A line record cannot start as a copy of a spline record, so the drawable part, style
            // and z_object are taken over one by one. The substitute style comes after the plain
            // one, so that it wins.
            static_cast<g2d_drawable&>(*r) = record;
            r->style.assign(record.style);
            take_style(*this, record.style, r->style);
            r->z_object = record.z_object;
            take_line_piece(*this, static_cast<GDGLine*>(e->src), *r, made);
        }
        local.clear();
    }
    GDGVectorListClear(points);
    hand_over(made, output, copy);
}

namespace {

// A clipped piece of a circle is stored counterclockwise; a whole circle as
// centre, radius, start angle 0 and a full turn.
void normalised(const GDGArc& piece, GDGArc& out)
{
    if (!piece.is_arc()) {
        out.set(piece.center, piece.radius, 0.0, 0.0, full_turn);
        return;
    }
    // Swapping the ends describes the same piece in the other direction: one running from 90
    // degrees back to 0 is stored as running from 0 to 90.
    const GDGVector p0 = piece.point_at(0.0), p1 = piece.point_at(1.0);
    if (piece.arc_angle > 0)
        out.set_circle(piece.center, p0, p1, 0.0);
    else
        out.set_circle(piece.center, p1, p0, 0.0);
}

// What clip_conic_rec needs to handle circles: the pool calls, the conversion, the cut and the way
// a piece is stored.
struct arc_pieces {
    using geometry = GDGArc;
    static constexpr int32_t record_type = ISD2con_cir_rec;
    static GDGArc* fresh() { return GDGArcNew(); }
    static void free(GDGArc* a) { GDGArcFree(a); }
    static void clip(clip_manager_D2con& m, GDGArc* a, clip_list& out) { m.clip_arc(a, out); }
    static void convert(const clip_manager_D2con& m, const D2con_cir_rec& r, GDGArc& a) { m.convert_arc(r, a); }
    static void take(D2con_cir_rec& r, const GDGArc& piece) { normalised(piece, r); }
};

struct elliptic_pieces {
    using geometry = GDGElliptic;
    static constexpr int32_t record_type = ISD2con_ellips_rec;
    static GDGElliptic* fresh() { return GDGEllipticNew(); }
    static void free(GDGElliptic* a) { GDGEllipticFree(a); }
    static void clip(clip_manager_D2con& m, GDGElliptic* a, clip_list& out) { m.clip_ellipse(a, out); }
    static void convert(const clip_manager_D2con& m, const D2con_ellips_rec& r, GDGElliptic& a)
    {
        m.convert_elliptic(r, a);
    }
    // Elliptic pieces are stored in the direction they come in, unlike those of circles.
    static void take(D2con_ellips_rec& r, const GDGElliptic& piece) { static_cast<GDGElliptic&>(r) = piece; }
};

// Has no general definition, so using clip_conic_rec with another record type fails to compile.
template <class Record>
struct pieces_of;
template <>
struct pieces_of<D2con_cir_rec> : arc_pieces {};
template <>
struct pieces_of<D2con_ellips_rec> : elliptic_pieces {};

}  // namespace

template <class Record, class Geometry>
void clip_manager_D2con::clip_conic_rec(const Record& record, clip_list& output, bool copy)
{
    using P = pieces_of<Record>;
    Geometry* curve = P::fresh();
    *curve = record;
    // Changes the pool curve; the record itself stays in its own world, which the centre cross
    // below depends on.
    P::convert(*this, record, *curve);
    clip_list local, made;
    P::clip(*this, curve, local);
    for (clip_list_elem* e = local.start; e != nullptr; e = e->nxt) {
        auto* piece = static_cast<Geometry*>(e->src);
        auto* r = new Record;
        *r = record;
        take_style(*this, record.style, r->style);
        r->world = world;
        P::take(*r, *piece);
        // A curve that comes back whole is stored as a full one, a cut one as an arc, whatever the
        // source record was.
        r->arc = piece->is_arc();
        // The cross is drawn once for the whole record below; left on, every piece would ask for
        // its own.
        r->axes = false;
        made.append(r, P::record_type);
        P::free(piece);
    }
    local.clear();
    hand_over(made, output, copy);
    // The cross is clipped on its own, so it can show even where the curve is hidden.
    if (record.axes)
        clip_centre_cross(record, output);
}

namespace {

// The arms of a centre cross, in the record's world: along the world's axes
// for a circle, along the ellipse's own axes for an ellipse.
void cross_arms(const D2con_cir_rec& r, double o, GDGVector* a, GDGVector* b)
{
    // With an overshoot of 3, a full circle of radius 20 gets arms of 23 from the centre, an arc
    // arms of 1.5.
    const double length = r.arc ? 0.5 * o : r.radius + o;
    *a = GDGVector(length, 0.0, 0.0);
    *b = GDGVector(0.0, length, 0.0);
}

void cross_arms(const D2con_ellips_rec& r, double o, GDGVector* a, GDGVector* b)
{
    const double along = r.arc ? 0.5 * o : r.maj_radius + o;
    const double across = r.arc ? 0.5 * o : r.min_radius + o;
    // The second arm is this direction turned by 90 degrees. A frame without length falls back to
    // the x axis.
    GDGVector u = r.frame[0];
    const double n = GDGVectorLength(u);
    u = n > 0.0 ? u * (1.0 / n) : GDGVector(1.0, 0.0, 0.0);
    *a = u * along;
    *b = GDGVector(-u.y, u.x, 0.0) * across;
}

}  // namespace

template <class Record>
void clip_manager_D2con::clip_centre_cross(const Record& record, clip_list& output)
{
    // One record serves both arms, since clip_line_rec copies it for each piece.
    D2con_line_rec arm;
    static_cast<g2d_drawable&>(arm) = record;
    arm.style.set_thickness(0.25);
    arm.style.set_style(3);
    arm.z_object = record.z_object;
    // The overshoot is already in the arm's length; as a midline it would be lengthened a second
    // time in convert_line_rec.
    arm.constr_type = line_rec::is_limited;
    arm.world = record.world;
    const world_2d_rec& w = d2con_clip_world_of(record.world);
    // The overshoot is divided by the scale because converting the arm multiplies by it again: 3
    // at scale 2 gives 1.5 here. A scale of 0 counts as 1.
    const double o = d2con_midline_overshoot() / (w.scale != 0.0 ? w.scale : 1.0);
    GDGVector arms[2];
    cross_arms(record, o, &arms[0], &arms[1]);
    for (const GDGVector& v : arms) {
        // Circle arms lie along the world's axes; an ellipse's follow its own.
        GDGVector d = v;
        if constexpr (std::is_same_v<Record, D2con_cir_rec>)
            w.rotate_vector(v.x, v.y, &d.x, &d.y);
        arm.set_two_points(record.center - d, record.center + d);
        // Passing false keeps the cross out of result_list, so a model clip makes no line objects
        // of it.
        clip_line_rec(arm, output, false);
    }
}

void clip_manager_D2con::clip_cir_rec(const D2con_cir_rec& record, clip_list& output, bool copy)
{
    clip_conic_rec<D2con_cir_rec, GDGArc>(record, output, copy);
}

void clip_manager_D2con::clip_ellips_rec(const D2con_ellips_rec& record, clip_list& output, bool copy)
{
    clip_conic_rec<D2con_ellips_rec, GDGElliptic>(record, output, copy);
}

// False means that no run is active or that the record's type is not handled here. True says
// nothing about visibility: output may have gained nothing. For planes copy has no effect, as a
// model clip makes its planes from the area lists.
bool d2con_clip_value_record(const Zor_value& record, clip_list& output, bool copy)
{
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    if (!m.is_active())
        return false;
    if (const auto* r = dynamic_cast<const D2con_line_rec*>(&record))
        m.clip_line_rec(*r, output, copy);
    else if (const auto* c = dynamic_cast<const D2con_cir_rec*>(&record))
        m.clip_cir_rec(*c, output, copy);
    else if (const auto* e = dynamic_cast<const D2con_ellips_rec*>(&record))
        m.clip_ellips_rec(*e, output, copy);
    else if (const auto* s = dynamic_cast<const D2con_spline_rec*>(&record))
        m.clip_spline_rec(*s, output, copy);
    else if (const auto* p = dynamic_cast<const D2con_plane_rec*>(&record))
        m.clip_plane(*p, output);
    else
        return false;
    return true;
}
