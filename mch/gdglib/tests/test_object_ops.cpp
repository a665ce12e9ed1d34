/*
 * Checks the operations on single lines, arcs, ellipses and splines against values worked out by
 * hand. A geometry record is wrapped in a GDGObject, and the object's type picks the function from
 * a table such as GDGObjectPointAt. The object refers to the test's own record, so an operation
 * that changes it in place shows in the record as well, and the tests read both. Functions that
 * return a new object, such as mirrored, transformed or offset ones, leave the source as it was,
 * and the result is given back with GDGObjectDestruct. On lines and arcs a parameter is a length
 * from the start along the travel.
 */
#include "gdg_test_support.h"

#include "core/gdg_offset_refusal.h"
#include "gdglib/nurbs/gdg_nurbs.h"
#include "ops/gdg_ops.h"
#include "runtime/mes_print.h"

#include <cmath>

namespace {

class ObjectOps : public GdgTest {};

TEST_F(ObjectOps, ParametersOfPointsOnLinesAndArcs)
{
    // With radius 1 the parameter, a length, equals the angle travelled, so the expected values
    // can be read as angles. The clockwise arc counts its own way round: (0, -1) is at pi/2 on it,
    // but at 3 pi/2 on the counter-clockwise one, past that arc's end and not clamped.
    GDGArc ccw = make_arc({0, 0, 0}, 1, 0, GDG_PI / 2);
    GDGArc cw = make_arc({0, 0, 0}, 1, 0, -GDG_PI / 2);
    GDGLine line = GDGLineSet({0, 0, 0}, {1, 0, 0});
    const GDGObject a = gdg_object_of_arc(&ccw), b = gdg_object_of_arc(&cw), l = gdg_object_of_line(&line);
    struct Case {
        const GDGObject* o;
        GDGVector p;
        double t;
    } cases[] = {
        {&a, {0, 1, 0}, GDG_PI / 2}, {&a, {1, 0, 0}, 0}, {&a, {0, -1, 0}, 3 * GDG_PI / 2},
        {&b, {0, -1, 0}, GDG_PI / 2}, {&l, {-2, 0, 0}, -2}, {&l, {3, 4, 0}, 5},
    };
    // The last case is off the line: (3, 4) gives 5, its distance from the start, and not 3, its
    // projection. The point at x = -2 gives -2, so the sign tells the side of the start.
    for (const Case& c : cases)
        EXPECT_NEAR(GDGObjectParameterOf[c.o->type](c.o, c.p), c.t, 1e-12) << c.p.x << "," << c.p.y;
    expect_point(GDGObjectPointAt[GDGARC](&b, GDG_PI / 2), 0, -1, 0, 1e-12);

    // One full turn is the same place on a quarter circle too.
    EXPECT_TRUE(GDGObjectParametersEqual[GDGARC](&a, 0, GDG_2PI));
    // The parameter is brought into the range by whole turns before it is tested: 2 pi + pi/2
    // becomes pi/2, which is the range's end and still counts as inside.
    EXPECT_TRUE(GDGObjectParameterInRange[GDGARC](&a, GDG_2PI + GDG_PI / 2, 0, GDG_PI / 2));
    EXPECT_FALSE(GDGObjectParameterInRange[GDGARC](&a, GDG_PI, 0, GDG_PI / 2));
}

TEST_F(ObjectOps, DegenerateRecordsEvaluateToTheirBasePoint)
{
    // A radius of zero and a direction of zero length leave nothing to divide by, so a parameter
    // must not be turned into an angle or a unit vector without a check; whatever it is, the base
    // point comes back.
    GDGArc point_arc = make_arc({3, 4, 0}, 0, 0, GDG_2PI);
    GDGLine point_line = GDGLineSet({1, 1, 0}, {0, 0, 0});
    const GDGObject a = gdg_object_of_arc(&point_arc), l = gdg_object_of_line(&point_line);
    for (double t : {0.0, 1.0, -7.0}) {
        expect_point(GDGObjectPointAt[GDGARC](&a, t), 3, 4);
        expect_point(GDGObjectPointAt[GDGLINE](&l, t), 1, 1);
    }
}

TEST_F(ObjectOps, TangentsAndCurvatures)
{
    GDGLine line = GDGLineSet({0, 0, 0}, {3, 4, 0});
    GDGElliptic e = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_2PI);
    GDGArc cw = make_arc({0, 0, 0}, 2, 0, -GDG_PI);
    const GDGObject l = gdg_object_of_line(&line), o = gdg_object_of_elliptic(&e), c = gdg_object_of_arc(&cw);
    // A line's tangent is its full vector, not scaled to unit length, and is the same at 17,
    // beyond the line's length of 5.
    expect_point(GDGObjectTangentAt[GDGLINE](&l, 17), 3, 4);
    EXPECT_EQ(GDGObjectCurvatureAt[GDGLINE](&l, 1), 0);
    // An ellipse with radii a = 2 and b = 1 has curvature a/b^2 = 2 at the end of its long axis
    // and b/a^2 = 0.25 at the end of its short one.
    EXPECT_NEAR(GDGObjectCurvatureAt[GDGELLIPTIC](&o, 0), 2, 1e-12);
    EXPECT_NEAR(GDGObjectCurvatureAt[GDGELLIPTIC](&o, GDG_PI), 0.25, 1e-12); // phi = pi/2
    // The sign of the curvature gives the sense of travel: clockwise with radius 2 is -1/2.
    EXPECT_NEAR(GDGObjectCurvatureAt[GDGARC](&c, 1), -0.5, 1e-15);
    // A clockwise arc's tangent points along its travel and has the radius as length.
    expect_point(GDGObjectTangentAt[GDGARC](&c, 0), 0, -2, 0, 1e-12);
    // The two places are fractions of the whole ellipse here, not parameters: 0.25 is a quarter
    // turn, so the curvature goes from 2 to 0.25 and the change, end minus start, is -1.75.
    EXPECT_NEAR(GDGObjectCurvatureChange(&o, 0, 0.25), 0.25 - 2, 1e-12);
}

// The point and the tangent taken together are those the two functions give
// one by one, to the bit: sweeps either way and none, radii from none to
// large, parameters at, inside and beyond the ends.
TEST_F(ObjectOps, ArcPointsAndTangentsTakenTogetherAreTheSame)
{
    // The last arc lies in a plane across the x axis and its reference direction (0, 1, 1) is not
    // of unit length, so the z coordinate and the frame are tried too.
    GDGArc arcs[] = {
        make_arc({0, 0, 0}, 1, 0, GDG_PI / 2),          make_arc({3, -2, 0}, 0.05, 1.3, -2.9),
        make_arc({1e6, 1e6, 0}, 7, -0.4, GDG_2PI),      make_arc({0, 0, 0}, 2, 0.7, 0),
        make_arc({5, 5, 0}, 0, 0, GDG_PI),              make_arc({-1, 2, 0}, 1e-9, 2, 1),
        GDGArcSet({1, 2, 3}, {0, 1, 1}, {1, 0, 0}, 4, 0.2, -1.1),
    };
    for (GDGArc& arc : arcs) {
        const GDGObject o = gdg_object_of_arc(&arc);
        for (const double t : {0.0, o.length, o.length / 3, -0.75, o.length + 2.5}) {
            GDGVector p, d;
            GDGArcPointAndTangentAt(&o, t, p, d);
            const GDGVector p1 = GDGArcPointAt(&o, t), d1 = GDGArcTangentAt(&o, t);
            // Compared with == because a tolerance would hide a difference in the order of the
            // arithmetic; a NaN in either result fails as well.
            EXPECT_TRUE(p.x == p1.x && p.y == p1.y && p.z == p1.z) << arc.radius << " " << arc.arc_angle << " " << t;
            EXPECT_TRUE(d.x == d1.x && d.y == d1.y && d.z == d1.z) << arc.radius << " " << arc.arc_angle << " " << t;
        }
    }
}

TEST_F(ObjectOps, BoundingBoxes)
{
    // The second argument is a direction, not an end point: the line runs from (2, 5) to (-1, 6),
    // so its end gives xmin and ymax.
    GDGLine line = GDGLineSet({2, 5, 0}, {-3, 1, 0});
    const GDGObject l = gdg_object_of_line(&line);
    const GDGBox lb = GDGObjectBoundingBox[GDGLINE](&l);
    EXPECT_EQ(lb.xmin, -1);
    EXPECT_EQ(lb.xmax, 2);
    EXPECT_EQ(lb.ymin, 5);
    EXPECT_EQ(lb.ymax, 6);

    // The box of an arc needs more than its two ends: the last arc runs from 45 to -45 degrees,
    // both ends at x = 0.707, and its xmax of 1 comes from angle 0 in between.
    struct Case {
        GDGArc arc;
        double xmin, xmax, ymin, ymax;
    } cases[] = {
        {make_arc({0, 0, 0}, 1, 0, GDG_PI), -1, 1, 0, 1},
        // A clockwise arc in a turned frame: from 90 to -30 degrees in the world passes angle 0.
        {GDGArcSet({0, 0, 0}, {std::cos(GDG_PI / 6), std::sin(GDG_PI / 6), 0}, GDGZAxis, 1, GDG_PI / 3,
                   -2 * GDG_PI / 3),
         0, 1, -0.5, 1},
        {make_arc({0, 0, 0}, 1, GDG_PI / 4, -GDG_PI / 2), std::cos(GDG_PI / 4), 1, -std::sin(GDG_PI / 4),
         std::sin(GDG_PI / 4)},
    };
    for (Case& c : cases) {
        const GDGObject a = gdg_object_of_arc(&c.arc);
        const GDGBox b = GDGObjectBoundingBox[GDGARC](&a);
        EXPECT_NEAR(b.xmin, c.xmin, 1e-12);
        EXPECT_NEAR(b.xmax, c.xmax, 1e-12);
        EXPECT_NEAR(b.ymin, c.ymin, 1e-12);
        EXPECT_NEAR(b.ymax, c.ymax, 1e-12);
    }

    // The long axis is given as (1, 1), not of unit length, and sets only the direction; the radii
    // stay 2 and 1. The half width is about 1.581, so xmin is about -0.581 and ymax about 2.581.
    GDGElliptic e = make_ellipse({1, 1, 0}, 2, 1, 0, GDG_2PI, {1, 1, 0});
    const GDGObject eo = gdg_object_of_elliptic(&e);
    const GDGBox eb = GDGObjectBoundingBox[GDGELLIPTIC](&eo);
    const double half = std::sqrt(2.5); // sqrt(a^2 cos^2 45 + b^2 sin^2 45)
    EXPECT_NEAR(eb.xmin, 1 - half, 1e-9);
    EXPECT_NEAR(eb.ymax, 1 + half, 1e-9);
}

TEST_F(ObjectOps, CuttingArcs)
{
    GDGArc quarter = make_arc({0, 0, 0}, 1, 0, GDG_PI / 2);
    GDGObject q = gdg_object_of_arc(&quarter);
    // Moving the start keeps the end in place: start angle, sweep and length change together, in
    // the record and in the object.
    GDGObjectSetStart[GDGARC](&q, GDG_PI / 4);
    EXPECT_NEAR(quarter.start_angle, GDG_PI / 4, 1e-15);
    EXPECT_NEAR(q.length, GDG_PI / 4, 1e-15);
    EXPECT_NEAR(quarter.arc_angle, GDG_PI / 4, 1e-15);
    EXPECT_TRUE(q.valid);
    // A start moved onto the end leaves no length, and the object is marked as not valid instead
    // of becoming a full turn.
    GDGObjectSetStart[GDGARC](&q, q.length);
    EXPECT_NEAR(q.length, 0, 1e-12);
    EXPECT_FALSE(q.valid);

    GDGArc full = make_arc({0, 0, 0}, 1, 0, GDG_2PI);
    GDGObject f = gdg_object_of_arc(&full);
    // A trim whose start lies after its end runs across the circle's seam: from 3 pi/2 on to 2 pi
    // and then to pi/2 makes a length of pi.
    GDGObjectTrim[GDGARC](&f, 3 * GDG_PI / 2, GDG_PI / 2);
    EXPECT_NEAR(full.start_angle, 3 * GDG_PI / 2, 1e-15);
    EXPECT_NEAR(f.length, GDG_PI, 1e-15);
    expect_point(GDGObjectPointAt[GDGARC](&f, GDG_PI / 2), 1, 0, 0, 1e-12); // passes the old start

    GDGArc cw = make_arc({0, 0, 0}, 1, 0, -GDG_PI / 2);
    GDGObject c = gdg_object_of_arc(&cw);
    // A negative length turns the arc's sense: the clockwise arc becomes counter-clockwise, and
    // its length is stored as a positive 1.
    GDGObjectSetLength[GDGARC](&c, -1.0);
    EXPECT_NEAR(c.length, 1.0, 1e-15);
    EXPECT_GT(cw.arc_angle, 0);
    EXPECT_TRUE(cw.signum);

    GDGLine line = GDGLineSet({0, 0, 0}, {4, 0, 0});
    GDGObject l = gdg_object_of_line(&line);
    // The order matters, as the length is counted from the new start: 1 and then 2 more ends at x
    // = 3.
    GDGObjectSetStart[GDGLINE](&l, 1);
    GDGObjectSetLength[GDGLINE](&l, 2);
    expect_point(line.start, 1, 0);
    expect_point(line.end_point(), 3, 0);
    // Equal trim parameters leave an empty line, which is not valid.
    GDGObjectTrim[GDGLINE](&l, 2, 2);
    EXPECT_FALSE(l.valid);
}

TEST_F(ObjectOps, TransformsKeepCirclesCircular)
{
    GDGArc arc = make_arc({1, 0, 0}, 1, 0, GDG_PI / 2);
    GDGObject a = gdg_object_of_arc(&arc);
    GDGObjectTransform[GDGARC](&a, GDGMatrixScaling(2, 2, 2));
    EXPECT_NEAR(arc.radius, 2, 1e-15);
    EXPECT_NEAR(a.length, GDG_PI, 1e-15);
    expect_point(arc.center, 2, 0);
    // A matrix that stretches one axis would make an ellipse, but the arc stays an arc: its radius
    // grows by the cube root of the determinant, here from 2 to 2 * 1.26 = 2.52.
    GDGObjectTransform[GDGARC](&a, GDGMatrixScaling(2, 1, 1));
    EXPECT_NEAR(arc.radius, 2 * std::cbrt(2.0), 1e-12);

    // A mirroring matrix reverses the arc and keeps its ends on the mirrored circle.
    GDGArc m = make_arc({0, 0, 0}, 1, 0, GDG_PI / 2);
    GDGObject mo = gdg_object_of_arc(&m);
    // The start (1, 0) goes to (-1, 0) while the end (0, 1) stays, so the quarter now runs
    // clockwise and signum turns false.
    GDGObjectTransform[GDGARC](&mo, GDGMatrixScaling(-1, 1, 1));
    expect_point(GDGObjectPointAt[GDGARC](&mo, 0), -1, 0, 0, 1e-12);
    expect_point(GDGObjectPointAt[GDGARC](&mo, mo.length), 0, 1, 0, 1e-12);
    EXPECT_FALSE(m.signum);
}

// Compares places at equal fractions of each object's own length, so two objects may differ in
// frame or start angle and still agree. The fraction 0.3 is off the middle, so that a curve run
// the other way is noticed even if its ends coincide.
void expect_same_geometry(const GDGObject& a, const GDGObject& b)
{
    for (double f : {0.0, 0.3, 1.0}) {
        const GDGVector p = GDGObjectPointAt[a.type](&a, f * a.length);
        const GDGVector q = GDGObjectPointAt[b.type](&b, f * b.length);
        expect_point(p, q.x, q.y, q.z, 1e-9);
    }
}

TEST_F(ObjectOps, MirrorTwiceAndTransformInverseRoundTrips)
{
    GDGLine axis_line = GDGLineSet({1, -2, 0}, {3, 1, 0});
    const GDGObject axis = gdg_object_of_line(&axis_line);
    const GDGMatrix m = GDGMatrixMultiply(GDGMatrixTranslation({4, -1, 0}), GDGMatrixRotationZ(0.7));
    const GDGMatrix inverse = GDGMatrixInverse(m);

    GDGLine line = GDGLineSet({0, 1, 0}, {2, 3, 0});
    GDGArc arc = make_arc({2, 2, 0}, 1.5, 0.3, 2.0);
    GDGElliptic ellipse = make_ellipse({-1, 3, 0}, 3, 1, 0.5, -1.5, {1, 2, 0});
    for (GDGObject original :
         {gdg_object_of_line(&line), gdg_object_of_arc(&arc), gdg_object_of_elliptic(&ellipse)}) {
        GDGObject once = GDGObjectMirroredAtLine(&original, &axis);
        GDGObject twice = GDGObjectMirroredAtLine(&once, &axis);
        expect_same_geometry(twice, original);
        // The mirror image is really mirrored: its start is the reflection of the start.
        const GDGVector s = GDGObjectPointAt[original.type](&original, 0);
        const GDGVector s1 = GDGObjectPointAt[once.type](&once, 0);
        // A mirror function that did nothing would also pass the double mirroring above. Hence the
        // two marks of a reflection: the midpoint of a point and its image is on the axis, and the
        // step between them is square to it.
        EXPECT_TRUE(GDGObjectPointOnCarrier[GDGLINE](GDGVectorScale(GDGVectorAdd(s, s1), 0.5), &axis));
        EXPECT_NEAR(GDGVectorDot(GDGVectorSub(s1, s), axis_line.s_vec), 0, 1e-9);

        GDGObject moved = GDGObjectTransformed(&original, m);
        GDGObject back = GDGObjectTransformed(&moved, inverse);
        expect_same_geometry(back, original);

        // The matrix is a rotation and a shift, without scaling, so the rigid variant has to agree
        // with the general one.
        GDGObject rigid = GDGObjectTransformedRigid(&original, m);
        expect_same_geometry(rigid, moved);

        GDGObject reversed = GDGObjectReversed(&original);
        expect_point(GDGObjectPointAt[reversed.type](&reversed, 0),
                     GDGObjectPointAt[original.type](&original, original.length).x,
                     GDGObjectPointAt[original.type](&original, original.length).y, 0, 1e-9);
        // Only the results are destructed; the originals refer to records that are local to this
        // test.
        for (GDGObject* o : {&once, &twice, &moved, &back, &rigid, &reversed})
            GDGObjectDestruct(o);
    }
}

TEST_F(ObjectOps, RotationAboutAnAxisAndOffsets)
{
    GDGLine z_axis = GDGLineSet({1, 1, 0}, {0, 0, 1});
    const GDGObject axis = gdg_object_of_line(&z_axis);
    expect_point(GDGVectorRotateAboutAxis({2, 1, 0}, &axis, GDG_PI / 2), 1, 2, 0, 1e-12);

    GDGArc arc = make_arc({3, 1, 0}, 1, 0, GDG_PI);
    const GDGObject a = gdg_object_of_arc(&arc);
    // Half a turn about (1, 1) takes the centre from (3, 1) to (-1, 1) and the start from (4, 1)
    // to (-2, 1).
    GDGObject turned = GDGObjectRotated(&a, &axis, GDG_PI);
    expect_point(turned.arc()->center, -1, 1, 0, 1e-12);
    expect_point(GDGObjectPointAt[GDGARC](&turned, 0), -2, 1, 0, 1e-12);
    GDGObjectDestruct(&turned);

    GDGLine line = GDGLineSet({0, 0, 0}, {1, 0, 0});
    const GDGObject l = gdg_object_of_line(&line);
    // Starts as true so that the false expected below has to be written by the call.
    bool grew = true;
    // A positive distance goes to the right of the travel, seen against the normal: for a line
    // along x that is y = -1. For a counter-clockwise arc the right is outside, so radius 2
    // becomes 3 below.
    GDGObject right = GDGObjectOffset[GDGLINE](&l, 1, GDGZAxis, &grew);
    expect_point(right.line()->start, 0, -1);
    EXPECT_FALSE(grew);
    GDGObjectDestruct(&right);

    GDGArc ccw = make_arc({0, 0, 0}, 2, 0, GDG_PI);
    const GDGObject c = gdg_object_of_arc(&ccw);
    GDGObject outer = GDGObjectOffset[GDGARC](&c, 1, GDGZAxis, &grew);
    EXPECT_EQ(outer.arc()->radius, 3);
    EXPECT_TRUE(grew);
    EXPECT_NEAR(outer.length, 3 * GDG_PI, 1e-15);
    GDGObjectDestruct(&outer);
    // A distance of -2 brings the radius to 0, which leaves no arc: the result is not valid, yet
    // it is destructed like the others.
    GDGObject vanished = GDGObjectOffset[GDGARC](&c, -2, GDGZAxis, &grew);
    EXPECT_FALSE(vanished.valid);
    GDGObjectDestruct(&vanished);
}

TEST_F(ObjectOps, SnapParametersAndEndAdjustment)
{
    GDGArc circle = make_arc({0, 0, 0}, 10 / GDG_2PI, 0, GDG_2PI); // circumference 10
    const GDGObject c = gdg_object_of_arc(&circle);
    EXPECT_EQ(GDGObjectSnapParameter(&c, -0.0000001), 0);
    EXPECT_EQ(GDGObjectSnapParameter(&c, 5), 5);
    // 20 is two whole turns, but it is brought to the end at 10 and not reduced to the start.
    EXPECT_EQ(GDGObjectSnapParameter(&c, 20), 10);
    // Just past the end is one turn from the start too, and the start is tested first.
    EXPECT_EQ(GDGObjectSnapParameter(&c, 10.0000001), 0);

    double xs[2];
    int n = 0;
    GDGArc quarter = make_arc({0, 0, 0}, 2, 0, GDG_PI / 2);
    const GDGObject q = gdg_object_of_arc(&quarter);
    // The circle has its x extremes at 2 and -2; the quarter from (2, 0) to (0, 2) holds just the
    // first, so one value is expected.
    GDGConicExtremeCoordinates(&q, 0, 2, 0, xs, n);
    EXPECT_EQ(n, 1);
    EXPECT_NEAR(xs[0], 2, 1e-15);

    GDGLine line = GDGLineSet({0, 0, 0}, {10, 0, 0});
    GDGObject l = gdg_object_of_line(&line);
    l.adjust_ends_to({2, 0, 0}, {7, 0, 0});
    expect_point(line.start, 2, 0);
    expect_point(line.end_point(), 7, 0);
    l.adjust_end_to({5, 0, 0});
    expect_point(line.end_point(), 5, 0);
    EXPECT_TRUE(GDGObjectContainsPoint({4, 0, 0}, &l));
    // The line now runs from x = 2 to x = 5: (6, 0) is on its carrier but past the end, and (4,
    // 0.1) is between the ends but off the carrier.
    EXPECT_FALSE(GDGObjectContainsPoint({6, 0, 0}, &l));
    EXPECT_FALSE(GDGObjectContainsPoint({4, 0.1, 0}, &l));
}

TEST_F(ObjectOps, PlaneOperations)
{
    const GDGPlaneFrame xy = GDGPlaneFrameSet({0, 0, 0}, GDGXAxis, GDGYAxis);
    const GDGPlaneFrame lifted = GDGPlaneFrameSet({0, 0, 1}, GDGXAxis, GDGYAxis);
    const GDGPlaneFrame xz = GDGPlaneFrameSet({0, 0, 0}, GDGXAxis, GDGZAxis);
    GDGLine flat = GDGLineSet({0, 0, 1}, {1, 0, 0});
    const GDGObject f = gdg_object_of_line(&flat);
    GDGIntersections list;
    EXPECT_FALSE(GDGObjectIntersectPlane[GDGLINE](&f, xy, &list));
    // A line within the plane counts as a hit, reported by the coincident flag, while a parallel
    // line outside it does not.
    EXPECT_TRUE(GDGObjectIntersectPlane[GDGLINE](&f, lifted, &list));
    EXPECT_TRUE(list.coincident);

    GDGLine steep = GDGLineSet({0, 0, -1}, {0, 0, 4});
    const GDGObject s = gdg_object_of_line(&steep);
    GDGIntersections crossing;
    EXPECT_TRUE(GDGObjectIntersectPlaneBounded(&s, xy, &crossing));
    ASSERT_EQ(crossing.count, 1u);
    // The parameter is the length from the start, 1 from z = -1 up to z = 0, and not the fraction
    // 0.25 of the line.
    EXPECT_NEAR(crossing.params1[0], 1, 1e-15);

    GDGObject line;
    EXPECT_TRUE(GDGPlaneIntersect(xy, xz, &line));
    // Direction and start point are left open: the line may run either way and start anywhere on
    // the x axis.
    EXPECT_TRUE(GDGVectorParallel(line.line()->s_vec, GDGXAxis));
    EXPECT_NEAR(line.line()->start.y, 0, 1e-12);
    EXPECT_NEAR(line.line()->start.z, 0, 1e-12);
    GDGObjectDestruct(&line);
    EXPECT_FALSE(GDGPlaneIntersect(xy, lifted, &line));
    // One plane taken twice counts as meeting, unlike the two parallel ones above.
    EXPECT_TRUE(GDGPlaneIntersect(xy, xy, &line));

    // A circle standing upright crosses the xy-plane twice.
    GDGArc upright = GDGArcSet({0, 0, 0}, GDGXAxis, GDGVectorNegate(GDGYAxis), 2, 0, GDG_2PI);
    const GDGObject u = gdg_object_of_arc(&upright);
    GDGIntersections two;
    EXPECT_TRUE(GDGObjectIntersectPlane[GDGARC](&u, xy, &two));
    ASSERT_EQ(two.count, 2u);
    // The order of the two crossings is not fixed, so each is tested by the size of its x, 2 or
    // -2.
    for (uint32_t k = 0; k < two.count; ++k)
        EXPECT_NEAR(std::fabs(GDGObjectPointAt[GDGARC](&u, two.params1[k]).x), 2, 1e-9);

    GDGArc arc = make_arc({1, 2, 3}, 1, 0, GDG_PI / 2);
    GDGObject a = gdg_object_of_arc(&arc);
    const GDGVector before = GDGObjectPointAt[GDGARC](&a, 0.5);
    // The arc at z = 3 goes to z = -3 with each parameter kept at its place, so it is parallel to
    // the plane but not in it.
    GDGObjectMirrorAtPlane[GDGARC](&a, xy);
    expect_point(GDGObjectPointAt[GDGARC](&a, 0.5), before.x, before.y, -before.z, 1e-12);
    EXPECT_TRUE(GDGObjectParallelToPlane[GDGARC](&a, xy));
    EXPECT_FALSE(GDGObjectLiesInPlane[GDGARC](&a, xy));
}

TEST_F(ObjectOps, OffsetsOfEllipsesAndNurbsAreRefusedCleanly)
{
    GDGElliptic e = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_2PI);
    const GDGVector points[] = {{0, 0, 0}, {3, 1, 0}};
    const double weights[] = {1, 1}, knots[] = {0, 0, 1, 1};
    // Degree 1 with two points needs 2 + 1 + 1 = 4 knots; the curve is a straight piece, and its
    // offset is refused all the same, by its kind and not its shape.
    GDGNurbs n(1, points, weights, knots);
    const GDGObject objects[] = {gdg_object_of_elliptic(&e), gdg_object_of_nurbs(&n)};
    for (const GDGObject& o : objects) {
        SCOPED_TRACE(o.type);
        bool grew = true;
        // Set up before the call and anew for each object, so the text compared below is that of
        // one refusal alone.
        Mes_print_capture printed;
        const GDGObject offset = GDGObjectOffset[o.type](&o, 1, GDGZAxis, &grew);
        EXPECT_EQ(offset.geometry, nullptr);
        EXPECT_FALSE(offset.valid);
        EXPECT_FALSE(grew);
        EXPECT_EQ(printed.text(), "ERROR: GDGObjectOffset - no offset curve for this kind of object\n")
            << "through the print service";
    }
    // The refusal leaves the source untouched.
    EXPECT_EQ(n.get_point_count(), 2);
    EXPECT_EQ(e.maj_radius, 2);
}

} // namespace
