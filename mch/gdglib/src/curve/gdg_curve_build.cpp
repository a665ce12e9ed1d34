// Building curves from runs of other curves, joining, inserting by index,
// copying, reversing and moving whole curves, and the curve array.

#include "gdglib/gdg_curve.h"

#include "gdglib/gdg_memory.h"
#include "ops/conic_ops.h"

#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

void ensure_body(GDGCurve* curve)
{
    if (!curve->body)
        curve->body = static_cast<GDGCurveBody*>(gdg_calloc(1, sizeof(GDGCurveBody)));
}

// The run's first breakpoint becomes v; the others move by v - d.
void rebase(GDGCurve* curve, uint32_t to, double v, double d, uint32_t k)
{
    double* bp = curve->body->breakpoints;
    bp[to] = v;
    // A shift that counts as zero is skipped, so the later breakpoints keep their exact bits.
    // Otherwise 2, 5, 9 with d = 2 and v = 10 become 10, 13, 17.
    if (gdg_is_equal(v - d, 0.0))
        return;
    for (uint32_t m = 1; m <= k; ++m)
        bp[to + m] += v - d;
}

// The storage of `curve` must hold to + k slots.
void copy_entries(GDGCurve* curve, uint32_t to, const GDGCurve* source, uint32_t from, uint32_t k)
{
    GDGCurveBody& b = *curve->body;
    const GDGCurveBody& s = *source->body;
    // A run of k objects has k + 1 breakpoints, the last being its end, so even an empty run
    // carries one.
    std::memmove(b.breakpoints + to, s.breakpoints + from, (k + 1) * sizeof(double));
    if (k > 0)
        std::memmove(b.joins + to, s.joins + from, k * sizeof(int32_t));
}

// Grows but never shrinks, so a caller can resize to the final size first and then fill it range
// by range.
void ensure_slots(GDGCurve* curve, uint32_t n)
{
    if (curve->count < n)
        GDGCurveResize(curve, n);
}

} // namespace

bool GDGCurve::set_flag_bit_1()
{
    if (body)
        body->flags |= GDG_CURVE_PIECE;
    return true;
}

// Shifts k objects within one curve, with memmove because the old and new places may overlap. The
// curve must already be resized to hold to + k objects. The vacated slots still hold the old bits;
// the caller overwrites them without destructing, since those objects now live further on.
void GDGCurveShiftTail(GDGCurve* curve, uint32_t to, double v, uint32_t from, double d, uint32_t k)
{
    ensure_body(curve);
    GDGCurveBody& b = *curve->body;
    if (k == 0) {
        b.breakpoints[to] = v;
        return;
    }
    std::memmove(b.objects + to, b.objects + from, k * sizeof(GDGObject));
    std::memmove(b.breakpoints + to, b.breakpoints + from, (k + 1) * sizeof(double));
    std::memmove(b.joins + to, b.joins + from, k * sizeof(int32_t));
    rebase(curve, to, v, d, k);
}

void GDGCurveCopyRange(GDGCurve* curve, uint32_t to, double v, const GDGCurve* source, uint32_t from, double d,
                       uint32_t k)
{
    ensure_slots(curve, to + k);
    copy_entries(curve, to, source, from, k);
    for (uint32_t m = 0; m < k; ++m)
        GDGObject::copy(curve->body->objects[to + m], source->body->objects[from + m]);
    rebase(curve, to, v, d, k);
}

// Assigns the objects bitwise, so both curves refer to the same geometry afterwards. The source
// must then give up its objects without destructing them, which is why callers here release it
// with GDGCurveFree and not GDGCurveDestruct.
void GDGCurveMoveRange(GDGCurve* curve, uint32_t to, double v, const GDGCurve* source, uint32_t from, double d,
                       uint32_t k)
{
    ensure_slots(curve, to + k);
    copy_entries(curve, to, source, from, k);
    for (uint32_t m = 0; m < k; ++m)
        curve->body->objects[to + m] = source->body->objects[from + m];
    rebase(curve, to, v, d, k);
}

// Takes over the contents of other, which must not be used as a filled curve afterwards. An empty
// other changes nothing.
void GDGCurveAppendCurve(GDGCurve* curve, GDGCurve* other)
{
    const uint32_t m = other->count, n = curve->count;
    if (m == 0)
        return;
    if (n == 0) {
        GDGCurveDestruct(curve);
        *curve = *other;
        *other = NULLGDGCurve;
        return;
    }
    GDGCurveResize(curve, n + m);
    // The old end of the curve is the start of the first appended object: 0, 4, 9 followed by 0, 3
    // gives 0, 4, 9, 12.
    GDGCurveMoveRange(curve, n, curve->body->breakpoints[n], other, 0, 0.0, m);
    // Join k lies between objects k and k + 1, and the last one between the curve's end and its
    // start. Appending changes just the old closing join and the new one.
    curve->classify_join(n - 1);
    curve->classify_join(n + m - 1);
    curve->update_closed();
    GDGCurveFree(other);
}

void GDGCurveAppendCurveCopy(GDGCurve* curve, const GDGCurve* other)
{
    if (other->count == 0)
        return;
    GDGCurve copy = GDGCurveCopy(other);
    GDGCurveAppendCurve(curve, &copy);
}

// Takes over the object and leaves the caller's one blank, so a later destruct there does not
// reach the geometry now in the curve. An empty curve is left alone and the object stays with the
// caller. Closedness is not refreshed here; the caller does that.
void GDGCurveInsertObject(GDGCurve* curve, GDGObject* object, uint32_t i)
{
    const uint32_t n = curve->count;
    if (n == 0)
        return;
    GDGCurveResize(curve, n + 1);
    const double x = curve->body->breakpoints[i];
    // The tail starts where the new object ends. With breakpoints 0, 3, 7 and a length of 2
    // inserted at i = 1, x is 3 and the result is 0, 3, 5, 9.
    GDGCurveShiftTail(curve, i + 1, x + object->length, i, x, n - i);
    curve->body->objects[i] = *object;
    curve->classify_join(i);
    // The join before the new object, i - 1 modulo the new count n + 1. Written as i + n it stays
    // non-negative for i = 0, where it is the closing join.
    curve->classify_join(i + n);
    *object = GDGObject{};
}

void GDGCurveInsertCurve(GDGCurve* curve, GDGCurve* other, uint32_t i)
{
    const uint32_t n = curve->count, m = other->count;
    if (n == 0 || m == 0 || !curve->body || !other->body)
        return;
    GDGCurveResize(curve, n + m);
    const double x = curve->body->breakpoints[i];
    // The tail has to leave slots i to i + m - 1 before the objects of other are written there.
    GDGCurveShiftTail(curve, i + m, x + other->length(), i, x, n - i);
    GDGCurveMoveRange(curve, i, x, other, 0, 0.0, m);
    curve->classify_join(i + m - 1);
    curve->classify_join(i + n + m - 1);
    GDGCurveFree(other);
}

GDGCurve GDGCurveCopy(const GDGCurve* curve)
{
    GDGCurve copy = NULLGDGCurve;
    GDGCurveCopyTo(&copy, curve);
    return copy;
}

// Whatever target held is overwritten and not released, so the caller must have released it. A
// source without a body leaves target as it was.
void GDGCurveCopyTo(GDGCurve* target, const GDGCurve* curve)
{
    if (!curve->body)
        return;
    *target = NULLGDGCurve;
    GDGCurveResize(target, curve->count);
    target->body->flags = curve->body->flags;
    GDGCurveCopyRange(target, 0, 0.0, curve, 0, 0.0, curve->count);
}

GDGCurve GDGCurveReversedCopy(const GDGCurve* curve)
{
    GDGCurve r = NULLGDGCurve;
    const uint32_t n = curve->count;
    if (n == 0)
        return r;
    GDGCurveResize(&r, n);
    GDGCurveBody& b = *r.body;
    b.flags = curve->body->flags;
    b.breakpoints[0] = 0.0;
    for (uint32_t k = 0; k < n; ++k) {
        b.objects[k] = GDGObject::reversed_copy(curve->body->objects[n - 1 - k]);
        b.breakpoints[k + 1] = b.breakpoints[k] + b.objects[k].length;
        // New join k lies between old objects n - 1 - k and n - 2 - k, which is old join n - 2 -
        // k; the closing join keeps its place. For n = 4 the old joins come in the order 2, 1, 0,
        // 3.
        b.joins[k] = k + 1 < n ? curve->body->joins[n - 2 - k] : curve->body->joins[n - 1];
    }
    return r;
}

namespace {

// One object turned round by its kind, the line and the conics inline: a
// curve's reversal is one pass over its objects.
inline void reverse_object(GDGObject& o)
{
    switch (o.type) {
    case GDGLINE: {
        GDGLine& l = *static_cast<GDGLine*>(o.geometry);
        // The start moves to the old end while s_vec still has its old sense. Start (1,0,0) with
        // s_vec (4,0,0) becomes start (5,0,0) with s_vec (-4,0,0).
        l.start = GDGVectorAdd(l.start, l.s_vec);
        l.s_vec = GDGVectorNegate(l.s_vec);
        return;
    }
    case GDGARC:
        gdg_conic_reverse<GDGArc>(&o);
        return;
    case GDGELLIPTIC:
        gdg_conic_reverse<GDGElliptic>(&o);
        return;
    default:
        GDGObjectReverse[o.type](&o);
        return;
    }
}

// Whole objects exchanged, padding included: a copy of the fields alone
// moves them in overlapping pieces that the next load cannot take from the
// stores in flight.
static_assert(std::is_trivially_copyable_v<GDGObject>);
inline void swap_objects(GDGObject& a, GDGObject& b)
{
    unsigned char ta[sizeof(GDGObject)], tb[sizeof(GDGObject)];
    std::memcpy(ta, &a, sizeof ta);
    std::memcpy(tb, &b, sizeof tb);
    std::memcpy(&a, tb, sizeof tb);
    std::memcpy(&b, ta, sizeof ta);
}

} // namespace

// Turns a bare array of objects from both ends inwards, with no breakpoints or joins to keep in
// step. For n = 5 the pairs are (0,4) and (1,3), and object 2 is turned in place.
void GDGObjectsReverse(GDGObject* o, uint32_t n)
{
    if (n == 0)
        return;
    const uint32_t r = n - 1;
    for (uint32_t k = 0; k < n / 2; ++k) {
        reverse_object(o[k]);
        reverse_object(o[r - k]);
        swap_objects(o[k], o[r - k]);
    }
    if (n % 2 == 1)
        reverse_object(o[n / 2]);
}

void GDGCurve::reverse()
{
    const uint32_t n = count;
    if (n == 0)
        return;
    GDGObject* o = body->objects;
    double* bp = body->breakpoints;
    int32_t* j = body->joins;
    const uint32_t r = n - 1;
    // The objects of each pair turned and swapped in the same step; the
    // breakpoints are rebuilt from both ends as before, so they keep their
    // bits.
    for (uint32_t k = 0; k < n / 2; ++k) {
        reverse_object(o[k]);
        reverse_object(o[r - k]);
        swap_objects(o[k], o[r - k]);
        // Just the n - 1 inner joins trade places, each pair once; the closing join j[n - 1]
        // stays. For n = 4, j[0] and j[2] swap and j[1] is its own partner.
        if (k < r - 1 - k)
            std::swap(j[k], j[r - 1 - k]);
        // This must follow the swap, as it reads the new lengths. The ends bp[0] and bp[n] stay
        // fixed: lengths 2, 3, 5 with breakpoints 0, 2, 5, 10 turn into 0, 5, 8, 10.
        bp[k + 1] = bp[k] + o[k].length;
        bp[r - k] = bp[r - k + 1] - o[r - k].length;
    }
    if (n % 2 == 1)
        reverse_object(o[n / 2]);
}

void GDGCurve::translate(const GDGVector& v)
{
    for (uint32_t i = 0; i < count; ++i)
        GDGObjectTranslate[body->objects[i].type](&body->objects[i], v);
}

void GDGCurve::transform(const GDGMatrix& M)
{
    for (uint32_t i = 0; i < count; ++i)
        GDGObjectTransform[body->objects[i].type](&body->objects[i], M);
    // Rotations and mirrors, with determinant 1 or -1, stop here and keep their breakpoints and
    // joins.
    if (count == 0 || gdg_is_equal_prec(std::fabs(GDGMatrixDeterminant3(M)), 1.0, gdg_zero_precision))
        return;
    // A scaling changes the lengths.
    for (uint32_t i = 0; i < count; ++i)
        body->breakpoints[i + 1] = body->breakpoints[i] + body->objects[i].length;
    for (uint32_t i = 0; i < count; ++i)
        classify_join(i);
    update_closed();
}

GDGCurve GDGCurveCopyTranslated(const GDGCurve* curve, const GDGVector& v)
{
    GDGCurve c = GDGCurveCopy(curve);
    c.translate(v);
    return c;
}

GDGCurve GDGCurveCopyTransformed(const GDGCurve* curve, const GDGMatrix& M)
{
    GDGCurve c = GDGCurveCopy(curve);
    c.transform(M);
    return c;
}

GDGCurve GDGCurveCopyRotated(const GDGCurve* curve, const GDGObject& axis, double angle)
{
    GDGCurve c = GDGCurveCopy(curve);
    c.rotate_objects(axis, angle);
    return c;
}

GDGCurve GDGCurveCopyMirrored(const GDGCurve* curve, const GDGObject& mirror)
{
    GDGCurve c = GDGCurveCopy(curve);
    c.mirror_objects(mirror);
    return c;
}

GDGCurve GDGCurveCopyMoved(const GDGCurve* curve, const GDGMatrix& M)
{
    GDGCurve c = GDGCurveCopy(curve);
    c.transform_objects(M);
    return c;
}

void GDGCurveArray::add_copy(const GDGCurve& curve)
{
    GDGCurve copy = GDGCurveCopy(&curve);
    add(copy);
}

// When n is below count the dropped curves are not destructed, so they must be released or handed
// on beforehand.
void GDGCurveArray::resize(int32_t n)
{
    items = static_cast<GDGCurve*>(gdg_realloc(items, static_cast<std::size_t>(n), sizeof(GDGCurve)));
    for (int32_t i = count; i < n; ++i)
        items[i] = NULLGDGCurve;
    count = n;
}

// Releases the array block alone; the bodies of the curves in it must have been released or handed
// on before.
void GDGCurveArray::free()
{
    gdg_free(items);
    *this = GDGCurveArray{};
}
