// The script form of a NURBS: a KEX group of seven members.

#include "gdglib/nurbs/gdg_nurbs.h"

#include "kex/kex.h"

#include <limits>

namespace {

// Turns a curve into nested script groups and back. The points and the knots each become a group
// that opens with its element count, followed by degree, end conditions and flags as plain
// members. Writing goes through the small store helpers, while reading moves one cursor through
// the members in the same order and gives up at the first one that is absent, of the wrong kind or
// out of range.
void store(Kex_symbol_rec* group, const Kex_symbol_rec& cell) { kex_store_group_symbol(group, &cell); }

void store_real(Kex_symbol_rec* group, double value)
{
    Kex_symbol_rec cell;
    kex_return_real(&cell, value);
    store(group, cell);
}

void store_integer(Kex_symbol_rec* group, int32_t value)
{
    Kex_symbol_rec cell;
    kex_return_integer(&cell, value);
    store(group, cell);
}

void store_boolean(Kex_symbol_rec* group, bool value)
{
    Kex_symbol_rec cell;
    kex_return_boolean(&cell, value ? 1 : 0);
    store(group, cell);
}

// Steps to the next element, or to the group's first when there is none yet.
bool advance(const Kex_symbol_rec* group, element_pointer& at)
{
    if (!at)
        return kex_init_group_read(group) && kex_group_get_first(group, &at);
    return kex_group_next(&at);
}

// Value 4 is refused although it lies between accepted ones, so this can't become a range test.
bool valid_condition(int32_t c) { return c == 0 || c == 1 || c == 2 || c == 3 || c == 5; }

// A group whose first element is an integer count n, then n elements read by `read`.
template <typename Read>
bool read_counted(const Kex_symbol_rec* group, Read read)
{
    // A count of 0 succeeds without calling `read`. Elements beyond the n announced are not looked
    // at.
    element_pointer at = nullptr;
    int32_t n = 0;
    if (!group || !kex_init_group_read(group) || !kex_group_get_first(group, &at) || !kex_read_integer(at, n) || n < 0)
        return false;
    for (int32_t i = 0; i < n; ++i)
        if (!kex_group_next(&at) || !read(at))
            return false;
    return true;
}

} // namespace

void gdg_control_point_to_kex_list(const GDGHomVector& point, Kex_symbol_rec* result)
{
    kex_init_group_return(result);
    store_real(result, point.x);
    store_real(result, point.y);
    store_real(result, point.z);
    store_real(result, point.w);
}

bool gdg_control_point_from_kex_list(GDGHomVector& point, const Kex_symbol_rec* cell)
{
    // Collected here first, so the point is changed only once all four numbers have been read.
    double v[4];
    element_pointer at = nullptr;
    for (double& x : v)
        if (!advance(cell, at) || !kex_read_real(at, x))
            return false;
    point.set(v[0], v[1], v[2], v[3]);
    return true;
}

void gdg_knot_to_kex_list(const GDGKnot& knot, Kex_symbol_rec* result)
{
    kex_init_group_return(result);
    store_real(result, knot.value);
    store_integer(result, knot.multiplicity);
}

bool gdg_knot_from_kex_list(GDGKnot& knot, const Kex_symbol_rec* cell)
{
    // Null makes the first advance fetch the value; the second then steps on to the multiplicity.
    element_pointer at = nullptr;
    double value = 0.0;
    int32_t m = 0;
    if (!advance(cell, at) || !kex_read_real(at, value) || !advance(cell, at) || !kex_read_integer(at, m))
        return false;
    if (m < 0 || m > std::numeric_limits<int16_t>::max())
        return false;
    knot = GDGKnot{value, static_cast<int16_t>(m)};
    return true;
}

void GDGNurbs::to_kex_list(Kex_symbol_rec* result) const
{
    kex_init_group_return(result);
    Kex_symbol_rec group, element;
    kex_init_group_return(&group);
    // The count goes in first because read_counted expects it there: 4 points make a group of 5
    // elements.
    store_integer(&group, get_point_count());
    for (const GDGHomVector& p : points_) {
        gdg_control_point_to_kex_list(p, &element);
        store(&group, element);
    }
    store(result, group);
    // The same record is started again for the knots, which is possible only after the points
    // group has been stored in the result.
    kex_init_group_return(&group);
    store_integer(&group, get_knot_count());
    for (const GDGKnot& k : knots_) {
        gdg_knot_to_kex_list(k, &element);
        store(&group, element);
    }
    store(result, group);
    store_integer(result, degree);
    store_integer(result, start_cond);
    store_integer(result, end_cond);
    store_boolean(result, chordal);
    store_boolean(result, interpolating);
}

bool GDGNurbs::from_kex_list(const Kex_symbol_rec* cell, Kex_symbol_rec** iterator)
{
    // The iterator holds the last element already consumed, or null to begin at the group's first.
    // After a successful read it rests on the `interpolating` member, so a caller can go on from
    // there with the next element.
    element_pointer at = iterator ? *iterator : nullptr;
    // Each exit passes through here, so the caller's iterator is updated on failure too.
    const auto done = [&](bool ok) {
        if (iterator)
            *iterator = at;
        return ok;
    };
    if (!advance(cell, at) || !read_counted(at, [&](const Kex_symbol_rec* e) {
            GDGHomVector p;
            if (!gdg_control_point_from_kex_list(p, e) || !gdg_control_point_usable(p))
                return false;
            points_.push_back(p);
            return true;
        }))
        return done(false);
    if (!advance(cell, at) || !read_counted(at, [&](const Kex_symbol_rec* e) {
            GDGKnot k;
            if (!gdg_knot_from_kex_list(k, e))
                return false;
            knots_.push_back(k);
            return true;
        }))
        return done(false);
    int32_t d = 0, s = 0, e = 0;
    bool a = false, b = false;
    // The limits are checked while the value is still 32 bits wide, which keeps the cast to
    // int16_t below exact.
    if (!advance(cell, at) || !kex_read_integer(at, d) || d < std::numeric_limits<int16_t>::min() ||
        d > std::numeric_limits<int16_t>::max())
        return done(false);
    if (!advance(cell, at) || !kex_read_integer(at, s) || !valid_condition(s))
        return done(false);
    if (!advance(cell, at) || !kex_read_integer(at, e) || !valid_condition(e))
        return done(false);
    if (!advance(cell, at) || !kex_read_boolean(at, a) || !advance(cell, at) || !kex_read_boolean(at, b))
        return done(false);
    // The points and knots have changed by now, so a Bezier form cached from the earlier ones no
    // longer fits.
    gdg_nurbs_release_working_copy(this);
    degree = static_cast<int16_t>(d);
    start_cond = static_cast<int16_t>(s);
    end_cond = static_cast<int16_t>(e);
    chordal = a;
    interpolating = b;
    // The empty test has to come first, as front() needs an element. An open curve carries its end
    // knots with multiplicity degree + 1, 4 for a cubic, so a first knot of multiplicity 1 is
    // turned down.
    if (knots_.empty() || (is_open() && knots_.front().multiplicity == 1))
        return done(false);
    return done(true);
}

void gdg_nurbs_to_kex_list(const GDGNurbs& curve, Kex_symbol_rec* result) { curve.to_kex_list(result); }

// Without an iterator, reading starts at the group's first element and the final position is
// dropped.
bool gdg_nurbs_from_kex_list(GDGNurbs& curve, const Kex_symbol_rec* cell) { return curve.from_kex_list(cell, nullptr); }
