// Lines, arcs and elliptic arcs cut at one mask contour: split at their
// intersection points, each piece classified by its midpoint.

#include "d2con_core/s_clip_manager.h"

#include "gdglib/gdg_pools.h"
#include "gdglib/gdg_records.h"

#include <algorithm>
#include <vector>

namespace {

// Splits lines, arcs and elliptic arcs where they cross a mask contour and sorts the pieces into
// inside and outside. The three kind structs give one template the same operations for each record
// type: ends, new piece and trimming in place. The template asks points_along for the ordered
// crossings, cuts from start to end and judges a piece by whether its midpoint lies in the
// contour. Inside pieces go to the manager's hidden list or the output list, while outside ones
// stay in the input list, ready for another contour. The contour's box must be up to date, since
// both the crossing search and the midpoint test rely on it.
struct line_kind {
    using record = GDGLine;
    static constexpr int32_t type = ISGDGLine;
    static constexpr int32_t gdg_type = GDGLINE;
    static GDGVector start(const GDGLine& l) { return l.start_point(); }
    static GDGVector end(const GDGLine& l) { return l.end_point(); }
    // A line is fully given by its two ends, so the source record is not needed; it is there to
    // match the other kinds.
    static GDGLine* piece(const GDGLine&, const GDGVector& s, const GDGVector& x)
    {
        GDGLine* p = GDGLineNew();
        p->set_two_points(s, x);
        return p;
    }
    static void trim(GDGLine& l, const GDGVector& x, const GDGVector& e) { l.set_two_points(x, e); }
};

struct arc_kind {
    using record = GDGArc;
    static constexpr int32_t type = ISGDGArc;
    static constexpr int32_t gdg_type = GDGARC;
    static GDGVector start(const GDGArc& a) { return a.point_at(0.0); }
    static GDGVector end(const GDGArc& a) { return a.point_at(1.0); }
    // The source arc supplies the geometry and the two points supply the new ends.
    static GDGArc* piece(const GDGArc& a, const GDGVector& s, const GDGVector& x)
    {
        GDGArc* p = GDGArcNew();
        p->set_ends(a, s, x);
        return p;
    }
    static void trim(GDGArc& a, const GDGVector& x, const GDGVector& e) { a.set_ends(x, e); }
};

struct elliptic_kind {
    using record = GDGElliptic;
    static constexpr int32_t type = ISGDGElliptic;
    static constexpr int32_t gdg_type = GDGELLIPTIC;
    static GDGVector start(const GDGElliptic& a) { return a.point_at(0.0); }
    static GDGVector end(const GDGElliptic& a) { return a.point_at(1.0); }
    static GDGElliptic* piece(const GDGElliptic& a, const GDGVector& s, const GDGVector& x)
    {
        GDGElliptic* p = GDGEllipticNew();
        int16_t status = 0;
        p->set_ends(a, s, x, status);
        return p;
    }
    static void trim(GDGElliptic& a, const GDGVector& x, const GDGVector& e)
    {
        int16_t status = 0;
        a.set_ends(x, e, status);
    }
};

GDGObject object_of(void* record, int32_t gdg_type) { return GDGObjectConstruct[gdg_type](record, nullptr); }

boxing_rec box_of(const GDGObject& o)
{
    const GDGBox b = GDGObjectBoundingBox[o.type](&o);
    return {GDGVector(b.xmin, b.ymin, 0.0), GDGVector(b.xmax, b.ymax, 0.0)};
}

// Measures half the length along the curve, so an arc yields a point on the arc and not on its
// chord.
GDGVector midpoint(void* record, int32_t gdg_type)
{
    const GDGObject o = object_of(record, gdg_type);
    return o.point_at(0.5 * o.length);
}

// The points where the curve meets the contour, in order along the curve,
// equal points once.
std::vector<GDGVector> points_along(void* record, int32_t gdg_type, const curve_part_rec& contour)
{
    std::vector<GDGVector> points;
    const GDGObject o = object_of(record, gdg_type);
    // An empty contour or separate boxes mean no crossings, which saves the costly intersection.
    // The curve is then judged whole by its midpoint.
    if (contour.outer_contour == nullptr || contour.outer_contour->count == 0 ||
        !d2con_clip_boxes_overlap(box_of(o), contour.box))
        return points;
    GDGCurve curve = NULLGDGCurve;
    GDGCurveFromObjectCopy(&curve, &o);
    GDGIntersectionList list;
    curve.intersect_curve(*contour.outer_contour, list, true);
    // params1 are positions on the curve being cut, not on the contour. Sorting them lets
    // clip_curves cut from the start onward.
    std::vector<double> parameters(list.params1, list.params1 + list.count);
    std::sort(parameters.begin(), parameters.end());
    for (double t : parameters) {
        const GDGVector p = curve.point_at(t, 1);
        // After sorting, equal points are neighbours, so comparing with the last one suffices. A
        // crossing at a contour corner may be reported for both edges meeting there.
        if (points.empty() || !(points.back() == p))
            points.push_back(p);
    }
    GDGCurveDestruct(&curve);
    return points;
}

// Hands the piece over to the manager's hidden list when cut is 1, and otherwise to output.
template <typename Kind>
void set_aside(clip_manager_D2con& manager, int cut, clip_list& output, typename Kind::record* piece)
{
    if (cut == 1)
        manager.add_hidden(piece, Kind::type);
    else
        output.append(piece, Kind::type);
}

// Payloads are cast to the kind's record without a look at elem_typ, so input must hold that kind
// alone. A line from x = 0 to 10 against a mask from 3 to 7 gives 0-3 with midpoint 1.5, put back
// into input, then 3-7 with midpoint 5, set aside, and leaves 7-10 with midpoint 8.5 in the
// original element.
template <typename Kind>
void clip_curves(clip_manager_D2con& manager, curve_part_rec* contour, int cut, clip_list& output,
                 clip_list& input)
{
    if (contour == nullptr)
        return;
    clip_list_elem* e = input.first();
    while (e != nullptr) {
        auto* curve = static_cast<typename Kind::record*>(e->src);
        if (curve == nullptr) {
            e = input.next();
            continue;
        }
        const std::vector<GDGVector> points = points_along(curve, Kind::gdg_type, *contour);
        // Both ends are copied before cutting, because trim changes the curve's start while the
        // loop runs.
        GDGVector s = Kind::start(*curve);
        const GDGVector end = Kind::end(*curve);
        for (const GDGVector& x : points) {
            // A crossing at the current start or at the end would produce a piece without length.
            if (x == s || x == end)
                continue;
            typename Kind::record* piece = Kind::piece(*curve, s, x);
            // The piece has to be made first, since it takes its geometry from the curve as it was
            // before trimming.
            Kind::trim(*curve, x, end);
            s = x;
            if (contour->contains_part(midpoint(piece, Kind::gdg_type)))
                set_aside<Kind>(manager, cut, output, piece);
            else
                input.prepend(piece, Kind::type);  // not visited again in this pass
        }
        // The remainder is judged like the pieces; with no crossings it is the whole curve.
        if (contour->contains_part(midpoint(curve, Kind::gdg_type))) {
            set_aside<Kind>(manager, cut, output, curve);
            // Only the list element goes, as the curve now belongs to the list it was set aside
            // in. The removal already moves the cursor, so current is read here; calling next
            // would skip an element.
            input.remove_current();
            e = input.current();
        } else {
            e = input.next();
        }
    }
}

}  // namespace

// A null contour leaves both lists as they are.
void d2con_clip_lines(clip_manager_D2con& manager, curve_part_rec* contour, int cut, clip_list& output,
                      clip_list& input)
{
    clip_curves<line_kind>(manager, contour, cut, output, input);
}

void d2con_clip_arcs(clip_manager_D2con& manager, curve_part_rec* contour, int cut, clip_list& output,
                     clip_list& input)
{
    clip_curves<arc_kind>(manager, contour, cut, output, input);
}

void d2con_clip_ellipses(clip_manager_D2con& manager, curve_part_rec* contour, int cut, clip_list& output,
                         clip_list& input)
{
    clip_curves<elliptic_kind>(manager, contour, cut, output, input);
}

// Translates the list's type into the GDG type that the box lookup needs. For any type other than
// line, arc or elliptic arc it returns false and leaves box unchanged.
bool d2con_clip_curve_box(void* curve, int32_t type, boxing_rec* box)
{
    int32_t gdg_type = 0;
    switch (type) {
    case ISGDGLine: gdg_type = line_kind::gdg_type; break;
    case ISGDGArc: gdg_type = arc_kind::gdg_type; break;
    case ISGDGElliptic: gdg_type = elliptic_kind::gdg_type; break;
    default: return false;
    }
    *box = box_of(object_of(curve, gdg_type));
    return true;
}
