/*
 * Holds the geometry and texts of a measure: its points, two witness lines with their gaps, a
 * chain of manipulators and optional arc points. Rarely needed arrays are allocated at first use,
 * so copying, comparing and transforming must each cope with an array that is absent. The count
 * beside an array (npoints, nclips, warc) says whether its contents matter; leftovers behind a
 * zero count may stay. The texts are references to objects and are compared by the values behind
 * them.
 */
#include "v2uru_values/s_measure_data.h"

#include "d23bs_values/s_table_nested.h"
#include "dbm/zor_object.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <typeinfo>
#include <utility>

double v2uru_atan2(double y, double x)
{
    // Two tiny components have no usable direction and give 0: (0.000001, -0.000002) yields 0, not
    // about 2.68.
    return std::fabs(y) < 0.00001 && std::fabs(x) < 0.00001 ? 0.0 : std::atan2(y, x);
}

namespace {
V2uru_reference_angles& reference_angles()
{
    static V2uru_reference_angles angles;
    return angles;
}
}  // namespace

const V2uru_reference_angles& v2uru_angle_globals()
{
    return reference_angles();
}

// Sets the four angles together so that they stay a quarter turn apart. They are not brought back
// into one turn: an angle of pi gives r270 = 2.5 pi.
void v2uru_set_angle_globals(double angle)
{
    V2uru_reference_angles& r = reference_angles();
    r.r0 = angle;
    r.r90 = angle + M_PI / 2.0;
    r.r180 = angle + M_PI;
    r.r270 = r.r90 + M_PI;
}

// ---- witness lines ------------------------------------------------------------------------------

namespace {
bool all_zero_bits(const GDGVector& p)
{
    // -0.0 is kept: the file holds the bits.
    return std::bit_cast<uint64_t>(p.x) == 0 && std::bit_cast<uint64_t>(p.y) == 0 && std::bit_cast<uint64_t>(p.z) == 0;
}
}  // namespace

const GDGVector& witness_points::zero()
{
    static const GDGVector none;
    return none;
}

GDGVector* witness_points::bend_points()
{
    // The first two points live in the record itself; the others are allocated together, as zero
    // vectors, when first needed.
    if (bend_ == nullptr)
        bend_ = std::make_unique<GDGVector[]>(count - 2);
    return bend_.get();
}

witness_points& witness_points::operator=(const witness_points& other)
{
    if (this == &other)
        return *this;
    head_[0] = other.head_[0];
    head_[1] = other.head_[1];
    if (other.bend_ != nullptr)
        std::copy(other.bend_.get(), other.bend_.get() + count - 2, bend_points());
    else if (bend_ != nullptr)
        std::fill(bend_.get(), bend_.get() + count - 2, GDGVector());
    return *this;
}

void witness_points::set(int i, const GDGVector& p)
{
    if (i < 2)
        head_[i] = p;
    else if (bend_ != nullptr || !all_zero_bits(p))
        bend_points()[i - 2] = p;
}

bool witness_points::operator==(const witness_points& other) const
{
    for (int i = 0; i < count; ++i)
        if (!((*this)[i] == other[i]))
            return false;
    return true;
}

witness_line_rec::witness_line_rec(const witness_line_rec& other)
{
    *this = other;
}

witness_line_rec& witness_line_rec::operator=(const witness_line_rec& other)
{
    if (this == &other)
        return *this;
    npoints = other.npoints;
    // With no points in the source the old ones stay in place; operator== ignores them as long as
    // npoints is not positive.
    if (npoints > 0)
        points = other.points;
    nclips = other.nclips;
    clip_on = 0;
    clip_points.reset();
    if (nclips != 0) {
        make_clip_arrays();
        clip_on = other.clip_on;
        if (other.clip_points != nullptr)
            std::copy(other.clip_points.get(), other.clip_points.get() + 2 * max_clips, clip_points.get());
    }
    return *this;
}

// Gaps do not take part: two lines with the same points are equal whatever their clips.
bool witness_line_rec::operator==(const witness_line_rec& other) const
{
    if (npoints != other.npoints)
        return false;
    return npoints <= 0 || points == other.points;
}

void witness_line_rec::make_clip_arrays()
{
    if (clip_points == nullptr)
        clip_points = std::make_unique<GDGVector[]>(2 * max_clips);
}

void witness_line_rec::set_points(const GDGVector& p)
{
    npoints = 1;
    // Points beyond npoints still count in operator== and are moved by transform, so old ones must
    // not linger. As p is read after this loop, it must not refer to a later point of this same
    // line.
    for (int i = 1; i < max_points; ++i)
        points.set(i, GDGVector());
    points[0] = p;
}

void witness_line_rec::set_points(const GDGVector& p, const GDGVector& q)
{
    set_points(p);
    npoints = 2;
    points[1] = q;
}

void witness_line_rec::set_points(const GDGVector& p, const GDGVector& q, const GDGVector& r)
{
    set_points(p, q);
    npoints = 3;
    points.set(2, r);
}

void witness_line_rec::set_bend(const GDGVector& p, const GDGVector& q, const GDGVector& r)
{
    npoints = 4;
    points[1] = p;
    points.set(2, q);
    points.set(3, r);
}

void witness_line_rec::insert_bend(const GDGVector& p, const GDGVector& q, double x0, double y0)
{
    npoints = 4;
    // The old end is copied before points[1] is overwritten, then shifted by the step from (x0,
    // y0) to q. With the end at (10, 0), x0, y0 = (4, 0) and q = (4, 2), the new end is (10, 2).
    GDGVector end = points[1];
    end.x += q.x - x0;
    end.y += q.y - y0;
    points[1] = p;
    points.set(2, q);
    points.set(3, end);
}

void witness_line_rec::add_clip(double start, double length)
{
    make_clip_arrays();
    // A gap is measured along one straight segment, so a bent line takes none. The arrays exist by
    // now even when the gap is refused.
    if (npoints != 2 || nclips < 0 || nclips >= max_clips)
        return;
    const double angle = v2uru_atan2(points[1].y - points[0].y, points[1].x - points[0].x);
    const GDGVector d(std::cos(angle), std::sin(angle), 0.0);
    const int32_t i = nclips;
    GDGVector& s = clip_points[2 * i];
    GDGVector& e = clip_points[2 * i + 1];
    // On a line from (0, 0) to (10, 0), start 3 and length 2 give a gap from (3, 0) to (5, 0).
    s.x = points[0].x + start * d.x;
    s.y = points[0].y + start * d.y;
    e.x = s.x + length * d.x;
    e.y = s.y + length * d.y;
    set_clip_in_use(i, true);
    // The gap ends in the order they follow one another from the line's
    // start.
    const GDGVector origin = points[0];
    // The range takes in the new pair, though nclips is raised only afterwards. A gap 2..3 added
    // after 6..8 leaves the ends as 2, 3, 6, 8.
    std::stable_sort(clip_points.get(), clip_points.get() + 2 * i + 2, [&](const GDGVector& u, const GDGVector& v) {
        return std::fabs(GDGVectorDot(u - origin, d)) < std::fabs(GDGVectorDot(v - origin, d));
    });
    ++nclips;
}

// Looks first for a corner equal to p, then drops a perpendicular on the segments in turn and
// takes the first foot that falls inside one, which need not be the nearest. For (4, 3) and the
// segment (0, 0) to (10, 0), t is 0.4 and the foot (4, 0). *out is left alone when nothing is
// found.
bool witness_line_rec::foot_on_line(const GDGVector& p, GDGVector* out) const
{
    const int n = std::clamp<int>(npoints, 0, max_points);
    for (int i = 0; i + 1 < n; ++i)
        if (points[i] == p || points[i + 1] == p) {
            *out = p;
            return true;
        }
    for (int i = 0; i + 1 < n; ++i) {
        const GDGVector d = points[i + 1] - points[i];
        const double l2 = GDGVectorDot(d, d);
        // Two equal points give no direction, and the division below would be by zero.
        if (l2 == 0.0)
            continue;
        const double t = GDGVectorDot(p - points[i], d) / l2;
        if (t >= 0.0 && t <= 1.0) {
            *out = points[i] + d * t;
            return true;
        }
    }
    return false;
}

// ---- manipulators -----------------------------------------------------------------------------------

ClipWit_chain::~ClipWit_chain()
{
    // Frees the chain in a loop. Left to the members' own destructors, each element would destroy
    // the next from within, and a long chain would go as deep on the stack.
    std::unique_ptr<ClipWit> rest = std::move(next);
    while (rest != nullptr)
        rest = std::move(rest->next);
}

ClipWit::~ClipWit() = default;

std::unique_ptr<ClipWit> ClipWit::clone() const
{
    return std::make_unique<ClipWit>(nr, len1, len2);
}

// Overridden so that copy_list, which sees only ClipWit pointers, keeps the angle. Like the base
// version it copies one element without its successors.
std::unique_ptr<ClipWit> BendWit::clone() const
{
    return std::make_unique<BendWit>(nr, len1, len2, angle);
}

void ClipWit::append(ClipWit_chain& head, std::unique_ptr<ClipWit> element)
{
    ClipWit_chain* last = &head;
    while (last->next != nullptr)
        last = last->next.get();
    last->next = std::move(element);
}

// Elements are numbered from 1; a number below 1 or past the end gives null.
const ClipWit* ClipWit::element(const ClipWit_chain& head, int32_t i)
{
    if (i < 1)
        return nullptr;
    const ClipWit* e = head.next.get();
    for (int32_t k = 1; e != nullptr && k < i; ++k)
        e = e->next.get();
    return e;
}

int32_t ClipWit::count(const ClipWit_chain& head)
{
    int32_t n = 0;
    for (const ClipWit* e = head.next.get(); e != nullptr; e = e->next.get())
        ++n;
    return n;
}

void ClipWit::copy_list(ClipWit_chain& head, const ClipWit_chain& other)
{
    // Clearing head first would destroy the source if both were the same list.
    if (&head == &other)
        return;
    clear(head);
    ClipWit_chain* last = &head;
    for (const ClipWit* e = other.next.get(); e != nullptr; e = e->next.get()) {
        last->next = e->clone();
        last = last->next.get();
    }
}

bool ClipWit::equal(const ClipWit_chain& head, const ClipWit_chain& other)
{
    if (&head == &other)
        return true;
    const ClipWit* a = head.next.get();
    const ClipWit* b = other.next.get();
    for (; a != nullptr && b != nullptr; a = a->next.get(), b = b->next.get())
        if (a->nr != b->nr || a->len1 != b->len1 || a->len2 != b->len2)
            return false;
    // The loop stops at the shorter list, so equality also needs both to have ended together.
    return a == nullptr && b == nullptr;
}

// ---- the measure data ---------------------------------------------------------------------------------

measure_rec::measure_rec(const measure_rec& other)
{
    *this = other;
}

measure_rec& measure_rec::operator=(const measure_rec& other)
{
    if (this == &other)
        return *this;
    // Copies everything but the control data and the four text references, which follow
    // separately; assign_data alone leaves those of the target as they are.
    assign_data(other);
    control = other.control;
    pre = other.pre;
    post = other.post;
    comment = other.comment;
    h = other.h;
    return *this;
}

void measure_rec::assign_data(const measure_rec& other)
{
    if (this == &other)
        return;
    kind = other.kind;
    trans = other.trans;
    trans_absolute = other.trans_absolute;
    angle_mode = other.angle_mode;
    ref_angle = other.ref_angle;
    oblique = other.oblique;
    a = other.a;
    norm = other.norm;
    radius = other.radius;
    line_dist = other.line_dist;
    p1 = other.p1;
    p2 = other.p2;
    p3 = other.p3;
    p4 = other.p4;
    p5 = other.p5;
    witness1 = other.witness1;
    witness2 = other.witness2;
    warc = other.warc;
    // With warc 0 an old array of the target stays allocated, but transform and operator== then
    // pass over its contents.
    if (warc != 0 && other.warc_points != nullptr)
        std::copy(other.warc_points.get(), other.warc_points.get() + 3 * max_arcs, arc_points());
    ClipWit::copy_list(manipulators, other.manipulators);
    draw = other.draw;
}

GDGVector* measure_rec::arc_points()
{
    if (warc_points == nullptr)
        warc_points = std::make_unique<GDGVector[]>(3 * max_arcs);
    return warc_points.get();
}

namespace {
// The values behind two text references: both missing is equal, one
// missing is not; values of different classes are different.
bool same_values(Zor_object* a, Zor_object* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    const Zor_value* va = d23bs_first_value_of_object(a);
    const Zor_value* vb = d23bs_first_value_of_object(b);
    if (va == nullptr || vb == nullptr)
        return va == vb;
    // Class and node are checked before the values are compared, because the == of a record
    // reports a severe error for a value of another class.
    return typeid(*va) == typeid(*vb) && va->get_node() == vb->get_node() && *va == *vb;
}
}  // namespace

bool measure_rec::operator==(const measure_rec& o) const
{
    if (this == &o)
        return true;
    if (!(control == o.control) || !same_values(pre, o.pre) || !same_values(post, o.post) ||
        !same_values(comment, o.comment) || !same_values(h, o.h))
        return false;
    if (kind != o.kind || !(trans == o.trans) || trans_absolute != o.trans_absolute || angle_mode != o.angle_mode ||
        ref_angle != o.ref_angle || oblique != o.oblique)
        return false;
    if (a != o.a || norm != o.norm || radius != o.radius || line_dist != o.line_dist)
        return false;
    if (!(p1 == o.p1) || !(p2 == o.p2) || !(p4 == o.p4) || !(p5 == o.p5))
        return false;
    if (!(witness1 == o.witness1) || !(witness2 == o.witness2) || !ClipWit::equal(manipulators, o.manipulators))
        return false;
    if (warc != o.warc)
        return false;
    if (warc != 0 && warc_points != nullptr && o.warc_points != nullptr &&
        !std::equal(warc_points.get(), warc_points.get() + 3 * max_arcs, o.warc_points.get()))
        return false;
    return draw == o.draw;
}

void measure_rec::transform(const GDGMatrix& m)
{
    const double rotation = v2uru_atan2(m.m[1][0], m.m[0][0]);
    // A mirroring matrix reverses the sense of angles. For x to -x the rotation is pi, so 30
    // degrees becomes 150; a plain quarter turn makes it 120.
    a = gdg_matrix_is_mirroring(m) ? rotation - a : a + rotation;
    for (GDGVector* p : {&p1, &p2, &p3, &p4, &p5})
        p->transform(m);
    for (witness_line_rec* w : {&witness1, &witness2}) {
        // All four, as the file holds them: a zero point moved by the
        // matrix may become another.
        if (w->npoints > 0)
            for (int i = 0; i < witness_line_rec::max_points; ++i) {
                // Reads through the const operator[]; set then allocates the bend array only if a
                // moved point is not all zero bits.
                GDGVector p = std::as_const(w->points)[i];
                p.transform(m);
                w->points.set(i, p);
            }
        if (w->nclips != 0 && w->clip_points != nullptr)
            for (int i = 0; i < 2 * witness_line_rec::max_clips; ++i)
                w->clip_points[i].transform(m);
    }
    if (warc_points != nullptr)
        for (int i = 0; i < 3 * std::clamp<int>(warc, 0, max_arcs); ++i)
            warc_points[i].transform(m);
}

void measure_rec::visit_references(dbm_object_ref_fn function, void* data)
{
    for (Zor_object** slot : {&pre, &post, &comment, &h})
        if (*slot != nullptr)
            function(slot, data);
}

bool measure_rec::references_evaluate() const
{
    // All four references must be present, and the first that is missing or fails ends the
    // evaluation of the rest.
    for (Zor_object* o : {pre, post, comment, h})
        if (o == nullptr || !o->eval())
            return false;
    return true;
}
