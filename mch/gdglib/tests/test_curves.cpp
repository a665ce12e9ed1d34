// Curves: building and joining, evaluation at curve parameters, cutting
// and insertion.

#include "curve_fixtures.h"

#include "gdglib/gdg_matrix.h"
#include "gdglib/nurbs/gdg_nurbs.h"
#include "runtime/mes_print.h"

namespace {

class CurveBuild : public GdgTest {};
class CurveEval : public GdgTest {};
class CurveCut : public GdgTest {};

// A curve of n objects has n + 1 breakpoints, from 0 to the total length. The size check comes
// first because a wrong count would index past the array; it leaves only this helper, and the
// calling test goes on. The message uses i - 1 because i has already advanced.
void expect_breakpoints(const GDGCurve& c, std::initializer_list<double> expected)
{
    ASSERT_EQ(c.count + 1, expected.size());
    uint32_t i = 0;
    for (const double b : expected)
        EXPECT_NEAR(c.body->breakpoints[i++], b, 1e-9) << "breakpoint " << i - 1;
}

TEST_F(CurveBuild, JoinCodesAndClosureFollowTheJunctions)
{
    Owned full(circle(0, 0, 2));
    EXPECT_TRUE(full->is_closed());
    EXPECT_EQ(full->body->joins[0], GDG_JOIN_SMOOTH);
    Owned half(NULLGDGCurve);
    // The half circle runs from (2, 0) to (-2, 0), so its end does not meet its own start and the
    // single join is a gap.
    append_arc(half.c, {0, 0, 0}, 2, 0, GDG_PI);
    EXPECT_FALSE(half->is_closed());
    EXPECT_EQ(half->body->joins[0], GDG_JOIN_GAP);

    Owned poly(polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}}));
    EXPECT_EQ(poly->body->joins[0], GDG_JOIN_SMOOTH); // collinear, both curvatures 0
    EXPECT_EQ(poly->body->joins[1], GDG_JOIN_CORNER);
    EXPECT_EQ(poly->body->joins[2], GDG_JOIN_GAP);
    EXPECT_FALSE(poly->is_closed());
    // The closing join was a gap from (2, 1) to the origin. This line fills it, and appending
    // alone updates the closed state.
    append_line(poly.c, {2, 1, 0}, {0, 0, 0});
    EXPECT_TRUE(poly->is_closed());
}

TEST_F(CurveBuild, AnObjectOfNoKnownTypeIsRefusedThroughThePrintService)
{
    GDGObject object{};
    // GDG_TYPE_COUNT names no object kind, so no one-object curve can be built: the curve stays
    // empty and the message goes to the print service.
    object.type = GDG_TYPE_COUNT;
    GDGCurve curve;
    Mes_print_capture printed;
    GDGCurveInitObject(&curve, &object, false);
    EXPECT_EQ(curve.count, 0u);
    EXPECT_EQ(printed.text(), "ERROR: GDGCurveConstruct - no one-object curve of this type\n");
}

TEST_F(CurveBuild, ReversingTwiceRestoresOrderBreakpointsAndJoins)
{
    Owned c(polyline({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {4, 2, 0}, {0, 0, 0}}));
    append_arc(c.c, {0, -1, 0}, 1, GDG_PI / 2, -GDG_PI / 2);
    // The reversed copy is made before the original is turned in place, and serves as the
    // reference for it. It starts at (1, -1), where the arc of the original ends.
    GDGCurve r = GDGCurveReversedCopy(&c.c);
    expect_point(r.object_start_point(0), 1, -1);
    EXPECT_NEAR(r.length(), c->length(), 1e-9);
    c.c.reverse();
    for (uint32_t i = 0; i < c->count; ++i) {
        expect_point(c->object_start_point(i), r.object_start_point(i).x, r.object_start_point(i).y);
        EXPECT_NEAR(c->body->breakpoints[i + 1], r.body->breakpoints[i + 1], 1e-9);
        EXPECT_EQ(c->body->joins[i], r.body->joins[i]) << i;
    }
    GDGCurveDestruct(&r);
    // The second reversal must bring back the first layout: lines of length 1, 2, 3 and sqrt(20),
    // then a quarter circle of length pi / 2, with the breakpoints as their running sum.
    c.c.reverse();
    expect_point(c->object_start_point(0), 0, 0);
    expect_point(c->object_end_point(4), 1, -1);
    expect_breakpoints(c.c, {0, 1, 3, 6, 6 + std::sqrt(20.0), 6 + std::sqrt(20.0) + GDG_PI / 2});
    EXPECT_EQ(c->body->joins[0], GDG_JOIN_CORNER);
}

TEST_F(CurveBuild, AppendingACurveTakesItOverAndACopyLeavesItIntact)
{
    Owned a(polyline({{0, 0, 0}, {1, 0, 0}}));
    Owned b(polyline({{1, 0, 0}, {1, 1, 0}, {0, 0, 0}}));
    // The copy leaves b with its two lines, and a becomes a closed triangle of three.
    GDGCurveAppendCurveCopy(&a.c, &b.c);
    EXPECT_EQ(b->count, 2u);
    EXPECT_EQ(a->count, 3u);
    EXPECT_TRUE(a->is_closed());
    // Now b's objects move to a, and b is left with no body. The moved lines start at (1, 0) while
    // a ended at the origin: appending accepts such a gap. The length is 1 + 2 * (1 + sqrt(2)).
    GDGCurveAppendCurve(&a.c, &b.c);
    EXPECT_EQ(b->count, 0u);
    EXPECT_EQ(b->body, nullptr);
    EXPECT_EQ(a->count, 5u);
    EXPECT_NEAR(a->length(), 3 + 2 * std::sqrt(2.0), 1e-9);
}

// Owned copies of lines and arcs; an entry of no known type where `bad`.
struct Piece {
    enum { line, arc, bad } kind;
    GDGVector a, b;  // line: start and end; arc: centre and (radius, start, sweep)
};

// The line and arc built here are locals of their block, so what goes into the list has to be a
// copy with its own geometry. A bad entry keeps null geometry and gets only a type outside the
// known kinds.
std::vector<GDGObject> objects_of(const std::vector<Piece>& pieces)
{
    std::vector<GDGObject> objects;
    for (const Piece& p : pieces) {
        GDGObject owned{};
        if (p.kind == Piece::line) {
            GDGLine l = GDGLineSet(p.a, GDGVectorSub(p.b, p.a));
            const GDGObject o = GDGObjectConstruct[GDGLINE](&l, nullptr);
            GDGObjectCopy(&owned, &o);
        } else if (p.kind == Piece::arc) {
            GDGArc c = GDGArcSet(p.a, GDGXAxis, GDGZAxis, p.b.x, p.b.y, p.b.z);
            const GDGObject o = GDGObjectConstruct[GDGARC](&c, nullptr);
            GDGObjectCopy(&owned, &o);
        } else {
            owned.type = GDG_TYPE_COUNT;
        }
        objects.push_back(owned);
    }
    return objects;
}

// Appending a run of objects at once builds the very curve that appending
// them one by one builds: objects, breakpoints, joins and the closed flag,
// onto an empty curve and onto one that has objects already.
TEST_F(CurveBuild, AppendingARunOfObjectsEqualsAppendingEachInTurn)
{
    const Piece refused{Piece::bad, {}, {}};
    // The cases vary where the closed state changes. A run may close a curve begun earlier, a line
    // after a full circle must open it again, and an empty run must leave a closed circle closed.
    // A refused entry is skipped, so four entries give three objects.
    const struct {
        const char* name;
        std::vector<Piece> before, run;
    } cases[] = {
        {"a closed polyline",
         {},
         {{Piece::line, {0, 0, 0}, {4, 0, 0}}, {Piece::line, {4, 0, 0}, {4, 3, 0}}, {Piece::line, {4, 3, 0}, {0, 0, 0}}}},
        {"an open chain with an arc",
         {},
         {{Piece::line, {0, 0, 0}, {2, 0, 0}}, {Piece::arc, {2, 1, 0}, {1, -GDG_PI / 2, GDG_PI}},
          {Piece::line, {2, 2, 0}, {5, 2, 0}}}},
        {"a refused first entry, then a closing chain",
         {},
         {refused, {Piece::line, {0, 0, 0}, {1, 0, 0}}, {Piece::line, {1, 0, 0}, {1, 1, 0}},
          {Piece::line, {1, 1, 0}, {0, 0, 0}}}},
        {"a run closing a curve begun before",
         {{Piece::line, {0, 0, 0}, {3, 0, 0}}},
         {{Piece::line, {3, 0, 0}, {3, 3, 0}}, {Piece::line, {3, 3, 0}, {0, 3, 0}}, {Piece::line, {0, 3, 0}, {0, 0, 0}}}},
        {"a full circle followed by a line",
         {{Piece::arc, {0, 0, 0}, {2, 0, GDG_2PI}}},
         {{Piece::line, {2, 0, 0}, {5, 0, 0}}}},
        {"nothing onto a closed circle", {{Piece::arc, {0, 0, 0}, {2, 0, GDG_2PI}}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mes_print_capture printed;  // the refused entry's message
        // Appending takes over an object's geometry, so the two curves need separate sets built
        // from the same description; one set could not feed both. The run below is built twice for
        // the same reason.
        std::vector<GDGObject> first = objects_of(c.before), second = objects_of(c.before);
        Owned each(NULLGDGCurve), run(NULLGDGCurve);
        for (GDGObject& o : first)
            GDGCurveAppendObject(&each.c, &o);
        for (GDGObject& o : second)
            GDGCurveAppendObject(&run.c, &o);
        std::vector<GDGObject> singles = objects_of(c.run), all = objects_of(c.run);
        for (GDGObject& o : singles)
            GDGCurveAppendObject(&each.c, &o);
        GDGCurveAppendObjects(&run.c, all.data(), static_cast<uint32_t>(all.size()));
        ASSERT_EQ(run->count, each->count);
        EXPECT_EQ(run->is_closed(), each->is_closed());
        // An empty curve has no body to compare.
        if (each->count == 0)
            continue;
        EXPECT_EQ(run->body->flags, each->body->flags);
        for (uint32_t i = 0; i < each->count; ++i) {
            EXPECT_EQ(run->body->objects[i].type, each->body->objects[i].type) << i;
            expect_point(run->object_start_point(i), each->object_start_point(i).x, each->object_start_point(i).y);
            expect_point(run->object_end_point(i), each->object_end_point(i).x, each->object_end_point(i).y);
            // Compared exactly, not within a tolerance: both ways have to add the same lengths in
            // the same order.
            EXPECT_EQ(run->body->breakpoints[i + 1], each->body->breakpoints[i + 1]) << i;
            EXPECT_EQ(run->body->joins[i], each->body->joins[i]) << i;
        }
        // What the curve took over is left empty, what it refused stays.
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The two sets hold different pointers, so only whether the geometry is null can be
            // compared.
            EXPECT_EQ(all[i].geometry == nullptr, singles[i].geometry == nullptr) << i;
            EXPECT_EQ(all[i].type, singles[i].type) << i;
        }
    }
}

TEST_F(CurveBuild, TransformRebuildsBreakpointsOnlyForScaling)
{
    Owned c(rectangle(0, 0, 2, 1));
    GDGMatrix rot = GDGMatrixRotationZ(0.7);
    c.c.transform(rot);
    // A rotation keeps lengths, so the sides 2, 1, 2, 1 still give these sums; the scaling by 2
    // below doubles each of them.
    expect_breakpoints(c.c, {0, 2, 3, 5, 6});
    GDGMatrix scale = GDGMatrixScaling(2.0, 2.0, 2.0);
    c.c.transform(scale);
    expect_breakpoints(c.c, {0, 4, 6, 10, 12});
    EXPECT_TRUE(c->is_closed());
}

TEST_F(CurveBuild, BoxAndJoinCodeAtIndex)
{
    Owned sq(rectangle(0, 0, 2, 2));
    const GDGBox b = sq->box();
    EXPECT_DOUBLE_EQ(b.xmin, 0);
    EXPECT_DOUBLE_EQ(b.xmax, 2);
    EXPECT_DOUBLE_EQ(b.ymax, 2);
    // Parameter 0 on object 0 is the start of the curve, whose junction is the closing one: a
    // corner on the square, a gap on the open polyline below. Inside an object, as at 0.5, the
    // result is 2.
    EXPECT_EQ(sq->join_code_at_index(0, 0), GDG_JOIN_CORNER);
    EXPECT_EQ(sq->join_code_at_index(0.5, 0), 2);
    Owned open(polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    EXPECT_EQ(open->join_code_at_index(0, 0), GDG_JOIN_GAP);
}

TEST_F(CurveEval, JunctionSidesOnClosedAndOpenCurves)
{
    Owned sq(rectangle(0, 0, 1, 1));
    expect_point(sq->point_at(4, 1), 0, 0);
    expect_point(sq->point_at(4, 0), 0, 0);
    double t = 0;
    // Seen from side 0, the start of a closed curve belongs to the last object, and t is rewritten
    // from 0 to the length 4 so that it lies on that object.
    EXPECT_EQ(sq->locate(t, 0), 3u);
    EXPECT_DOUBLE_EQ(t, 4);
    // At the corner (1, 0) the two sides see different tangents.
    expect_point(GDGVectorNormalize(sq->tangent_at(1, 1)), 0, 1);
    expect_point(GDGVectorNormalize(sq->tangent_at(1, 0)), 1, 0);
    EXPECT_EQ(sq->join_code_at(1), GDG_JOIN_CORNER);
    EXPECT_EQ(sq->join_code_at(0.5), 2);

    Owned open(polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    t = 1;
    EXPECT_EQ(open->locate(t, 1), 1u);
    t = 1;
    EXPECT_EQ(open->locate(t, 0), 0u);
    // The open curve is 2 long, and a parameter beyond the end is reduced by that length: 3
    // becomes 1.
    EXPECT_DOUBLE_EQ(open->normalize_parameter(3), 1);
    EXPECT_DOUBLE_EQ(open->curvature_step_at(2, 0.1), 0);
}

TEST_F(CurveEval, PointQueries)
{
    Owned sq(rectangle(0, 0, 1, 1));
    GDGRealList list;
    ASSERT_TRUE(sq->parameters_of_point({1, 0, 0}, list));
    // The corner lies on side 0 and on side 1, and each reports it, so parameter 1 appears twice.
    // Callers that want distinct parameters must drop duplicates themselves.
    ASSERT_EQ(list.count, 2);
    EXPECT_NEAR(list.items[0], 1, 1e-9);
    EXPECT_NEAR(list.items[1], 1, 1e-9);
    gdg_real_array_clear(list);
    EXPECT_FALSE(sq->parameters_of_point({0.5, 0.5, 0}, list));
    EXPECT_NEAR(sq->parameter_of_point({0.5, -3, 0}), 0.5, 1e-9);
    // Equally near to sides 0 and 1: the first wins.
    EXPECT_NEAR(sq->parameter_of_point({2, -1, 0}), 1, 1e-9);
    // An empty curve has no nearest point; -1 cannot be a parameter on a curve and marks that.
    EXPECT_DOUBLE_EQ(Owned(NULLGDGCurve)->parameter_of_point({0, 0, 0}), -1);

    Owned disk(circle(3, 0, 2));
    // The circle has centre (3, 0) and radius 2, so the farthest point along x is (5, 0).
    const double t = disk->farthest_parameter(GDGXAxis, GDGZAxis);
    expect_point(disk->point_at(t, 1), 5, 0, 0, 1e-9);
    GDGCurveExtreme ex[4];
    // Fills four entries. Entry 0 is the lowest point along the first axis, (1, 0), and entry 3
    // the highest along the second, (3, 2).
    disk->extremes(GDGXAxis, GDGYAxis, ex);
    expect_point(disk->point_at(ex[0].parameter, 1), 1, 0, 0, 1e-9);
    expect_point(disk->point_at(ex[3].parameter, 1), 3, 2, 0, 1e-9);
}

TEST_F(CurveEval, ParameterStepForLengthWalksObjectsAndStopsAtOpenEnds)
{
    // Lines of length 1, 2, 3 (L = 6).
    Owned open(polyline({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {4, 2, 0}}));
    // The result is a step relative to t, not the parameter reached. From 0.5 a length of 2
    // crosses the junction at 1. From 5 only 1 is left before the end at 6, so a request for 3
    // yields 1.
    struct Case {
        double t, s, expected;
    } cases[] = {
        {0.2, 0.5, 0.5}, {0.5, 2.0, 2.0}, {5.0, -4.5, -4.5},
        // Beyond the ends of an open curve the walk stops there.
        {5.0, 3.0, 1.0}, {1.0, -3.0, -1.0}, {6.0, 1.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(open->parameter_step_for_length(c.t, c.s), c.expected, 1e-9) << c.t << " " << c.s;
    // A closed curve keeps circling.
    Owned sq(rectangle(0, 0, 1, 1));
    // The walk passes the closing junction at 4, yet the step stays +1 and is not folded back to
    // the parameter 0.5.
    EXPECT_NEAR(sq->parameter_step_for_length(3.5, 1.0), 1.0, 1e-9);
    // On an arc the parameter is the arc length; on an ellipse it is not.
    Owned e(NULLGDGCurve);
    GDGElliptic el = make_ellipse({0, 0, 0}, 2, 1, 0, GDG_2PI);
    const GDGObject o = GDGObjectConstruct[GDGELLIPTIC](&el, nullptr);
    GDGCurveAppendObjectCopy(&e.c, &o);
    const double dt = e->parameter_step_for_length(0, 1.0);
    // The expected step on an ellipse is not written down as a number; it is checked by measuring
    // the arc length it covers, with a wider tolerance than for lines.
    EXPECT_NEAR(gdg_object_arc_length(e->body->objects[0], 0, dt), 1.0, 1e-5);
}

TEST_F(CurveCut, PiecesOfAnOpenPolyline)
{
    Owned poly(polyline({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {4, 2, 0}}));
    Owned p(poly->piece(0.5, 4));
    // The piece counts from 0 again: 0.5 is left of the first line, then the whole second line of
    // 2, then 1 of the third, which ends at (2, 2).
    expect_breakpoints(p.c, {0, 0.5, 2.5, 3.5});
    expect_point(p->object_start_point(0), 0.5, 0);
    expect_point(p->object_end_point(2), 2, 2);
    EXPECT_TRUE(p->has_flag_bit_1());
    // On an open curve equal parameters give an empty piece, and without_part returns an empty
    // curve for them too. The in-place cut_out further down differs: with equal parameters it
    // leaves the curve unchanged.
    EXPECT_EQ(Owned(poly->piece(2, 2))->count, 0u);
    EXPECT_EQ(Owned(poly->without_part(2, 2))->count, 0u);
    // What remains is 0 to 1 and 5 to 6, two lines of length 1. They are not drawn together: the
    // second starts at (3, 2), so the join between them is a gap.
    Owned w(poly->without_part(1, 5));
    expect_breakpoints(w.c, {0, 1, 2});
    EXPECT_EQ(w->body->joins[0], GDG_JOIN_GAP);
    expect_point(w->object_start_point(1), 3, 2);

    GDGCurve same = GDGCurveCopy(&poly.c);
    same.cut_out(2, 2);
    EXPECT_EQ(same.count, 3u);
    same.trim(0.5, 4);
    expect_breakpoints(same, {0, 0.5, 2.5, 3.5});
    expect_point(same.object_end_point(2), 2, 2);
    GDGCurveDestruct(&same);
}

TEST_F(CurveCut, PiecesOfClosedCurvesWrapAround)
{
    Owned sq(rectangle(0, 0, 1, 1));
    // A start beyond the end runs through the closing junction: half of side 3 from (0, 0.5), then
    // half of side 0 up to (0.5, 0).
    Owned across(sq->piece(3.5, 0.5));
    ASSERT_EQ(across->count, 2u);
    EXPECT_NEAR(across->length(), 1, 1e-9);
    EXPECT_FALSE(across->is_closed());
    expect_point(across->object_start_point(0), 0, 0.5);
    expect_point(across->object_end_point(1), 0.5, 0);

    // On a closed curve equal parameters mean the whole way round. Side 0 is split at 0.5 and its
    // halves become the first and last object, hence five objects for four sides.
    Owned round(sq->piece(0.5, 0.5));
    EXPECT_EQ(round->count, 5u);
    EXPECT_TRUE(round->is_closed());
    EXPECT_NEAR(round->length(), 4, 1e-9);

    Owned disk(circle(0, 0, 1));
    Owned arc(disk->piece(1, 2));
    ASSERT_EQ(arc->count, 1u);
    EXPECT_NEAR(arc->length(), 1, 1e-9);
    // The circle's smooth join with itself must not survive the cut. On radius 1 the parameter
    // equals the angle, so the piece starts at (cos 1, sin 1).
    EXPECT_EQ(arc->body->joins[0], GDG_JOIN_GAP);
    EXPECT_FALSE(arc->is_closed());
    expect_point(arc->object_start_point(0), std::cos(1.0), std::sin(1.0));

    GDGCurve in_place = GDGCurveCopy(&sq.c);
    in_place.trim(3.5, 0.5);
    EXPECT_EQ(in_place.count, 2u);
    EXPECT_NEAR(in_place.length(), 1, 1e-9);
    GDGCurveDestruct(&in_place);
}

TEST_F(CurveCut, RemovingSplittingAndInserting)
{
    GDGCurve sq = rectangle(0, 0, 1, 1);
    // Removing the right side moves no neighbour. The bottom still ends at (1, 0) and the top
    // starts at (1, 1), so the curve is open.
    sq.remove_object(1);
    ASSERT_EQ(sq.count, 3u);
    EXPECT_FALSE(sq.is_closed());
    expect_point(sq.object_start_point(0), 0, 0);
    expect_point(sq.object_start_point(1), 1, 1);
    expect_point(sq.object_start_point(2), 0, 1);
    GDGCurveDestruct(&sq);

    GDGCurve c = rectangle(0, 0, 2, 2);
    // The split returns the code of the new junction, smooth because both halves lie on one line.
    // It adds a breakpoint at 0.5 and leaves the others as they were.
    EXPECT_EQ(c.split_object(0, 0.5), GDG_JOIN_SMOOTH);
    expect_breakpoints(c, {0, 0.5, 2, 4, 6, 8});
    // Inserting at an existing junction does not split.
    GDGCurve bump = polyline({{2, 0, 0}, {3, 1, 0}, {2, 0, 0}});
    GDGCurveInsertCurveCopyAt(&c, &bump, 2);
    // The five objects gain the two of bump. Bump returns to its own start at (2, 0), so object 4,
    // the old right side, still connects and the curve stays closed.
    EXPECT_EQ(c.count, 7u);
    expect_point(c.object_start_point(2), 2, 0);
    expect_point(c.object_start_point(4), 2, 0);
    EXPECT_TRUE(c.is_closed());
    // Inserting inside an object splits it.
    GDGCurveInsertCurveCopyAt(&c, &bump, 0.25);
    // The object from 0 to 0.5 is split at 0.25, which adds one, and bump adds two: 7 + 1 + 2 =
    // 10.
    EXPECT_EQ(c.count, 10u);
    expect_point(c.object_end_point(0), 0.25, 0);
    // Both insertions copied bump, so it still owns its lines and needs its own release.
    GDGCurveDestruct(&bump);
    GDGCurveDestruct(&c);
}

} // namespace
