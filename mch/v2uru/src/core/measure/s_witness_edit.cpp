// Clipping a gap into a witness line and bending a witness line, checked
// against the measure's current geometry. A refused request reports its
// message (module "v2uru", level 2) and leaves the record as it was.

#include "v2uru_core/s_witness_edit.h"

#include "v2uru_core/s_application.h"
#include "v2uru_core/s_measure_geometry.h"

#include "runtime/mes.h"

#include <cfloat>
#include <cmath>

namespace {

// Returning false lets a check report and leave in a single return statement.
bool refuse(int number, const char* text)
{
    mes_report_error(v2uru_application(), number, MES_ERROR, text);
    return false;
}

double distance(const GDGVector& p, const GDGVector& q) { return std::hypot(p.x - q.x, p.y - q.y); }

// Arc length is not listed because both commands refuse it before they ask for the vertex.
bool vertex_kind(measure_kind k)
{
    return k == measure_kind::angle3points || k == measure_kind::angle2lines || k == measure_kind::anglesector;
}

constexpr const char* cannot_clip = "It's not possible to clip witness line with specified parameters";
constexpr const char* cannot_bend = "It's not possible to bend witness line with specified parameters";

}  // namespace

bool v2uru_clip_witness_line(measure_rec& m, int nr, double len1, double len2)
{
    if (m.kind == measure_kind::arclength)
        return refuse(18, "It's not possible to bend or clip this measure type");
    if (nr != 1 && nr != 2)
        return refuse(8, cannot_clip);
    // This kind works on its first witness line whichever of the two numbers was given; the number
    // itself was checked before.
    if (m.kind == measure_kind::radiusofsect)
        nr = 1;
    witness_line_rec& w = nr == 1 ? m.witness1 : m.witness2;
    const GDGVector& e = nr == 1 ? m.p4 : m.p5;
    if (w.nclips > 2)
        return refuse(17, "No more manipulators possible");
    // Four points mark a bent line, the state that v2uru_bend_witness_line leaves behind.
    if (w.npoints == 4)
        return refuse(16, "It's not possible to clip a bent witness line");
    // The extent is measured from the vertex for the angle kinds and from
    // the witness line's start for the others (p3 means nothing there).
    const double f = vertex_kind(m.kind) ? distance(m.p3, e) : distance(w.points[0], e);
    // Start and length together must fit the extent: with an extent of 10 and a start at 4, a
    // length of 6 fits and 7 is refused.
    if (len1 > f || len2 > f || len2 > f - len1 || len1 < 0.0 || len2 < 0.0 || w.npoints < 2)
        return refuse(8, cannot_clip);
    if (vertex_kind(m.kind)) {
        const double h = distance(m.p3, w.points[0]);
        if (len1 < h)
            return refuse(8, cannot_clip);
        // The request counts from the vertex but the gap is stored from the witness line's first
        // point. If that point is 3 from the vertex, a start of 5 is stored as 2, and a start
        // below 3 would lie before the line and is refused above.
        len1 -= h;
    }
    w.add_clip(len1, len2);
    return true;
}

bool v2uru_bend_witness_line(measure_rec& m, int nr, double len1, double angle, double len2)
{
    if (m.kind == measure_kind::arclength)
        return refuse(18, "It's not possible to bend or clip this measure type");
    if (m.kind == measure_kind::radiusofsect)
        return refuse(21, "This action is not yet implemented for 'measure_radius'");
    if ((nr != 1 && nr != 2) || len1 == DBL_MAX)
        return refuse(6, cannot_bend);
    const bool vertex = vertex_kind(m.kind);
    // A zero len1 leaves no first piece to bend from, so these kinds turn the whole line instead,
    // and clearing len2 leads them into that branch.
    if (!vertex && len1 == 0.0)
        len2 = 0.0;
    witness_line_rec& w = nr == 1 ? m.witness1 : m.witness2;
    witness_line_rec& other = nr == 1 ? m.witness2 : m.witness1;
    // These are references into m, so assigning to e or e_other moves the ends of the dimension
    // line itself. No such write may come before the last check that can refuse.
    GDGVector& e = nr == 1 ? m.p4 : m.p5;
    GDGVector& e_other = nr == 1 ? m.p5 : m.p4;
    const GDGVector& q = nr == 1 ? m.p1 : m.p2;
    if (w.nclips > 0)
        return refuse(15, "It's not possible to bend a clipped witness line");
    if (w.npoints == 4)
        return refuse(7, "Witness line is already bent");
    if (w.npoints < 2)
        return refuse(6, cannot_bend);

    if (!vertex && len1 == 0.0 && len2 == 0.0) {
        // The witness line turned to the absolute direction: it meets the
        // dimension line where the line through Q at that angle crosses it.
        const GDGVector d(std::cos(angle), std::sin(angle), 0.0);
        const GDGVector l = m.p5 - m.p4;
        const double den = d.x * l.y - d.y * l.x;
        // A direction parallel to the dimension line never meets it, and the division below would
        // blow up.
        if (std::fabs(den) < 1e-12)
            return refuse(6, cannot_bend);
        const GDGVector r = m.p4 - q;
        // With Q at (2,0), a dimension line from (0,5) to (10,5) and an angle of 90°, den is -10
        // and t is 5, so the crossing is (2,5).
        const double t = (r.x * l.y - r.y * l.x) / den;
        const GDGVector x(q.x + t * d.x, q.y + t * d.y, 0.0);
        e = x;
        // The witness line's end and the dimension line's end must stay the same point.
        w.points[1] = x;
        return true;
    }

    const GDGVector s = vertex ? m.p3 : w.points[0];
    if (vertex && nr == 2 && distance(m.p3, w.points[0]) > len1)
        return refuse(6, cannot_bend);
    double dir = v2uru_atan2(w.points[1].y - s.y, w.points[1].x - s.x);
    if (dir < 0.0)
        dir += 2.0 * M_PI;
    // Without a first piece there is no direction to bend from; with dir at 0 the angle below
    // counts as absolute.
    if (s == w.points[1] || len1 == 0.0) {
        len1 = 0.0;
        dir = 0.0;
    }
    const GDGVector b1(s.x + len1 * std::cos(dir), s.y + len1 * std::sin(dir), 0.0);
    GDGVector f1;
    if (!w.foot_on_line(b1, &f1))
        return refuse(6, cannot_bend);
    // The angle is relative to the witness line: a line at 90° bent by -30° goes on at 60°.
    const double absolute = angle + dir;
    const GDGVector b2(f1.x + len2 * std::cos(absolute), f1.y + len2 * std::sin(absolute), 0.0);
    if (vertex) {
        // The bent piece must end within the dimension arc, since the last piece runs outwards
        // from it. With the vertex at the origin and a radius of 10, a bend end at (3,4) is
        // carried on to (6,8).
        if (distance(m.p3, b2) > m.radius)
            return refuse(6, cannot_bend);
        const double b = v2uru_atan2(b2.y - m.p3.y, b2.x - m.p3.x);
        const GDGVector t(m.p3.x + m.radius * std::cos(b), m.p3.y + m.radius * std::sin(b), 0.0);
        w.set_bend(f1, b2, t);
    } else {
        GDGVector f2;
        if (!w.foot_on_line(b2, &f2))
            return refuse(6, cannot_bend);
        w.insert_bend(f1, b2, f2.x, f2.y);
    }
    // Reading the fourth point needs the bend to be in place already.
    e = w.points[3];
    if (vertex) {
        const double r = distance(m.p3, e);
        const double ro = distance(m.p3, e_other);
        // The other end is moved along its own ray to the same distance from the vertex, so both
        // ends lie on one arc: with r 10, an end at (0,5) goes to (0,10). An end on the vertex has
        // no ray and stays.
        if (ro > 0.0)
            e_other = GDGVector(m.p3.x + (e_other.x - m.p3.x) * r / ro, m.p3.y + (e_other.y - m.p3.y) * r / ro, 0.0);
        if (other.npoints > 0)
            other.points[other.npoints - 1] = e_other;
        // The bisector is taken again only after both ends have moved.
        m.a = v2uru_measure_bisector(m);
        m.radius = r;
    }
    return true;
}
