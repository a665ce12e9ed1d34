// The stored form of a NURBS in model-file buffers: record word, control
// points (four doubles each), knots (value and multiplicity), degree, end
// conditions and the two flags, in the buffer's byte order.

#include "gdglib/nurbs/gdg_nurbs.h"

#include "runtime/mif_buffer.h"

#include <limits>

namespace {

// Writes a curve to a buffer and reads it back, one field after another, so both sides must keep
// the same order. The counts come before the points and the knots, and the reader holds each count
// against the bytes that remain before it sizes an array. Reading fills a separate record that
// replaces the curve only after the last check has passed.
constexpr int32_t point_bytes = 4 * 8;
constexpr int32_t knot_bytes = 8 + 4;

// Widened to 64 bits to match the products of count and record size it is compared with.
int64_t bytes_left(const Zor_mif_buffer_class& b) { return int64_t{b.size()} - b.get_position(); }

} // namespace

void gdg_control_point_clear(GDGHomVector& point) { point = GDGHomVector{}; }

GDGKnot gdg_knot_init() { return GDGKnot{0.0, 1}; }

bool gdg_write_control_point(Zor_mif_buffer_class& buffer, const GDGHomVector& point)
{
    // The put stands left of `&& ok`, so each of the four is attempted even after one has failed.
    bool ok = buffer.put_double(point.x);
    ok = buffer.put_double(point.y) && ok;
    ok = buffer.put_double(point.z) && ok;
    ok = buffer.put_double(point.w) && ok;
    return ok;
}

bool gdg_read_control_point(Zor_mif_buffer_class& buffer, GDGHomVector& point)
{
    gdg_control_point_clear(point);
    point.x = buffer.get_double();
    point.y = buffer.get_double();
    point.z = buffer.get_double();
    point.w = buffer.get_double();
    return !buffer.read_error();
}

bool gdg_write_knot(Zor_mif_buffer_class& buffer, const GDGKnot& knot)
{
    bool ok = buffer.put_double(knot.value);
    ok = buffer.put_int(knot.multiplicity) && ok;
    return ok;
}

bool gdg_read_knot(Zor_mif_buffer_class& buffer, GDGKnot& knot)
{
    knot = gdg_knot_init();
    knot.value = buffer.get_double();
    // Taken at full width and tested before the cast: 65537 would otherwise narrow to a plausible
    // 1.
    const int32_t m = buffer.get_int();
    // A multiplicity is a 16-bit count; anything else is damage.
    if (m < 0 || m > std::numeric_limits<int16_t>::max())
        return false;
    knot.multiplicity = static_cast<int16_t>(m);
    return !buffer.read_error();
}

bool GDGNurbs::write_to_file(Zor_mif_buffer_class& buffer) const
{
    // The record word is written whatever the version, so the result has to be read with an
    // `io_version` above 1. With 4 points and 2 knots, the bytes up to the flags are 4 + 4 + 128 +
    // 4 + 24 + 12 = 176.
    bool ok = buffer.put_int(0);
    ok = buffer.put_int(get_point_count()) && ok;
    for (const GDGHomVector& p : points_)
        ok = gdg_write_control_point(buffer, p) && ok;
    ok = buffer.put_int(get_knot_count()) && ok;
    for (const GDGKnot& k : knots_)
        ok = gdg_write_knot(buffer, k) && ok;
    ok = buffer.put_int(degree) && ok;
    ok = buffer.put_int(start_cond) && ok;
    ok = buffer.put_int(end_cond) && ok;
    ok = buffer.put_char(chordal ? 1 : 0) && ok;
    ok = buffer.put_char(interpolating ? 1 : 0) && ok;
    return ok;
}

bool GDGNurbs::read_from_file(Zor_mif_buffer_class& buffer, int32_t io_version)
{
    // Read into a fresh record: a damaged stream leaves the curve as it was.
    GDGNurbs r;
    if (io_version > 1)
        buffer.get_int();
    const int32_t n = buffer.get_int();
    // The product is formed in 64 bits, since n * 32 overflows an int32_t from n = 67108864 on.
    // With 40 bytes left, a count of 2 needs 64 and is refused before the resize allocates
    // anything.
    if (buffer.read_error() || n < 0 || int64_t{n} * point_bytes > bytes_left(buffer))
        return false;
    r.points_.resize(static_cast<std::size_t>(n));
    // A weight of zero or below is damage: such a curve has no length.
    for (GDGHomVector& p : r.points_)
        if (!gdg_read_control_point(buffer, p) || !gdg_control_point_usable(p))
            return false;
    const int32_t k = buffer.get_int();
    if (buffer.read_error() || k < 0 || int64_t{k} * knot_bytes > bytes_left(buffer))
        return false;
    r.knots_.resize(static_cast<std::size_t>(k));
    for (GDGKnot& kn : r.knots_)
        if (!gdg_read_knot(buffer, kn))
            return false;
    const int32_t d = buffer.get_int();
    const int32_t s = buffer.get_int();
    const int32_t e = buffer.get_int();
    r.chordal = buffer.get_char() != 0;
    r.interpolating = buffer.get_char() != 0;
    if (buffer.read_error())
        return false;
    // Tested before the narrowing casts below, where 65539 would turn into degree 3.
    const auto fits = [](int32_t v) { return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max(); };
    if (!fits(d) || !fits(s) || !fits(e))
        return false;
    r.degree = static_cast<int16_t>(d);
    r.start_cond = static_cast<int16_t>(s);
    r.end_cond = static_cast<int16_t>(e);
    *this = std::move(r);
    return true;
}

bool gdg_nurbs_write(const GDGNurbs& curve, Zor_mif_buffer_class& buffer) { return curve.write_to_file(buffer); }

bool gdg_nurbs_read(GDGNurbs& curve, Zor_mif_buffer_class& buffer, int32_t io_version)
{
    return curve.read_from_file(buffer, io_version);
}
