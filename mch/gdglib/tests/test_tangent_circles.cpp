// Circles through points and tangent to lines and circles, checked by distances.

#include "gdg_test_support.h"

#include "gdglib/gdg_memory.h"
#include "gdglib/gdg_tangent.h"

#include <cmath>
#include <set>
#include <vector>

namespace {

constexpr double pi = 3.141592653589793;

GDGVector P(double x, double y) { return GDGVectorSet(x, y, 0); }

// An element of a test case: a point, a line through two points or a full circle.
struct Item {
    enum Kind { point, line, circle } kind;
    // A point or circle uses a as its position and leaves b empty; a line keeps two points on it,
    // and the checks treat it as unbounded.
    GDGVector a, b;
    double r = 0;
};

Item pt(double x, double y) { return {Item::point, P(x, y), {}, 0}; }
Item ln(double x1, double y1, double x2, double y2) { return {Item::line, P(x1, y1), P(x2, y2), 0}; }
Item cir(double x, double y, double r) { return {Item::circle, P(x, y), {}, r}; }

// Turns the items into the elements the library takes. The elements point into the vectors of this
// object, so it must outlive each use of them, and a copy of it would still point into the
// original.
class Objects {
public:
    explicit Objects(const std::vector<Item>& items)
    {
        // The objects are made from the addresses of entries in these vectors, so growth must not
        // move earlier entries; room for three covers the three elements of a case.
        lines_.reserve(3);
        arcs_.reserve(3);
        for (const Item& it : items) {
            GDGCircleElement e;
            if (it.kind == Item::point) {
                e.point = it.a;
            } else if (it.kind == Item::line) {
                lines_.push_back(GDGLineSet(it.a, GDGVectorSub(it.b, it.a)));
                objects_.push_back(gdg_object_of_line(&lines_.back()));
            } else {
                arcs_.push_back(make_arc(it.a, it.r, 0, 2 * pi));
                objects_.push_back(gdg_object_of_arc(&arcs_.back()));
            }
            elements_.push_back(e);
        }
        // The addresses of objects_ are taken in a second pass because that vector may still move
        // while it grows. k counts the curves in item order: for a point, a line and a circle,
        // elements 1 and 2 get objects_[0] and objects_[1].
        size_t k = 0;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].kind != Item::point) {
                elements_[i].is_point = false;
                elements_[i].object = &objects_[k++];
            }
    }
    const GDGCircleElement& operator[](size_t i) const { return elements_[i]; }

private:
    std::vector<GDGLine> lines_;
    std::vector<GDGArc> arcs_;
    std::vector<GDGObject> objects_;
    std::vector<GDGCircleElement> elements_;
};

// Distance from the solution circle (centre c, radius rho) as each element asks it.
void expect_solution(const Item& it, int side, const GDGVector& c, double rho, const GDGVector& touch)
{
    if (it.kind == Item::point) {
        EXPECT_NEAR(gdg_point_distance(c, it.a), rho, 1e-7);
        expect_point(touch, it.a.x, it.a.y, 0, 1e-9);
    } else if (it.kind == Item::line) {
        const GDGVector d = GDGVectorNormalize(GDGVectorSub(it.b, it.a));
        // The cross product with a unit direction is the signed distance of c from the line; the
        // side is not compared here, so the sign is dropped.
        EXPECT_NEAR(std::fabs(GDGVectorCross2D(d, GDGVectorSub(c, it.a))), rho, 1e-7);
        EXPECT_NEAR(gdg_point_distance(touch, c), rho, 1e-7);
    } else {
        const double d = gdg_point_distance(c, it.a);
        EXPECT_NE(side, 0);
        // Side -1 means that the solution encloses the given circle, so rho = d + r. Otherwise it
        // touches from outside or lies within that circle, both covered by |d - r|: with r = 1 and
        // d = 5 the two sides expect 6 and 4.
        EXPECT_NEAR(side < 0 ? d + it.r : std::fabs(d - it.r), rho, 1e-7) << side;
        EXPECT_NEAR(gdg_point_distance(touch, c), rho, 1e-7);
        EXPECT_NEAR(gdg_point_distance(touch, it.a), it.r, 1e-7);
    }
}

// Runs the three-element dispatch and checks each circle against the elements.
int check_case(const std::vector<Item>& items, GDGTangentCircles* list)
{
    // The items must list points before lines and circles, because the calls below pick their
    // arguments by position.
    const Objects o(items);
    int k = 0;
    for (const Item& it : items)
        k += it.kind != Item::point;
    // The number of curves selects the family and the object types index its table: one type
    // directly, two as 3 * first + second, so that point-line-circle and point-circle-line reach
    // different entries.
    if (k == 0)
        GDGCirclesThreePoints(items[0].a, items[1].a, items[2].a, list);
    else if (k == 1)
        GDGCirclesPointPointCurve[o[2].object->type](items[0].a, items[1].a, *o[2].object, list);
    else if (k == 2)
        GDGCirclesPointCurveCurve[3 * o[1].object->type + o[2].object->type](items[0].a, *o[1].object,
                                                                               *o[2].object, list);
    else
        GDGCirclesCurveCurveCurve(*o[0].object, *o[1].object, *o[2].object, list);
    for (int32_t s = 0; s < list->count; ++s) {
        const GDGArc& c = *list->circles[s].arc();
        EXPECT_NEAR(c.arc_angle, 2 * pi, 1e-12);
        for (int i = 0; i < 3; ++i)
            expect_solution(items[i], list->solutions[s].side[i], c.center, c.radius, list->solutions[s].touch[i]);
    }
    // No circle twice.
    std::set<std::pair<long, long>> seen;
    for (int32_t s = 0; s < list->count; ++s) {
        const GDGArc& c = *list->circles[s].arc();
        // The radius enters the key with the weight 1e9, so that circles about one centre stay
        // distinct: radii 1 and 2 give keys 1e9 apart.
        EXPECT_TRUE(seen.insert({std::lround(c.center.x * 1e5), std::lround(c.center.y * 1e5 + c.radius * 1e9)}).second);
    }
    const int n = list->count;
    GDGTangentCirclesDestruct(list);
    return n;
}

class TangentCirclesTest : public GdgTest {
protected:
    GDGTangentCircles list;
};

TEST_F(TangentCirclesTest, CountsOfClassicConfigurations)
{
    // The last case shows how a count arises. Circles touching both given circles on the same side
    // have their centre at x = 0, one with radius 17/8 and one with 17/4. Touching them on
    // different sides leads to x^2 - 18x + 17 = 0, so x is 1 or 17, and the mirror image adds two
    // more: 1 + 1 + 2 + 2 = 6.
    struct Case {
        std::vector<Item> items;
        // A circle between the parallels y = 0 and y = 6 has radius 3; to touch the circle about
        // (0, 3) its centre must lie 3 + 1 or 3 - 1 away, so x is 4, -4, 2 or -2 and the count is
        // 4.
        int count;
    } cases[] = {
        {{pt(0, 0), pt(2, 0), pt(0, 2)}, 1},
        {{pt(0, 0), pt(1, 1), pt(2, 2)}, 0},                           // collinear
        {{pt(0, 0), pt(0, 0), pt(2, 2)}, 0},                           // equal points
        {{ln(0, 0, 0, 1), ln(0, 0, 1, 0), ln(4, 0, 0, 4)}, 4},         // incircle and excircles
        {{ln(0, 0, 1, 0), ln(0, 2, 1, 2), ln(0, 0, 0, 1)}, 2},         // two parallel
        {{ln(0, 0, 1, 0), ln(0, 2, 1, 2), ln(0, 4, 1, 4)}, 0},         // three parallel
        {{cir(0, 0, 1), cir(6, 0, 1), cir(3, 5, 1)}, 8},               // Apollonius, apart
        {{cir(0, 0, 1), cir(0, 0, 2), cir(0, 0, 3)}, 0},               // concentric
        {{pt(-1, 3), pt(1, 3), ln(-5, 0, 5, 0)}, 1},                   // a chord parallel to the line
        {{pt(-1, 3), pt(1, 3), cir(0, 0, 1)}, 2},                      // two points outside a circle
        {{pt(-1, 3), pt(2, 4), ln(-5, 0, 5, 0)}, 2},                   // two points and a line
        {{pt(5, 5), ln(0, 0, 1, 0), ln(0, 0, 0, 1)}, 2},               // a point in a corner
        {{pt(0, 4), ln(-5, 0, 5, 0), cir(5, 2, 1)}, 4},                // point, line, circle
        {{pt(0, 4), cir(5, 2, 1), ln(-5, 0, 5, 0)}, 4},                // the same, circle first
        {{pt(0, 5), cir(-3, 0, 1), cir(3, 0, 1)}, 4},                  // point and two circles
        {{ln(-9, 0, 9, 0), ln(-9, 6, 9, 6), cir(0, 3, 1)}, 4},         // circle between parallels
        {{ln(-9, 0, 9, 0), cir(-3, 3, 1), cir(3, 3, 1)}, 6},           // line and two circles
    };
    for (const Case& c : cases) {
        // The index in the trace comes from the address, so c must stay a reference into cases.
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(check_case(c.items, &list), c.count);
    }
}

TEST_F(TangentCirclesTest, SidesTouchPointsAndRadiusZeroArcs)
{
    GDGCirclesThreePoints(P(0, 0), P(2, 0), P(0, 2), &list);
    ASSERT_EQ(list.count, 1);
    expect_point(list.circles[0].arc()->center, 1, 1);
    EXPECT_NEAR(list.circles[0].arc()->radius, std::sqrt(2.0), 1e-12);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.solutions[0].side[i], 0);
    expect_point(list.solutions[0].touch[2], 0, 2);
    GDGTangentCirclesDestruct(&list);

    // Two parallel lines and a crossing one: centres (1, 1) and (-1, 1).
    const Objects par({ln(0, 0, 1, 0), ln(0, 2, 1, 2), ln(0, 0, 0, 1)});
    GDGCirclesCurveCurveCurve(*par[0].object, *par[1].object, *par[2].object, &list);
    ASSERT_EQ(list.count, 2);
    // The order of the two solutions is left open, so their x values are compared as a set.
    std::set<long> xs;
    for (int s = 0; s < 2; ++s) {
        EXPECT_NEAR(list.circles[s].arc()->radius, 1, 1e-12);
        EXPECT_NEAR(list.circles[s].arc()->center.y, 1, 1e-12);
        xs.insert(std::lround(list.circles[s].arc()->center.x));
    }
    EXPECT_EQ(xs, (std::set<long>{-1, 1}));
    GDGTangentCirclesDestruct(&list);

    // A circle of radius 0 is a point: asked with +1 only.
    const Objects zero({pt(0, 4), cir(3, 0, 0), cir(-3, 0, 2)});
    // Index 4 is 3 * 1 + 1, the entry for two circles. With radius 0 the distances d + r and |d -
    // r| coincide, so asking both sides would give each solution twice.
    GDGCirclesPointCurveCurve[4](P(0, 4), *zero[1].object, *zero[2].object, &list);
    ASSERT_GT(list.count, 0);
    for (int32_t s = 0; s < list.count; ++s)
        EXPECT_EQ(list.solutions[s].side[1], 1);
    GDGTangentCirclesDestruct(&list);
}

TEST_F(TangentCirclesTest, EntryCopiesCirclesOutAndRefusesEllipses)
{
    const Objects lines({ln(0, 0, 0, 1), ln(0, 0, 1, 0), ln(4, 0, 0, 4)});
    int count = 0;
    GDGArc* circles = nullptr;
    // The fourth argument is the number of elements that are not points: 3 here, 0 for the three
    // points below, where 4 is refused. The circles arrive in an array that the caller releases
    // with gdg_free.
    EXPECT_TRUE(gdg_circles_of_three_elements(lines[0], lines[1], lines[2], 3, count, circles));
    EXPECT_EQ(count, 4);
    ASSERT_NE(circles, nullptr);
    EXPECT_GT(circles[3].radius, 0);
    gdg_free(circles);

    const Objects pts({pt(0, 0), pt(2, 0), pt(0, 2)});
    EXPECT_TRUE(gdg_circles_of_three_elements(pts[0], pts[1], pts[2], 0, count, circles));
    EXPECT_EQ(count, 1);
    gdg_free(circles);

    GDGElliptic e = make_ellipse(P(5, 5), 2, 1, 0, 2 * pi);
    GDGObject oe = gdg_object_of_elliptic(&e);
    GDGCircleElement ee;
    ee.is_point = false;
    ee.object = &oe;
    EXPECT_FALSE(gdg_circles_of_three_elements(pts[0], pts[1], ee, 1, count, circles));
    // count was still 1 from the call before, so 0 shows that a refusal resets the outputs too.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(circles, nullptr);
    EXPECT_FALSE(gdg_circles_of_three_elements(pts[0], pts[1], pts[2], 4, count, circles));
}

} // namespace
