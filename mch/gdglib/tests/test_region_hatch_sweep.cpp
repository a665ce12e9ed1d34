// Hatching of boundaries of lines by a sweep over their edges, against the
// same hatch made the long way: every hatch line through the general curve
// intersection with every boundary curve. The points must be the same to
// the last bit, since plots are compared byte for byte.

#include "curve_fixtures.h"

#include "gdglib/gdg_region.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class HatchSweep : public GdgTest {};

std::vector<GDGVector> points_of(GDGVectorList& list)
{
    std::vector<GDGVector> p(list.items, list.items + list.count);
    GDGVectorListClear(list);
    return p;
}

// Every hatch line against every whole curve, in the steps and with the
// rules of GDGRegionHatch: an odd count of one curve's points is dropped,
// the points of several curves are ordered along the line.
std::vector<GDGVector> hatch_by_every_curve(const GDGCurveArray& region, GDGLine frame, const GDGVector& reference,
                                            double spacing)
{
    GDGVectorList out;
    const double q = std::fabs(spacing);
    const GDGVector d1 = GDGVectorNormalize(frame.start), d2 = GDGVectorNormalize(frame.s_vec);
    frame.start = d1;
    frame.s_vec = d2;
    double lh = 0.0;
    const GDGLine box = gdg_hatch_frame(region.items[0], frame, lh);
    const double off = GDGVectorDot(GDGVectorSub(reference, box.start), d2);
    const double first = off - (std::ceil(off / q) - 1.0) * q;
    const auto n = static_cast<int64_t>(std::trunc(GDGVectorLength(box.s_vec) / q));
    GDGLine hatch = GDGLineSet(GDGVectorAdd(box.start, GDGVectorScale(d2, first)), GDGVectorScale(d1, lh));
    GDGObject o = GDGObjectConstruct[GDGLINE](&hatch, nullptr);
    GDGCurve line = NULLGDGCurve;
    GDGCurveInitObject(&line, &o, true);
    GDGIntersectionList all, one;
    for (int64_t k = 0; k <= n; ++k) {
        hatch.start = GDGVectorAdd(box.start, GDGVectorScale(d2, first + static_cast<double>(k) * q));
        for (int32_t c = 0; c < region.count; ++c) {
            line.intersect_with(region.items[c], GDGObjectIntersectBounded, GDGCurveAdder::classified,
                                gdg_hatch_kind_filter, GDGVectorCross(d1, d2), 1, one);
            if (one.count % 2 == 0)
                all.append_all(one);
            one.clear();
        }
        if (all.count > 1) {
            if (region.count > 1)
                all.sort_from(0);
            gdg_hatch_segments(out, hatch.start, d1, all);
        }
        all.clear();
    }
    GDGCurveDestruct(&line);
    return points_of(out);
}

GDGCurve reversed_copy(GDGCurve c)
{
    c.reverse();
    return c;
}

GDGCurve closed_polygon(const std::vector<GDGVector>& p)
{
    GDGCurve c = NULLGDGCurve;
    for (std::size_t i = 0; i < p.size(); ++i)
        append_line(c, p[i], p[(i + 1) % p.size()]);
    return c;
}

// A disk as a plot hands it over: `corners` chords.
GDGCurve chorded_disk(double cx, double cy, double r, int corners, double turn, bool clockwise = false)
{
    std::vector<GDGVector> p;
    for (int i = 0; i < corners; ++i) {
        const double a = (clockwise ? -1.0 : 1.0) * GDG_2PI * i / corners + turn;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a), 0});
    }
    return closed_polygon(p);
}

// A comb: many inside stretches on one hatch line, teeth ending on lines.
GDGCurve comb(int teeth)
{
    std::vector<GDGVector> p{{0, 0, 0}, {2.0 * teeth, 0, 0}};
    for (int t = teeth - 1; t >= 0; --t) {
        p.push_back({2.0 * t + 2, 6, 0});
        p.push_back({2.0 * t + 1, 6, 0});
        p.push_back({2.0 * t + 1, 2, 0});
        p.push_back({2.0 * t, 2, 0});
    }
    return closed_polygon(p);
}

struct Case {
    std::string what;
    std::vector<GDGCurve> curves;  // the outer boundary first
    double angle, spacing;
    GDGVector reference;
};

TEST_F(HatchSweep, PointsAreThoseOfEveryLineAgainstEveryCurve)
{
    const double tol = gdg_length_tolerance;
    std::vector<Case> cases = {
        {"a chorded disk at 45 degrees", {chorded_disk(200, 300, 30, 40, 0.05)}, GDG_PI / 4, 1.5, {0, 0, 0}},
        {"a disk with a square hole and a triangle hole",
         {chorded_disk(0, 0, 20, 64, 0.0), reversed_copy(rectangle(-8, -8, -2, -2)),
          closed_polygon({{3, 3, 0}, {3, 10, 0}, {10, 3, 0}})},
         0.3, 0.7, {0.1, 0.2, 0}},
        // Lines through every corner: the corners' kinds decide there.
        {"a diamond with its corners on hatch lines",
         {closed_polygon({{5, 0, 0}, {10, 5, 0}, {5, 10, 0}, {0, 5, 0}})}, 0.0, 1.0, {0, 0, 0}},
        {"a square with hatch lines along two sides", {rectangle(0, 0, 10, 10)}, 0.0, 2.5, {0, 0, 0}},
        {"a square hole whose sides lie on hatch lines",
         {rectangle(0, 0, 12, 12), reversed_copy(rectangle(3, 3, 9, 9))}, 0.0, 3.0, {0, 0, 0}},
        {"a comb of teeth across a turned frame", {comb(12)}, 0.52, 0.37, {0.05, 0, 0}},
        {"a comb with tooth ends on hatch lines", {comb(8)}, 0.0, 1.0, {0, 0, 0}},
        // Arcs go to the general intersection; their neighbours in the
        // region may still be lines.
        {"a circle of arcs with a polygon hole", {circle(0, 0, 10), reversed_copy(rectangle(-3, -3, 3, 3))}, 0.4,
         0.9, {0, 0, 0}},
        {"a polygon with a circle hole", {rectangle(-10, -10, 10, 10), reversed_copy(circle(0, 0, 4))}, 0.0, 1.0,
         {0, 0, 0}},
        {"a disk with an island's outline as hole inside a hole",
         {chorded_disk(0, 0, 30, 90, 0.01), chorded_disk(0, 0, 20, 60, 0.02, true),
          chorded_disk(0, 0, 10, 30, 0.03)},
         GDG_PI / 4, 1.5, {0, 0, 0}},
    };
    // Corners pointing at a hatch line from either side, within the
    // tolerance and just beyond it.
    for (const double d : {-3.0, -0.5, 0.5, 3.0})
        cases.push_back({"corners beside a hatch line by " + std::to_string(d) + " tolerances",
                         {closed_polygon({{0, 0, 0}, {10, 1 + d * tol, 0}, {20, 0, 0}, {20, 5, 0},
                                          {10, 3 + d * tol, 0}, {0, 5, 0}})},
                         0.0, 1.0, {0, 0, 0}});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnedArray region;
        for (GDGCurve& curve : c.curves)
            region.a.add(curve);
        const GDGLine frame = GDGLineSet({std::cos(c.angle), std::sin(c.angle), 0},
                                         {-std::sin(c.angle), std::cos(c.angle), 0});
        const std::vector<GDGVector> expected = hatch_by_every_curve(region.a, frame, c.reference, c.spacing);
        GDGLine f = frame;
        GDGVectorList list = GDGRegionHatch(region.a, f, c.reference, c.spacing);
        const std::vector<GDGVector> got = points_of(list);
        EXPECT_FALSE(expected.empty());
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, expected[i].x) << i;
            EXPECT_EQ(got[i].y, expected[i].y) << i;
            EXPECT_EQ(got[i].z, expected[i].z) << i;
        }
    }
}

} // namespace
