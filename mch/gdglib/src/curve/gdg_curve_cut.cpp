// Cutting curves at parameters: parts as new curves or in place, the curve
// less a part, removing and splitting objects, inserting at a parameter.

#include "gdglib/gdg_curve.h"

#include <cmath>

namespace {

// Both cuts work in the object's own length, 0 at its start, so callers subtract the breakpoint
// first. Where one object is cut at both ends the start goes first, and the length left is then b
// - a.
void cut_start(GDGObject& o, double d) { GDGObjectSetStart[o.type](&o, d); }
void cut_end(GDGObject& o, double l) { GDGObjectSetLength[o.type](&o, l); }

void finish(GDGCurve& c)
{
    if (!c.body)
        return;
    c.set_piece_flag();
    c.update_closed();
}

// Steps 1 and 2 shared by the parts: a at the very end of object i belongs
// to the next one, b at the very start of object j to the one before.
void adjust_indexes(const GDGCurve& c, double& a, uint32_t& i, double& b, uint32_t& j)
{
    const uint32_t n = c.count;
    const double tol = gdg_length_tolerance;
    const double* bp = c.body->breakpoints;
    // On a closed curve with breakpoints 0, 4, 10, a = 10 in object 1 becomes a = 0 in object 0,
    // and b = 0 in object 0 becomes b = 10 in object 1. This avoids pieces of no length at either
    // end of the part.
    if (a > bp[i + 1] - tol) {
        i = (i + 1) % n;
        a = bp[i];
    }
    // On an open curve b then stays at the start of object 0: nothing lies before it.
    if (b < bp[j] + tol && (j > 0 || c.is_closed())) {
        // Adding n before subtracting keeps the unsigned index from wrapping below zero at j = 0.
        j = (j + n - 1) % n;
        // b is then the end of object j (L when it wrapped round).
        b = bp[j + 1];
    }
}

} // namespace

GDGCurve GDGCurve::piece_indexed(double a, double b, uint32_t i, uint32_t j) const
{
    GDGCurve R = NULLGDGCurve;
    const uint32_t n = count;
    if (n == 0)
        return R;
    const double tol = gdg_length_tolerance;
    const double L = length();
    adjust_indexes(*this, a, i, b, j);
    const double* bp = body->breakpoints;
    // On a closed curve equal parameters can still mean a full turn starting at a, so that case
    // goes on.
    if (std::fabs(a - b) <= tol && !is_closed())
        return R;
    // The part lies within one object.
    if (i == j && a < b - tol) {
        GDGCurveAppendObjectCopy(&R, &body->objects[i]);
        if (R.count == 0)
            return R;
        GDGObject& o = R.body->objects[0];
        if (a > bp[i] + tol)
            cut_start(o, a - bp[i]);
        if (b < bp[i + 1] - tol)
            cut_end(o, b - a);
        // The copied breakpoint belongs to the uncut object, so the part's length replaces it.
        R.body->breakpoints[1] = b - a;
        R.classify_join(0);
        finish(R);
        return R;
    }
    if (i == j) {
        if (gdg_is_equal(a, b) && (gdg_is_equal(a, 0.0) || gdg_is_equal(a, L)))
            return R;
        // Here b does not lie after a in the same object, so the part runs round the seam and
        // comes back into object i. That object appears twice: its tail opens the result and its
        // head up to b, held in G, closes it.
        GDGObject G;
        bool with_g = false;
        if (b > bp[i] + tol) {
            GDGObjectCopy(&G, &body->objects[i]);
            cut_end(G, b - bp[i]);
            with_g = true;
        }
        GDGCurveResize(&R, n);
        // Passing a as d makes the copied breakpoints count from the cut. For 0, 4, 10, 15 with a
        // = 6 and i = 1, the values 4, 10, 15 become 0, 4, 9, and 4 is the length left of object
        // 1.
        GDGCurveCopyRange(&R, 0, 0.0, this, i, a, n - i);
        if (a > bp[i] + tol) {
            cut_start(R.body->objects[0], a - bp[i]);
        }
        GDGCurveCopyRange(&R, n - i, R.body->breakpoints[n - i], this, 0, 0.0, i);
        if (with_g) {
            GDGCurveAppendObject(&R, &G);
            finish(R);
            return R;
        }
    } else {
        if (j < i) {
            // The run crosses the seam: n = 5, i = 3, j = 1 takes objects 3, 4, 0, 1, which is 2 +
            // 2.
            GDGCurveResize(&R, (n - i) + (j + 1));
            GDGCurveCopyRange(&R, 0, 0.0, this, i, a, n - i);
            GDGCurveCopyRange(&R, n - i, R.body->breakpoints[n - i], this, 0, 0.0, j + 1);
        } else {
            GDGCurveResize(&R, j - i + 1);
            GDGCurveCopyRange(&R, 0, 0.0, this, i, a, j - i + 1);
        }
        if (a > bp[i] + tol)
            cut_start(R.body->objects[0], a - bp[i]);
        // The last object still has its own start, as i and j differ, so its new length counts
        // from bp[j].
        if (b < bp[j + 1] - tol)
            cut_end(R.body->objects[R.count - 1], b - bp[j]);
        // The last breakpoint came from the uncut object. Over the seam b - a is negative: with L
        // = 15, a = 12 and b = 3, the -9 stands for a length of 6.
        R.body->breakpoints[R.count] = normalize_parameter(b - a);
    }
    // The inner joins were copied along; the closing one now joins new ends.
    R.classify_join(R.count - 1);
    finish(R);
    return R;
}

GDGCurve GDGCurve::piece(double a, double b) const
{
    if (count == 0)
        return NULLGDGCurve;
    // At a breakpoint the part should start with the object after a and end with the one before b,
    // hence side 1 for a and side 0 for b.
    const uint32_t i = locate(a, 1);
    const uint32_t j = locate(b, 0);
    return piece_indexed(a, b, i, j);
}

// Cuts the curve down to the part from a to b and returns whether the result is closed. The object
// storage is replaced, so pointers into the old body must not be kept across the call.
bool GDGCurve::trim_indexed(double a, double b, uint32_t i, uint32_t j)
{
    const uint32_t n = count;
    if (n == 0)
        return false;
    const double tol = gdg_length_tolerance;
    const double L = length();
    adjust_indexes(*this, a, i, b, j);
    const double* bp = body->breakpoints;
    if (std::fabs(a - b) <= tol && !is_closed()) {
        GDGCurveDestruct(this);
        return false;
    }
    // extra belongs to this curve and not to the rebuilt one. It is set aside and cleared before
    // the old storage is released, then put back after R is assigned.
    void* keep_extra = extra;
    if (i == j && a < b - tol) {
        // The part is copied out before the old curve is destructed.
        GDGCurve R = piece_indexed(a, b, i, j);
        extra = nullptr;
        GDGCurveDestruct(this);
        *this = R;
        extra = keep_extra;
        finish(*this);
        return is_closed();
    }
    if (i == j) {
        if (gdg_is_equal(a, b) && (gdg_is_equal(a, 0.0) || gdg_is_equal(a, L)))
            return is_closed();
        GDGObject G;
        bool with_g = false;
        // The head has to be copied before the next step shortens object i in place.
        if (b > bp[i] + tol) {
            GDGObjectCopy(&G, &body->objects[i]);
            cut_end(G, b - bp[i]);
            with_g = true;
        }
        if (a > bp[i] + tol)
            cut_start(body->objects[i], a - bp[i]);
        GDGCurve R = NULLGDGCurve;
        GDGCurveResize(&R, n);
        GDGCurveMoveRange(&R, 0, 0.0, this, i, a, n - i);
        GDGCurveMoveRange(&R, n - i, R.body->breakpoints[n - i], this, 0, 0.0, i);
        R.body->flags = body->flags;
        extra = nullptr;
        GDGCurveFree(this);
        *this = R;
        extra = keep_extra;
        if (with_g)
            GDGCurveAppendObject(this, &G);
        else
            classify_join(count - 1);
        finish(*this);
        return is_closed();
    }
    if (a > bp[i] + tol)
        cut_start(body->objects[i], a - bp[i]);
    if (b < bp[j + 1] - tol)
        cut_end(body->objects[j], b - bp[j]);
    const uint32_t kept = j < i ? (n - i) + (j + 1) : j - i + 1;
    // The later GDGCurveFree does not take care of single objects, so those outside the run are
    // destructed here. Borrowed ones are skipped, as their geometry is not this curve's to
    // release.
    for (uint32_t k = 0; k < n; ++k) {
        // With n = 5, i = 3 and j = 1, objects 3, 4, 0 and 1 are kept and object 2 goes.
        const bool inside = j < i ? (k >= i || k <= j) : (k >= i && k <= j);
        if (!inside && !body->objects[k].borrowed)
            GDGObjectDestruct(&body->objects[k]);
    }
    GDGCurve R = NULLGDGCurve;
    GDGCurveResize(&R, kept);
    if (j < i) {
        GDGCurveMoveRange(&R, 0, 0.0, this, i, a, n - i);
        GDGCurveMoveRange(&R, n - i, R.body->breakpoints[n - i], this, 0, 0.0, j + 1);
    } else {
        GDGCurveMoveRange(&R, 0, 0.0, this, i, a, kept);
    }
    // The cut objects' lengths decide the breakpoints inside the run.
    for (uint32_t k = 0; k < kept; ++k)
        R.body->breakpoints[k + 1] = R.body->breakpoints[k] + R.body->objects[k].length;
    R.body->breakpoints[kept] = normalize_parameter(b - a);
    R.body->flags = body->flags;
    R.classify_join(kept - 1);
    extra = nullptr;
    GDGCurveFree(this);
    *this = R;
    extra = keep_extra;
    finish(*this);
    return is_closed();
}

bool GDGCurve::trim(double a, double b)
{
    if (count == 0)
        return false;
    const uint32_t i = locate(a, 1);
    const uint32_t j = locate(b, 0);
    return trim_indexed(a, b, i, j);
}

GDGCurve GDGCurve::without_part(double a, double b) const
{
    if (count == 0)
        return NULLGDGCurve;
    // The sides are the reverse of those in piece, because what is kept ends at a and starts again
    // at b.
    const uint32_t i = locate(a, 0);
    const uint32_t j = locate(b, 1);
    const double L = length();
    const uint32_t n = count;
    if (std::fabs(a - b) <= gdg_length_tolerance)
        return NULLGDGCurve;
    // The removed part runs over the seam, so the rest is the single stretch from b to a.
    if (a > b)
        return piece_indexed(b, a, j, i);
    const bool ea = gdg_is_equal(a, 0.0), eb = gdg_is_equal(b, L);
    if (ea && eb)
        return NULLGDGCurve;
    if (eb)
        return piece_indexed(0.0, a, 0, i);
    if (ea)
        return piece_indexed(b, L, j, n - 1);
    GDGCurve R = piece_indexed(0.0, a, 0, i);
    GDGCurve Q = piece_indexed(b, L, j, n - 1);
    GDGCurveAppendCurve(&R, &Q);
    GDGCurveDestruct(&Q);
    return R;
}

bool GDGCurve::cut_out(double a, double b)
{
    if (count == 0)
        return false;
    const uint32_t i = locate(a, 0);
    const uint32_t j = locate(b, 1);
    const double L = length();
    const uint32_t n = count;
    if (std::fabs(a - b) <= gdg_length_tolerance)
        return is_closed();
    if (a > b)
        return trim_indexed(b, a, j, i);
    const bool ea = gdg_is_equal(a, 0.0), eb = gdg_is_equal(b, L);
    if (ea && eb) {
        GDGCurveDestruct(this);
        return false;
    }
    if (eb)
        return trim_indexed(0.0, a, 0, i);
    if (ea)
        return trim_indexed(b, L, j, n - 1);
    // The stretch after b must be copied before the trim, which destructs the objects beyond a.
    // Cutting 3 to 5 out of a curve of length 10 leaves 0 to 3 followed by 5 to 10, length 8.
    GDGCurve Q = piece_indexed(b, L, j, n - 1);
    trim_indexed(0.0, a, 0, i);
    GDGCurveAppendCurve(this, &Q);
    GDGCurveDestruct(&Q);
    finish(*this);
    return is_closed();
}

bool GDGCurve::remove_object(uint32_t i)
{
    const uint32_t n = count;
    // An index out of range removes nothing; the result is still the closedness.
    if (n == 0 || i >= n)
        return is_closed();
    if (n == 1) {
        GDGCurveDestruct(this);
        return false;
    }
    const double* bp = body->breakpoints;
    if (i == n - 1)
        return trim_indexed(0.0, bp[i], 0, i - 1);
    if (i == 0)
        return trim_indexed(bp[1], bp[n], 1, n - 1);
    GDGCurve Q = piece_indexed(bp[i + 1], bp[n], i + 1, n - 1);
    // bp points into the body that this trim replaces, so it must not be read after the call.
    trim_indexed(bp[0], bp[i], 0, i - 1);
    GDGCurveAppendCurve(this, &Q);
    GDGCurveDestruct(&Q);
    finish(*this);
    return is_closed();
}

// Splits object i at curve parameter t, which must lie inside it. The head goes to slot i and the
// tail to i + 1, so the count grows by one and later indexes move up.
int32_t GDGCurve::split_object(uint32_t i, double t)
{
    GDGObject G;
    GDGObjectCopy(&G, &body->objects[i]);
    t = normalize_parameter(t);
    const uint32_t n = count;
    GDGCurveResize(this, n + 1);
    const double local = t - body->breakpoints[i];
    cut_end(G, local);
    cut_start(body->objects[i], local);
    const double x = body->breakpoints[i] + G.length;
    // Equal v and d mean no shift: the split just adds the breakpoint x. Splitting object 1 of 0,
    // 4, 10 at 6 gives 0, 4, 6, 10.
    GDGCurveShiftTail(this, i + 1, x, i, x, n - i);
    body->objects[i] = G;
    return classify_join(i);
}

namespace {

// The index before which an insertion at t goes, splitting the object there.
uint32_t insertion_index(GDGCurve* curve, double t)
{
    uint32_t r = curve->locate(t, 1);
    const double x = curve->body->breakpoints[r];
    // At an existing breakpoint nothing is split and r already is the place; after a split the
    // place is between the halves, at r + 1.
    if (t > x + gdg_length_tolerance && !gdg_is_equal(t, x)) {
        curve->split_object(r, t);
        ++r;
    }
    return r;
}

// At the end (or into an empty curve) the insertion is an append.
template <typename T>
void insert_at(GDGCurve* curve, T* what, double t, void (*append)(GDGCurve*, T*),
               void (*insert)(GDGCurve*, T*, uint32_t))
{
    if (gdg_is_equal(t, curve->length()) || curve->count == 0) {
        append(curve, what);
        return;
    }
    insert(curve, what, insertion_index(curve, t));
    // The index-based inserts leave closedness alone, so it is refreshed here.
    curve->update_closed();
}

} // namespace

void GDGCurveInsertObjectAt(GDGCurve* curve, GDGObject* object, double t)
{
    insert_at(curve, object, t, GDGCurveAppendObject, GDGCurveInsertObject);
}

void GDGCurveInsertObjectCopyAt(GDGCurve* curve, const GDGObject* object, double t)
{
    GDGObject copy;
    GDGObjectCopy(&copy, object);
    GDGCurveInsertObjectAt(curve, &copy, t);
    // After an insertion by index the copy has been blanked, so this does not touch the geometry
    // the curve now holds.
    GDGObjectDestruct(&copy);
}

void GDGCurveInsertCurveAt(GDGCurve* curve, GDGCurve* other, double t)
{
    insert_at(curve, other, t, GDGCurveAppendCurve, GDGCurveInsertCurve);
}

void GDGCurveInsertCurveCopyAt(GDGCurve* curve, const GDGCurve* other, double t)
{
    // An empty curve stays empty here, unlike in GDGCurveInsertCurveAt, which appends to it.
    if (curve->count == 0 || other->count == 0)
        return;
    GDGCurve copy = GDGCurveCopy(other);
    GDGCurveInsertCurveAt(curve, &copy, t);
    GDGCurveDestruct(&copy);
}
