// Common tangents of two conics by search: the first conic is scanned for
// points whose tangent line also touches the second, each sign change of the
// partner offsets is refined, and the partner point gives the line's end.

#include "gdglib/gdg_tangent.h"

#include "gdglib/gdg_solve.h"
#include "gdglib/gdg_tolerance.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>

namespace {

// One operand reduced to in-plane axes f0 and f1, normal n, semi-axes and angular range, so that
// the search treats arcs and ellipses alike.
struct ConicFrame {
    GDGVector f0, f1, n;
    double a, b, start, sweep;
};

ConicFrame conic_frame(const GDGObject& o)
{
    // An arc yields a == b == radius. Whatever is not an arc is read as an ellipse, so a line must
    // not get this far.
    if (o.type == GDGARC) {
        const GDGArc& r = *o.arc();
        return {r.frame[0], r.frame[1], r.frame[2], r.radius, r.radius, r.start_angle, r.arc_angle};
    }
    const GDGElliptic& e = *o.elliptic();
    return {e.frame[0], e.frame[1], e.frame[2], e.maj_radius, e.min_radius, e.start_angle, e.arc_angle};
}

double sign_of(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

GDGVector point(const GDGObject& o, double t) { return GDGObjectPointAt[o.type](&o, t); }
GDGVector tangent(const GDGObject& o, double t) { return GDGObjectTangentAt[o.type](&o, t); }

} // namespace

bool gdg_is_contact_code(int32_t c) { return c % 6 == 3; }

// The k_ are the cross products of the scaled axes of both conics, taken along the first normal.
// With them the parallel-tangent condition at any t needs just a sine and a cosine.
GDGCommonTangentSearch::GDGCommonTangentSearch(const GDGObject& first, const GDGObject& second)
    : first_(first), second_(second)
{
    const ConicFrame c1 = conic_frame(first), c2 = conic_frame(second);
    const GDGVector& n = c1.n;
    k_[0] = c1.a * c2.a * GDGVectorDot(GDGVectorCross(c1.f0, c2.f0), n);
    k_[1] = c1.a * c2.b * GDGVectorDot(GDGVectorCross(c1.f0, c2.f1), n);
    k_[2] = c1.b * c2.a * GDGVectorDot(GDGVectorCross(c1.f1, c2.f0), n);
    k_[3] = c1.b * c2.b * GDGVectorDot(GDGVectorCross(c1.f1, c2.f1), n);
    a1_ = c1.a;
    b1_ = c1.b;
    a2_ = c2.a;
    b2_ = c2.b;
    s1_ = c1.start;
    s2_ = c2.start;
    sense1_ = c1.sweep > 0 ? 1.0 : -1.0;
    sense2_ = c2.sweep > 0 ? 1.0 : -1.0;
    normal_ = n;
}

// Length of the derivative by angle, not by t. A circle gives its radius; an ellipse with a = 10
// and b = 1 gives 1 at angle 0 and 10 a quarter turn on, so scan takes short steps where the curve
// bends sharply.
double GDGCommonTangentSearch::speed(double t) const
{
    const double th = sense1_ * t / a1_ + s1_;
    return std::hypot(a1_ * std::sin(th), b1_ * std::cos(th));
}

bool GDGCommonTangentSearch::parallel_tangent_partners(double t, double& q1, double& q2) const
{
    const double th = sense1_ * t / a1_ + s1_;
    // Parallel tangents at angle phi of the second conic mean p sin phi + q cos phi = 0. With z =
    // tan(phi / 2) this is q + 2 p z - q z^2 = 0, stored constant term first.
    const double p = k_[0] * std::sin(th) - k_[2] * std::cos(th);
    const double q = -k_[1] * std::sin(th) + k_[3] * std::cos(th);
    const double c[3] = {q, 2 * p, -q};
    double roots[3];
    int mult[3];
    const int n = gdg_solve_quadratic(c, roots, mult);
    double phi1 = 0, phi2 = 0;
    if (n == 2) {
        phi1 = 2 * std::atan(roots[0]);
        phi2 = 2 * std::atan(roots[1]);
    } else if (n == 1) {
        // With q = 0 the single root z = 0 gives phi = 0. The other partner would need an infinite
        // z, so it is set half a turn further.
        phi1 = 2 * std::atan(roots[0]);
        phi2 = phi1 + 3.141592653589793;
    } else {
        return false; // the two conics have no parallel tangents to offer
    }
    // Inverse of th = sense t / a + start. The result is not wrapped into the conic's range: phi =
    // 0 with start 1, a = 2 and positive sense gives -2.
    q1 = sense2_ * (phi1 - s2_) * a2_;
    q2 = sense2_ * (phi2 - s2_) * a2_;
    return true;
}

bool GDGCommonTangentSearch::offsets(double t, double out[2]) const
{
    double q1, q2;
    if (!parallel_tangent_partners(t, q1, q2))
        return false;
    const GDGVector p1 = point(first_, t);
    const GDGVector t1 = tangent(first_, t);
    const double len = GDGVectorLength(t1);
    if (!(len > 0))
        return false;
    const double o1 = GDGVectorDot(GDGVectorCross(GDGVectorSub(point(second_, q1), p1), t1), normal_) / len;
    const double o2 = GDGVectorDot(GDGVectorCross(GDGVectorSub(point(second_, q2), p1), t1), normal_) / len;
    // The two roots may trade places as t moves. Sorting them by tangent direction keeps out[0] on
    // the partner running the same way and out[1] on the opposed one, so the swap alone causes no
    // sign change within a branch.
    const bool same = gdg_sign_angle(GDGVectorDot(t1, tangent(second_, q1))) == 1;
    out[0] = same ? o1 : o2;
    out[1] = same ? o2 : o1;
    return true;
}

void GDGCommonTangentSearch::scan(int branch, int& count, double* params) const
{
    const double end = first_.length;
    // A degenerate conic must not stall the walk.
    const double min_step = std::max(end * 1e-6, gdg_length_tolerance);
    double t = 0, prev = 0, prev_off[2] = {0, 0};
    bool prev_ok = false;
    // Runs until the end itself has been sampled. The limit of four includes parameters that were
    // in the list on entry.
    for (int sample = 0; prev < end && count < 4; ++sample) {
        double off[2];
        const bool ok = offsets(t, off);
        // A product of 0 counts too, so a root lying on a sample is refined from both adjoining
        // intervals, and refine drops the repeat.
        if (sample > 0 && ok && prev_ok &&
            gdg_sign_prec(prev_off[branch], 10) * gdg_sign_prec(off[branch], 10) < 1)
            refine(prev, t, prev_off, off, branch, count, params);
        prev = t;
        prev_ok = ok;
        if (ok) {
            prev_off[0] = off[0];
            prev_off[1] = off[1];
        }
        const double s = speed(t);
        // Steps are halved near a zero, to separate close crossings: at speed 10 an offset of 5
        // gives a step of 4, an offset of 3 a step of 2.
        const double step = ok && std::fabs(off[branch]) > 0.4 * s ? 0.4 * s : 0.2 * s;
        t = std::min(t + std::max(step, min_step), end);
    }
}

void GDGCommonTangentSearch::scan_both(int& count, double* params, int& found0, int& found1) const
{
    const int before = count;
    scan(0, count, params);
    found0 = count - before;
    scan(1, count, params);
    found1 = count - before - found0;
}

// False position with a bisection rescue. A root is added to params unless it repeats one; scan
// ignores the returned flag.
bool GDGCommonTangentSearch::refine(double ta, double tb, const double fa_in[2], const double fb_in[2], int branch,
                                    int& count, double* params) const
{
    double fa = fa_in[branch], fb = fb_in[branch];
    int i = 0, j = 0;
    bool have_root = false;
    double root = 0;
    auto at = [&](double t, double& f) {
        double off[2];
        if (!offsets(t, off))
            return false;
        f = off[branch];
        return true;
    };
    // Up to five halvings move one end towards the other while the midpoint
    // keeps the sign opposite to fw, so that the bracket shrinks from both sides.
    auto bisect = [&](double& end, double& f_end, double other, double fw) {
        for (int k = 0; k < 5; ++k) {
            const double mid = (end + other) / 2;
            double fm;
            if (!at(mid, fm) || !(sign_of(fm) * sign_of(fw) < 0))
                break;
            end = mid;
            f_end = fm;
        }
    };
    for (int iteration = 1; !have_root; ++iteration) {
        const double sum = std::fabs(fa) + std::fabs(fb);
        // The chord's zero: ta = 0, fa = 1, tb = 1, fb = -3 gives w = 0.25. Two vanishing offsets
        // would divide by zero, hence tb.
        const double w = gdg_is_equal_prec(sum, 0.0, gdg_zero_precision) ? tb
                                                                          : (ta * std::fabs(fb) + tb * std::fabs(fa)) / sum;
        double fw;
        if (!at(w, fw))
            return false;
        if (sign_of(fw) * sign_of(fa) < 1) {
            tb = w;
            fb = fw;
            j = 0;
            // After three moves in a row of the same end the other one is stale and the chord
            // would creep, so bisect pulls that one in.
            if (++i == 3) {
                bisect(ta, fa, tb, fw);
                i = 0;
            }
        } else if (sign_of(fw) * sign_of(fb) < 0) {
            ta = w;
            fa = fw;
            i = 0;
            if (++j == 3) {
                bisect(tb, fb, ta, fw);
                j = 0;
            }
        }
        if (gdg_is_equal_prec(fb, 0.0, 10)) {
            root = w;
            have_root = true;
        } else if (gdg_is_equal_prec(fa, 0.0, 10)) {
            root = ta;
            have_root = true;
        } else if (gdg_is_equal_prec(tb - ta, 0.0, 10)) {
            // The bracket has closed without a vanishing offset: the sign jumps there, and no
            // parameter is recorded.
            return true;
        }
        if (!have_root && (sign_of(fa) * sign_of(fb) > 0 || iteration > 30))
            return false;
    }
    const GDGVector tr = tangent(first_, root);
    // Within one turn of a conic a tangent direction does not recur, so comparing directions also
    // merges t = 0 with t = length on a full conic.
    for (int k = 0; k < count; ++k)
        if (GDGObjectParametersEqual[first_.type](&first_, root, params[k]) ||
            GDGVectorSameDirection(tr, tangent(first_, params[k])))
            return true;
    if (count < max_parameters)
        params[count++] = root;
    return true;
}

// Recomputes both partners and takes the one whose point lies on the tangent line at t. A shared
// contact point passes as well, its difference vector being null.
bool GDGCommonTangentSearch::partner(double t, double& u) const
{
    double q1 = 0, q2 = 0;
    if (parallel_tangent_partners(t, q1, q2)) {
        const GDGVector p1 = point(first_, t), t1 = tangent(first_, t);
        if (gdg_is_equal(GDGVectorLength(GDGVectorCross(t1, GDGVectorSub(point(second_, q1), p1))), 0.0)) {
            u = q1;
            return true;
        }
        if (gdg_is_equal(GDGVectorLength(GDGVectorCross(t1, GDGVectorSub(point(second_, q2), p1))), 0.0)) {
            u = q2;
            return true;
        }
    }
    mes_printf("DANGER - DANGER - BAD SOLUTION\n");
    return false;
}

int GDGCommonTangentSearch::lines(int n, const double* params, GDGTangentLines* out, bool check) const
{
    for (int k = 0; k < n; ++k) {
        const double t = params[k];
        double u;
        // An unconfirmed partner would give a line that touches nothing: dropped.
        if (!partner(t, u))
            continue;
        const GDGVector p1 = point(first_, t);
        GDGVector p2 = point(second_, u);
        // Kind 1 is a segment between two touching points. Kind 0 marks a common point, where p2
        // would coincide with p1 and the tangent supplies the direction instead.
        uint8_t kind = 1;
        if (GDGVectorEqual(p1, p2)) {
            kind = 0;
            p2 = GDGVectorAdd(p1, GDGVectorScale(tangent(first_, t), 1000.0));
        }
        if (check && (!GDGObjectContainsPoint(p1, &first_) || (kind == 1 && !GDGObjectContainsPoint(p2, &second_))))
            continue;
        const GDGLine line = GDGLineSet(p1, GDGVectorSub(p2, p1));
        GDGObject object = GDGObjectConstructCopy[GDGLINE](&line, nullptr);
        out->append(object, kind);
    }
    return n;
}

// Must run before scan_both: the parameters it puts at the front of the list are then known to
// refine as duplicates, and conic_tangents counts them as touching.
void GDGCommonTangentSearch::contacts(int& count, double* params) const
{
    GDGIntersections list;
    GDGObjectIntersectBounded(&first_, &second_, &list);
    for (uint32_t k = 0; k < list.count && count < max_parameters; ++k)
        if (gdg_is_contact_code(list.kinds[k]))
            params[count++] = list.params1[k];
    list.clear();
}

int gdg_reverse_solutions(GDGTangentLines* list)
{
    for (int32_t k = 0; k < list->count; ++k) {
        // Lines of kind 0 start at the common point and have no second touching point to swap
        // with.
        if (list->kinds[k] != 1)
            continue;
        GDGLine& l = *list->lines[k].line();
        // The start moves before the vector is negated: start (0, 0) with vector (3, 4) becomes
        // (3, 4) with (-3, -4).
        l.start = GDGVectorAdd(l.start, l.s_vec);
        l.s_vec = GDGVectorNegate(l.s_vec);
    }
    return list->count;
}
