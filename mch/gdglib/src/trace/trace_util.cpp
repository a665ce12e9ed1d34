// Point tests, chain measures, angles and circle fits of the tracer.
#include "trace/trace_util.h"

#include "gdglib/gdg_records.h"
#include "runtime/mes_print.h"

#include <cmath>
#include <vector>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// T_DIAG takes either diagonal, while T_DIAG1 and T_DIAG2 also compare the kind that
// gdg_is_diagonal reports. A kind the switch does not know prints an error and counts as no match.
bool stat_is_special_line(const GDGVector& a, const GDGVector& b, int kind, bool check, double t)
{
    int k = 0;
    switch (kind) {
    case T_HORI:
        return gdg_is_horizontal(a, b, check, t);
    case T_VERT:
        return gdg_is_vertical(a, b, check, t);
    case T_DIAG:
        return gdg_is_diagonal(a, b, nullptr, check, t);
    case T_DIAG1:
    case T_DIAG2:
        return gdg_is_diagonal(a, b, &k, check, t) && k == kind;
    case T_ANY_SPECIAL:
        return gdg_is_horizontal(a, b, check, t) || gdg_is_vertical(a, b, check, t)
            || gdg_is_diagonal(a, b, nullptr, check, t);
    default:
        mes_printf("ERROR: stat_is_special_line - wrong type '%d'.\n", kind);
        return false;
    }
}

// Walks the kinds by value, so T_HORI to T_DIAG2 must stay a run of values that
// stat_is_special_line knows. If several fit, the lowest is returned; T_UNDEF means none.
int gdg_special_type(const GDGVector& a, const GDGVector& b, bool check, double t)
{
    for (int kind = T_HORI; kind <= T_DIAG2; ++kind)
        if (stat_is_special_line(a, b, kind, check, t))
            return kind;
    return T_UNDEF;
}

// Picks an index between a and b, rounding down. A gap of one has nothing between, so (3, 4) gives
// 4, which is b itself; (0, 5) gives 2. Callers often pass a count as b, so that 0 and 5 stand for
// points 0 to 4. Equal values give -1.
int point_between(int a, int b)
{
    if (a == b) {
        mes_printf("ERROR: point_between - dist must be > 0\n");
        return -1;
    }
    if (b - a == 1 || b - a == 2)
        return a + 1;
    return (a + b) / 2;
}

// Measures along the chain, not straight across. With steps of 3 and L = 5 the sum reaches 6 at
// index 2, which is returned; a chain shorter than L gives -1.
int gdg_path_index(const GDGVector* pts, int n, double L)
{
    double sum = 0;
    for (int i = 1; i < n; ++i) {
        sum += gdg_point_distance(pts[i - 1], pts[i]);
        if (sum >= L)
            return i;
    }
    return -1;
}

double gdg_line_distance(const GDGVector& a, const GDGVector& b, const GDGVector& p)
{
    return gdg_distance_to_line_through(p, a, b, false);
}

// Counts in m how many leading points lie on one line. The line is laid through the first point
// and the point b that the chain reaches after length L, so later points do not bend it. On
// failure m is -1. Both the whole chain and the accepted run must span more than L from end to
// end, which refuses chains that double back.
bool gdg_is_line(const GDGVector* pts, int n, double L, int& m, double t)
{
    m = -1;
    if (n < 2 || !gdg_points_farther_than(pts[0], pts[n - 1], L))
        return false;
    const int b = gdg_path_index(pts, n, L);
    if (b <= 0)
        return false;
    const int c = point_between(0, b);
    // A cheap look at the middle point turns away most curves before the full pass.
    if (!(gdg_line_distance(pts[0], pts[b], pts[c]) < t))
        return false;
    const double band = gdg_point_distance(pts[0], pts[b]) < 5 * t ? 0.5 * t : t;
    int k = 1;
    // k counts point 0 plus the inner points passed. If point 6 is the first to fail, k is 6, for
    // points 0 to 5.
    for (int j = 1; j <= n - 2; ++j) {
        if (!(gdg_line_distance(pts[0], pts[b], pts[j]) < band))
            break;
        ++k;
    }
    // If all inner points passed, the last point is taken in without a test of its own: with n =
    // 10, k goes from 9 to 10.
    if (k == n - 1)
        k = n;
    if (!gdg_points_farther_than(pts[0], pts[k - 1], L))
        return false;
    m = k;
    return true;
}

bool gdg_line_starts_at(const GDGVector* pts, int n, double L, double t)
{
    const int b = gdg_path_index(pts, n, L);
    if (b <= 0)
        return false;
    int m = 0;
    // Just the piece of path length L is handed on, so a bend farther along the chain does not
    // matter.
    return gdg_is_line(pts, b + 1, L, m, t);
}

// Searches in two passes: coarse steps of half the points that length L needs, then single steps
// from one stride before the hit. If L ends at index 9, the stride is 4; a hit at 8 restarts the
// search at 4. out is -1 when nothing is found.
bool gdg_find_line_start(const GDGVector* pts, int n, int& out, double L, double t)
{
    out = -1;
    const int b = gdg_path_index(pts, n, L);
    if (b < 1)
        return false;
    const int stride = b / 2 > 1 ? b / 2 : 1;
    int c = -1;
    for (int i = 0; i < n; i += stride)
        if (gdg_line_starts_at(pts + i, n - i, L, t)) {
            c = i;
            break;
        }
    // With a stride of 1 the coarse pass has already looked at every point.
    if (stride == 1) {
        out = c;
        return c >= 0;
    }
    if (c < 0)
        return false;
    for (int i = c <= stride ? 0 : c - stride; i < n; ++i)
        if (gdg_line_starts_at(pts + i, n - i, L, t)) {
            out = i;
            return true;
        }
    return false;
}

// Gives the angle from 0 up to a full turn, in radians. The angle is found for the absolute values
// and then mirrored by sign: for (-1, -1) it goes from pi/4 to 3 pi/4, to -3 pi/4 and, with a full
// turn added, to 5 pi/4. Parts below 1e-7 count as zero, and a zero vector gives 0.
double gdg_angle_of(double dx, double dy)
{
    constexpr double eps = 1e-7;
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    double a;
    if (ax < eps)
        a = ay >= eps ? kPi / 2 : 0.0;
    else if (ax < ay)
        a = kPi / 2 - std::atan2(ax, ay);
    else
        a = ay < eps ? 0.0 : std::atan2(ay, ax);
    if (dx < 0)
        a = kPi - a;
    if (dy < 0)
        a = -a;
    if (a < 0)
        a += 2 * kPi;
    return a;
}

double gdg_angle_difference(double a, double b)
{
    const double a1 = std::fabs(std::fmod(a, 2 * kPi)), b1 = std::fabs(std::fmod(b, 2 * kPi));
    const double d1 = std::fabs(a1 - b1), d2 = std::fabs(std::fabs(a1 - 2 * kPi) - b1);
    return d1 < d2 ? d1 : d2;
}

double gdg_direction_angle(const GDGVector& a, const GDGVector& b, double t)
{
    const GDGVector d = b - a;
    // Points this close have no usable direction; 999 lies outside the range of real angles and
    // marks that, so callers must test for it.
    if (std::fabs(d.x) <= t && std::fabs(d.y) <= t)
        return 999.0;
    if (gdg_is_horizontal(a, b, false, t))
        return 0.0;
    if (gdg_is_vertical(a, b, false, t))
        return kPi / 2;
    int kind = 0;
    if (gdg_is_diagonal(a, b, &kind, true, t))
        return kind == T_DIAG1 ? kPi / 4 : 3 * kPi / 4;
    // The vector is turned to point right, so a slanted pair gives the same angle in either order.
    return d.x > 0 ? gdg_angle_of(d.x, d.y) : gdg_angle_of(-d.x, -d.y);
}

// The centre is that of the circle through the three points. If there is none, or a coordinate
// reaches 10000, as happens with points almost in line, centre is set to zero and the result is
// false.
bool gdg_circle_centre(const GDGVector& a, const GDGVector& b, const GDGVector& c, GDGVector& centre,
                       const GDGLine* tangent, double t)
{
    double cx = 0, cy = 0;
    if (!gdg_circumcentre(a.x, a.y, b.x, b.y, c.x, c.y, cx, cy) || !(std::fabs(cx) < 10000)
        || !(std::fabs(cy) < 10000)) {
        centre = GDGVector{};
        return false;
    }
    centre = GDGVector(cx, cy, 0.0);
    if (tangent && tangent->length() > 0) {
        const GDGVector n = tangent->unit_normal();
        const GDGVector e = tangent->end_point();
        // An arc that leaves a line smoothly has its centre on the normal through the end of that
        // line. A centre within t of this normal is moved onto it; one farther off is left alone.
        const GDGLine normal(e - n * 1000.0, e + n * 1000.0);
        const GDGVector foot = normal.project_point(centre, false);
        if (gdg_point_distance(foot, centre) < t) {
            mes_printf("changed center\n");
            centre = foot;
        }
    }
    return true;
}

bool gdg_radius_fit(const GDGVector* pts, int n, const GDGVector& centre, double& mean, int& k, double& maxdev,
                    double t)
{
    k = 0;
    maxdev = 0;
    mean = 0;
    if (n <= 0)
        return false;
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += gdg_point_distance(pts[i], centre);
    mean = sum / n;
    if (!(4 * t < mean && mean < 10000)) {
        mean = 0;
        return false;
    }
    for (int i = 0; i < n; ++i) {
        const double c = std::fabs(mean - gdg_point_distance(centre, pts[i]));
        // Updated before the break, so maxdev includes the point that ended the count.
        if (c > maxdev)
            maxdev = c;
        if (!(c < 0.8 * t))
            break;
        ++k;
    }
    return k > 0;
}

double gdg_max_radial_deviation(const GDGVector* pts, int n, const GDGVector& centre, double r)
{
    if (n <= 0)
        return -1;
    double out = 0;
    for (int i = 0; i < n; ++i) {
        const double d = std::fabs(gdg_point_distance(pts[i], centre) - r);
        if (d > out)
            out = d;
    }
    return out;
}

// The height of an arc over its chord: chord 8 and radius 5 give 5 - 3 = 2. A chord as long as the
// diameter or longer gives a huge value, which fails any test for a small height.
double gdg_sagitta(double chord, double r)
{
    const double q = r * r - chord * chord / 4;
    return q > 0 ? r - std::sqrt(q) : 10000000000.0;
}

// Lays a circle through the first, a middle and a later point and counts how many points follow
// it. On failure it tries a shorter window from the same start. k is the number of points on the
// arc and at least 4 on success; otherwise k and r are 0 and the centre is zero.
GDGVector gdg_fit_arc(const GDGVector* pts, int n, int& k, double& r, const GDGLine* tangent, double t)
{
    // Shrinks the window instead of recursing: each round looks at about
    // three quarters of the previous one.
    for (;;) {
        k = 0;
        r = 0;
        if (n < 5)
            return GDGVector{};
        // In longer windows the third point is taken at three quarters, so that a tail leaving the
        // arc has less say; the count still runs over all n points.
        const int a = n <= 10 ? n : n * 3 / 4;
        const int b = point_between(0, a);
        GDGVector centre;
        double maxdev = 0;
        bool standing = gdg_circle_centre(pts[0], pts[b], pts[a - 1], centre, tangent, t)
            && gdg_radius_fit(pts, n, centre, r, k, maxdev, t) && k > 3;
        if (!standing)
            k = 0;
        if (k > 0) {
            const int m = point_between(0, k);
            const double h = gdg_line_distance(pts[0], pts[k - 1], pts[m]);
            // The arc must stand out from its chord: a height below t, below r / 20 or below the
            // worst deviation could as well be a noisy line.
            if (r / 20 > h || maxdev > h || h < t)
                k = 0;
        }
        if (k == 0 && n > 8) {
            // From 20 the window goes to 15, and from 9 to 6. It shrinks each time, so the loop
            // ends.
            n = point_between(point_between(0, n), n);
            continue;
        }
        if (k > 3) {
            const int e = point_between(0, k);
            // The second fit uses the middle and end of the points found, and no tangent. If it
            // fails there is no further shrinking.
            if (!(gdg_circle_centre(pts[0], pts[e], pts[k - 1], centre, nullptr, t)
                  && gdg_radius_fit(pts, n, centre, r, k, maxdev, t) && k > 3))
                k = 0;
        }
        if (k == 0) {
            r = 0;
            return GDGVector{};
        }
        return centre;
    }
}

// Works per axis with n - 1 as divisor, so fewer than two points give zero. mean is filled in even
// then.
GDGVector gdg_std_deviation(const GDGVector* pts, int n, GDGVector* mean)
{
    const GDGVector m = gdg_mean_point(pts, n);
    if (mean)
        *mean = m;
    if (n < 2)
        return GDGVector{};
    GDGVector sum;
    for (int i = 0; i < n; ++i) {
        const GDGVector d = pts[i] - m;
        sum += GDGVector(d.x * d.x, d.y * d.y, d.z * d.z);
    }
    return {std::sqrt(sum.x / (n - 1)), std::sqrt(sum.y / (n - 1)), std::sqrt(sum.z / (n - 1))};
}

GDGBox gdg_deviation_box(const GDGVector* pts, int n, GDGVector* mean)
{
    GDGVector m;
    const GDGVector s = gdg_std_deviation(pts, n, &m);
    if (mean)
        *mean = m;
    // The box reaches one deviation to each side of the mean; for the values 2 and 4 that is about
    // 1.59 to 4.41.
    const GDGVector lo = m - s, hi = m + s;
    GDGBox box;
    box.set_corners(&lo, &hi);
    return box;
}

GDGVector gdg_centroid_of(const GDGVector* const* slots, int n, double* far)
{
    GDGVector sum;
    if (n <= 0)
        return sum;
    for (int i = 0; i < n; ++i)
        if (slots[i])
            sum += *slots[i];
    const GDGVector c = sum * (1.0 / n);
    if (far) {
        *far = 0;
        for (int i = 0; i < n; ++i)
            if (slots[i] && gdg_point_distance(*slots[i], c) > *far)
                *far = gdg_point_distance(*slots[i], c);
    }
    return c;
}

// Averages the centres of several circles that share the first point and end ever earlier in the
// chain. With n = 9 the windows are 9, 8 and 7 points long. Fewer than 8 points get a single
// circle.
bool gdg_centre_by_fans(const GDGVector* pts, int n, GDGVector& out, double t)
{
    if (n < 3)
        return false;
    if (n < 8)
        return gdg_circle_centre(pts[0], pts[point_between(0, n)], pts[n - 1], out, nullptr, t);
    std::vector<GDGVector> centres;
    for (int m = n; m >= (2 * n) / 3 + 1; --m) {
        GDGVector c;
        if (gdg_circle_centre(pts[0], pts[point_between(0, m)], pts[m - 1], c, nullptr, t))
            centres.push_back(c);
    }
    if (centres.empty())
        return false;
    const int k = static_cast<int>(centres.size());
    // One centre has no deviation, so its box is the point itself.
    const GDGBox box = k > 1 ? gdg_deviation_box(centres.data(), k, nullptr) : gdg_box_of_points(centres.data(), 1);
    GDGVector sum;
    int inside = 0;
    // Centres outside the box are dropped, so a few wild ones from nearly straight windows do not
    // pull the average.
    for (const GDGVector& c : centres)
        if (box.contains(c)) {
            sum += c;
            ++inside;
        }
    if (!inside)
        return false;
    out = sum * (1.0 / inside);
    return true;
}

// The perpendiculars through the middles of both lines meet in X; each result lies one unit from
// its middle towards X, so it gives a direction, not the centre. A line without length or a failed
// intersection gives false and leaves the outputs unset.
bool gdg_bisector_points(const GDGLine& l1, const GDGLine& l2, GDGVector& out1, GDGVector& out2)
{
    if (!(l1.length() > 0) || !(l2.length() > 0))
        return false;
    const GDGVector m1 = l1.point_at(0.5), m2 = l2.point_at(0.5);
    GDGVector X;
    if (!GDGLineIntersect(GDGLine(m1, m1 + l1.unit_normal()), GDGLine(m2, m2 + l2.unit_normal()), true, X))
        return false;
    out1 = m1 + GDGVectorNormalize(X - m1);
    out2 = m2 + GDGVectorNormalize(X - m2);
    return true;
}

// True if the foot of p on the line lies level with q or past it in the direction of the line. For
// a line along x, p = (5, 3) and q = (2, 0) give true.
bool gdg_foot_beyond(const GDGLine& line, const GDGVector& p, const GDGVector& q)
{
    const GDGVector f = line.project_point(p, false);
    return GDGVectorDot(f - q, line.s_vec) >= 0;
}

// The two answers are in out1 and out2; the return value is true whatever they are.
bool gdg_feet_beyond(const GDGLine& l1, const GDGVector& p1, const GDGLine& l2, const GDGVector& p2,
                     const GDGVector& q, bool& out1, bool& out2)
{
    out1 = gdg_foot_beyond(l1, p1, q);
    out2 = gdg_foot_beyond(l2, p2, q);
    return true;
}

double gdg_winding_sum(const GDGVector* pts, int n, double cx, double cy)
{
    double sum = 0, prev = 0;
    for (int i = 0; i < n; ++i) {
        const double a = gdg_angle_of(pts[i].x - cx, pts[i].y - cy);
        sum += gdg_angle_difference(prev, a);
        prev = a;
    }
    return sum;
}
