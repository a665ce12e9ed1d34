// The same shapes through gdglib and OpenCASCADE: time per call of each,
// their ratio, and whether the two agree on the intersection points (every
// point of one lies within 1e-6 of a point of the other) or on the
// evaluated point and derivatives. Built only where OpenCASCADE is found.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_records.h"
#include "gdglib/nurbs/gdg_nurbs.h"
#include "runtime/mes_print.h"

#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <ElCLib.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <IntAna2d_AnaIntersection.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <gp_Circ2d.hxx>
#include <gp_Elips2d.hxx>
#include <gp_Lin2d.hxx>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string_view>
#include <vector>

namespace {

// Points from both libraries are reduced to this form before they are compared. The z coordinate
// is dropped, which loses nothing because every shape below lies in the plane z = 0.
struct P2 {
    double x, y;
};

// CPU time of this thread in nanoseconds: on a shared machine wall time
// counts the other processes' slices too, thread time only ours.
double thread_ns()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // A double holds whole nanoseconds exactly up to 2^53, about 104 days of CPU time, so the
    // differences taken from this value stay sharp.
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

// Nanoseconds of thread time per call: the best of five batches, each at
// least 50 ms long.
template <typename F>
double time_per_call(F&& f)
{
    // The batch size doubles from one call until a batch passes 50 ms, and that size then serves
    // all five measured batches. A call of 100 ns stops at n = 524288 (52 ms), since 262144 calls
    // take only 26 ms. The trial batches also warm the caches and are not counted.
    long n = 1;
    for (;;) {
        const double t0 = thread_ns();
        for (long i = 0; i < n; ++i)
            f();
        // The test comes before the doubling, so n stays at the size that was just seen to be long
        // enough.
        if (thread_ns() - t0 > 5e7)
            break;
        n *= 2;
    }
    double best = 1e300;
    for (int batch = 0; batch < 5; ++batch) {
        const double t0 = thread_ns();
        for (long i = 0; i < n; ++i)
            f();
        // The minimum is kept rather than the mean, because disturbances such as cold caches only
        // ever add time to a batch.
        best = std::min(best, (thread_ns() - t0) / static_cast<double>(n));
    }
    return best;
}

// Every point of a within eps of a point of b, and the other way round.
bool same_points(const std::vector<P2>& a, const std::vector<P2>& b, double eps = 1e-6)
{
    // This checks one direction only: each point of `from` needs a neighbour in `to`, and an empty
    // `from` passes. An extra point in `to` goes unnoticed, which is why the caller asks both ways
    // round. Counts are not compared, so a point listed twice does no harm.
    const auto covered = [eps](const std::vector<P2>& from, const std::vector<P2>& to) {
        for (const P2& p : from) {
            bool near = false;
            for (const P2& q : to)
                near = near || std::hypot(p.x - q.x, p.y - q.y) < eps;
            if (!near)
                return false;
        }
        return true;
    };
    // Two empty lists count as disagreement, so a row cannot say "yes" when neither library found
    // anything. An empty b needs no test of its own, as a's points then have no neighbour.
    return !a.empty() && covered(a, b) && covered(b, a);
}

// `analytic` chooses the in-plane pair routine instead of the bounded one. The points are rebuilt
// by evaluating a at its own parameters, so the parameters on b play no part in the comparison.
std::vector<P2> gdg_points(const GDGObject& a, const GDGObject& b, bool analytic)
{
    GDGIntersections list;
    if (analytic)
        GDGObjectPairIntersectInPlane(&a, &b, &list);
    else
        GDGObjectIntersectBounded(&a, &b, &list);
    std::vector<P2> out;
    for (uint32_t i = 0; i < list.count; ++i) {
        const GDGVector p = a.point_at(list.params1[i]);
        out.push_back({p.x, p.y});
    }
    return out;
}

// OpenCASCADE numbers its results from 1 to NbPoints() inclusive. Only isolated points are
// gathered; stretches where the curves overlap are reported by that class as segments and do not
// appear here.
std::vector<P2> occ_points(const Geom2dAPI_InterCurveCurve& x)
{
    std::vector<P2> out;
    for (int i = 1; i <= x.NbPoints(); ++i)
        out.push_back({x.Point(i).X(), x.Point(i).Y()});
    return out;
}

// The analytic class wraps each result in a point object that also carries parameters, hence the
// extra Value() to reach the coordinates.
std::vector<P2> occ_points(const IntAna2d_AnaIntersection& x)
{
    std::vector<P2> out;
    for (int i = 1; i <= x.NbPoints(); ++i)
        out.push_back({x.Point(i).Value().X(), x.Point(i).Value().Y()});
    return out;
}

// With an argument only the operations whose names begin with it run (to
// profile one of them).
const char* g_only = nullptr;

// The match is by prefix, so "circle-circle" runs three rows, and "NURBS" runs the point,
// derivative and circle rows but not "crossing NURBS pair". A name that matches nothing leaves
// just the table header.
bool wanted(const char* name) { return !g_only || std::string_view(name).starts_with(g_only); }

// The ratio is gdglib's time over OpenCASCADE's, so a value below 1 means gdglib is faster: 200 ns
// against 400 ns prints 0.50.
void row(const char* name, double ours, double theirs, bool agree)
{
    mes_printf("%-28s %12.1f %12.1f %8.2f   %s\n", name, ours, theirs, ours / theirs, agree ? "yes" : "NO");
}

// A bounded intersection through both libraries, timed and compared.
void intersection_row(const char* name, const GDGObject& a, const GDGObject& b, const Handle(Geom2d_Curve)& ga,
                      const Handle(Geom2d_Curve)& gb)
{
    if (!wanted(name))
        return;
    // This object serves the agreement check only. The constructor does the intersecting, so the
    // timed lambda below has to build a new one on each call.
    Geom2dAPI_InterCurveCurve x(ga, gb, 1e-9);
    const bool agree = same_points(gdg_points(a, b, false), occ_points(x));
    const double ours = time_per_call([&] {
        GDGIntersections list;
        GDGObjectIntersectBounded(&a, &b, &list);
        // The empty asm claims to read the count and to touch memory, so the compiler cannot
        // discard the call as having no effect. The other timed lambdas end the same way.
        asm volatile("" : : "r"(list.count) : "memory");
    });
    const double theirs = time_per_call([&] {
        Geom2dAPI_InterCurveCurve y(ga, gb, 1e-9);
        asm volatile("" : : "r"(y.NbPoints()) : "memory");
    });
    row(name, ours, theirs, agree);
}

// The OpenCASCADE form of a planar open NURBS.
Handle(Geom2d_BSplineCurve) occ_nurbs(const GDGNurbs& c)
{
    const std::vector<GDGHomVector>& pts = c.points();
    TColgp_Array1OfPnt2d poles(1, static_cast<int>(pts.size()));
    TColStd_Array1OfReal weights(1, static_cast<int>(pts.size()));
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // OpenCASCADE takes poles as plain coordinates with the weights in a separate array, so
        // the homogeneous points are split here into cartesian position and w.
        const GDGVector p = pts[i].cartesian();
        poles.SetValue(static_cast<int>(i) + 1, gp_Pnt2d(p.x, p.y));
        weights.SetValue(static_cast<int>(i) + 1, pts[i].w);
    }
    // OpenCASCADE wants each distinct knot once, in increasing order, with its multiplicity beside
    // it. For a curve that is not periodic the multiplicities must add up to poles + degree + 1,
    // otherwise the constructor throws.
    const int K = c.get_knot_count();
    TColStd_Array1OfReal knots(1, K);
    TColStd_Array1OfInteger mults(1, K);
    for (int i = 0; i < K; ++i) {
        knots.SetValue(i + 1, c.get_knot(i));
        mults.SetValue(i + 1, c.get_multiplicity(i));
    }
    return new Geom2d_BSplineCurve(poles, weights, knots, mults, c.degree);
}

std::vector<GDGVector> wave_points(int n, double amplitude)
{
    std::vector<GDGVector> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back({0.5 * i, amplitude * std::sin(0.7 * i), 0.0});
    return pts;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        g_only = argv[1];
    gdg_set_default_precision();
    mes_printf("%-28s %12s %12s %8s   %s\n", "operation", "gdglib ns", "OCCT ns", "ratio", "agree");

    // Circles and a line.
    GDGArc circle1 = GDGArcSet({0, 0, 0}, GDGXAxis, GDGZAxis, 2, 0, GDG_2PI);
    // The centres are sqrt(2.5), about 1.58, apart. That lies between the difference of the radii
    // (0.3) and their sum (3.7), so the circles cross at two points.
    GDGArc circle2 = GDGArcSet({1.5, 0.5, 0}, GDGXAxis, GDGZAxis, 1.7, 0, GDG_2PI);
    // The second argument is the vector from start to end, so the segment runs from (-3, -1) to
    // (3, 1.5). Both ends lie outside circle1 and the line passes about 0.23 from its centre,
    // giving two crossings inside the segment.
    GDGLine line = GDGLineSet({-3, -1, 0}, {6, 2.5, 0});
    const GDGObject c1 = gdg_object_of_arc(&circle1), c2 = gdg_object_of_arc(&circle2), l = gdg_object_of_line(&line);
    const gp_Circ2d occ_c1(gp_Ax2d(gp_Pnt2d(0, 0), gp_Dir2d(1, 0)), 2);
    const gp_Circ2d occ_c2(gp_Ax2d(gp_Pnt2d(1.5, 0.5), gp_Dir2d(1, 0)), 1.7);
    const Handle(Geom2d_Circle) g_c1 = new Geom2d_Circle(occ_c1);
    const Handle(Geom2d_Circle) g_c2 = new Geom2d_Circle(occ_c2);
    {
        intersection_row("circle-circle generic", c1, c2, g_c1, g_c2);
    }
    if (wanted("circle-circle analytic")) {
        IntAna2d_AnaIntersection x(occ_c1, occ_c2);
        // Agreement is judged on the in-plane pair routine, while the time below is that of
        // intersect_arc called directly on the arcs.
        const bool agree = same_points(gdg_points(c1, c2, true), occ_points(x));
        GDGVector pts[4];
        const double ours = time_per_call([&] {
            int count = 0;
            circle1.intersect_arc(circle2, true, count, pts);
            asm volatile("" : : "r"(count) : "memory");
        });
        const double theirs = time_per_call([&] {
            IntAna2d_AnaIntersection y(occ_c1, occ_c2);
            asm volatile("" : : "r"(y.NbPoints()) : "memory");
        });
        row("circle-circle analytic", ours, theirs, agree);
    }
    if (wanted("circle-circle bounded analytic")) {
        // Two arcs of those circles: the carriers' crossings, kept where they
        // lie on both arcs (OpenCASCADE: the analytic crossing and each
        // point's parameter on both circles against the arcs' ranges).
        GDGArc arc1 = GDGArcSet({0, 0, 0}, GDGXAxis, GDGZAxis, 2, 0.2, 3.8);
        // The last two arguments are start angle and sweep, so this arc ends at 1.0 + 4.5 = 5.5
        // and arc1 at 0.2 + 3.8 = 4.0, the limits tested below.
        GDGArc arc2 = GDGArcSet({1.5, 0.5, 0}, GDGXAxis, GDGZAxis, 1.7, 1.0, 4.5);
        const GDGObject a1 = gdg_object_of_arc(&arc1), a2 = gdg_object_of_arc(&arc2);
        // `out` may be null: the timed run passes nullptr so that growing a vector is not charged
        // to OpenCASCADE, and uses the returned count alone.
        const auto occ_bounded = [&](std::vector<P2>* out) {
            IntAna2d_AnaIntersection y(occ_c1, occ_c2);
            int kept = 0;
            for (int i = 1; i <= y.NbPoints(); ++i) {
                const gp_Pnt2d p = y.Point(i).Value();
                const double u1 = ElCLib::Parameter(occ_c1, p), u2 = ElCLib::Parameter(occ_c2, p);
                // InPeriod shifts the angle into the single turn that begins at the arc's start,
                // so one comparison with the arc's end decides. The carriers cross at about 1.285
                // and 5.642 on the first circle; the second exceeds 4.0 and is dropped, which
                // leaves one point.
                const bool on1 = ElCLib::InPeriod(u1, 0.2, 0.2 + 2 * M_PI) <= 4.0 + 1e-9;
                const bool on2 = ElCLib::InPeriod(u2, 1.0, 1.0 + 2 * M_PI) <= 5.5 + 1e-9;
                if (on1 && on2) {
                    ++kept;
                    if (out)
                        out->push_back({p.X(), p.Y()});
                }
            }
            return kept;
        };
        std::vector<P2> occ;
        occ_bounded(&occ);
        const bool agree = same_points(gdg_points(a1, a2, false), occ);
        const double ours = time_per_call([&] {
            GDGIntersections list;
            GDGObjectIntersectBounded(&a1, &a2, &list);
            asm volatile("" : : "r"(list.count) : "memory");
        });
        const double theirs = time_per_call([&] {
            const int kept = occ_bounded(nullptr);
            asm volatile("" : : "r"(kept) : "memory");
        });
        row("circle-circle bounded analytic", ours, theirs, agree);
    }
    {
        const gp_Lin2d occ_l(gp_Pnt2d(-3, -1), gp_Dir2d(6, 2.5));
        // gp_Dir2d normalises its vector, so the line's parameter is a length from (-3, -1). The
        // trim therefore ends at the segment's length, 6.5, not at 1.
        const Handle(Geom2d_TrimmedCurve) g_l =
            new Geom2d_TrimmedCurve(new Geom2d_Line(occ_l), 0.0, std::hypot(6.0, 2.5));
        intersection_row("line-circle", l, c1, g_l, g_c1);
    }
    {
        // Ellipse parameters are eccentric angles in both libraries.
        GDGElliptic e1 = GDGEllipticSet({0.3, 0.2, 0}, {1, 0.4, 0}, GDGZAxis, 3, 1.2, 0, GDG_2PI);
        GDGElliptic e2 = GDGEllipticSet({-0.5, 0.6, 0}, {0.2, 1, 0}, GDGZAxis, 2.5, 1.5, 0.3, 5.0);
        const GDGObject o1 = gdg_object_of_elliptic(&e1), o2 = gdg_object_of_elliptic(&e2);
        const Handle(Geom2d_Ellipse) g1 = new Geom2d_Ellipse(gp_Elips2d(gp_Ax2d(gp_Pnt2d(0.3, 0.2), gp_Dir2d(1, 0.4)), 3, 1.2));
        // The trimmed curve takes an end parameter where gdglib takes a sweep, so 0.3 with a sweep
        // of 5.0 becomes the range 0.3 to 5.3.
        const Handle(Geom2d_TrimmedCurve) g2 = new Geom2d_TrimmedCurve(
            new Geom2d_Ellipse(gp_Elips2d(gp_Ax2d(gp_Pnt2d(-0.5, 0.6), gp_Dir2d(0.2, 1)), 2.5, 1.5)), 0.3, 5.3);
        intersection_row("ellipse-ellipse", o1, o2, g1, g2);
    }

    // NURBS: a cubic interpolant through 20 points of a wave, and its mirror image scaled.
    GDGNurbs wave = GDGNurbs::GDGNurbs_interpolating(3, wave_points(20, 1.0), GDG_END_BESSEL, GDG_END_BESSEL);
    // The sine is zero at the first data point, so both waves start at (0, 0) and the pair shares
    // an end point besides its crossings further along.
    GDGNurbs other = GDGNurbs::GDGNurbs_interpolating(3, wave_points(20, -0.8), GDG_END_BESSEL, GDG_END_BESSEL);
    const Handle(Geom2d_BSplineCurve) g_wave = occ_nurbs(wave);
    const Handle(Geom2d_BSplineCurve) g_other = occ_nurbs(other);
    // The OpenCASCADE copies are built from the same knots, so one parameter value can be handed
    // to both libraries and the results compared directly.
    const double T = wave.get_end_parameter();
    if (wanted("NURBS point")) {
        bool agree = true;
        for (int i = 0; i <= 100; ++i) {
            const GDGVector p = gdg_nurbs_point_at(wave, T * i / 100);
            const gp_Pnt2d q = g_wave->Value(T * i / 100);
            // Nothing is solved for here, the two points being evaluated at equal parameters, so
            // the tolerance is tighter than the 1e-6 used for intersections.
            agree = agree && std::hypot(p.x - q.X(), p.y - q.Y()) < 1e-9;
        }
        double t = 0.0;
        const double ours = time_per_call([&] {
            // The parameter moves on with each call and wraps at the end, so the time averages
            // over the spans instead of favouring one. If T were 9.5, t = 9.49 would step to
            // 0.003.
            t = t + 0.013 > T ? t + 0.013 - T : t + 0.013;
            const GDGVector p = gdg_nurbs_point_at(wave, t);
            asm volatile("" : : "r"(p.x) : "memory");
        });
        // Restarting at zero makes the second library walk the same sequence of parameters as the
        // first.
        t = 0.0;
        const double theirs = time_per_call([&] {
            t = t + 0.013 > T ? t + 0.013 - T : t + 0.013;
            gp_Pnt2d p;
            g_wave->D0(t, p);
            asm volatile("" : : "r"(p.X()) : "memory");
        });
        row("NURBS point", ours, theirs, agree);
    }
    if (wanted("NURBS point and 3 derivatives")) {
        bool agree = true;
        GDGHomVector d[4];
        // Both end parameters are left out, unlike in the point row. The point itself, d[0], is
        // not compared here, only the three derivatives.
        for (int i = 1; i < 100; ++i) {
            wave.evaluate(T * i / 100, d, true);
            gp_Pnt2d p;
            gp_Vec2d v1, v2, v3;
            g_wave->D3(T * i / 100, p, v1, v2, v3);
            // The allowed error grows with the size of the third derivative: a magnitude of 9
            // allows 1e-8. The added 1 keeps the limit from falling below 1e-9 when that
            // derivative vanishes.
            const double scale = 1.0 + v3.Magnitude();
            agree = agree && std::hypot(d[1].x - v1.X(), d[1].y - v1.Y()) < 1e-9 * scale &&
                    std::hypot(d[2].x - v2.X(), d[2].y - v2.Y()) < 1e-9 * scale &&
                    std::hypot(d[3].x - v3.X(), d[3].y - v3.Y()) < 1e-9 * scale;
        }
        double t = 0.0;
        const double ours = time_per_call([&] {
            t = t + 0.013 > T ? t + 0.013 - T : t + 0.013;
            wave.evaluate(t, d, true);
            asm volatile("" : : "r"(d[3].x) : "memory");
        });
        t = 0.0;
        const double theirs = time_per_call([&] {
            t = t + 0.013 > T ? t + 0.013 - T : t + 0.013;
            gp_Pnt2d p;
            gp_Vec2d v1, v2, v3;
            g_wave->D3(t, p, v1, v2, v3);
            asm volatile("" : : "r"(v3.X()) : "memory");
        });
        row("NURBS point and 3 derivatives", ours, theirs, agree);
    }
    {
        const GDGObject a = gdg_object_of_nurbs(&wave), b = gdg_object_of_nurbs(&other);
        intersection_row("crossing NURBS pair", a, b, g_wave, g_other);
    }
    {
        // The circle covers x from 2.5 to 6.5, well inside the wave's data range of 0 to 9.5, so
        // the curve's ends stay clear of it.
        GDGArc circle = GDGArcSet({4.5, 0.2, 0}, GDGXAxis, GDGZAxis, 2.0, 0, GDG_2PI);
        const GDGObject a = gdg_object_of_nurbs(&wave), c = gdg_object_of_arc(&circle);
        const Handle(Geom2d_Circle) g_c = new Geom2d_Circle(gp_Circ2d(gp_Ax2d(gp_Pnt2d(4.5, 0.2), gp_Dir2d(1, 0)), 2.0));
        intersection_row("NURBS-circle", a, c, g_wave, g_c);
    }
    mes_flush();
    // The exit status is 0 even when rows disagree; a mismatch shows only as "NO" in the last
    // column.
    return 0;
}
