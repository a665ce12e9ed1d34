// Offsets that must not cross themselves: the corners where the source
// turns away from the offset side by a fraction of a degree.

#include "curve_fixtures.h"
#include "region_polygons.h"

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_offset.h"
#include "gdglib/gdg_tolerance.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

namespace {

// The result's pieces as segments, arcs by chords of a sixteenth.
std::vector<std::pair<GDGVector, GDGVector>> chords_of(const GDGCurve& c)
{
    std::vector<std::pair<GDGVector, GDGVector>> s;
    for (uint32_t i = 0; i < c.count; ++i) {
        const GDGObject& o = c.body->objects[i];
        const int steps = o.type == GDGLINE ? 1 : 16;
        GDGVector prev = GDGObjectPointAt[o.type](&o, 0.0);
        for (int k = 1; k <= steps; ++k) {
            const GDGVector p = GDGObjectPointAt[o.type](&o, o.length * k / steps);
            s.push_back({prev, p});
            prev = p;
        }
    }
    return s;
}

double turn(const GDGVector& o, const GDGVector& a, const GDGVector& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The first proper crossing of two chords that are not neighbours on the
// closed result, or -1.
long first_self_crossing(const GDGCurve& c, GDGVector& at)
{
    const auto s = chords_of(c);
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            const auto &p = s[i], &q = s[j];
            const double d1 = turn(p.first, p.second, q.first), d2 = turn(p.first, p.second, q.second);
            const double d3 = turn(q.first, q.second, p.first), d4 = turn(q.first, q.second, p.second);
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
                at = p.first;
                return static_cast<long>(i);
            }
        }
    return -1;
}

} // namespace

// Where the source turns by a fraction of a degree away from the offset
// side, the two offsets overlap by less than the tolerance; the corner
// object between them ran back over them and left a knot about 1e-5 wide
// (stars, and the wavy polygon's flat stretches, where it waves inwards).
TEST(OffsetKnots, CornersThatTurnAwayByLittleLeaveNoKnot)
{
    gdg_set_default_precision();
    const std::vector<PolygonCorner> slice = {{0, 0},
                                              {0.64064016140497804, -0.68374229966064093},
                                              {0.58707425247279088, -0.60855783799501595},
                                              {0.49942668552062308, -0.4828159782447517}};
    const struct {
        const char* name;
        std::vector<PolygonCorner> corners;
    } shapes[] = {
        {"slice of a star", slice},
        {"star 256", polygon_corners(PolygonShape::star, 256, 0)},
        {"star 1024", polygon_corners(PolygonShape::star, 1024, 0)},
        {"wavy 256", polygon_corners(PolygonShape::wavy, 256, 0)},
    };
    for (const auto& shape : shapes)
        for (double d : {0.001, -0.001, 0.01})
            for (int mode : {0, 3}) {
                Owned source(polygon_curve(shape.corners));
                Owned offset(gdg_curve_offset(source.c, d, mode));
                std::ostringstream what;
                what << shape.name << " d " << d << " mode " << mode;
                ASSERT_GT(offset->count, 0u) << what.str();
                GDGVector at{};
                EXPECT_EQ(first_self_crossing(offset.c, at), -1) << what.str() << " crosses itself at " << at.x << ", "
                                                                 << at.y;
            }
}
