// Randomised intersections of the carriers that the construction module
// intersects (endless lines, full circles and ellipses) beside
// OpenCASCADE's curve intersector, built only where its development files
// are found. The seed is kept; a pair near tangency (where the two may
// rightly count a touching point differently) is left out.

#include "gdglib/gdg_constants.h"
#include "gdglib/gdg_memory.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_records.h"
#include "gdglib/gdg_tolerance.h"

#include <Geom2dAPI_InterCurveCurve.hxx>
#include <Geom2d_Circle.hxx>
#include <Geom2d_Ellipse.hxx>
#include <Geom2d_Line.hxx>
#include <gp_Circ2d.hxx>
#include <gp_Elips2d.hxx>
#include <gp_Lin2d.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

struct Shape {
    // 0 line, 1 circle, 2 ellipse.
    int kind = 0;
    double x = 0, y = 0, dx = 1, dy = 0, a = 1, b = 1;
    GDGLine line{};
    GDGArc arc{};
    GDGElliptic ellipse{};
    GDGObject object{};
    Handle(Geom2d_Curve) occ;
    std::string text;

    void make()
    {
        const double n = std::hypot(dx, dy);
        dx /= n;
        dy /= n;
        if (kind == 0) {
            line = GDGLineSet({x, y, 0}, {dx, dy, 0});
            object = gdg_object_of_line(&line);
            occ = new Geom2d_Line(gp_Lin2d(gp_Pnt2d(x, y), gp_Dir2d(dx, dy)));
        } else if (kind == 1) {
            arc = GDGArcSet({x, y, 0}, GDGXAxis, GDGZAxis, a, 0, GDG_2PI);
            object = gdg_object_of_arc(&arc);
            occ = new Geom2d_Circle(gp_Circ2d(gp_Ax2d(gp_Pnt2d(x, y), gp_Dir2d(1, 0)), a));
        } else {
            ellipse = GDGEllipticSet({x, y, 0}, {dx, dy, 0}, GDGZAxis, a, b, 0, GDG_2PI);
            object = gdg_object_of_elliptic(&ellipse);
            occ = new Geom2d_Ellipse(gp_Elips2d(gp_Ax2d(gp_Pnt2d(x, y), gp_Dir2d(dx, dy)), a, b));
        }
        char t[200];
        std::snprintf(t, sizeof t, "kind %d at (%.17g %.17g) dir (%.17g %.17g) radii %.17g %.17g", kind, x, y, dx, dy,
                      a, b);
        text = t;
    }
};

Shape random_shape(std::mt19937_64& random, int kind)
{
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Shape s;
    s.kind = kind;
    s.x = 3 * u(random);
    s.y = 3 * u(random);
    s.dx = u(random);
    s.dy = u(random);
    if (std::hypot(s.dx, s.dy) < 0.1)
        s.dx = 1;
    s.a = 1 + 2 * (u(random) + 1);
    s.b = s.a * (0.3 + 0.3 * (u(random) + 1));
    s.make();
    return s;
}

// The smallest distance between the two curves' points near a crossing of
// OpenCASCADE's: at a touching point the crossing is ill-conditioned.
bool near_tangent(const Geom2dAPI_InterCurveCurve& x)
{
    for (int i = 1; i <= x.NbPoints(); ++i) {
        const IntRes2d_IntersectionPoint& p = x.Intersector().Point(i);
        if (p.TransitionOfFirst().TransitionType() == IntRes2d_Touch ||
            p.TransitionOfFirst().TransitionType() == IntRes2d_Undecided)
            return true;
    }
    return false;
}

// Every point of one within eps of a point of the other, both ways.
bool covered(const std::vector<gp_Pnt2d>& from, const std::vector<gp_Pnt2d>& to, double eps)
{
    for (const gp_Pnt2d& p : from) {
        bool near = false;
        for (const gp_Pnt2d& q : to)
            near = near || p.Distance(q) < eps;
        if (!near)
            return false;
    }
    return true;
}

} // namespace

TEST(GdgOccIntersections, RandomCarriersMeetWhereOpenCascadeFindsThem)
{
    gdg_set_default_precision();
    std::mt19937_64 random(81);
    const int pairs[][2] = {{0, 1}, {1, 1}, {0, 2}, {1, 2}, {2, 2}};
    for (const auto& pair : pairs) {
        int compared = 0, met = 0;
        for (int i = 0; i < 2000; ++i) {
            const Shape s1 = random_shape(random, pair[0]);
            const Shape s2 = random_shape(random, pair[1]);
            Geom2dAPI_InterCurveCurve x(s1.occ, s2.occ, 1e-9);
            if (!x.Intersector().IsDone() || x.NbSegments() > 0 || near_tangent(x))
                continue;
            std::vector<gp_Pnt2d> theirs;
            for (int k = 1; k <= x.NbPoints(); ++k)
                theirs.push_back(x.Point(k));
            int count = 0;
            GDGVector* found = nullptr;
            const bool ok = GDGObject::intersect(s1.object, s2.object, true, count, found, true);
            std::vector<gp_Pnt2d> ours;
            for (int k = 0; ok && k < count; ++k)
                ours.emplace_back(found[k].x, found[k].y);
            gdg_free(found);
            ++compared;
            met += theirs.empty() ? 0 : 1;
            EXPECT_TRUE(covered(ours, theirs, 1e-6) && covered(theirs, ours, 1e-6))
                << "case " << i << ": " << s1.text << " / " << s2.text << ": " << ours.size() << " points against "
                << theirs.size();
        }
        // The sample must hold crossings, not only pairs that miss.
        EXPECT_GT(met, 500) << pair[0] << "-" << pair[1] << " of " << compared;
    }
    gdg_set_precision(6);
}
