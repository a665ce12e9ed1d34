// Offsets of polygons, of chains with arcs and of open polylines held to an
// independent reference (offset_reference.h): the area of the true offset
// region, the distance of every result point from the source and the
// continuity of the result. The randomised cases use fixed seeds and run
// each in a child process of its own; the sanitizer build checks the first
// quarter of each seeded run (zor_test_size.h).

#include "forked_case.h"
#include "gdg_test_support.h"
#include "offset_reference.h"
#include "zor_test_size.h"

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_offset.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using offset_reference::Chain;
using offset_reference::Piece;

GDGVector xy(double x, double y) { return GDGVectorSet(x, y, 0); }

Chain polygon(const std::vector<GDGVector>& v)
{
    Chain c;
    for (size_t i = 0; i < v.size(); ++i)
        c.push_back(Piece::line(v[i], v[(i + 1) % v.size()]));
    return c;
}

// The largest gap between consecutive objects (and the closing one).
double largest_gap(const GDGCurve& c, bool closed)
{
    double gap = 0;
    const uint32_t n = closed ? c.count : c.count - 1;
    for (uint32_t i = 0; i < n; ++i)
        gap = std::max(gap, gdg_point_distance(c.object_end_point(i), c.object_start_point((i + 1) % c.count)));
    return gap;
}

// Samples of the result: the nearest and farthest distance to the source.
void distance_range(const GDGCurve& c, const Chain& source, double& nearest, double& farthest, GDGVector& at)
{
    nearest = 1e300;
    farthest = 0;
    for (uint32_t i = 0; i < c.count; ++i) {
        const GDGObject& o = c.body->objects[i];
        const int steps = 16;
        for (int k = 0; k <= steps; ++k) {
            const GDGVector p = GDGObjectPointAt[o.type](&o, o.length * k / steps);
            const double dist = offset_reference::distance(source, p);
            if (dist < nearest) {
                nearest = dist;
                at = p;
            }
            farthest = std::max(farthest, dist);
        }
    }
}

// Corner modes 0 and 2 close gaps with straight extensions; 1 with arcs;
// 3 with the carriers' crossing or an arc.
bool rounds_corners(int mode) { return mode == 1; }

// No sample of the result nearer the source than the distance (3e-4 of it
// allowed), nor, with round corners, farther.
void check_distance(const GDGCurve& off, const Chain& source, double r, int mode, std::ostringstream& out)
{
    double nearest, farthest;
    GDGVector at;
    distance_range(off, source, nearest, farthest, at);
    if (nearest < r * (1 - 3e-4))
        out << " a point " << nearest << " from the source at " << at.x << "," << at.y;
    if (rounds_corners(mode) && farthest > r * (1 + 3e-4))
        out << " a point " << farthest << " from the source";
}

// Checks one offset of a closed source whose true offset region lies
// between x = xlo and x = xhi, or whose largest piece does where it falls
// apart; empty when it agrees.
std::string check_closed_within(const Chain& source, double d, int mode, double xlo, double xhi)
{
    std::ostringstream out;
    GDGCurve src = offset_reference::curve_of(source);
    if (!src.is_closed()) {
        GDGCurveDestruct(&src);
        return "the source does not close";
    }
    const double r = std::fabs(d);
    // Chords that lose far less area than the tolerance allows.
    const std::vector<GDGVector> poly = offset_reference::polygonise(source, std::min(1e-5, 3e-5 * r));
    const double src_area = offset_reference::polygon_area(poly);
    const bool ccw = src_area > 0;
    const bool outward = (d > 0) == ccw;
    // Shrunk with straight corners whose regions are mitre wedges: the true
    // offset is the rounded one less them, and where it falls apart its
    // largest piece; pieces joined by a neck too thin for the scanlines to
    // tell may come back as one. (Grown, the wedges may close holes that
    // the offset's single loop fills: the corners' allowance bounds it.)
    std::vector<std::vector<GDGVector>> wedges;
    const bool mitred = !outward && !rounds_corners(mode) && offset_reference::mitre_wedges(source, d, wedges);
    double truth = 0, joined = 0;
    if (mitred) {
        const offset_reference::ScanRegion scan =
            offset_reference::offset_region_scan(poly, r, outward, wedges, xlo, xhi, 4000);
        truth = offset_reference::largest_piece_area(scan);
        joined = offset_reference::largest_piece_area(scan, 2 * scan.h);
    } else {
        truth = joined = offset_reference::offset_region_area_within(poly, r, outward, xlo, xhi);
    }
    // The boundary may stray 3e-4 of the distance: that much area along its length.
    const double perimeter = offset_reference::chain_length(source) + 2 * M_PI * r;
    const double tol = perimeter * r * 3e-4 + 1e-6 * std::fabs(src_area);
    double excess = 0;
    if (!rounds_corners(mode) && !mitred)
        excess = offset_reference::gap_corner_excess(source, d, false, mode >= 2); // the plane form never bevels
    const bool grows = outward;
    // Straight corners lie beyond the rounded offset, never nearer the source.
    const double low = truth - tol - (grows ? 0 : excess), high = joined + tol + (grows ? excess : 0);
    GDGCurve off = GDGCurveOffset2D(src, d, mode, false);
    if (off.count == 0) {
        if (low > 0)
            out << "empty, true area " << truth;
    } else if (!off.is_closed() || largest_gap(off, true) > 1e-6) {
        out << "not closed: gap " << largest_gap(off, true);
    } else {
        const double area = std::fabs(gdg_curve_signed_area(off, GDGZAxis));
        if (area < low || area > high)
            out << "area " << area << ", true " << truth << " (tolerance " << tol << ", corners " << excess << ")";
        check_distance(off, source, r, mode, out);
        const double sa = gdg_curve_signed_area(off, GDGZAxis);
        if ((sa > 0) != ccw)
            out << " orientation reversed";
    }
    GDGCurveDestruct(&off);
    GDGCurveDestruct(&src);
    return out.str();
}

// Checks one offset of a closed source; empty when it agrees.
std::string check_closed(const Chain& source, double d, int mode)
{
    return check_closed_within(source, d, mode, -HUGE_VAL, HUGE_VAL);
}

// Checks one offset of an open source.
std::string check_open(const Chain& source, double d, int mode)
{
    std::ostringstream out;
    GDGCurve src = offset_reference::curve_of(source);
    const double r = std::fabs(d);
    GDGCurve off = GDGCurveOffset2D(src, d, mode, false);
    if (off.count > 0) {
        const double gap = largest_gap(off, false);
        if (gap > 1e-6)
            out << "gap " << gap;
        check_distance(off, source, r, mode, out);
    }
    GDGCurveDestruct(&off);
    GDGCurveDestruct(&src);
    return out.str();
}

std::string describe(const Chain& c)
{
    std::ostringstream out;
    out.precision(17);
    for (const Piece& p : c) {
        if (p.arc)
            out << "arc(" << p.c.x << "," << p.c.y << " r " << p.r << " " << p.start << " " << p.sweep << ") ";
        else
            out << "(" << p.a.x << "," << p.a.y << ")-";
    }
    return out.str();
}

// A star-shaped polygon of n vertices about the origin, radii in [lo, 1].
std::vector<GDGVector> star_polygon(std::mt19937& rng, int n, double lo)
{
    std::uniform_real_distribution<double> radius(lo, 1.0), jitter(-0.3, 0.3);
    std::vector<GDGVector> v;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * (i + jitter(rng)) / n;
        const double rr = radius(rng);
        v.push_back(xy(rr * std::cos(a), rr * std::sin(a)));
    }
    return v;
}

// Whether two segments of a polygon cross (not at a shared end).
bool segments_cross(const GDGVector& a, const GDGVector& b, const GDGVector& c, const GDGVector& d)
{
    auto side = [](const GDGVector& p, const GDGVector& q, const GDGVector& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    return (side(a, b, c) > 0) != (side(a, b, d) > 0) && (side(c, d, a) > 0) != (side(c, d, b) > 0);
}

bool simple(const std::vector<GDGVector>& v, bool closed)
{
    const size_t n = v.size(), m = closed ? n : n - 1;
    for (size_t i = 0; i < m; ++i)
        for (size_t j = i + 2; j < m; ++j) {
            if (closed && i == 0 && j == n - 1)
                continue;
            if (segments_cross(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n]))
                return false;
        }
    return true;
}

// The last or first tenth of a piece.
Piece piece_end(const Piece& p, bool last)
{
    const double f = 0.1;
    if (p.arc)
        return last ? Piece::arc_of(p.c, p.r, p.start + p.sweep * (1 - f), p.sweep * f)
                    : Piece::arc_of(p.c, p.r, p.start, p.sweep * f);
    const GDGVector m = last ? xy(p.b.x + f * (p.a.x - p.b.x), p.b.y + f * (p.a.y - p.b.y))
                             : xy(p.a.x + f * (p.b.x - p.a.x), p.a.y + f * (p.b.y - p.a.y));
    return last ? Piece::line(m, p.b) : Piece::line(p.a, m);
}

// Whether two pieces that meet leave their joint almost back along each
// other and cross again just beyond it: chords of the whole chain are too
// long to see that.
bool cross_near_joint(const Piece& p, const Piece& n)
{
    const Piece tail = piece_end(p, true), head = piece_end(n, false);
    std::vector<GDGVector> v = offset_reference::polygonise({tail, head}, 1e-8);
    v.push_back(head.b);
    return !simple(v, false);
}

// A closed chain of 3 to 8 pieces round the origin, lines and arcs bulging
// out or in, simple; or a sector of a circle.
Chain arc_chain(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    if (rng() % 4 == 0) {
        const double r = 0.5 + u(rng), sweep = (0.3 + 1.6 * u(rng)) * M_PI, a0 = 2 * M_PI * u(rng);
        const GDGVector c = xy(u(rng) - 0.5, u(rng) - 0.5);
        const Piece arc = Piece::arc_of(c, r, a0, sweep);
        return {Piece::line(c, arc.a), arc, Piece::line(arc.b, c)};
    }
    for (;;) {
        const int n = 3 + static_cast<int>(rng() % 6);
        std::vector<GDGVector> v;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * (i + 0.3 * (u(rng) - 0.5)) / n, r = 0.6 + 0.4 * u(rng);
            v.push_back(xy(r * std::cos(a), r * std::sin(a)));
        }
        Chain c;
        for (int i = 0; i < n; ++i) {
            const GDGVector a = v[i], b = v[(i + 1) % n];
            if (u(rng) < 0.35) {
                c.push_back(Piece::line(a, b));
                continue;
            }
            // The tangent at a turned from the chord by up to 70 degrees either way.
            const double turn = (u(rng) - 0.5) * 2.4;
            const double cx = b.x - a.x, cy = b.y - a.y;
            c.push_back(Piece::arc_from_to(a, b,
                                           xy(cx * std::cos(turn) - cy * std::sin(turn),
                                              cx * std::sin(turn) + cy * std::cos(turn))));
        }
        bool crosses = !simple(offset_reference::polygonise(c, 1e-4), true);
        for (int i = 0; i < n && !crosses; ++i)
            crosses = cross_near_joint(c[i], c[(i + 1) % n]);
        if (!crosses)
            return c;
    }
}

// An open polyline of 3 to 10 segments, a random walk that does not cross itself.
Chain open_polyline(std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (;;) {
        const int n = 3 + static_cast<int>(rng() % 8);
        std::vector<GDGVector> v{xy(0, 0)};
        double heading = 2 * M_PI * u(rng);
        for (int i = 0; i < n; ++i) {
            heading += (u(rng) - 0.5) * 2.6;
            const double l = 0.3 + u(rng);
            v.push_back(xy(v.back().x + l * std::cos(heading), v.back().y + l * std::sin(heading)));
        }
        if (!simple(v, false))
            continue;
        Chain c;
        for (size_t i = 0; i + 1 < v.size(); ++i)
            c.push_back(Piece::line(v[i], v[i + 1]));
        return c;
    }
}

// The chain run the other way round.
Chain reversed(const Chain& c)
{
    Chain r;
    for (size_t i = c.size(); i-- > 0;) {
        Piece p = c[i];
        std::swap(p.a, p.b);
        if (p.arc) {
            p.start += p.sweep;
            p.sweep = -p.sweep;
        }
        r.push_back(p);
    }
    return r;
}

class OffsetComparison : public GdgTest {};

// The reference itself against closed forms: a square grown with round
// corners, shrunk, and a disk either way.
TEST_F(OffsetComparison, ReferenceAreasMatchClosedForms)
{
    const std::vector<GDGVector> sq{xy(0, 0), xy(10, 0), xy(10, 10), xy(0, 10)};
    EXPECT_NEAR(offset_reference::offset_region_area(sq, 1, true), 144 - 4 + M_PI, 1e-3);
    EXPECT_NEAR(offset_reference::offset_region_area(sq, 1, false), 64, 0.03); // its sides lie on scanline steps
    EXPECT_NEAR(offset_reference::offset_region_area_within(sq, 1, false, 5, 20), 32, 0.02);
    EXPECT_NEAR(offset_reference::offset_region_area_within(sq, 1, true, -5, 0), 10 + M_PI / 2, 1e-3);
    const std::vector<GDGVector> disk = offset_reference::polygonise({Piece::arc_of(xy(1, 2), 3, 0.3, 2 * M_PI)}, 1e-6);
    EXPECT_NEAR(offset_reference::offset_region_area(disk, 1, true), 16 * M_PI, 1e-3);
    EXPECT_NEAR(offset_reference::offset_region_area(disk, 1, false), 4 * M_PI, 1e-3);
    EXPECT_NEAR(offset_reference::corner_excess(M_PI / 2 - 1e-12, 1, true), 1 - M_PI / 4, 1e-9);
    // The mitre at the inner corner of an L 4 long and 2 wide, shrunk by
    // 0.5, takes the square beyond the disk round that corner; a 4 by 4 and
    // a 3 by 4 block joined by a neck 1 wide fall apart shrunk by 0.6, each
    // piece with a bulge into the neck's mouth between the disks of 0.6
    // round its corners.
    const std::vector<GDGVector> ell{xy(0, 0), xy(4, 0), xy(4, 2), xy(2, 2), xy(2, 4), xy(0, 4)};
    std::vector<std::vector<GDGVector>> wedges;
    ASSERT_TRUE(offset_reference::mitre_wedges(polygon(ell), -0.5, wedges));
    EXPECT_EQ(wedges.size(), 1u);
    EXPECT_NEAR(offset_reference::offset_region_area(ell, 0.5, false), 5 + 0.25 - M_PI / 16, 0.01);
    EXPECT_NEAR(offset_reference::largest_piece_area(
                    offset_reference::offset_region_scan(ell, 0.5, false, wedges, -HUGE_VAL, HUGE_VAL, 4000)),
                5, 0.01);
    const std::vector<GDGVector> dumbbell{xy(0, 0),     xy(4, 0),     xy(4, 1.5), xy(6, 1.5), xy(6, 0), xy(9, 0),
                                          xy(9, 4),     xy(6, 4),     xy(6, 2.5), xy(4, 2.5), xy(4, 4), xy(0, 4)};
    const offset_reference::ScanRegion apart =
        offset_reference::offset_region_scan(dumbbell, 0.6, false, {}, -HUGE_VAL, HUGE_VAL, 4000);
    const double u = std::sqrt(0.36 - 0.25);
    const double bulge = (0.6 - u) - (0.36 * M_PI / 2 - u * 0.5 - 0.36 * std::asin(u / 0.6));
    EXPECT_NEAR(offset_reference::largest_piece_area(apart), 2.8 * 2.8 + bulge, 0.02);
    EXPECT_NEAR(offset_reference::offset_region_area(dumbbell, 0.6, false), (2.8 + 1.8) * 2.8 + 2 * bulge, 0.03);
}

Chain star(int n, double r_out, double r_in)
{
    std::vector<GDGVector> v;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n, r = i % 2 ? r_in : r_out;
        v.push_back(xy(r * std::cos(a), r * std::sin(a)));
    }
    return polygon(v);
}

// Shapes whose offsets came back empty or with wrong geometry: loops cut
// without closing what was cut, corners of sharp modes that reached into
// the region, arcs that collapsed, free ends of open curves.
TEST_F(OffsetComparison, ShapesThatLostTheirOffsets)
{
    // A sector of 340 degrees, two arcs and a line, a convex 10-gon.
    const Piece sector_arc = Piece::arc_of(xy(0, 0), 1, 0.2, 340 * M_PI / 180);
    const Chain sector{Piece::line(xy(0, 0), sector_arc.a), sector_arc, Piece::line(sector_arc.b, xy(0, 0))};
    const Piece bow = Piece::arc_from_to(xy(1, 0), xy(0, 0.8), xy(0.2, 1));
    const Chain lens{Piece::line(xy(-1, 0), xy(1, 0)), bow, Piece::arc_from_to(xy(0, 0.8), xy(-1, 0), bow.end_tangent())};
    // Eight pieces, two arcs meeting almost tangent and bending opposite ways.
    const Chain s_joint{
        Piece::arc_of(xy(0.47202943069453618, 0.062758884852594773), 0.39485201129244718, -0.2864608003646672,
                      2.0174237089265623),
        Piece::arc_of(xy(0.33033325424560406, 0.93840677373196424), 0.49218636153454959, -1.4101585502148157,
                      -0.98509877117764),
        Piece::arc_of(xy(0.016638508858863227, -0.058827860226157935), 0.66477395794793837, 1.6425508063896297,
                      0.74480776748081556),
        Piece::arc_of(xy(-1.1947217176350575, 0.4010617324996486), 0.72689067324822154, -0.0064638440853881426,
                      -0.70136096370074108),
        Piece::line(xy(-0.64244621601162433, -0.071549969811919342), xy(-0.69861353500395107, -0.65911808995193277)),
        Piece::line(xy(-0.69861353500395107, -0.65911808995193277), xy(0.054460639040537849, -0.64816387774189033)),
        Piece::line(xy(0.054460639040537849, -0.64816387774189033), xy(0.44082244632675327, -0.41614847516345221)),
        Piece::line(xy(0.44082244632675327, -0.41614847516345221), xy(0.85079118855658531, -0.048810114439060276)),
    };
    std::vector<GDGVector> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(xy((1 + 0.1 * (i % 3)) * std::cos(2 * M_PI * i / 10), (1 + 0.1 * (i % 3)) * std::sin(2 * M_PI * i / 10)));
    struct Case {
        const char* what;
        Chain source;
        double d;
        std::vector<int> modes;
    } cases[] = {
        {"star 100-gon outwards by half an edge", star(100, 1.0, 0.97), 0.03, {0, 1, 2, 3}},
        {"star 100-gon inwards", star(100, 1.0, 0.97), -0.03, {0, 1, 2, 3}},
        {"sector outwards", sector, 0.43, {1, 3}},
        {"two arcs and a line inwards", lens, -0.082, {0, 1, 2, 3}},
        {"two arcs and a line inwards, deep", lens, -0.25, {0, 1}},
        {"convex 10-gon inwards", polygon(ten), -0.24, {0, 1, 2, 3}},
        {"convex 10-gon inwards past its inner circle", polygon(ten), -0.97, {0, 1, 2, 3}},
        {"eight pieces with an almost tangent joint, inwards", s_joint, -0.28974219303678678, {0, 1, 2, 3}},
        {"eight pieces with an almost tangent joint, clockwise, inwards", reversed(s_joint), 0.28974219303678678,
         {0, 1, 2, 3}},
    };
    for (const Case& c : cases)
        for (int mode : c.modes)
            EXPECT_EQ(check_closed(c.source, c.d, mode), "") << c.what << ", mode " << mode;

    // Open polylines: no gap between the objects, nothing nearer the source
    // than the distance.
    const Chain zigzag = [] {
        const std::vector<GDGVector> v{xy(0, 0), xy(1, 0.2), xy(1.3, 1.1), xy(0.4, 1.5), xy(0.1, 0.9),
                                       xy(0.8, 0.7), xy(1.9, 1.4), xy(2.1, 0.3)};
        Chain c;
        for (size_t i = 0; i + 1 < v.size(); ++i)
            c.push_back(Piece::line(v[i], v[i + 1]));
        return c;
    }();
    for (double d : {0.692, -0.692, 0.3, -0.3})
        for (int mode : {0, 1, 2, 3})
            EXPECT_EQ(check_open(zigzag, d, mode), "") << d << ", mode " << mode;
}

// Convex polygons of many short edges offset inwards by many edges: their
// corner arcs reach back over several edges without coming nearer any of
// them than the distance, and the offset is the inner polygon.
TEST_F(OffsetComparison, ManyEdgedConvexPolygonsOffsetInwardsByManyEdges)
{
    auto round_polygon = [](int n, double wobble) {
        std::vector<GDGVector> v;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * i / n, r = 1 + wobble * std::cos(3 * a);
            v.push_back(xy(r * std::cos(a), r * std::sin(a)));
        }
        return polygon(v);
    };
    struct Case {
        int n;
        double wobble, d;
    } cases[] = {
        {256, 0, -0.05}, {256, 0, -0.3}, {1024, 0, -0.05}, {64, 0, -0.9}, {64, 0, -1.1},
        {300, 0.02, -0.05}, {300, 0.02, -0.4},
    };
    for (const Case& c : cases)
        for (int mode : {0, 1, 2, 3})
            EXPECT_EQ(check_closed(round_polygon(c.n, c.wobble), c.d, mode), "")
                << c.n << " edges, wobble " << c.wobble << ", d " << c.d << ", mode " << mode;
}

// A chain through the points, a line between each and the next, an arc in
// place of a point given as an arc (its ends where the lines meet it).
struct Stop {
    GDGVector point;
    bool is_arc = false;
    Piece arc;
};
Chain through(const std::vector<Stop>& stops)
{
    auto first = [](const Stop& s) { return s.is_arc ? s.arc.a : s.point; };
    auto last = [](const Stop& s) { return s.is_arc ? s.arc.b : s.point; };
    Chain c;
    for (size_t i = 0; i < stops.size(); ++i) {
        const Stop& s = stops[i];
        if (s.is_arc)
            c.push_back(s.arc);
        const GDGVector to = first(stops[(i + 1) % stops.size()]);
        if (!GDGVectorEqual(last(s), to))
            c.push_back(Piece::line(last(s), to));
    }
    return c;
}
Stop at(double x, double y) { return {xy(x, y), false, {}}; }

Stop arc_stop(GDGVector centre, double radius, double start, double sweep)
{
    return {centre, true, Piece::arc_of(centre, radius, start, sweep)};
}

// Offsets where the offset of an arc comes within the distance of a part
// of the source other than its neighbours, so that the trim is needed.
// Beside the notch, whose bottom's offset comes near the notch too, nothing
// but the arcs' offsets comes near: a bound that leaves out an arc's bulge,
// or the arc, keeps the untrimmed offset. Where the offset falls apart the
// largest piece is kept; the window holds it.
TEST_F(OffsetComparison, ArcsThatComeNearAnotherPartAreTrimmed)
{
    // A block with a notch from the top, its tip rounded (radius 0.5, sides
    // 30 degrees off the vertical): shrunk by 1 the tip's offset dips 0.7
    // above the bottom and the block falls apart under it.
    const double side = 0.5 * std::cos(M_PI / 6) + (4 - 2.2 + 0.5 * std::sin(M_PI / 6)) * std::tan(M_PI / 6);
    const Chain rounded_notch = through({at(0, 0), at(12, 0), at(12, 4), at(4 + side, 4),
                                         arc_stop(xy(4, 2.2), 0.5, -M_PI / 6, -2 * M_PI / 3), at(4 - side, 4),
                                         at(0, 4)});
    // Two half disks on a block, 0.5 apart: grown by 0.4 their offsets
    // cross and close the gap between them.
    const Chain bumps = through({at(-3, -2), at(5.5, -2), at(5.5, 0), arc_stop(xy(2.5, 0), 1, 0, M_PI),
                                 arc_stop(xy(0, 0), 1, 0, M_PI), at(-3, 0)});
    // A block 20 by 6 whose bottom and top bulge in by arcs of radius 4,
    // 4 apart: shrunk by 2.1 the offsets of the arcs cross, the block falls
    // apart between them, and only the arcs' bulges come near: their chords
    // lie 3.4 apart.
    const double open = std::asin(0.75);
    const Chain waist = through({at(0, 0), arc_stop(xy(8, -3), 4, M_PI - open, 2 * open - M_PI), at(20, 0), at(20, 6),
                                 arc_stop(xy(8, 9), 4, -open, open * 2 - M_PI), at(0, 6)});
    struct Case {
        const char* what;
        Chain source;
        double d;
        double xlo, xhi;
    } cases[] = {
        {"notch with a rounded tip, shrunk", rounded_notch, -1.0, 4, HUGE_VAL},
        {"two half disks, grown", bumps, 0.4, -HUGE_VAL, HUGE_VAL},
        {"two half disks, clockwise, grown", reversed(bumps), -0.4, -HUGE_VAL, HUGE_VAL},
        {"waist, shrunk", waist, -2.1, 8, HUGE_VAL},
        {"waist, clockwise, shrunk", reversed(waist), 2.1, 8, HUGE_VAL},
    };
    for (const Case& c : cases)
        for (int mode : {0, 1, 2, 3})
            EXPECT_EQ(check_closed_within(c.source, c.d, mode, c.xlo, c.xhi), "") << c.what << ", mode " << mode;
}

// Sectors of more than half a turn shrunk with straight corners: the mitre
// at the corner of the two radii reaches past the offset of the arc and the
// offset falls apart into two pieces, of which the larger is kept.
TEST_F(OffsetComparison, WideSectorsSplitByTheirMitreKeepTheLargerPiece)
{
    struct Case {
        double cx, cy, radius, start, sweep, d;
    } cases[] = {
        {0.16445275184301222, -0.45319620886155065, 0.85904578272342547, 2.2269796435734319, 4.9607244277106091,
         -0.354838},
        {0.12244221863920324, 0.17113945463316371, 1.117087850465321, 1.5287811295099478, 5.4880975434582755,
         -0.428733},
        {0.26529692536266014, -0.036791508625235447, 1.0876398930506417, 3.6515393253590887, 5.583723794734329,
         -0.290386},
        {-0.083841989307800568, 0.45128020841823935, 1.4460205471490146, 5.8558839931068469, 5.4409036262768726,
         -0.442413},
        {0.36328093574134857, 0.27906523540740069, 0.96949494347787324, 4.0119685354987489, 4.0247654819353054,
         -0.46772},
        {-0.040471412285244701, 0.45978789863683744, 1.0559354076358578, 4.1303126837929378, 5.4808468774597001,
         -0.29864},
        {-0.11696424801814348, 0.24254089518155753, 1.3554521719125037, 1.0844610467126423, 5.4754962869115085,
         -0.387207},
        // The mitre reaches far past the arc's offset and back out of the
        // sector: cut where it comes near the arc, or nothing closes.
        {-0.38782193966377743, 0.13402599213127198, 0.87965665768930013, 0.036745864967520685, 5.943135402554323,
         -0.349357},
    };
    for (const Case& c : cases) {
        const GDGVector centre = xy(c.cx, c.cy);
        const Piece arc = Piece::arc_of(centre, c.radius, c.start, c.sweep);
        const Chain sector{Piece::line(centre, arc.a), arc, Piece::line(arc.b, centre)};
        for (int mode : {0, 1, 2, 3}) {
            EXPECT_EQ(check_closed(sector, c.d, mode), "") << "sweep " << c.sweep << ", d " << c.d << ", mode " << mode;
            EXPECT_EQ(check_closed(reversed(sector), -c.d, mode), "")
                << "clockwise, sweep " << c.sweep << ", d " << c.d << ", mode " << mode;
        }
    }
}

// The long comparisons below, in parts (a test each).
class OffsetComparisonDense : public GdgPartsTest {};
class OffsetComparisonArcs : public GdgPartsTest {};
constexpr int dense_polygon_parts = 2;
constexpr int arc_chain_parts = 4;

// Dense star-shaped polygons of 30 to 200 edges offset by 0.03 to 3 edge
// lengths either way, in every corner mode.
TEST_P(OffsetComparisonDense, DensePolygonsAgreeWithTheTrueOffset)
{
    std::mt19937 rng(40);
    for (int k = 0; k < zor_test_cases(300); ++k) {
        const int n = 30 + static_cast<int>(rng() % 171);
        std::vector<GDGVector> v = star_polygon(rng, n, (rng() % 2) ? 0.9 : 0.6);
        if (rng() % 3 == 0)
            std::reverse(v.begin(), v.end()); // clockwise
        const Chain c = polygon(v);
        const double edge = offset_reference::chain_length(c) / n;
        std::uniform_real_distribution<double> f(0.03, 3.0);
        const double d = edge * f(rng) * ((rng() % 2) ? 1 : -1);
        const int mode = static_cast<int>(rng() % 4);
        if (!mine(k, dense_polygon_parts))
            continue;
        const std::string m = run_forked([&] { return check_closed(c, d, mode); });
        EXPECT_EQ(m, "") << "case " << k << ": " << n << " edges, d " << d << ", mode " << mode;
    }
}

// A scale of 1, 10, 100 or 1,000: crossings found to a few units in 1e9 of
// the drawing's size leave gaps above the tolerance on large drawings.
double drawing_scale(std::mt19937& rng) { return std::pow(10.0, static_cast<int>(rng() % 4)); }

// Large star-shaped polygons of 200 to 1,000 edges at every scale, offset by
// about one edge length: the result closes and its joints meet.
TEST_F(OffsetComparison, LargePolygonsOffsetByAnEdgeStayClosed)
{
    for (uint32_t seed : {104u, 108u}) {
        std::mt19937 rng(seed);
        for (int k = 0; k < zor_test_cases(20); ++k) {
            const int n = 200 + static_cast<int>(rng() % 801);
            std::vector<GDGVector> v = star_polygon(rng, n, (rng() % 2) ? 0.9 : 0.6);
            const double scale = drawing_scale(rng);
            for (GDGVector& p : v)
                p = xy(p.x * scale, p.y * scale);
            if (rng() % 3 == 0)
                std::reverse(v.begin(), v.end());
            const Chain c = polygon(v);
            const double edge = offset_reference::chain_length(c) / n;
            std::uniform_real_distribution<double> f(0.5, 1.5);
            const double d = edge * f(rng) * ((rng() % 2) ? 1 : -1);
            const int mode = static_cast<int>(rng() % 4);
            const std::string m = run_forked([&] { return check_closed(c, d, mode); });
            EXPECT_EQ(m, "") << "seed " << seed << " case " << k << ": " << n << " edges, scale " << scale << ", d "
                             << d << ", mode " << mode;
        }
    }
}

// An open polyline of n segments that runs on along a random direction, so
// that it never crosses itself, turning by up to 160 degrees at a corner.
Chain long_polyline(std::mt19937& rng, int n)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double along = 2 * M_PI * u(rng);
    std::vector<GDGVector> v{xy(0, 0)};
    for (int i = 0; i < n; ++i) {
        const double heading = along + (u(rng) - 0.5) * 0.95 * M_PI * (i % 2 ? 1 : 0.5);
        const double l = 0.02 + 0.05 * u(rng);
        v.push_back(xy(v.back().x + l * std::cos(heading), v.back().y + l * std::sin(heading)));
    }
    Chain c;
    for (size_t i = 0; i + 1 < v.size(); ++i)
        c.push_back(Piece::line(v[i], v[i + 1]));
    return c;
}

// Open polylines of 50 to 1,000 segments at every scale, offset by about one
// segment length: no gap between neighbours.
TEST_F(OffsetComparison, LongOpenPolylinesHaveNoGaps)
{
    for (uint32_t seed : {10u, 30u}) {
        std::mt19937 rng(seed);
        for (int k = 0; k < 12; ++k) {
            const int n = 50 + static_cast<int>(rng() % 951);
            Chain c = long_polyline(rng, n);
            const double scale = drawing_scale(rng);
            for (Piece& p : c)
                p = Piece::line(xy(p.a.x * scale, p.a.y * scale), xy(p.b.x * scale, p.b.y * scale));
            const double edge = offset_reference::chain_length(c) / n;
            std::uniform_real_distribution<double> f(0.5, 1.5);
            const double d = edge * f(rng) * ((rng() % 2) ? 1 : -1);
            const int mode = static_cast<int>(rng() % 4);
            const std::string m = run_forked([&] { return check_open(c, d, mode); });
            EXPECT_EQ(m, "") << "seed " << seed << " case " << k << ": " << n << " segments, scale " << scale
                             << ", d " << d << ", mode " << mode;
        }
    }
}

// Cases from one generator at random distances in every corner mode, each
// in a child; check is check_closed or check_open. `mine` says which cases
// of the run this test checks (all of them without it).
void run_cases(uint32_t seed, int cases, Chain (*make)(std::mt19937&), double lo, double hi,
               std::string (*check)(const Chain&, double, int), const std::function<bool(int)>& mine = {})
{
    std::mt19937 rng(seed);
    for (int k = 0; k < cases; ++k) {
        const Chain c = make(rng);
        std::uniform_real_distribution<double> f(lo, hi);
        const double d = f(rng) * ((rng() % 2) ? 1 : -1);
        const int mode = static_cast<int>(rng() % 4);
        if (mine && !mine(k))
            continue;
        const std::string m = run_forked([&] { return check(c, d, mode); });
        EXPECT_EQ(m, "") << "case " << k << ", d " << d << ", mode " << mode << ": " << describe(c);
    }
}

// Closed chains of lines and arcs bulging either way, and sectors.
TEST_P(OffsetComparisonArcs, ChainsWithArcsAgreeWithTheTrueOffset)
{
    run_cases(41, zor_test_cases(200), arc_chain, 0.01, 0.6, check_closed, [this](int k) { return mine(k, arc_chain_parts); });
}

INSTANTIATE_TEST_SUITE_P(Parts, OffsetComparisonDense, ::testing::Range(0, dense_polygon_parts));
INSTANTIATE_TEST_SUITE_P(Parts, OffsetComparisonArcs, ::testing::Range(0, arc_chain_parts));

TEST_F(OffsetComparison, OpenPolylinesKeepTheirDistance) { run_cases(42, 300, open_polyline, 0.05, 1.0, check_open); }


// Regular polygons of many short sides (circumradius 1) offset by many sides'
// lengths, where the nearness of the sides decides by the finest margins:
// the mitred offset is the regular polygon of the apothem moved by the
// distance, the rounded outward one adds the perimeter times the distance
// and the disk of the distance, and the rounded inward one has no corner
// to round.
TEST_F(OffsetComparison, ManyCorneredRegularPolygonsMatchClosedFormAreas)
{
    for (const int n : {1000, 3000, 10000, 30000}) {
        std::vector<GDGVector> v;
        for (int i = 0; i < n; ++i)
            v.push_back(xy(std::cos(2 * M_PI * i / n), std::sin(2 * M_PI * i / n)));
        GDGCurve src = offset_reference::curve_of(polygon(v));
        const double apothem = std::cos(M_PI / n), t = std::tan(M_PI / n);
        for (const double d : {0.05, -0.05})
            for (const bool rounded : {false, true}) {
                GDGCurve off = GDGCurveOffset2D(src, d, 3, false);
                ASSERT_GT(off.count, 0u) << n << " corners, d " << d;
                if (rounded)
                    gdg_curve_round_corners(off, d > 0 ? d : 0.0, d > 0 ? 0.0 : -d, true);
                double expected = n * (apothem + d) * (apothem + d) * t;
                if (rounded && d > 0)
                    expected = n * apothem * apothem * t + 2 * n * apothem * t * d + M_PI * d * d;
                const double area = gdg_curve_signed_area(off, GDGZAxis);
                EXPECT_NEAR(area / expected, 1.0, 1e-9)
                    << n << " corners, d " << d << (rounded ? ", rounded" : ", mitred") << ": " << area << " for "
                    << expected;
                GDGCurveDestruct(&off);
            }
        GDGCurveDestruct(&src);
    }
}

} // namespace
