// Section properties of plane regions against closed forms.

#include "gdg_test_support.h"

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_line_area.h"
#include "gdglib/gdg_section.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr double pi = 3.141592653589793;

// An owning region of curves; every curve is one loop.
class Region {
public:
    Region() = default;
    // Copying is off because the destructor passes array_ to GDGCurveArrayDestruct: two Regions
    // with the same curves would destroy them twice.
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;
    ~Region() { GDGCurveArrayDestruct(&array_); }
    // The region takes the curve over, so a caller must not call GDGCurveDestruct on it
    // afterwards. Curves that are not added, such as those of the unit square test, are destroyed
    // by hand at the end of their test.
    void add(GDGCurve c) { array_.add(c); }
    // The tests pass this pointer with a count of 1: one array that may hold several loops, so an
    // outline and its hole belong to the same region.
    const GDGCurveArray* arrays() const { return &array_; }
    const GDGCurve& curve(int i) const { return array_.items[i]; }

private:
    GDGCurveArray array_;
};

// Joins each corner to the next, and the modulo leads the last one back to the first, so callers
// list a corner once: with four corners, i = 3 takes its end from p[0]. A line is set from its
// start and the vector to its end, hence the subtraction. The order of the corners decides the
// orientation, and with it the sign of the area. An empty list gives an empty curve, since the
// loop body with its modulo by zero is not reached.
GDGCurve polygon(std::initializer_list<std::pair<double, double>> pts)
{
    std::vector<GDGVector> p;
    for (auto [x, y] : pts)
        p.push_back(GDGVectorSet(x, y, 0));
    GDGCurve c = NULLGDGCurve;
    for (size_t i = 0; i < p.size(); ++i)
        c.append_line(GDGLineSet(p[i], GDGVectorSub(p[(i + 1) % p.size()], p[i])));
    return c;
}

// Both corner orders start at (x0, y0); the first goes along x, the second along y. The flag ccw
// is true to its name only while x0 < x1 and y0 < y1, because swapping one pair mirrors the
// outline and turns its sense round.
GDGCurve rectangle(double x0, double y0, double x1, double y1, bool ccw = true)
{
    return ccw ? polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) : polygon({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
}

GDGCurve circle(double cx, double cy, double r, bool ccw = true)
{
    GDGCurve c = NULLGDGCurve;
    // The sign of the sweep carries the orientation: the circle starts at angle 0, the point (cx +
    // r, cy), and runs one full turn either way.
    c.from_arc(make_arc(GDGVectorSet(cx, cy, 0), r, 0, ccw ? 2 * pi : -2 * pi));
    return c;
}

// A quarter-ellipse sector: the arc from angle 0 to pi/2, closed by the two radii.
GDGCurve ellipse_sector(GDGVector m, double a, double b, GDGVector normal)
{
    GDGCurve c = NULLGDGCurve;
    const GDGElliptic e = GDGEllipticSet(m, GDGXAxis, normal, a, b, 0, pi / 2);
    GDGObject o = gdg_object_of_elliptic(const_cast<GDGElliptic*>(&e));
    // The ends are read from the arc itself rather than worked out from a and b, so that the radii
    // meet it whatever the normal. With normal +z the arc ends at m.y + b, with -z at m.y - b, and
    // in a tilted plane it leaves z = 0.
    const GDGVector p1 = o.point_at(0), p2 = o.point_at(o.length);
    c.append_elliptic(e);
    c.append_line(GDGLineSet(p2, GDGVectorSub(m, p2)));
    c.append_line(GDGLineSet(m, GDGVectorSub(p1, m)));
    return c;
}

// A closed curve of lines and one NURBS piece (owned copies of both).
GDGCurve with_nurbs(const GDGNurbs& n, std::initializer_list<std::pair<double, double>> before,
                    std::initializer_list<std::pair<double, double>> after)
{
    // The caller has to make the pieces meet: the first list ends where the NURBS starts and the
    // second begins where it ends, and nothing here checks that. Either list may be empty, as for
    // an arch that its base line alone closes.
    GDGCurve c = NULLGDGCurve;
    auto lines = [&c](std::initializer_list<std::pair<double, double>> pts) {
        std::vector<GDGVector> p;
        for (auto [x, y] : pts)
            p.push_back(GDGVectorSet(x, y, 0));
        // This is an open chain, unlike polygon: n points give n - 1 lines and the last is not led
        // back to the first. Comparing i + 1 with the size keeps an empty list out, where size - 1
        // would wrap round to a huge unsigned number.
        for (size_t i = 0; i + 1 < p.size(); ++i)
            c.append_line(GDGLineSet(p[i], GDGVectorSub(p[i + 1], p[i])));
    };
    lines(before);
    const GDGObject o = gdg_object_of_nurbs(const_cast<GDGNurbs*>(&n));
    // Callers such as arch and closed_spline build their NURBS as a local variable; the appended
    // copy is what lets the returned curve outlive it.
    c.append_object_copy(o);
    lines(after);
    return c;
}

// The same curve with the NURBS replaced by a polygon of many short lines.
GDGCurve as_polygon(const GDGCurve& c, int per_nurbs)
{
    // Objects other than NURBS are copied as they are, so a difference between the integrals of
    // the two curves can only come from the spline. The result is separate from c and has to be
    // destroyed too.
    GDGCurve out = NULLGDGCurve;
    for (uint32_t i = 0; i < c.count; ++i) {
        const GDGObject& o = c.body->objects[i];
        if (o.type != GDGNURBS) {
            out.append_object_copy(o);
            continue;
        }
        for (int k = 0; k < per_nurbs; ++k) {
            // Points are taken at equal steps of the object's length. The end of step k and the
            // start of step k + 1 evaluate the same expression, so neighbouring chords share a
            // point, and the last chord reaches the object's end: with 4000 steps, k = 3999 gives
            // length * 4000 / 4000.
            const GDGVector p = GDGObjectPointAt[o.type](&o, o.length * k / per_nurbs);
            const GDGVector q = GDGObjectPointAt[o.type](&o, o.length * (k + 1) / per_nurbs);
            out.append_line(GDGLineSet(p, GDGVectorSub(q, p)));
        }
    }
    return out;
}

class SectionTest : public GdgTest {};

TEST_F(SectionTest, UnitSquareIntegralsMatchClosedForms)
{
    GDGCurve sq = rectangle(0, 0, 1, 1);
    GDGCurve cw = rectangle(0, 0, 1, 1, false);
    EXPECT_NEAR(GDGCurveArea(sq, GDGZAxis), 1.0, 1e-12);
    // Run clockwise, the same square has area -1, and its second moments change sign too. The
    // centroid does not, since first moment and area flip together and the sign cancels in their
    // quotient.
    EXPECT_NEAR(GDGCurveArea(cw, GDGZAxis), -1.0, 1e-12);
    expect_point(GDGCurveAreaCentroid(sq), 0.5, 0.5);
    expect_point(GDGCurveAreaCentroid(cw), 0.5, 0.5);
    expect_point(GDGCurveWireCentroid(sq), 0.5, 0.5);
    EXPECT_NEAR(GDGCurveProductMoment(sq), 0.25, 1e-12);
    double yy, xx, p;
    // The first result is the integral of y squared, the second that of x squared, each 1/3 over
    // the unit square, and the polar moment is their sum. The square cannot tell the first two
    // apart; the shifted circles of the next test can.
    GDGCurveSecondMoments(sq, yy, xx);
    GDGCurvePolarMoment(sq, p);
    EXPECT_NEAR(yy, 1.0 / 3, 1e-12);
    EXPECT_NEAR(xx, 1.0 / 3, 1e-12);
    EXPECT_NEAR(p, 2.0 / 3, 1e-12);
    GDGCurveSecondMoments(cw, yy, xx);
    EXPECT_NEAR(yy, -1.0 / 3, 1e-12);
    EXPECT_NEAR(xx, -1.0 / 3, 1e-12);
    double ix, iy;
    GDGCurveWireMomentsXY(sq, ix, iy);
    // Along the wire, y squared gives 1/3 on each upright side, 1 on the top and 0 on the bottom,
    // together 5/3, and x squared gives the same by symmetry. The product x y gives 1/2 on the top
    // and 1/2 on the right side, hence the 1 below.
    EXPECT_NEAR(ix, 5.0 / 3, 1e-12);
    EXPECT_NEAR(iy, 5.0 / 3, 1e-12);
    EXPECT_NEAR(GDGCurveWireProductMoment(sq), 1.0, 1e-12);
    GDGCurveDestruct(&sq);
    GDGCurveDestruct(&cw);
}

TEST_F(SectionTest, CircleIntegralsMatchClosedForms)
{
    GDGCurve c = circle(1, 0, 2);
    EXPECT_NEAR(GDGCurveArea(c, GDGZAxis), 4 * pi, 1e-10);
    expect_point(GDGCurveAreaCentroid(c), 1, 0);
    expect_point(GDGCurveWireCentroid(c), 1, 0);
    double ix, iy;
    GDGCurveWireMomentsXY(c, ix, iy);
    // For a ring, x squared gives pi r^3 about its own centre plus the length times the squared
    // offset: 8 pi + 4 pi * 1 = 12 pi.
    EXPECT_NEAR(iy, 12 * pi, 1e-9);
    GDGCurveDestruct(&c);

    // Moving the circle by 2 along x adds area times 4 to xx and leaves yy alone, so a swap of the
    // two results would show. Running clockwise negates both. For r = 3, pi r^4 / 4 is 81 pi / 4.
    struct Case {
        double cx, r;
        bool ccw;
        double yy, xx;
    } cases[] = {
        {0, 1, true, pi / 4, pi / 4},
        {2, 1, true, pi / 4, pi / 4 + 4 * pi},
        {2, 1, false, -pi / 4, -(pi / 4 + 4 * pi)},
        {0, 3, true, 81 * pi / 4, 81 * pi / 4},
    };
    for (const Case& k : cases) {
        GDGCurve d = circle(k.cx, 0, k.r, k.ccw);
        double yy, xx;
        GDGCurveSecondMoments(d, yy, xx);
        EXPECT_NEAR(yy, k.yy, 1e-9) << k.cx << " " << k.r;
        EXPECT_NEAR(xx, k.xx, 1e-9) << k.cx << " " << k.r;
        GDGCurveDestruct(&d);
    }
}

TEST_F(SectionTest, HolesRunningTheOtherWaySubtract)
{
    Region holed;
    holed.add(rectangle(0, 0, 2, 2));
    holed.add(rectangle(0, 0, 1, 1, false));
    // Areas and moments add up with their signs: the area is 4 - 1 = 3, the first moment 4 * 1 - 1
    // * 0.5 = 3.5, and the centroid 3.5 / 3 = 7/6. A hole running the same way as its outline
    // would be added instead of taken out.
    expect_point(GDGRegionCentroid(holed.arrays(), 1), 7.0 / 6, 7.0 / 6);
    EXPECT_NEAR(GDGRegionArea(holed.arrays(), 1, GDGZAxis), 3.0, 1e-12);
    double yy, xx;
    GDGRegionSecondMomentSums(holed.arrays(), 1, yy, xx);
    // Over the square of side 2, y squared gives 2 * 8/3, and over the hole 1/3, which leaves 5.
    EXPECT_NEAR(yy, 2 * 8.0 / 3 - 1.0 / 3, 1e-12);

    // Annulus 1 < r < 2 about the origin: I = pi (R^4 - r^4) / 4 about each axis.
    Region annulus;
    annulus.add(circle(0, 0, 2));
    annulus.add(circle(0, 0, 1, false));
    EXPECT_NEAR(GDGRegionArea(annulus.arrays(), 1, GDGZAxis), 3 * pi, 1e-10);
    double iu, iv;
    GDGRegionMoments(annulus.arrays(), 1, GDGNullVector, GDGXAxis, GDGYAxis, iu, iv);
    EXPECT_NEAR(iu, pi * 15 / 4, 1e-9);
    EXPECT_NEAR(iv, pi * 15 / 4, 1e-9);
    double ru, rv;
    GDGRegionRadiiOfGyration(annulus.arrays(), 1, GDGNullVector, GDGXAxis, GDGYAxis, ru, rv);
    // The radius is the root of moment over area: (15 pi / 4) / (3 pi) = 5/4. The polar moment
    // below is the sum of the two equal moments.
    EXPECT_NEAR(ru, std::sqrt(5.0 / 4), 1e-9);
    double ip;
    GDGRegionPolarMomentAtCentroid(annulus.arrays(), 1, ip);
    EXPECT_NEAR(ip, pi * 15 / 2, 1e-9);
}

// The quarter ellipse x = a cos, y = b sin about M: its frame normal decides
// the orientation, and with it the sign of every area integral.
TEST_F(SectionTest, EllipseSectorMatchesClosedFormsInBothOrientations)
{
    const double a = 2, b = 1;
    const GDGVector m = GDGVectorSet(1, 2, 0);
    const double area = pi * a * b / 4;
    for (double s : {1.0, -1.0}) {
        GDGCurve c = ellipse_sector(m, a, b, GDGVectorSet(0, 0, s));
        // The centroid of a quarter ellipse lies 4a / (3 pi) and 4b / (3 pi) from its centre,
        // about 0.849 and 0.424 here. A normal of -z mirrors the sector in y only, so s enters gy
        // and not gx.
        const double gx = 4 * a / (3 * pi), gy = s * 4 * b / (3 * pi);
        EXPECT_NEAR(GDGCurveArea(c, GDGZAxis), s * area, 1e-12);
        expect_point(GDGCurveAreaCentroid(c), m.x + gx, m.y + gy, 0, 1e-12);
        // x y over the area, shifted to M, signed by the orientation.
        const double ixy = s * a * a * b * b / 8 + m.y * area * gx + m.x * area * gy + m.x * m.y * area;
        EXPECT_NEAR(GDGCurveProductMoment(c), s * ixy, 1e-12) << s;
        // These moments are about M, not about the centroid, so moving them to the origin needs
        // the middle term 2 * m.y * area * gy as well as the area times m.y squared. With a = 2
        // and b = 1 they are pi / 8 and pi / 2.
        const double iyy_local = a * b * b * b * pi / 16, ixx_local = a * a * a * b * pi / 16;
        double yy, xx;
        GDGCurveSecondMoments(c, yy, xx);
        EXPECT_NEAR(yy, s * (iyy_local + 2 * m.y * area * gy + m.y * m.y * area), 1e-12) << s;
        EXPECT_NEAR(xx, s * (ixx_local + 2 * m.x * area * gx + m.x * m.x * area), 1e-12) << s;
        GDGCurveDestruct(&c);
    }
}

TEST_F(SectionTest, RectanglePropertiesAboutGivenAndPrincipalAxes)
{
    Region r;
    r.add(rectangle(1, 0, 5, 2));
    const GDGCurveArray* a = r.arrays();
    double p, q;
    // The rectangle has area 8 and centroid (3, 1). The first result measures distance from the
    // first axis, so it is the integral of y, 8 * 1; the second is the integral of x, 8 * 3.
    GDGRegionStaticMoments(a, 1, GDGNullVector, GDGXAxis, GDGYAxis, p, q);
    EXPECT_NEAR(p, 8, 1e-12);
    EXPECT_NEAR(q, 24, 1e-12);
    GDGRegionMoments(a, 1, GDGNullVector, GDGXAxis, GDGYAxis, p, q);
    // About the x axis 4 * 2^3 / 3 = 32/3, about the y axis 2 * (5^3 - 1^3) / 3 = 248/3.
    EXPECT_NEAR(p, 32.0 / 3, 1e-12);
    EXPECT_NEAR(q, 248.0 / 3, 1e-12);
    GDGRegionSectionModuli(a, 1, GDGNullVector, GDGXAxis, GDGYAxis, p, q);
    // A section modulus is the moment divided by the farthest reach from its axis. That is 2 in y
    // and 5 in x, which gives (32/3) / 2 and (248/3) / 5.
    EXPECT_NEAR(p, 16.0 / 3, 1e-12);
    EXPECT_NEAR(q, 248.0 / 15, 1e-12);

    GDGVector c, a1, a2;
    GDGRegionPrincipalAxes(false, a, 1, GDGZAxis, c, a1, a2);
    expect_point(c, 3, 1);
    // The first principal axis is the one with the smaller moment, and it runs along the long
    // side. The cross product below checks that a1, a2 and the given normal are right-handed.
    EXPECT_TRUE(GDGVectorParallel(a1, GDGXAxis));
    EXPECT_TRUE(GDGVectorParallel(a2, GDGYAxis));
    EXPECT_GT(GDGVectorDot(GDGVectorCross(a1, a2), GDGZAxis), 0);
    GDGRegionPrincipalMoments(a, 1, GDGZAxis, p, q);
    // About the centroid, 4 * 2^3 / 12 = 8/3 and 2 * 4^3 / 12 = 32/3. The later figures follow
    // from these: the moduli with the reaches 1 and 2, the squared radii with the area 8, and the
    // polar moment as the sum 40/3.
    EXPECT_NEAR(p, 8.0 / 3, 1e-10);
    EXPECT_NEAR(q, 32.0 / 3, 1e-10);
    GDGRegionPrincipalSectionModuli(a, 1, GDGZAxis, p, q);
    EXPECT_NEAR(p, 8.0 / 3, 1e-10);
    EXPECT_NEAR(q, 16.0 / 3, 1e-10);
    GDGRegionPrincipalRadiiOfGyration(a, 1, p, q);
    EXPECT_NEAR(p, std::sqrt(1.0 / 3), 1e-10);
    EXPECT_NEAR(q, std::sqrt(4.0 / 3), 1e-10);
    GDGRegionPrincipalProductMoment(a, 1, GDGZAxis, p);
    // Principal axes are those about which the product moment vanishes.
    EXPECT_NEAR(p, 0, 1e-10);
    GDGRegionPolarMomentAtCentroid(a, 1, p);
    EXPECT_NEAR(p, 40.0 / 3, 1e-10);
    GDGRegionReservedPair(1, 2, p, q);
    // Before the call p and q hold 40/3 and the root of 4/3 from the checks above, so the zeros
    // must have been written by it.
    EXPECT_EQ(p, 0);
    EXPECT_EQ(q, 0);
}

TEST_F(SectionTest, ClockwiseRectangleFlipsMomentsButNotRadiiOrPrincipalMoments)
{
    Region r;
    r.add(rectangle(1, 0, 5, 2, false));
    double iu, iv, ru, rv, i1, i2;
    GDGRegionMoments(r.arrays(), 1, GDGNullVector, GDGXAxis, GDGYAxis, iu, iv);
    EXPECT_NEAR(iu, -32.0 / 3, 1e-12);
    EXPECT_NEAR(iv, -248.0 / 3, 1e-12);
    GDGRegionRadiiOfGyration(r.arrays(), 1, GDGNullVector, GDGXAxis, GDGYAxis, ru, rv);
    // Moment and area are both negative here, so the quotient under the root stays positive:
    // (-32/3) / -8 = 32/24.
    EXPECT_NEAR(ru, std::sqrt(32.0 / 24), 1e-12);
    EXPECT_NEAR(rv, std::sqrt(248.0 / 24), 1e-12);
    EXPECT_NEAR(GDGRegionNormal(r.arrays(), 1).z, -1, 1e-12);
    // The normal passed is the region's own, -z. About it the clockwise loop counts as positive,
    // so the principal moments equal those of the counterclockwise rectangle.
    GDGRegionPrincipalMoments(r.arrays(), 1, GDGRegionNormal(r.arrays(), 1), i1, i2);
    EXPECT_NEAR(i1, 8.0 / 3, 1e-10);
    EXPECT_NEAR(i2, 32.0 / 3, 1e-10);
}

TEST_F(SectionTest, RotatedRectangleHasItsFirstAxisAlongTheLongSide)
{
    const double c = std::cos(0.5), s = std::sin(0.5);
    // Turns a point by 0.5 radians about the origin. The rectangle keeps its size of 4 by 2 and
    // its centre at the origin, so the expected moments stay 8/3 and 32/3 and only the axes turn.
    auto pt = [&](double x, double y) { return std::pair{c * x - s * y, s * x + c * y}; };
    Region r;
    r.add(polygon({pt(-2, -1), pt(2, -1), pt(2, 1), pt(-2, 1)}));
    GDGVector g, a1, a2;
    GDGRegionPrincipalAxes(false, r.arrays(), 1, GDGZAxis, g, a1, a2);
    expect_point(g, 0, 0, 0, 1e-12);
    EXPECT_TRUE(GDGVectorParallel(a1, GDGVectorSet(c, s, 0)));
    double i1, i2;
    GDGRegionPrincipalMoments(r.arrays(), 1, GDGZAxis, i1, i2);
    EXPECT_NEAR(i1, 8.0 / 3, 1e-9);
    EXPECT_NEAR(i2, 32.0 / 3, 1e-9);
}

TEST_F(SectionTest, EigenvectorCases)
{
    // The vector e1 belongs to the larger eigenvalue: with 4 against 1 it is x. With equal entries
    // and no ixy, where directions in the plane are all alike, x and y are expected. With ixy = 1
    // the eigenvalues are 3 along (1, 1) and 1 along (-1, 1). All zeros must be refused.
    struct Case {
        double ixx, iyy, ixy;
        bool ok;
        GDGVector e1, e2;
    } cases[] = {
        {4, 1, 0, true, GDGXAxis, GDGYAxis},
        {2, 2, 0, true, GDGXAxis, GDGYAxis},
        {2, 2, 1, true, {std::sqrt(0.5), std::sqrt(0.5), 0}, {-std::sqrt(0.5), std::sqrt(0.5), 0}},
        {0, 0, 0, false, {7, 7, 7}, {7, 7, 7}},
    };
    for (const Case& k : cases) {
        // The 7s are marks: the refused case must find them untouched, and the other cases must
        // have overwritten them.
        GDGVector e1{7, 7, 7}, e2{7, 7, 7};
        EXPECT_EQ(GDGEigenvectors(e1, e2, k.ixx, k.iyy, k.ixy), k.ok);
        expect_point(e1, k.e1.x, k.e1.y, k.e1.z, 1e-12);
        expect_point(e2, k.e2.x, k.e2.y, k.e2.z, 1e-12);
    }
}

TEST_F(SectionTest, NormalsPlanarityAndLocalFrame)
{
    Region ccw, cw, arcs;
    ccw.add(rectangle(0, 0, 4, 2));
    cw.add(rectangle(0, 0, 4, 2, false));
    arcs.add(circle(0, 0, 1, false));
    expect_point(GDGRegionNormal(ccw.arrays(), 1), 0, 0, 1);
    expect_point(GDGRegionNormal(cw.arrays(), 1), 0, 0, -1);
    // The arc's plane, on the side about which the clockwise circle is positive.
    expect_point(GDGRegionNormal(arcs.arrays(), 1), 0, 0, -1);
    EXPECT_TRUE(GDGRegionIsPlanar(false, ccw.arrays(), 1));
    EXPECT_TRUE(GDGRegionIsInXYPlane(false, ccw.arrays(), 1));
    EXPECT_TRUE(GDGRegionIsPlanarWithAxes(false, ccw.arrays(), 1, GDGXAxis, GDGYAxis));
    // The loop lies in the plane z = 0, which x and z do not span.
    EXPECT_FALSE(GDGRegionIsPlanarWithAxes(false, ccw.arrays(), 1, GDGXAxis, GDGZAxis));

    // An open curve is usable only as a wire; a lifted loop leaves the plane.
    Region open, lifted;
    GDGCurve c = NULLGDGCurve;
    c.append_line(GDGLineSet(GDGNullVector, GDGXAxis));
    // The second argument is a direction, so this line runs from (1, 0) to (1, 1), and with
    // nothing leading back to the origin the curve stays open.
    c.append_line(GDGLineSet(GDGXAxis, GDGYAxis));
    open.add(c);
    EXPECT_FALSE(GDGRegionIsPlanar(false, open.arrays(), 1));
    EXPECT_TRUE(GDGRegionIsPlanar(true, open.arrays(), 1));
    lifted.add(rectangle(0, 0, 1, 1));
    GDGCurve up = NULLGDGCurve;
    // This circle lies in the plane z = 1, parallel to that of the square. Each loop is flat by
    // itself and only the heights differ, so comparing normals alone would not find it.
    up.from_arc(make_arc(GDGVectorSet(0, 0, 1), 1, 0, 2 * pi));
    lifted.add(up);
    EXPECT_FALSE(GDGRegionIsPlanar(false, lifted.arrays(), 1));
    EXPECT_FALSE(GDGRegionIsInXYPlane(false, lifted.arrays(), 1));

    GDGVector t;
    GDGMatrix m;
    EXPECT_FALSE(GDGLocalFrame(GDGNullVector, GDGXAxis, GDGYAxis, t, m));
    EXPECT_TRUE(GDGLocalFrame(GDGXAxis, GDGXAxis, GDGYAxis, t, m));
    // The axes handed in are already x and y, so there is nothing to turn and m is the identity.
    EXPECT_TRUE(GDGMatrixEqual(m, GDGIdentityMatrix, 12));

    GDGCurve local = GDGCurveToLocalFrame(ccw.curve(0), GDGVectorSet(4, 2, 0), GDGYAxis, GDGVectorSet(-1, 0, 0));
    ASSERT_EQ(local.count, 4u);
    // Seen from the new origin (4, 2), the first corner (0, 0) is (-4, -2). Its part along the new
    // x axis (0, 1) is -2, and along the new y axis (-1, 0) it is 4. The curve returned is a new
    // one; the original stays with its region.
    expect_point(local.object_start_point(0), -2, 4);
    EXPECT_TRUE(local.is_closed());
    GDGCurveDestruct(&local);
}

TEST_F(SectionTest, WireModeOfSquareAndCircle)
{
    Region sq;
    sq.add(rectangle(0, 0, 1, 1));
    expect_point(GDGWireCentroid(sq.arrays(), 1), 0.5, 0.5);
    EXPECT_NEAR(GDGRegionLength(sq.arrays(), 1), 4, 1e-12);
    double a, b;
    GDGWireStaticMomentsXY(sq.arrays(), 1, a, b);
    // The length 4 times the distance 0.5 of the wire's centroid from either axis.
    EXPECT_NEAR(a, 2, 1e-12);
    EXPECT_NEAR(b, 2, 1e-12);
    // About the centre each side is a wire of length 1: 2 (1/12) + 2 (1/4).
    GDGSectionPrincipalMoments(true, sq.arrays(), 1, GDGZAxis, a, b);
    EXPECT_NEAR(a, 2.0 / 3, 1e-10);
    EXPECT_NEAR(b, 2.0 / 3, 1e-10);
    GDGSectionRadiiOfGyrationXY(true, sq.arrays(), 1, a, b);
    // Wire mode divides by the length and not by an area: the wire moment 5/3 about the origin
    // over the length 4 is 5/12.
    EXPECT_NEAR(a, std::sqrt(5.0 / 12), 1e-12);

    // A ring of radius r about its centre: I = pi r^3 about each axis.
    Region ring;
    ring.add(circle(3, 4, 2));
    GDGSectionMoments(true, ring.arrays(), 1, GDGVectorSet(3, 4, 0), GDGXAxis, GDGYAxis, a, b);
    EXPECT_NEAR(a, 8 * pi, 1e-9);
    EXPECT_NEAR(b, 8 * pi, 1e-9);
    GDGSectionPolarMomentAtCentroid(true, ring.arrays(), 1, a);
    // No centre is passed, so the call has to find (3, 4) itself. About the origin the result
    // would be larger by the length 4 pi times the squared distance 25.
    EXPECT_NEAR(a, 16 * pi, 1e-9);
}

TEST_F(SectionTest, RegionsWithoutSizeGiveZerosNotNaN)
{
    Region dot;
    GDGCurve c = NULLGDGCurve;
    // A line with a null direction is a single point with neither length nor area, so both the
    // wire and the area quotients have a zero divisor.
    c.from_line(GDGLineSet(GDGVectorSet(1, 1, 0), GDGNullVector));
    dot.add(c);
    // The expected answer is the origin although the point lies at (1, 1): with no weight there is
    // no mean to take.
    expect_point(GDGWireCentroid(dot.arrays(), 1), 0, 0);
    expect_point(GDGRegionCentroid(dot.arrays(), 1), 0, 0);
    for (bool wire : {false, true}) {
        double a = -1, b = -1;
        GDGSectionRadiiOfGyration(wire, dot.arrays(), 1, GDGNullVector, GDGXAxis, GDGYAxis, a, b);
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 0);
        GDGSectionSectionModuliXY(wire, dot.arrays(), 1, a, b);
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 0);
    }
}

// Elliptic wire integrals are sampled; a circle given as an ellipse must
// agree with the closed-form arc integrals, whichever way it runs (the
// chord means of the sampling are good to a few parts in 1e5).
TEST_F(SectionTest, EllipticWireIntegralsAgreeWithArcs)
{
    for (double sweep : {pi, -pi, 2 * pi}) {
        // With the centre off the origin and a start at angle 0.3, the integrals of x squared, y
        // squared and x y have different values, so one function standing in for another would
        // show.
        GDGArc arc = make_arc(GDGVectorSet(1, 0.5, 0), 1, 0.3, sweep);
        GDGElliptic ell = make_ellipse(GDGVectorSet(1, 0.5, 0), 1, 1, 0.3, sweep);
        GDGObject oa = gdg_object_of_arc(&arc), oe = gdg_object_of_elliptic(&ell);
        EXPECT_NEAR(gdg_elliptic_wire_xx(&oe), gdg_arc_wire_xx(&oa), 3e-4) << sweep;
        EXPECT_NEAR(gdg_elliptic_wire_yy(&oe), gdg_arc_wire_yy(&oa), 3e-4) << sweep;
        EXPECT_NEAR(gdg_elliptic_wire_xy(&oe), gdg_arc_wire_xy(&oa), 3e-4) << sweep;
        expect_point(gdg_elliptic_wire_moment(&oe, GDGNullVector), gdg_arc_wire_moment(&oa, GDGNullVector).x,
                     gdg_arc_wire_moment(&oa, GDGNullVector).y, 0, 1e-9);
    }
    GDGElliptic half = make_ellipse(GDGNullVector, 1, 1, 0, pi);
    GDGObject oh = gdg_object_of_elliptic(&half);
    // On the unit half circle this is the integral of cos squared from 0 to pi, which is pi / 2.
    EXPECT_NEAR(gdg_elliptic_sampled_xx(&oh), pi / 2, 3e-4);

    // A full ellipse about the origin: the wire centroid is its centre.
    GDGElliptic e = make_ellipse(GDGNullVector, 2, 1, 0, 2 * pi);
    GDGObject oe = gdg_object_of_elliptic(&e);
    expect_point(gdg_elliptic_wire_moment(&oe, GDGNullVector), 0, 0, 0, 1e-9);
    // The number is the perimeter of an ellipse with half axes 2 and 1; it has no elementary
    // closed form, so it is written out.
    EXPECT_NEAR(GDGObjectLength[GDGELLIPTIC](&oe), 9.688448220547675, 1e-5);
}

TEST_F(SectionTest, NurbsPiecesContributeLikeTheirPolygon)
{
    // A cubic arch over a base line: every integral agrees with the same
    // curve drawn as a fine polygon.
    const std::vector<GDGVector> pts = {{4, 0, 0}, {4, 3, 0}, {0, 3, 0}, {0, 0, 0}};
    const std::vector<double> w(4, 1.0), knots = {0, 0, 0, 0, 1, 1, 1, 1};
    const GDGNurbs arch(3, pts, w, knots);
    // The base line leads to (4, 0), where the arch starts, and the arch ends at (0, 0), where the
    // base line began, so no lines follow it. The loop runs counterclockwise.
    GDGCurve c = with_nurbs(arch, {{0, 0}, {4, 0}}, {});
    GDGCurve poly = as_polygon(c, 4000);
    const double area = GDGCurveArea(c, GDGZAxis);
    // Keeps the comparison below from passing on two results near zero. Along the arch y = 9t(1 -
    // t) and dx = -24t(1 - t) dt, so the true area is 216 / 30 = 7.2.
    EXPECT_GT(area, 5.0);
    EXPECT_NEAR(area, GDGCurveArea(poly, GDGZAxis), 1e-5);
    double yy, xx, pyy, pxx;
    GDGCurveSecondMoments(c, yy, xx);
    GDGCurveSecondMoments(poly, pyy, pxx);
    EXPECT_NEAR(yy, pyy, 1e-5);
    EXPECT_NEAR(xx, pxx, 1e-5);
    EXPECT_NEAR(GDGCurveProductMoment(c), GDGCurveProductMoment(poly), 1e-5);
    const GDGVector g = GDGCurveAreaCentroid(c), pg = GDGCurveAreaCentroid(poly);
    EXPECT_NEAR(g.x, pg.x, 1e-6);
    EXPECT_NEAR(g.y, pg.y, 1e-6);
    const GDGVector wg = GDGCurveWireCentroid(c), pwg = GDGCurveWireCentroid(poly);
    EXPECT_NEAR(wg.x, pwg.x, 1e-5);
    EXPECT_NEAR(wg.y, pwg.y, 1e-5);
    GDGCurveDestruct(&poly);
    GDGCurveDestruct(&c);
}

TEST_F(SectionTest, RationalQuarterCircleMatchesTheQuarterDisk)
{
    // The exact rational quarter circle closed by two radii: area pi/4,
    // integrals of x^2 and y^2 pi/16, of x y 1/8; in a frame moved to x = 1
    // the integral of (x - 1)^2 becomes pi/16 - 2/3 + pi/4.
    const std::vector<GDGVector> pts = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // The middle weight, the cosine of 45 degrees, makes the quadratic an exact circle; with equal
    // weights it would be a parabola. That is why the areas here can be held to 1e-12 while the
    // polygon comparison allows 1e-5.
    const std::vector<double> w = {1, std::sqrt(0.5), 1}, knots = {0, 0, 0, 1, 1, 1};
    const GDGNurbs quarter(2, pts, w, knots);
    GDGCurve c = with_nurbs(quarter, {{0, 0}, {1, 0}}, {{0, 1}, {0, 0}});
    EXPECT_NEAR(GDGCurveArea(c, GDGZAxis), pi / 4, 1e-12);
    double yy, xx;
    GDGCurveSecondMoments(c, yy, xx);
    EXPECT_NEAR(yy, pi / 16, 1e-12);
    EXPECT_NEAR(xx, pi / 16, 1e-12);
    EXPECT_NEAR(GDGCurveProductMoment(c), 1.0 / 8, 1e-12);
    double iu, iv;
    GDGCurveMoments(c, GDGVectorSet(1, 0, 0), GDGXAxis, GDGYAxis, iu, iv);
    EXPECT_NEAR(iu, pi / 16, 1e-12);
    // Written out, (x - 1)^2 gives the integral of x squared, less twice the first moment 1/3,
    // plus the area.
    EXPECT_NEAR(iv, pi / 16 - 2.0 / 3 + pi / 4, 1e-12);
    // Turned a quarter: the local y is -(x - 1), the local x is y.
    GDGCurveMoments(c, GDGVectorSet(1, 0, 0), GDGYAxis, GDGVectorSet(-1, 0, 0), iu, iv);
    EXPECT_NEAR(iu, pi / 16 - 2.0 / 3 + pi / 4, 1e-12);
    EXPECT_NEAR(iv, pi / 16, 1e-12);
    // The wire length of the quarter arc counts too.
    EXPECT_NEAR(GDGCurveArcLength(c), 2 + pi / 2, 1e-6);
    GDGCurveDestruct(&c);
}

// An arch of a line from (-1, 0) to (1, 0) and a rational cubic back over
// it, moved by (dx, dy); clockwise when reversed.
GDGCurve arch(double dx, double dy, double w1, double w2, bool ccw = true)
{
    // The two inner control points are uneven and their weights can differ, so the arch is
    // lopsided and has no symmetry to hide an error. dx and dy are added to the points alone,
    // which moves the shape without changing it.
    const GDGNurbs n(3, std::vector<GDGVector>{{1 + dx, dy, 0}, {1.6 + dx, 1.9 + dy, 0}, {-1.3 + dx, 1.1 + dy, 0},
                                               {-1 + dx, dy, 0}},
                     std::vector<double>{1, w1, w2, 1}, std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1});
    GDGCurve c = with_nurbs(n, {{-1 + dx, dy}, {1 + dx, dy}}, {});
    if (ccw)
        return c;
    // The reversed copy is a curve of its own, so the original has to be destroyed here; the other
    // branch hands c itself to the caller.
    GDGCurve r = GDGCurveReversedCopy(&c);
    GDGCurveDestruct(&c);
    return r;
}

GDGCurve closed_spline(bool ccw)
{
    std::vector<GDGVector> p;
    for (int i = 0; i < 6; ++i) {
        // The radii 2.0 and 1.5 alternate about the centre (3, -1), so the spline is clearly not a
        // circle. Negating the angle visits the same six points the other way round: i = 1 lies at
        // +60 or at -60 degrees, where i = 5 would be.
        const double a = (ccw ? 1 : -1) * 2 * pi * i / 6, r = i % 2 ? 1.5 : 2.0;
        p.push_back(GDGVectorSet(3 + r * std::cos(a), -1 + r * std::sin(a), 0));
    }
    GDGCurve c = NULLGDGCurve;
    // The first point is not repeated in p and no closing line is added. Closing the loop is left
    // to the periodic condition at both ends, so the region has a single spline and no line or arc
    // to take its plane from.
    const GDGNurbs n = GDGNurbs::GDGNurbs_interpolating(3, p, GDG_END_PERIODIC, GDG_END_PERIODIC);
    c.append_object_copy(gdg_object_of_nurbs(const_cast<GDGNurbs*>(&n)));
    return c;
}

TEST_F(SectionTest, TheRegionNormalFollowsTheLoopsOrientation)
{
    // An L-shape starting at its inner corner: area 3, centroid (5/6, 5/6),
    // polar moment 11/6 there, principal moments 11/12 -+ 1/3.
    const auto l_shape = [](bool ccw) {
        // Counterclockwise, the first two edges turn right at the inner corner (1, 1): their cross
        // product points to -z although the normal of the loop is +z. A normal read off the first
        // corner would fail here.
        return ccw ? polygon({{2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}})
                   : polygon({{2, 1}, {2, 0}, {0, 0}, {0, 2}, {1, 2}, {1, 1}});
    };
    for (const bool ccw : {true, false}) {
        Region r;
        r.add(l_shape(ccw));
        EXPECT_NEAR(GDGRegionNormal(r.arrays(), 1).z, ccw ? 1 : -1, 1e-12);
        double ip, i1, i2;
        GDGRegionPolarMomentAtCentroid(r.arrays(), 1, ip);
        // The value is positive for both orientations, although the call is given no normal. The
        // principal moments below add up to it: 7/12 + 15/12 = 11/6.
        EXPECT_NEAR(ip, 11.0 / 6, 1e-12);
        GDGRegionPrincipalMoments(r.arrays(), 1, GDGRegionNormal(r.arrays(), 1), i1, i2);
        EXPECT_NEAR(i1, 7.0 / 12, 1e-12);
        EXPECT_NEAR(i2, 5.0 / 4, 1e-12);
    }
    // Regions whose plane comes from a conic, a line beside a spline on
    // either side of the origin, or a spline alone: the sign from the loop.
    struct Case {
        const char* what;
        // Holds a function and not a finished curve, so a loop is built when its case runs and
        // goes straight into the Region that will destroy it.
        std::function<GDGCurve()> loop;
        double z;
    } cases[] = {
        {"clockwise circle", [] { return circle(2, 1, 1, false); }, -1},
        {"arch above the origin", [] { return arch(0, 0.5, 0.7, 1.8); }, 1},
        {"arch below the origin", [] { return arch(0, -3, 0.7, 1.8); }, 1},
        {"clockwise arch below the origin", [] { return arch(0, -3, 0.7, 1.8, false); }, -1},
        {"closed spline", [] { return closed_spline(true); }, 1},
        {"clockwise closed spline", [] { return closed_spline(false); }, -1},
    };
    for (const Case& c : cases) {
        Region r;
        r.add(c.loop());
        const GDGVector n = GDGRegionNormal(r.arrays(), 1);
        EXPECT_NEAR(n.z, c.z, 1e-12) << c.what;
        double ip, i1, i2;
        GDGRegionPolarMomentAtCentroid(r.arrays(), 1, ip);
        GDGRegionPrincipalMoments(r.arrays(), 1, n, i1, i2);
        EXPECT_GT(ip, 0) << c.what;
        EXPECT_GT(i1, 0) << c.what;
        // For two axes at right angles in the plane, the moments add up to the polar moment. This
        // checks both calls against each other for shapes without a simple closed form; the bound
        // grows with ip because the sizes differ from case to case.
        EXPECT_NEAR(i1 + i2, ip, 1e-9 * ip) << c.what;
    }
}

// The area and the statical moments taken in one walk are those of the
// separate sums, whichever way the loops run and whatever gives the plane.
TEST_F(SectionTest, AreaAndStaticMomentsInOneWalkAreThoseOfTheSeparateSums)
{
    struct Case {
        const char* what;
        // Each case fills a Region made for it in the loop below, which then owns the curves and
        // destroys them at the end of the pass.
        std::function<void(Region&)> fill;
    } cases[] = {
        {"square with a hole",
         [](Region& r) {
             r.add(rectangle(0, 0, 2, 2));
             r.add(rectangle(0, 0, 1, 1, false));
         }},
        {"clockwise rectangle", [](Region& r) { r.add(rectangle(1, -3, 4, 7, false)); }},
        {"annulus",
         [](Region& r) {
             r.add(circle(3, 1, 2));
             r.add(circle(3, 1, 1, false));
         }},
        {"clockwise circle", [](Region& r) { r.add(circle(-2, 5, 1.5, false)); }},
        {"ellipse sector against -z", [](Region& r) { r.add(ellipse_sector(GDGVectorSet(1, 2, 0), 3, 1, GDGVectorSet(0, 0, -1))); }},
        {"ellipse sector in a tilted plane",
         [](Region& r) { r.add(ellipse_sector(GDGVectorSet(1, 2, 0), 3, 1, GDGVectorNormalize(GDGVectorSet(0, 1, 1)))); }},
        {"clockwise arch", [](Region& r) { r.add(arch(0.5, -3, 0.7, 1.8, false)); }},
        {"closed spline", [](Region& r) { r.add(closed_spline(true)); }},
        {"a point", [](Region& r) {
             GDGCurve c = NULLGDGCurve;
             c.from_line(GDGLineSet(GDGVectorSet(1, 1, 0), GDGNullVector));
             r.add(c);
         }},
    };
    const double turn = 0.3;
    // An origin off both axes and directions turned by 0.3 make each static moment a mix of the
    // area and the integrals of x and y, so a lost shift or swapped axes would change the result.
    const GDGVector o = GDGVectorSet(1.5, -0.5, 0);
    const GDGVector u = GDGVectorSet(std::cos(turn), std::sin(turn), 0);
    const GDGVector v = GDGVectorSet(-std::sin(turn), std::cos(turn), 0);
    // The bound is relative above 1 and absolute below: a wanted 50 may be off by 5e-11, a wanted
    // 0.01 by 1e-12. A purely relative bound would leave no room at all where the wanted value is
    // zero.
    const auto near = [](double got, double want) { return std::fabs(got - want) <= 1e-12 * std::max(1.0, std::fabs(want)); };
    for (const Case& c : cases) {
        Region r;
        c.fill(r);
        const double area = GDGRegionArea(r.arrays(), 1, GDGZAxis);
        double su = 0, sv = 0;
        GDGSectionStaticMoments(false, r.arrays(), 1, o, u, v, su, sv);
        // The single point has to give zeros, so the results start at -1 and cannot pass by being
        // left unwritten.
        double area1 = -1, su1 = -1, sv1 = -1;
        GDGRegionAreaAndStaticMoments(r.arrays(), 1, o, u, v, area1, su1, sv1);
        EXPECT_PRED2(near, area1, area) << c.what;
        EXPECT_PRED2(near, su1, su) << c.what;
        EXPECT_PRED2(near, sv1, sv) << c.what;
    }
}

TEST_F(SectionTest, ModuliOfASplineRegionUseItsTrueExtremePoints)
{
    for (const auto& [w1, w2, turn] : {std::tuple{0.7, 1.8, 0.3}, std::tuple{2.5, 0.4, 1.9}, std::tuple{1.0, 1.0, 4.0}}) {
        Region r;
        r.add(arch(0.2, -0.1, w1, w2));
        const GDGVector o = GDGVectorSet(0.1, 0.3, 0), u = GDGVectorSet(std::cos(turn), std::sin(turn), 0);
        const GDGVector v = GDGVectorSet(-u.y, u.x, 0);
        // The reach of the region's points along each axis, densely sampled.
        double eu = 0, ev = 0;
        const GDGCurve& c = r.curve(0);
        for (uint32_t i = 0; i < c.count; ++i) {
            const GDGObject& ob = c.body->objects[i];
            // The last step is included, so both ends of each object are sampled and a reach that
            // is set by a corner is not missed.
            for (int k = 0; k <= 100000; ++k) {
                const GDGVector d = GDGVectorSub(GDGObjectPointAt[ob.type](&ob, ob.length * k / 100000.0), o);
                // The moment about the u axis depends on the distance from that axis, which is
                // measured along v. So eu uses the dot product with v, and ev the one with u.
                eu = std::max(eu, std::fabs(GDGVectorDot(d, v)));
                ev = std::max(ev, std::fabs(GDGVectorDot(d, u)));
            }
        }
        double iu, iv, wu, wv;
        GDGRegionMoments(r.arrays(), 1, o, u, v, iu, iv);
        GDGRegionSectionModuli(r.arrays(), 1, o, u, v, wu, wv);
        // Near a smooth extreme the sampled reach falls short only by about the square of the
        // step, which keeps it within the bound of 1e-9. Control points can lie off the curve, so
        // a reach taken from them would be too large.
        EXPECT_NEAR(wu, iu / eu, 1e-9 * std::fabs(iu / eu));
        EXPECT_NEAR(wv, iv / ev, 1e-9 * std::fabs(iv / ev));
    }
}

} // namespace

namespace {

// Differs from == in two ways: 0.0 and -0.0 count as unequal, and a NaN equals another NaN with
// the same bits.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool same_region(const GDGRegionAreaCentroid& a, const GDGRegionAreaCentroid& b)
{
    return same_bits(a.area, b.area) && same_bits(a.size, b.size) && same_bits(a.centroid.x, b.centroid.x) &&
           same_bits(a.centroid.y, b.centroid.y) && same_bits(a.centroid.z, b.centroid.z);
}

// A polygon whose corners are off the grid and whose closing corner misses
// the start by `gap` along x.
GDGCurve skewed_polygon(double x, double y, double r, int corners, double gap)
{
    GDGCurve c = NULLGDGCurve;
    std::vector<GDGVector> p;
    for (int i = 0; i < corners; ++i) {
        // The offset of 0.3 and the factor 0.7 give corners without round coordinates, so the sums
        // have to round and a bit comparison notices a changed order of additions.
        const double t = 2 * pi * (i + 0.3) / corners;
        p.push_back(GDGVectorSet(x + r * std::cos(t), y + 0.7 * r * std::sin(t), 0));
    }
    for (int i = 0; i < corners; ++i) {
        // Only the last line gets the gap: with six corners and a gap of 0.25 it ends 0.25 to the
        // right of p[0]. A gap of 0 closes the polygon.
        const GDGVector a = p[i], b = i + 1 < corners ? p[i + 1] : GDGVectorAdd(p[0], GDGVectorSet(gap, 0, 0));
        c.append_line(GDGLineSet(a, GDGVectorSub(b, a)));
    }
    return c;
}

} // namespace

// Objects reversed in place are those of the curve reversed, and read as
// loops they give the bits of the reversed region: lines, arcs, an
// ellipse's arc, a spline, islands, a polygon off the grid and one that
// does not close.
TEST_F(SectionTest, ObjectsReversedReadAsLoopsAreTheReversedCurves)
{
    struct Case {
        const char* what;
        std::function<void(Region&)> fill;
    } cases[] = {
        {"square with a hole", [](Region& r) { r.add(rectangle(0, 0, 4, 4)); r.add(rectangle(1, 1, 2, 3, false)); }},
        {"skewed polygon", [](Region& r) { r.add(skewed_polygon(1e3, -7e2, 31.7, 13, 0)); }},
        {"polygon with a gap", [](Region& r) { r.add(skewed_polygon(2, 3, 5, 6, 0.25)); }},
        {"circle and an island", [](Region& r) { r.add(circle(2, 1, 3)); r.add(skewed_polygon(2, 1, 1, 5, 0)); }},
        {"ellipse sector", [](Region& r) { r.add(ellipse_sector(GDGVectorSet(1, 2, 0), 3, 2, GDGZAxis)); }},
        {"arch", [](Region& r) { r.add(arch(0.2, -3, 0.7, 1.8)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The three regions hold the same loops at the same indices: as filled, as reversed copies
        // made by the library, and as plain copies whose objects are then reversed in place. The
        // last two are compared object by object and then as whole regions.
        Region forward, reversed, turned;
        c.fill(forward);
        std::vector<GDGObjectLoop> loops;
        for (int32_t i = 0; i < forward.arrays()->count; ++i) {
            const GDGCurve& curve = forward.curve(i);
            reversed.add(GDGCurveReversedCopy(&curve));
            turned.add(GDGCurveCopy(&curve));
            const GDGCurve& mine = turned.curve(i);
            GDGObjectsReverse(mine.body->objects, mine.count);
            // The loop only points at the objects of the copy in turned, so turned must live until
            // the loops have been read.
            loops.push_back({mine.body->objects, mine.count});
            for (uint32_t k = 0; k < mine.count; ++k) {
                const GDGObject& a = mine.body->objects[k];
                const GDGObject& b = reversed.curve(i).body->objects[k];
                ASSERT_EQ(a.type, b.type) << k;
                EXPECT_TRUE(same_bits(a.length, b.length)) << k;
                // The place is off the middle on purpose: at half the length a line and its
                // reverse give the same point, while 0.3 along the reversed object is 0.7 along
                // the forward one.
                const GDGVector pa = a.point_at(0.3 * a.length), pb = b.point_at(0.3 * b.length);
                EXPECT_TRUE(same_bits(pa.x, pb.x) && same_bits(pa.y, pb.y)) << k;
            }
        }
        const GDGRegionAreaCentroid want = GDGRegionAreaAndCentroid(reversed.arrays(), 1);
        const GDGRegionAreaCentroid got = GDGLoopsAreaCentroid(loops.data(), static_cast<uint32_t>(loops.size()));
        EXPECT_TRUE(same_region(got, want)) << got.area << " " << want.area << " " << got.centroid.x << " "
                                            << want.centroid.x;
        // A negative product means that the two areas have opposite signs and neither is zero, so
        // the region really was turned round.
        EXPECT_LT(want.area * GDGRegionAreaAndCentroid(forward.arrays(), 1).area, 0.0);
    }
}

// Lines read as loops, forward and backward, give the bits of their objects
// read forward and reversed in place, and their signed areas taken line by
// line those of the objects: islands either way, a polygon off the grid, one that does not
// close, one in a tilted plane (not about +z) and a sliver far out.
TEST_F(SectionTest, LineLoopsGiveTheBitsOfTheirObjects)
{
    const auto tilted = [] {
        GDGCurve c = NULLGDGCurve;
        // Each corner has x equal to z, so all four lie in one plane through the y axis.
        const GDGVector p[] = {GDGVectorSet(0.3, 0, 0.3), GDGVectorSet(4.1, 0.2, 4.1), GDGVectorSet(2.9, 3.3, 2.9),
                               GDGVectorSet(-0.7, 2.1, -0.7)};
        for (int i = 0; i < 4; ++i)
            c.append_line(GDGLineSet(p[i], GDGVectorSub(p[(i + 1) % 4], p[i])));
        return c;
    };
    // Each side starts a little off the end of the one before.
    const auto jittered = [] {
        GDGCurve c = NULLGDGCurve;
        const double x[] = {0.3, 4.7, 5.1, -0.6}, y[] = {-0.2, 0.1, 3.9, 2.8};
        for (int i = 0; i < 4; ++i) {
            // The offset grows with i, up to 3e-12 in x, so line i starts a little beside the end
            // of line i - 1. For i = 0 it is zero, so the last line is aimed at the exact start of
            // the first.
            const GDGVector a = GDGVectorSet(x[i] + 1e-12 * i, y[i] - 7e-13 * i, 0);
            const GDGVector b = GDGVectorSet(x[(i + 1) % 4], y[(i + 1) % 4], 0);
            c.append_line(GDGLineSet(a, GDGVectorSub(b, a)));
        }
        return c;
    };
    // The cases use lines only, because the loop below reads each object as a line. In the sliver
    // an area of about 0.003 sits at coordinates near 1e7, whose products are near 1e14, so the
    // rounding of the sums weighs heavily there.
    struct Case {
        const char* what;
        std::function<void(Region&)> fill;
    } cases[] = {
        {"square with a hole", [](Region& r) { r.add(rectangle(0, 0, 4, 4)); r.add(rectangle(1, 1, 2, 3, false)); }},
        {"joints within the tolerance", [&](Region& r) { r.add(jittered()); }},
        {"islands either way",
         [](Region& r) {
             r.add(rectangle(0, 0, 20, 20, false));
             r.add(skewed_polygon(5, 6, 2.5, 9, 0));
             r.add(rectangle(12, 11, 15, 14, true));
         }},
        {"skewed polygon", [](Region& r) { r.add(skewed_polygon(1e3, -7e2, 31.7, 13, 0)); }},
        {"polygon with a gap", [](Region& r) { r.add(skewed_polygon(2, 3, 5, 6, 0.25)); }},
        {"tilted plane", [&](Region& r) { r.add(tilted()); }},
        {"sliver far out", [](Region& r) { r.add(polygon({{1e7, 1e7}, {1e7 + 3.1, 1e7 + 1e-3}, {1e7 + 0.2, 1e7 + 2e-3}})); }},
    };
    for (const Case& c : cases) {
        Region region;
        c.fill(region);
        std::vector<std::vector<GDGLine>> lines;
        for (int32_t i = 0; i < region.arrays()->count; ++i) {
            const GDGCurve& curve = region.curve(i);
            // The reference is good only until the next element is added to the outer vector, and
            // it is not used beyond this pass. The lines are copied, so reversing objects later
            // does not touch them.
            std::vector<GDGLine>& mine = lines.emplace_back();
            for (uint32_t k = 0; k < curve.count; ++k)
                mine.push_back(*curve.body->objects[k].line());
            double open = 0, closed = 0, lines_open = 0, lines_closed = 0;
            gdg_objects_signed_areas(curve.body->objects, curve.count, GDGZAxis, open, closed);
            std::vector<double> chords;
            // Takes the lines one at a time in loop order; finish comes after the last of them and
            // delivers both areas, to be compared with the pair from the objects.
            GDGLinesSignedArea side(GDGZAxis, chords);
            for (const GDGLine& l : mine)
                side.add(l);
            side.finish(lines_open, lines_closed);
            EXPECT_TRUE(same_bits(open, lines_open) && same_bits(closed, lines_closed)) << c.what << " " << i;
        }
        for (const bool backward : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (backward ? ", backward" : ", forward"));
            // The object loops below point into the curves of this region, so it is made anew for
            // each direction and lives until both results have been taken.
            Region turned;
            std::vector<GDGObjectLoop> objects;
            std::vector<GDGLineLoop> loops;
            for (int32_t i = 0; i < region.arrays()->count; ++i) {
                turned.add(GDGCurveCopy(&region.curve(i)));
                const GDGCurve& mine = turned.curve(i);
                if (backward)
                    GDGObjectsReverse(mine.body->objects, mine.count);
                objects.push_back({mine.body->objects, mine.count});
                // The objects have really been reversed by now, but the lines keep their forward
                // order and only the flag asks for them to be read backward. Both passes share the
                // same lines, so they must stay unchanged.
                loops.push_back({lines[i].data(), static_cast<uint32_t>(lines[i].size()), backward});
            }
            const GDGRegionAreaCentroid want =
                GDGLoopsAreaCentroid(objects.data(), static_cast<uint32_t>(objects.size()));
            const GDGRegionAreaCentroid got = GDGLineLoopsAreaCentroid(loops.data(), static_cast<uint32_t>(loops.size()));
            // Keeps the bit comparison from passing on two results that are both zero.
            EXPECT_NE(want.size, 0.0);
            EXPECT_TRUE(same_region(got, want)) << got.area << " " << want.area << " " << got.centroid.x << " "
                                                << want.centroid.x << " " << got.centroid.y << " " << want.centroid.y;
        }
    }
}

// Two objects meet where the curve's join of them is no gap: segments
// meeting exactly and within the tolerance, a gap, an arc's end on a line
// and beside it.
TEST_F(SectionTest, ObjectsMeetWhereTheirJoinIsNoGap)
{
    // The point top serves as a direction below: a line set from b and top runs from (3, 0) to (6,
    // 3), not to (3, 3).
    const GDGVector a = GDGVectorSet(0, 0, 0), b = GDGVectorSet(3, 0, 0), top = GDGVectorSet(3, 3, 0);
    // Runs from (3, 0) over the top to (0, 0), so a line that follows it has to start at the
    // origin.
    const GDGArc half = make_arc(GDGVectorSet(1.5, 0, 0), 1.5, 0, pi);
    struct Case {
        const char* what;
        std::function<void(GDGCurve&)> fill;
        bool meets; // the first object's end and the second's start
    } cases[] = {
        {"exact", [&](GDGCurve& c) { c.append_line(GDGLineSet(a, b)); c.append_line(GDGLineSet(b, top)); }, true},
        {"within the tolerance",
         [&](GDGCurve& c) {
             c.append_line(GDGLineSet(a, b));
             c.append_line(GDGLineSet(GDGVectorAdd(b, GDGVectorSet(0, 1e-12, 0)), top));
         },
         true},
        {"gap",
         [&](GDGCurve& c) {
             c.append_line(GDGLineSet(a, b));
             c.append_line(GDGLineSet(GDGVectorAdd(b, GDGVectorSet(0, 0.1, 0)), top));
         },
         false},
        {"arc then line", [&](GDGCurve& c) { c.from_arc(half); c.append_line(GDGLineSet(GDGVectorSet(0, 0, 0), b)); },
         true},
        {"arc then a line beside it",
         [&](GDGCurve& c) {
             c.from_arc(half);
             c.append_line(GDGLineSet(GDGVectorSet(0, 0.2, 0), b));
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GDGCurve c = NULLGDGCurve;
        k.fill(c);
        ASSERT_EQ(c.count, 2u);
        EXPECT_EQ(gdg_objects_meet(c.body->objects[0], c.body->objects[1]), k.meets);
        for (uint32_t i = 0; i < 2; ++i) {
            // Join i leads from object i to the one after it, and for i = 1 back to the first,
            // which 1 - i picks out of the two. A negative code means a gap. The half circle and
            // its line meet both ways; the two segments end at (6, 3), far from the origin.
            const int32_t code = c.classify_join(i);
            EXPECT_EQ(gdg_objects_meet(c.body->objects[i], c.body->objects[1 - i]), code >= 0) << i;
        }
        GDGCurveDestruct(&c);
    }
}

// The area, the static moments and the centroid of a few regions keep the
// bits they had before the sums were read as loops of objects (the figures
// were taken from that program): the walk's order and its additions are
// the same.
TEST_F(SectionTest, RegionSumsKeepTheirBits)
{
    struct Case {
        const char* name;
        // The curves are built while the list is filled, and each is handed to a Region once in
        // the loop below. After that pass the region has destroyed them, so the entries must not
        // be used again.
        std::vector<GDGCurve> loops;
        double area, su, sv, cx, cy;
    };
    std::vector<Case> cases;
    // Hexadecimal literals state a double exactly, with no rounding from decimal. The five figures
    // belong to the exact shape beside them: changing one coordinate means taking all five anew.
    cases.push_back({"rectangle with a hole",
                     {rectangle(0.3, -1.7, 9.1, 4.4), rectangle(2.2, 0.1, 3.9, 2.6, false)},
                     0x1.8b70a3d70a3d7p+5, 0x1.0aec083126e99p+6, 0x1.deaac083126e9p+7, 0x1.35e127546325cp+2,
                     0x1.599999999999bp+0});
    cases.push_back({"circle", {circle(3.3, -2.1, 1.7)}, 0x1.2288d43ec2323p+3, -0x1.310faba84be7fp+4,
                     0x1.df61c49ac06c6p+4, 0x1.a666666666666p+1, -0x1.0cccccccccccdp+1});
    cases.push_back({"clockwise circle with a square island",
                     {circle(-4.4, 7.7, 3.1, false), rectangle(-5.0, 7.0, -4.0, 8.0)},
                     -0x1.d30d211b474e5p+4, 0x1.c1efd643db083p+7, -0x1.00ad9f023404bp+7, -0x1.196178f8b7b9ep+2,
                     0x1.ed3d0e0e908c4p+2});
    cases.push_back({"ellipse sector",
                     {ellipse_sector(GDGVectorSet(1.1, 2.2, 0), 3.5, 1.25, GDGZAxis)},
                     0x1.b7d2ae42a9153p+1, 0x1.2c3c686065875p+3, 0x1.1c48dedadd6e6p+3, 0x1.4aefe622d2c6ep+1,
                     0x1.5d81905ce4e09p+1});
    cases.push_back({"arch", {arch(0.7, -0.4, 2.0, 3.5)}, 0x1.37a24177e530ap+1, 0x1.cadbfb81cc756p-2,
                     0x1.c297c644147dbp+0, 0x1.7226d39425862p-1, 0x1.78f13e1aec484p-3});
    cases.push_back({"polygon off the grid",
                     {polygon({{0.31, -1.07}, {5.93, 0.2}, {4.4, 3.77}, {-1.2, 2.9}})},
                     0x1.6c6ae7d566cf4p+4, 0x1.04e6524d63188p+5, 0x1.a6648ba83f4eep+5, 0x1.28ba1d73e029fp+1,
                     0x1.6e8f2b28e5f7p+0});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Region r;
        for (GDGCurve& l : c.loops)
            r.add(l);
        double area = 0, su = 0, sv = 0;
        // About the origin and the x and y axes, su is the integral of y and sv that of x, so the
        // centroid is (sv / area, su / area). For the plain circle that is about 29.96 / 9.08 =
        // 3.3 and -19.07 / 9.08 = -2.1.
        GDGRegionAreaAndStaticMoments(r.arrays(), 1, GDGNullVector, GDGXAxis, GDGYAxis, area, su, sv);
        const GDGVector g = GDGRegionCentroid(r.arrays(), 1);
        const GDGRegionAreaCentroid both = GDGRegionAreaAndCentroid(r.arrays(), 1);
        EXPECT_TRUE(same_bits(area, c.area) && same_bits(su, c.su) && same_bits(sv, c.sv))
            << area << " " << su << " " << sv;
        EXPECT_TRUE(same_bits(g.x, c.cx) && same_bits(g.y, c.cy)) << g.x << " " << g.y;
        // The area and the centroid are also asked for in a single call, which must give the same
        // bits as the two calls above.
        EXPECT_TRUE(same_bits(both.area, c.area) && same_bits(both.centroid.x, c.cx) &&
                    same_bits(both.centroid.y, c.cy));
    }
}
