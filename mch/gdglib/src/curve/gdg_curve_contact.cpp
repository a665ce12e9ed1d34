// How two curves meet at a common point: the four branches leaving the point
// (directions, curvatures and curvature changes) decide the contact kind.
// 24 is a transversal crossing; kinds with remainder 2 or 4 (mod 6) are
// contacts that do not cross; -2 is no contact worth keeping.

#include "gdglib/gdg_curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// The branches of a curve at a point: forward (side 1) and backward (side 0),
// each pointing away from the point, with curvature and curvature change.
struct Branches {
    GDGVector f, b;
    double kf = 0.0, kb = 0.0, df = 0.0, db = 0.0;
};

Branches branches_at(const GDGCurve& c, double t, uint32_t i)
{
    const double tol = gdg_length_tolerance;
    Branches r;
    r.f = c.tangent_at_index(t, i, 1);
    // Leaving the point backwards turns the tangent round and flips the sign of the curvature. On
    // a circle of signed curvature 0.5 this gives kf = 0.5 and kb = -0.5.
    r.b = GDGVectorNegate(c.tangent_at_index(t, i, 0));
    r.kf = c.curvature_at_index(t, i, 1);
    r.kb = -c.curvature_at_index(t, i, 0);
    r.df = c.curvature_step_at_index(t, i, tol);
    r.db = -c.curvature_step_at_index(t, i, -tol);
    return r;
}

// The single branch at a free end.
struct EndBranch {
    GDGVector d;
    double k = 0.0, dk = 0.0;
};

EndBranch end_direction(const GDGCurve& c, double t, uint32_t i)
{
    const double tol = gdg_length_tolerance;
    EndBranch r;
    // At the end of object i the curve can be left backwards only. The second test sends an object
    // so short that t matches both its ends to the forward case.
    if (gdg_is_equal(t, c.body->breakpoints[i + 1]) && !gdg_is_equal(t, c.body->breakpoints[i])) {
        r.d = GDGVectorNegate(c.tangent_at_index(t, i, 0));
        r.k = -c.curvature_at_index(t, i, 0);
        r.dk = -c.curvature_step_at_index(t, i, -tol);
    } else {
        r.d = c.tangent_at_index(t, i, 1);
        r.k = c.curvature_at_index(t, i, 1);
        r.dk = c.curvature_step_at_index(t, i, tol);
    }
    return r;
}

bool same(const GDGVector& a, const GDGVector& b) { return GDGVectorSameDirection(a, b); }

// Places branch a against branches 0 and 1: 0 if it equals either, 1 if it lies between them, 2 if
// it is beyond both. With curvatures 0.1 and 0.5 for branches 0 and 1 and 0.3 for a, the
// comparisons are 1 and 2, so entry 5 gives 1.
constexpr std::array<int32_t, 9> P_between{0, 0, 0, 0, 2, 1, 0, 1, 2};

// Curvatures and their changes of the four branches, compared in pairs.
struct Table {
    std::array<double, 4> k{}, d{};
    int cmp(int p, int q) const { return gdg_compare_pair(k[p], k[q], d[p], d[q]); }
    int pos(int a) const { return P_between[3 * cmp(a, 0) + cmp(a, 1)]; }
};

Table table_of(const Branches& x, const Branches& y)
{
    Table t;
    // The index order is relied on by the comparisons in rule_a: 0 and 1 are forward and backward
    // of x, 2 and 3 the same of y.
    t.k = {x.kf, x.kb, y.kf, y.kb};
    t.d = {x.df, x.db, y.df, y.db};
    return t;
}

// Collects which branches of x and y leave in the same direction, one bit per pair. Curves tangent
// in the same sense give 3, in opposite senses 12, and four branches in one direction 15.
int pattern(const Branches& x, const Branches& y)
{
    return (same(x.f, y.f) ? 1 : 0) + (same(x.b, y.b) ? 2 : 0) + (same(x.f, y.b) ? 4 : 0) + (same(x.b, y.f) ? 8 : 0);
}

// Indexed by 2 * sf + sb: both branches of y outside the sector give 20, both inside 14, one of
// each the crossing 24.
constexpr std::array<int32_t, 4> T89{20, 24, 24, 14};
constexpr std::array<int32_t, 6> T93{18, 12, 20, 24, 24, 14};
constexpr std::array<int32_t, 6> T99{18, 12, 24, 14, 20, 24};
// Entry 0, where both pairs of branches agree in curvature and change, is -2: the curves run on
// together to both sides.
constexpr std::array<int32_t, 9> T112{-2, 12, 18, 18, 24, 20, 12, 14, 24};
constexpr std::array<int32_t, 9> T128{-2, 18, 12, 18, 20, 24, 12, 24, 14};
constexpr std::array<int32_t, 9> T144{-2, 12, 18, 12, 14, 24, 18, 24, 20};
constexpr std::array<int32_t, 9> T160{6, 8, 8, 12, 24, 14, 18, 24, 20};
// Three blocks of nine, chosen by comparing the two branches of x with each other; inside a block
// the positions of the two branches of y pick the entry.
constexpr std::array<int32_t, 27> T176{-2, 6, 6, 6, 8, 8, 6, 8, 8, -2, 18, 12, 18, 20,
                                        24, 12, 24, 14, -2, 12, 18, 12, 14, 24, 18, 24, 20};

// The patterns whose rule needs the sectors; crossing_is_void answers -1 for them.
bool sector_pattern(int p) { return p == 0 || p == 1 || p == 2 || p == 4 || p == 6 || p == 8 || p == 9; }

int32_t rule_a(int p, const Table& t, int sf, int sb)
{
    switch (p) {
    case 0:
        return T89[static_cast<std::size_t>(2 * sf + sb)];
    // The comparison decides the side of the shared direction; the branch of y that goes its own
    // way is judged by its sector flag.
    case 1:
        return T93[static_cast<std::size_t>(2 * t.cmp(0, 2) + sb)];
    case 2:
        return T99[static_cast<std::size_t>(2 * t.cmp(1, 3) + sf)];
    case 3:
        return T112[static_cast<std::size_t>(3 * t.cmp(0, 2) + t.cmp(1, 3))];
    case 4:
        return T93[static_cast<std::size_t>(2 * t.cmp(0, 3) + sf)];
    case 5:
        return T128[static_cast<std::size_t>(3 * t.cmp(0, 2) + t.cmp(0, 3))];
    // Both branches of y leave along x.f here, so each is compared with it and no sector is
    // needed.
    case 6:
        return T160[static_cast<std::size_t>(3 * t.cmp(0, 1) + t.pos(3))];
    case 8:
        return T99[static_cast<std::size_t>(2 * t.cmp(2, 1) + sb)];
    case 9:
        return T160[static_cast<std::size_t>(3 * t.cmp(0, 1) + t.pos(2))];
    case 10:
        return T144[static_cast<std::size_t>(3 * t.cmp(1, 2) + t.cmp(1, 3))];
    case 12:
        return T112[static_cast<std::size_t>(3 * t.cmp(0, 3) + t.cmp(1, 2))];
    default:
        return T176[static_cast<std::size_t>(9 * t.cmp(0, 1) + 3 * t.pos(2) + t.pos(3))];
    }
}

} // namespace

// Returns 0 for equal, 1 for greater and 2 for less, and these values serve directly as table
// digits. The y values count only when the x values agree within gdg_length_precision.
int32_t gdg_compare_pair(double x1, double x2, double y1, double y2)
{
    if (!gdg_is_equal_prec(x1, x2, gdg_length_precision))
        return x1 > x2 ? 1 : 2;
    // The changes of one curvature evaluated from two pieces of one carrier
    // differ by rounding only; a true difference is far above it.
    const double noise = 1e-6 * std::max(std::fabs(y1), std::fabs(y2)) + 1e-12 * (std::fabs(x1) + std::fabs(x2));
    if (std::fabs(y1 - y2) <= noise)
        return 0;
    return y1 > y2 ? 1 : 2;
}

int32_t GDGCurve::classify_crossing(const GDGCurve& y, double tx, double ty, uint32_t ix, uint32_t iy,
                                    const GDGVector& normal) const
{
    const Branches X = branches_at(*this, tx, ix), Y = branches_at(y, ty, iy);
    const int sf = GDGVectorInSector(Y.f, X.f, X.b, normal) ? 1 : 0;
    const int sb = GDGVectorInSector(Y.b, X.f, X.b, normal) ? 1 : 0;
    return rule_a(pattern(X, Y), table_of(X, Y), sf, sb);
}

bool GDGCurve::crossing_is_void(const GDGCurve& b, double ta, double tb, uint32_t ia, uint32_t ib) const
{
    const Branches X = branches_at(*this, ta, ia), Y = branches_at(b, tb, ib);
    const int p = pattern(X, Y);
    // The tables behind these patterns hold no -2, so the answer is known without the sector
    // flags.
    if (sector_pattern(p))
        return false;
    // The remaining patterns ignore sf and sb, so zeros can stand in and no normal is required.
    return rule_a(p, table_of(X, Y), 0, 0) == -2;
}

// For points where the curves are already known to be tangent; the pattern is not checked.
int32_t GDGCurve::classify_tangential(const GDGCurve& y, double tx, double ty, uint32_t ix, uint32_t iy) const
{
    const Branches X = branches_at(*this, tx, ix);
    Branches Y = branches_at(y, ty, iy);
    // When y runs against x, its forward branch lies along the backward branch of x. Exchanging
    // the values pairs branches that share a direction; f and b can stay, as the table does not
    // read them.
    if (!same(X.f, Y.f)) {
        std::swap(Y.kf, Y.kb);
        std::swap(Y.df, Y.db);
    }
    const Table t = table_of(X, Y);
    // Curvatures 0.5 for x and 0.2 for y in the same sense compare as 1 forwards and, with the
    // signs flipped, 2 backwards. Entry 5 is 20, a touch without crossing.
    return T112[static_cast<std::size_t>(3 * t.cmp(0, 2) + t.cmp(1, 3))];
}

int32_t GDGCurve::classify_free_end(const GDGCurve& y, double tx, double ty, uint32_t ix, uint32_t iy,
                                    const GDGVector& normal) const
{
    static constexpr std::array<int32_t, 3> E{10, 16, 22};
    static constexpr std::array<int32_t, 9> F{10, 10, 10, 10, 16, 22, 10, 16, 22};
    const Branches X = branches_at(*this, tx, ix);
    const EndBranch D = end_direction(y, ty, iy);
    Table t;
    // Slot 2 holds the single end branch, and slot 3 is filler that the comparisons below do not
    // read.
    t.k = {X.kf, X.kb, D.k, 0.0};
    t.d = {X.df, X.db, D.dk, 0.0};
    const int w = (same(X.f, D.d) ? 1 : 0) + (same(X.b, D.d) ? 2 : 0);
    switch (w) {
    case 0:
        return GDGVectorInSector(D.d, X.f, X.b, normal) ? 16 : 22;
    case 1:
        return E[static_cast<std::size_t>(t.cmp(2, 0))];
    case 2:
        return E[static_cast<std::size_t>(t.cmp(2, 1))];
    default:
        return F[static_cast<std::size_t>(3 * t.cmp(0, 1) + t.pos(2))];
    }
}

int32_t GDGCurve::classify_at_free_end(const GDGCurve& y, double tx, double ty, uint32_t ix, uint32_t iy,
                                       int32_t cx, const GDGVector& normal) const
{
    // A negative cx settles the kind before any branch is evaluated. The 10 is also what
    // classify_free_end gives for an end branch equal to the branch it runs along.
    if (cx < 0)
        return 10;
    return classify_free_end(y, tx, ty, ix, iy, normal);
}

bool GDGCurve::free_end_is_overlap(const GDGCurve& b, double ta, double tb, uint32_t ia, uint32_t ib) const
{
    const EndBranch D = end_direction(*this, ta, ia);
    const Branches Y = branches_at(b, tb, ib);
    return same(Y.f, D.d) && same(Y.b, D.d) && gdg_compare_pair(Y.kf, D.k, Y.df, D.dk) == 0 &&
           gdg_compare_pair(Y.kb, D.k, Y.db, D.dk) == 0;
}
