// Common tangent lines of two circles (closed form) or two conics (search),
// the pair table and the entry that makes arcs full first.

#include "gdglib/gdg_tangent.h"

#include "gdglib/gdg_memory.h"
#include "gdglib/gdg_tolerance.h"

#include <cmath>

// lines and kinds grow together and share their index. Kind 1 is a segment between two touching
// points, kind 0 a line from a common point.
void GDGTangentLines::append(const GDGObject& line, uint8_t kind)
{
    const int32_t n = count + 1;
    lines = static_cast<GDGObject*>(gdg_realloc(lines, static_cast<size_t>(n), sizeof(GDGObject)));
    kinds = static_cast<uint8_t*>(gdg_realloc(kinds, static_cast<size_t>(n), sizeof(uint8_t)));
    lines[count] = line;
    kinds[count] = kind;
    count = n;
}

// Frees the arrays without destructing the line objects, so a list that still owns lines needs
// GDGTangentLinesDestruct.
void GDGTangentLines::clear()
{
    gdg_free(lines);
    gdg_free(kinds);
    *this = GDGTangentLines{};
}

void GDGTangentLinesDestruct(GDGTangentLines* list)
{
    for (int32_t k = 0; k < list->count; ++k)
        GDGObjectDestruct(&list->lines[k]);
    list->clear();
}

namespace {

// Zero at precision index 6, lowered by the magnitude of x when |x| > 1.
bool is_zero_scaled(double x)
{
    int index = 6;
    // For x = 1234 the logarithm's floor is 3 and the index 3. From 1e7 on it would turn negative
    // and wrap in the unsigned cast, hence the clamp to 0.
    if (std::fabs(x) > 1)
        index -= static_cast<int>(std::floor(std::log10(std::fabs(x))));
    return gdg_is_equal_prec(x, 0.0, static_cast<uint16_t>(index < 0 ? 0 : index));
}

void append_line(GDGTangentLines* out, const GDGVector& p, const GDGVector& q, uint8_t kind)
{
    const GDGLine line = GDGLineSet(p, GDGVectorSub(q, p));
    out->append(GDGObjectConstructCopy[GDGLINE](&line, nullptr), kind);
}

// A segment between the touching points, from the first operand to the second.
void append_segment(GDGTangentLines* out, const GDGObject& first, const GDGObject& second, const GDGVector& on_first,
                    const GDGVector& on_second)
{
    if (GDGObjectContainsPoint(on_first, &first) && GDGObjectContainsPoint(on_second, &second))
        append_line(out, on_first, on_second, 1);
}

void append_contact(GDGTangentLines* out, const GDGObject& first, const GDGObject& second, const GDGVector& p,
                    const GDGVector& direction)
{
    if (GDGObjectContainsPoint(p, &first) && GDGObjectContainsPoint(p, &second))
        append_line(out, p, GDGVectorAdd(p, GDGVectorScale(direction, 1000.0)), 0);
}

// Foot of the perpendicular from c on the line through g along k. The formula holds for a unit k.
GDGVector foot(const GDGVector& c, const GDGVector& g, const GDGVector& k)
{
    return GDGVectorAdd(g, GDGVectorScale(k, GDGVectorDot(GDGVectorSub(c, g), k)));
}

// Both operands as conics: touching points, the two scan passes, the order
// of the parameters, then the lines.
void conic_tangents(const GDGObject& first, const GDGObject& second, GDGTangentLines* out)
{
    // Conics on the same carrier share every tangent, so there is no finite set to return.
    if (!GDGObjectCoplanar[gdg_pair_index(&first, &second)](&first, &second) ||
        GDGObjectSameCarrier[gdg_pair_index(&first, &second)](&first, &second))
        return;
    const GDGCommonTangentSearch search(first, second);
    double params[GDGCommonTangentSearch::max_parameters];
    int count = 0, found0 = 0, found1 = 0;
    // contacts comes first so that the touching parameters lead the list, followed by those of
    // branch 0 and then branch 1.
    search.contacts(count, params);
    search.scan_both(count, params, found0, found1);
    double ordered[GDGCommonTangentSearch::max_parameters];
    int m = 0;
    const int touching = count - found0 - found1;
    auto sense = [](const GDGObject& o) {
        const double sweep = o.type == GDGARC ? o.arc()->arc_angle : o.elliptic()->arc_angle;
        return gdg_sign_angle(sweep);
    };
    auto normal = [](const GDGObject& o) { return o.type == GDGARC ? o.arc()->frame[2] : o.elliptic()->frame[2]; };
    const GDGVector n1 = normal(first), n2 = normal(second);
    const bool same_normals = GDGVectorSameDirection(n1, n2);
    const bool opposite_normals = GDGVectorSameDirection(n1, GDGVectorNegate(n2));
    // True when both conics are run through in the same rotational sense in the plane. Opposed
    // normals reverse the apparent sense, so there the sweeps must differ.
    const bool same_turn = (same_normals && sense(first) == sense(second)) ||
                           (opposite_normals && sense(first) != sense(second));
    if (touching > 0) {
        // The first contact moves to the end: c, p, q becomes p, q, c.
        for (int k = 1; k < count; ++k)
            ordered[m++] = params[k];
        ordered[m++] = params[0];
    } else if (found0 > 0 && found1 > 0 && !same_turn) {
        // Branch 0 pairs tangents of equal direction. These are the outer tangents when both
        // conics turn alike and the crossing ones when they do not, so here branch 1 goes first:
        // with two in each group the order is 2, 3, 0, 1.
        for (int k = found0; k < count; ++k)
            ordered[m++] = params[k];
        for (int k = 0; k < found0; ++k)
            ordered[m++] = params[k];
    } else {
        for (int k = 0; k < count; ++k)
            ordered[m++] = params[k];
    }
    search.lines(m, ordered, out, false);
}

} // namespace

void GDGNoTangents(const GDGObject&, const GDGObject&, GDGTangentLines* out) { out->clear(); }

// Outer tangents come first, then the contact line or the two crossing ones. Concentric circles
// give nothing.
void GDGArcArcTangents(const GDGObject& first, const GDGObject& second, GDGTangentLines* out)
{
    out->clear();
    const GDGArc& a1 = *first.arc();
    const GDGArc& a2 = *second.arc();
    if (!GDGObjectCoplanar[gdg_pair_index(&first, &second)](&first, &second) || GDGVectorEqual(a1.center, a2.center))
        return;
    const bool first_small = a1.radius <= a2.radius;
    const GDGArc& s = first_small ? a1 : a2;
    const GDGArc& l = first_small ? a2 : a1;
    const double r = s.radius, big = l.radius;
    const GDGVector cs = s.center, cl = l.center;
    const double d = gdg_point_distance(cs, cl);
    const GDGVector u = GDGVectorNormalize(GDGVectorSub(cs, cl));
    // Positive when the small circle lies strictly inside the large one, zero when it touches from
    // within (5 - (3 + 2)). The zero test must precede x > 0, or rounding could lose the contact.
    const double x = big - (d + r);
    if (is_zero_scaled(x)) {
        append_contact(out, first, second, GDGVectorAdd(cs, GDGVectorScale(u, r)), GDGVectorCross(a1.frame[2], u));
        return;
    }
    if (x > 0)
        return;
    const GDGVector& n = l.frame[2];
    const GDGVector v = GDGVectorNormalize(GDGVectorCross(n, u));
    // Touching points are given small-circle first; a segment runs first to second.
    auto segment = [&](const GDGVector& on_small, const GDGVector& on_large) {
        if (first_small)
            append_segment(out, first, second, on_small, on_large);
        else
            append_segment(out, first, second, on_large, on_small);
    };
    // Cosine of the angle between u and the radius to an outer touching point, the same for both
    // circles. Radii 4 and 1 at distance 5 give e = 0.6 and g = 0.8; equal radii give e = 0,
    // tangents parallel to the centre line.
    const double e = (big - r) / d;
    const double g = gdg_is_equal_prec(e, 1.0, 15) ? 0.0 : std::sqrt(std::fmax(0.0, 1 - e * e));
    for (double side : {1.0, -1.0}) {
        const GDGVector w = GDGVectorNormalize(GDGVectorAdd(GDGVectorScale(u, e), GDGVectorScale(v, side * g)));
        segment(GDGVectorAdd(cs, GDGVectorScale(w, r)), GDGVectorAdd(cl, GDGVectorScale(w, big)));
    }
    // Positive for overlapping circles, which have just the two outer tangents; zero for outer
    // contact; negative when they are apart and crossing tangents exist.
    const double gap = r + big - d;
    if (is_zero_scaled(gap)) {
        append_contact(out, first, second, GDGVectorAdd(cl, GDGVectorScale(u, big)), GDGVectorCross(n, u));
    } else if (gap < 0) {
        // The crossing tangents meet here, dividing the centre distance in the ratio of the radii.
        // Radii 3 and 2 at distance 10 put the point 6 from the large centre, so the sine e2 is
        // 0.5.
        const GDGVector gp = GDGVectorAdd(cl, GDGVectorScale(GDGVectorSub(cs, cl), big / (r + big)));
        const double h = gdg_point_distance(cl, gp);
        const double e2 = big / h;
        const double g2 = gdg_is_equal_prec(e2, 1.0, 15) ? 0.0 : std::sqrt(std::fmax(0.0, 1 - e2 * e2));
        for (double side : {1.0, -1.0}) {
            // A unit vector, since g2 and e2 are cosine and sine of one angle; foot relies on
            // that.
            const GDGVector k = GDGVectorAdd(GDGVectorScale(u, g2), GDGVectorScale(v, side * e2));
            segment(foot(cs, gp, k), foot(cl, gp, k));
        }
    }
}

void GDGArcEllipseTangents(const GDGObject& first, const GDGObject& second, GDGTangentLines* out)
{
    out->clear();
    conic_tangents(first, second, out);
}

void GDGEllipseEllipseTangents(const GDGObject& first, const GDGObject& second, GDGTangentLines* out)
{
    out->clear();
    conic_tangents(first, second, out);
}

void GDGEllipseArcTangents(const GDGObject& first, const GDGObject& second, GDGTangentLines* out)
{
    // Solved with the operands swapped, so the segments run from arc to ellipse until they are
    // reversed.
    GDGArcEllipseTangents(second, first, out);
    gdg_reverse_solutions(out);
}

// Indexed by 3 * first type + second type. Pairs with a line have no common tangents here.
const GDGCommonTangentsFn GDGObjectCommonTangents[9] = {
    GDGNoTangents, GDGNoTangents,         GDGNoTangents,         GDGNoTangents,            GDGArcArcTangents,
    GDGArcEllipseTangents, GDGNoTangents, GDGEllipseArcTangents, GDGEllipseEllipseTangents,
};

namespace {

// A full copy of an arc or ellipse for the search; lines stay as they are.
struct FullCopy {
    GDGArc arc;
    GDGElliptic ellipse;
    GDGObject object;

    // For a full copy object.geometry points at a member of this same struct, so a FullCopy must
    // not be copied or moved, and it must outlive the use of object.
    FullCopy(const GDGObject& source, bool full) : object(source)
    {
        object.borrowed = true;
        if (!full)
            return;
        if (source.type == GDGARC) {
            arc = *source.arc();
            // The sweep becomes positive whatever its sign was, so full copies are run through in
            // the positive sense of their normal.
            arc.arc_angle = 6.283185307179586;
            arc.update_orientation();
            object.geometry = &arc;
            object.length = arc.length();
        } else if (source.type == GDGELLIPTIC) {
            ellipse = *source.elliptic();
            ellipse.arc_angle = 6.283185307179586;
            ellipse.update_orientation();
            object.geometry = &ellipse;
            // Not the perimeter but the range of the parameter, which is angle times major radius;
            // the scan walks up to this value.
            object.length = ellipse.maj_radius * 6.283185307179586;
        }
    }
};

bool is_conic_type(int32_t type) { return type == GDGARC || type == GDGELLIPTIC; }

} // namespace

// Arcs are widened to full conics unless keep_bounds is set. The result replaces what out held,
// and the return value is the number of lines.
int GDGCommonTangentLines(const GDGObject& first, const GDGObject& second, GDGTangentLines* out, bool keep_bounds)
{
    out->clear();
    // Besides refusing other types, the two checks keep the index within the nine table entries.
    if (!is_conic_type(first.type) && first.type != GDGLINE)
        return 0;
    if (!is_conic_type(second.type) && second.type != GDGLINE)
        return 0;
    const bool full = !keep_bounds && is_conic_type(first.type) && is_conic_type(second.type);
    const FullCopy a(first, full), b(second, full);
    GDGObjectCommonTangents[3 * first.type + second.type](a.object, b.object, out);
    return out->count;
}

int GDGObject::common_tangents(const GDGObject& o1, const GDGObject& o2, GDGTangentLines& result, bool bounded)
{
    return GDGCommonTangentLines(o1, o2, &result, bounded);
}
