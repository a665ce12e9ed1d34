// A NURBS through the generic object operations of the per-type table.

#include "nurbs_test_support.h"

#include "ops/gdg_ops.h"

#include <cmath>

namespace {

// A full turn of this NURBS runs over parameters 0 to 4, one unit for a quarter turn. The tests
// below rely on that when they cut or evaluate a circle by parameter.
GDGNurbs nurbs_of_arc(double radius, double start, double sweep, GDGVector centre = {})
{
    GDGArc arc = GDGArcSet(centre, GDGXAxis, GDGZAxis, radius, start, sweep);
    return GDGNurbs::GDGNurbs_object(GDGArcConstruct(&arc, nullptr));
}

// Gives access to the NURBS inside the object itself, not to a copy, so edits through the
// reference change the object. The cast is unchecked: the object must be of type GDGNURBS, and the
// reference must not be used once an owning object is destructed.
GDGNurbs& curve(const GDGObject& o) { return *static_cast<GDGNurbs*>(o.geometry); }

} // namespace

TEST_F(NurbsTest, ObjectLifecycle)
{
    GDGNurbs c = wavy_cubic();
    GDGObject borrowed = gdg_object_of_nurbs(&c);
    EXPECT_TRUE(borrowed.borrowed);
    EXPECT_TRUE(borrowed.valid);
    // The length of a NURBS object is its end parameter, here 2, not its arc length.
    EXPECT_DOUBLE_EQ(borrowed.length, 2.0);

    GDGObject owned = GDGObjectConstructCopy[GDGNURBS](&c, nullptr);
    EXPECT_FALSE(owned.borrowed);
    EXPECT_NE(owned.geometry, static_cast<void*>(&c));
    GDGObject copy;
    // Copying a borrowed object yields one that owns its geometry. Moving a control point of the
    // copy must therefore leave c as it was, with its first point still at the origin.
    GDGObjectCopy(&copy, &borrowed);
    EXPECT_FALSE(copy.borrowed);
    curve(copy).set_control_point(0, {-5, 0, 0});
    expect_near(gdg_nurbs_control_point(c, 0), {0, 0, 0});
    GDGObjectDestruct(&copy);
    GDGObjectDestruct(&owned);
    // Destructing a borrowed object must not free the curve it points to, so c is read once more
    // afterwards.
    GDGObjectDestruct(&borrowed);
    EXPECT_EQ(c.get_point_count(), 5);

    GDGObject fresh;
    GDGObjectCreate[GDGNURBS](&fresh);
    EXPECT_EQ(fresh.type, GDGNURBS);
    EXPECT_NE(fresh.geometry, nullptr);
    GDGObjectDestruct(&fresh);
}

TEST_F(NurbsTest, EvaluationThroughTheTable)
{
    GDGNurbs c = wavy_cubic();
    const GDGObject o = gdg_object_of_nurbs(&c);
    expect_near(GDGObjectPointAt[GDGNURBS](&o, 0.7), gdg_nurbs_point_at(c, 0.7));
    expect_near(GDGObjectTangentAt[GDGNURBS](&o, 0.7), gdg_nurbs_tangent_at(c, 0.7));
    EXPECT_DOUBLE_EQ(GDGObjectCurvatureAt[GDGNURBS](&o, 0.7), c.curvature_at(0.7));
    // Parameters are compared with a tolerance: a difference of 5e-7 still counts as equal, and
    // the same overshoot past the end still counts as in range.
    EXPECT_TRUE(GDGObjectParametersEqual[GDGNURBS](&o, 1.0, 1.0000005));
    EXPECT_TRUE(GDGObjectParameterInRange[GDGNURBS](&o, 2.0000005, 0.0, 2.0));
    EXPECT_TRUE(GDGObjectContainsPoint(gdg_nurbs_point_at(c, 1.2), &o));
    // Parameter 2.5 lies beyond the end at 2. The point evaluated there is on the continuation of
    // the curve, which is not part of the object.
    EXPECT_FALSE(GDGObjectContainsPoint(gdg_nurbs_point_at(c, 2.5), &o));
    EXPECT_NEAR(GDGObjectNearestParameter[GDGNURBS](&o, gdg_nurbs_point_at(c, 1.2)), 1.2, 1e-9);
    EXPECT_NEAR(GDGObjectParameterOf[GDGNURBS](&o, gdg_nurbs_point_at(c, 1.2)), 1.2, 1e-6);

    // The parameter step covers the arc length asked for, not that much parameter.
    const double dt = GDGObjectParameterStep[GDGNURBS](&o, 0.3, 1.5);
    // The step is checked by measuring the arc from 0.3 to 0.3 + dt, since equal parameter steps
    // do not in general cover equal lengths.
    EXPECT_NEAR(c.length_between(0.3, 0.3 + dt), 1.5, 1e-5);

    // Containment is tested without a tolerance at 21 parameters from 0 to 2. How tightly the box
    // fits is not tested.
    const GDGBox box = GDGObjectBoundingBox[GDGNURBS](&o);
    for (int i = 0; i <= 20; ++i) {
        const GDGVector p = gdg_nurbs_point_at(c, i / 10.0);
        EXPECT_TRUE(box.xmin <= p.x && p.x <= box.xmax && box.ymin <= p.y && p.y <= box.ymax);
    }
}

TEST_F(NurbsTest, EditsThroughTheTable)
{
    const GDGNurbs c = wavy_cubic();
    struct Case {
        const char* name;
        void (*edit)(GDGObject*);
        double from, to; // the part of the original kept
    };
    const Case cases[] = {
        {"set start", [](GDGObject* o) { GDGObjectSetStart[GDGNURBS](o, 0.5); }, 0.5, 2.0},
        {"set length", [](GDGObject* o) { GDGObjectSetLength[GDGNURBS](o, 1.5); }, 0.0, 1.5},
        {"trim", [](GDGObject* o) { GDGObjectTrim[GDGNURBS](o, 0.25, 1.25); }, 0.25, 1.25},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The edits work in place, so each case starts from a new copy and c stays available for
        // comparison.
        GDGObject o = GDGObjectConstructCopy[GDGNURBS](&c, nullptr);
        k.edit(&o);
        EXPECT_TRUE(o.valid);
        EXPECT_NEAR(o.length, k.to - k.from, 1e-12);
        // An edited curve starts again at parameter 0. After the trim to 0.25 to 1.25, for
        // example, u = 0.3 compares parameter 0.3 of the piece with 0.55 of the original.
        for (const double u : {0.0, 0.3, 1.0})
            expect_near(GDGObjectPointAt[GDGNURBS](&o, u * o.length), gdg_nurbs_point_at(c, k.from + u * (k.to - k.from)),
                        1e-12);
        GDGObjectDestruct(&o);
    }
    GDGObject o = GDGObjectConstructCopy[GDGNURBS](&c, nullptr);
    // Trimming to an empty range makes the object invalid, yet it can still be evaluated and gives
    // the point where it collapsed. It is destructed like a valid one.
    GDGObjectTrim[GDGNURBS](&o, 1.0, 1.0);
    EXPECT_FALSE(o.valid);
    expect_near(GDGObjectPointAt[GDGNURBS](&o, 0.0), gdg_nurbs_point_at(c, 1.0));
    GDGObjectDestruct(&o);

    // The cast is needed because the wrapper is built from a non-const pointer. The operations
    // below return new objects and leave c alone, which the comparisons with c depend on.
    const GDGObject source = gdg_object_of_nurbs(const_cast<GDGNurbs*>(&c));
    GDGObject moved = GDGObjectTranslated(&source, {1, 2, 0});
    expect_near(GDGObjectPointAt[GDGNURBS](&moved, 0.6), GDGVectorAdd(gdg_nurbs_point_at(c, 0.6), {1, 2, 0}), 1e-12);
    GDGObjectDestruct(&moved);
    GDGObject reversed = GDGObjectReversed(&source);
    // Reversal maps parameter t to 2 - t, so 0.5 on the result is 1.5 on the original.
    expect_near(GDGObjectPointAt[GDGNURBS](&reversed, 0.5), gdg_nurbs_point_at(c, 1.5), 1e-12);
    GDGObjectDestruct(&reversed);

    // Mirroring at the x axis negates y and keeps the weights.
    GDGNurbs circle = nurbs_of_arc(1.0, 0.3, 1.0, {0, 2, 0});
    GDGLine axis = GDGLineSet({0, 0, 0}, {1, 0, 0});
    const GDGObject axis_object = gdg_object_of_line(&axis);
    const GDGObject co = gdg_object_of_nurbs(&circle);
    GDGObject mirrored = GDGObjectMirroredAtLine(&co, &axis_object);
    // Points are compared index by index, so mirroring must also keep their order. The arc lies
    // about (0, 2), clear of the axis, so a missing sign change would show.
    for (int32_t i = 0; i < circle.get_point_count(); ++i) {
        const GDGVector p = gdg_nurbs_control_point(circle, i);
        expect_near(gdg_nurbs_control_point(curve(mirrored), i), {p.x, -p.y, p.z}, 1e-12);
        EXPECT_EQ(curve(mirrored).get_weight(i), circle.get_weight(i));
    }
    GDGObjectDestruct(&mirrored);

    // A quarter turn about the z axis through the centre maps the circle onto itself.
    GDGNurbs full = nurbs_of_arc(2.0, 0.0, GDG_2PI, {1, 1, 0});
    GDGLine z = GDGLineSet({1, 1, 0}, {0, 0, 1});
    const GDGObject zo = gdg_object_of_line(&z);
    const GDGObject fo = gdg_object_of_nurbs(&full);
    GDGObject turned = GDGObjectRotated(&fo, &zo, GDG_PI_2);
    // A positive angle turns counterclockwise about the axis direction, taking (x, y) relative to
    // the centre to (-y, x). At t = 0 the point (3, 1) goes to (1, 3).
    for (const double t : {0.0, 0.5, 3.2}) {
        const GDGVector p = GDGVectorSub(gdg_nurbs_point_at(full, t), {1, 1, 0});
        expect_near(GDGObjectPointAt[GDGNURBS](&turned, t), GDGVectorAdd({-p.y, p.x, 0}, {1, 1, 0}), 1e-12);
    }
    GDGObjectDestruct(&turned);
}

TEST_F(NurbsTest, IntersectionsThroughTheTable)
{
    // Evenly spaced collinear control points make a straight line at y = 0.5 that is still handled
    // as a NURBS. It meets the upper unit half circle at x = ±0.866.
    GDGNurbs c = make_nurbs(3, {{-3, 0.5, 0}, {-1, 0.5, 0}, {1, 0.5, 0}, {3, 0.5, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
    const GDGObject n = gdg_object_of_nurbs(&c);
    GDGArc a = GDGArcSet({0, 0, 0}, GDGXAxis, GDGZAxis, 1.0, 0.0, GDG_PI);
    const GDGObject arc = gdg_object_of_arc(&a);

    GDGIntersections na, an;
    ASSERT_TRUE(GDGObjectPairIntersectInPlane(&n, &arc, &na));
    ASSERT_TRUE(GDGObjectPairIntersectInPlane(&arc, &n, &an));
    ASSERT_EQ(na.count, 2u);
    ASSERT_EQ(an.count, 2u);
    // Swapping the operands must swap the two parameter lists and keep the hits in the same order.
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(an.params1[i], na.params2[i]);
        EXPECT_DOUBLE_EQ(an.params2[i], na.params1[i]);
    }

    // Bounded by the generic intersector: the lower half circle is not met.
    GDGArc lower = GDGArcSet({0, 0, 0}, GDGXAxis, GDGZAxis, 1.0, GDG_PI, GDG_PI);
    const GDGObject lo = gdg_object_of_arc(&lower);
    GDGIntersections bounded;
    EXPECT_FALSE(GDGObjectIntersectBounded(&n, &lo, &bounded));
    // The extended search takes the arc as its whole circle, so the line at y = 0.5 now meets it.
    EXPECT_TRUE(GDGObjectIntersectExtended(&n, &lo, &bounded));

    // Two NURBS: crossings with kind 6, touching with kind 9, overlap as coincident.
    GDGNurbs circle = nurbs_of_arc(1.0, 0.0, GDG_2PI);
    const GDGObject co = gdg_object_of_nurbs(&circle);
    GDGIntersections nn;
    ASSERT_TRUE(GDGObjectPairIntersectInPlane(&n, &co, &nn));
    ASSERT_EQ(nn.count, 2u);
    for (uint32_t i = 0; i < nn.count; ++i) {
        EXPECT_EQ(nn.kinds[i], 6);
        expect_near(gdg_nurbs_point_at(c, nn.params1[i]), gdg_nurbs_point_at(circle, nn.params2[i]), 1e-9);
        EXPECT_NEAR(GDGVectorLength(gdg_nurbs_point_at(c, nn.params1[i])), 1.0, 1e-9);
    }
    // The line y = 1 rests on the circle at (0, 1). Its x is -3 + 6t, hence the expected parameter
    // 0.5.
    GDGNurbs top = make_nurbs(2, {{-3, 1, 0}, {0, 1, 0}, {3, 1, 0}}, {0, 0, 0, 1, 1, 1});
    const GDGObject to = gdg_object_of_nurbs(&top);
    GDGIntersections touch;
    ASSERT_TRUE(GDGObjectPairIntersectInPlane(&to, &co, &touch));
    ASSERT_EQ(touch.count, 1u);
    EXPECT_EQ(touch.kinds[0], 9);
    EXPECT_NEAR(touch.params1[0], 0.5, 1e-6);
    // The piece spans the knot at 1, so the overlap has to be recognised across two spans of the
    // circle.
    GDGNurbs piece = GDGNurbs::GDGNurbs_segment(circle, 0.5, 1.5);
    const GDGObject po = gdg_object_of_nurbs(&piece);
    GDGIntersections same;
    EXPECT_TRUE(GDGObjectPairIntersectInPlane(&po, &co, &same));
    EXPECT_TRUE(same.coincident);

    EXPECT_TRUE(GDGObjectMayIntersect[gdg_pair_index(&n, &arc)](&n, &arc));
    EXPECT_TRUE(GDGObjectSameCarrier[gdg_pair_index(&po, &co)](&po, &co));
    // The carrier is compared, not the extent or the type: a half circle stored as an arc matches
    // a full circle stored as a NURBS.
    EXPECT_TRUE(GDGObjectSameCarrier[gdg_pair_index(&arc, &co)](&arc, &co));
}

TEST_F(NurbsTest, PlanesAndSpace)
{
    GDGNurbs c = wavy_cubic();
    const GDGObject o = gdg_object_of_nurbs(&c);
    GDGPlaneFrame xy{};
    xy.normal = GDGZAxis;
    EXPECT_TRUE(GDGObjectParallelToPlane[GDGNURBS](&o, xy));
    EXPECT_TRUE(GDGObjectLiesInPlane[GDGNURBS](&o, xy));

    // The plane x = 2 crosses the curve where its x is 2.
    GDGPlaneFrame cut{};
    cut.origin = {2, 0, 0};
    cut.normal = GDGXAxis;
    GDGIntersections list;
    ASSERT_TRUE(GDGObjectIntersectPlaneBounded(&o, cut, &list));
    // The number of crossings is left open; what counts is that every reported one lies on the
    // plane.
    ASSERT_GE(list.count, 1u);
    for (uint32_t i = 0; i < list.count; ++i)
        EXPECT_NEAR(gdg_nurbs_point_at(c, list.params1[i]).x, 2.0, 1e-9);

    // A line through the curve's plane meets it where it pierces the plane on the curve.
    const GDGVector p = gdg_nurbs_point_at(c, 1.3);
    // The line starts one unit below p and is two long. Its parameter is a distance, not a
    // fraction, so it pierces the plane at 1.0. As the first operand, the line owns params1.
    GDGLine through = GDGLineSet(GDGVectorSub(p, {0, 0, 1}), {0, 0, 2});
    const GDGObject to = gdg_object_of_line(&through);
    GDGIntersections space;
    ASSERT_TRUE(GDGObjectIntersectBoundedInSpace(&to, &o, &space));
    ASSERT_EQ(space.count, 1u);
    EXPECT_NEAR(space.params1[0], 1.0, 1e-9);
    EXPECT_NEAR(space.params2[0], 1.3, 1e-6);
}
