/*
 * Stores a circle or arc lying in a 2D world and converts it between the model file, script
 * symbols and world coordinates, as well as answering picks, overlap tests and drawing requests.
 * The geometry sits in the GDGArc base, while flags such as arc and inverted belong to the record
 * and have to be carried separately. Both readers build a local GDGArc and assign it only after
 * the shape has been read in full. Angles are held in radians and appear in degrees in the symbol
 * form.
 */
#include "d2con_values/v_circle_rec.h"

#include "d2con_values/s_copy_request.h"
#include "d2con_values/s_hooks.h"
#include "d2con_values/s_transform_in_place.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_line_rec.h"
#include "s_record_io.h"

#include "dbm/zor_node.h"
#include "gdglib/gdg_object.h"
#include "gdglib/gdg_tolerance.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <array>
#include <cmath>
#include <cstring>

BASIC_DEFINE_POOL(D2con_cir_rec, "cir_rec")

namespace {
// Pi divided by 180, for angles coming in from symbols; its inverse below serves those going out.
constexpr double degree = 0.017453292519943295;
constexpr double to_degrees = 57.29577951308232;
}  // namespace

D2con_cir_rec::D2con_cir_rec() = default;
D2con_cir_rec::~D2con_cir_rec() = default;

D2con_cir_rec& D2con_cir_rec::operator=(const D2con_cir_rec&) = default;

BASIC_MEMBER_COPY(D2con_cir_rec)

void D2con_cir_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    // Both base parts can hold object references, so both have to be passed to the callback.
    g2d_drawable::find_object(function, data);
    g2d_geometry::find_object(function, data);
}

D2CON_NODE_OF(D2con_cir_rec, d2con_node_index::cir_rec)

// Orientation, the flags, style, z level, world and colour do not count.
D2CON_COMPARISON(D2con_cir_rec, static_cast<const GDGArc&>(*this) == static_cast<const GDGArc&>(o))

zor_boolean D2con_cir_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    if (!g2d_drawable::write_to_file(output))
        return false;
    // In the short form the record ends after the drawable part, and the reader learns this from
    // the full flag.
    if (!d2con_write_full_form())
        return true;
    Zor_mif_buffer_class* out = d2con_out(output);
    // The 0 written after the geometry part is the word that the reader tests: as it is not
    // negative, the orientation byte is expected further on.
    bool ok = g2d_geometry::write_to_file(output) && out->put_int(0) && d2con_put_vector(out, center);
    // ok guards each write, so nothing more is put out after the first failure.
    for (const GDGVector& f : frame)
        ok = ok && d2con_put_vector(out, f);
    return ok && out->put_double(start_angle) && out->put_double(arc_angle) && out->put_double(radius) &&
           out->put_char(signum ? 1 : 0) && out->write_short(axes ? 1 : 0) && out->write_short(arc ? 1 : 0) &&
           out->write_short(inverted ? 1 : 0);
}

zor_boolean D2con_cir_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    const int version = d2con_record_version(input);
    if (version > 1)
        return false;
    bool full = false;
    if (!g2d_drawable::read_from_file(input, &full))
        return false;
    // A short record carries no arc, so the geometry already held stays.
    if (!full)
        return true;
    Zor_mif_buffer_class* in = d2con_in(input);
    if (!g2d_geometry::read_from_file(input))
        return false;
    // Older file formats lack this word, and reading it there would shift everything that follows.
    const bool has_word = d2con_file_io_version() > 1;
    int32_t word = 0;
    if (has_word && !d2con_get_int(in, &word))
        return false;
    // The arc is collected here, so a record that breaks off midway does not leave a half-read arc
    // in this value.
    GDGArc a;
    for (GDGVector* v : {&a.center, &a.frame[0], &a.frame[1], &a.frame[2]})
        if (!d2con_get_vector(in, v))
            return false;
    if (!d2con_get_double(in, &a.start_angle) || !d2con_get_double(in, &a.arc_angle) ||
        !d2con_get_double(in, &a.radius))
        return false;
    // Has to come before the byte below: records without that byte keep the orientation worked out
    // here, and the others have signum replaced by the stored one.
    a.update_orientation();
    // The byte is absent only in version 0 records with no word or a negative one. Version 1 has
    // it in any case, and version 0 with the word 0 has it too.
    if (!(version <= 0 && (!has_word || word < 0))) {
        uint8_t o = 0;
        if (!d2con_get_byte(in, &o))
            return false;
        a.signum = o != 0;
    }
    int16_t f[3] = {};
    for (int16_t& s : f)
        if (!d2con_get_short(in, &s))
            return false;
    static_cast<GDGArc&>(*this) = a;
    // Only the lowest bit of each short counts, so 1 and 3 both mean true and 2 means false.
    axes = (f[0] & 1) != 0;
    arc = (f[1] & 1) != 0;
    inverted = (f[2] & 1) != 0;
    return true;
}

void D2con_cir_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    // The centre's z only where it is not (almost) 0.
    GDGVector c = center;
    // Works on a copy of the centre, so the record keeps its exact z.
    if (std::fabs(c.z) <= 0.00001)
        c.z = 0.0;
    d2con_store_point(cell, c);
    // The rotation precedes the radius because READ_FROM_SYMBOL takes them in that order. An arc
    // starting at pi/6 and sweeping pi/2 ends its group with 30 and 90.
    std::array<double, 4> reals{GDGVectorAngleXY(frame[0]) * to_degrees, radius, start_angle * to_degrees,
                                arc_angle * to_degrees};
    // A full circle stops after the radius, which read_shape recognises by finding no further
    // items.
    const std::size_t count = arc ? 4 : 2;
    for (std::size_t i = 0; i < count; ++i) {
        Kex_symbol_rec r;
        r.set_real(reals[i]);
        kex_store_group_symbol(cell, &r);
    }
}

namespace {

// One of the names of the closure or passage enumerations; 0 for the first
// name, 1 for the second, -1 for anything else.
int choice_of(Kex_symbol_rec* cell, const char* first, const char* second)
{
    const char* text = nullptr;
    if (cell == nullptr || !kex_read_string(cell->deref(), &text) || text == nullptr)
        return -1;
    if (std::strcmp(text, first) == 0)
        return 0;
    if (std::strcmp(text, second) == 0)
        return 1;
    return -1;
}

// The shapes after the world and the centre (or first point) and the
// rotation; false, and `a` as it was, when the rest is not one of them.
bool read_shape(D2con_group_items& items, const GDGVector& p1, double rotation, GDGArc* a)
{
    // Kept in a variable because it may be tried twice: as a radius first, and as a point if it is
    // not a number.
    Kex_symbol_rec* third = items.next();
    double radius = 0.0;
    if (d2con_read_real(third, &radius)) {
        // A lone radius means a full circle. Otherwise exactly two more numbers, start and sweep
        // in degrees, must follow.
        if (!items.more()) {
            a->set(p1, radius, rotation, 0.0, GDG_2PI);
            return true;
        }
        double start = 0.0, sweep = 0.0;
        if (!d2con_read_real(items.next(), &start) || !d2con_read_real(items.next(), &sweep) || items.more())
            return false;
        a->set(p1, radius, rotation, start * degree, sweep * degree);
        return true;
    }
    GDGVector q, r;
    if (!d2con_read_point(third, &q) || !d2con_read_point(items.next(), &r))
        return false;
    if (!items.more()) {
        // Around the centre p1 from q to r; a begin point on the centre gives no circle.
        const double d = gdg_point_distance(p1, q);
        // Written as a negation so that a distance that is not a number is refused as well.
        if (!(d > gdg_length_tolerance))
            return false;
        GDGArc full;
        // The distance from p1 to q sets the radius, and set_ends then cuts the full circle to the
        // ends q and r. So r need not be at that same distance for the input to be accepted.
        full.set(p1, d, rotation, 0.0, GDG_2PI);
        a->set_ends(full, q, r);
        return true;
    }
    const int closure = choice_of(items.next(), "is_circle", "is_arc");
    if (closure < 0)
        return false;
    // With the closure as the last item, q is a direction and not a point. A direction parallel to
    // the chord from p1 to r would need an infinite radius, and coinciding points give no chord,
    // so both are refused.
    if (!items.more()) {
        // Tangent to the direction q at p1, through r.
        if (!gdg_points_differ(p1, r) || GDGVectorParallel(q, GDGVectorSub(r, p1)))
            return false;
        a->set_tangent_through(p1, q, r, closure == 0, rotation);
        return true;
    }
    const int passage = choice_of(items.next(), "over_p2", "not_over_p2");
    if (passage < 0 || items.more())
        return false;
    // The result goes to a separate arc and is copied only on success, because points on one line,
    // for example, have no circle through them and a must then stay as it was.
    GDGArc through;
    bool ok = false;
    GDGArcThrough3Points(through, p1, q, r, closure == 0, passage == 0, rotation, ok);
    if (ok)
        *a = through;
    return ok;
}

}  // namespace

zor_boolean D2con_cir_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    if (!items.is_group || !g2d_drawable::read_from_symbol(items))
        return false;
    GDGVector p1;
    double rotation = 0.0;
    if (!d2con_read_point(items.next(), &p1) || !d2con_read_real(items.next(), &rotation))
        return false;
    // Starts from the present arc, so whatever the chosen shape does not set keeps its value.
    GDGArc a = *this;
    if (!read_shape(items, p1, rotation * degree, &a))
        return false;
    static_cast<GDGArc&>(*this) = a;
    // Needs the new arc in place. The arc flag matters later, when WRITE_TO_SYMBOL chooses between
    // two and four numbers.
    update_arc_flag();
    return true;
}

zor_boolean D2con_cir_rec::handle_node_event(zor_node_rec* node, void* data)
{
    if (d2con_is_event(node, "box")) {
        // data is taken as an array of two vectors, low corner first. With null data the event
        // still counts as handled, but nothing is computed.
        if (data != nullptr) {
            auto* corners = static_cast<GDGVector*>(data);
            gdg_arc_box(*this, &corners[0], &corners[1]);
        }
        return true;
    }
    if (d2con_is_event(node, "apply_tsf"))
        return d2con_apply_tsf_in_place<D2con_cir_rec>(data);
    if (d2con_is_event(node, "circle_copycircle") || d2con_is_event(node, "circle_mirrorcircle"))
        return d2con_take_copy_request(*this, data);
    return d2con_is_event(node, "val");
}

void D2con_cir_rec::assign_geometry(const D2con_cir_rec& source)
{
    static_cast<GDGArc&>(*this) = source;
    // The assignment above copies only the GDGArc part, so the record's own flag has to follow by
    // itself.
    arc = source.arc;
    g2d_geometry::assign_geometry(source);
    copy_world(source);
    copy_geometry_flags(source);
}

void D2con_cir_rec::assign_transformed(const D2con_cir_rec& source, const GDGMatrix& m)
{
    // Copying first means the matrix acts on this record's geometry, and the source is only read.
    assign_geometry(source);
    transform(m);
}

D2con_cir_rec* D2con_cir_rec::intern_to_d3(D2con_cir_rec* work) const
{
    return d2con_intern_to_d3(*this, work, "D2con_cir_rec", [this](const world_2d_rec& w, D2con_cir_rec& work) {
        // The centre is converted as a point and the axes as vectors, since a direction must not
        // pick up the shift of the world's origin.
        work.center = w.relative_point_of(center);
        work.frame[0] = w.relative_vector_of(frame[0]);
        work.frame[1] = w.relative_vector_of(frame[1]);
    });
}

double D2con_cir_rec::distance_to_view_point(double vx, double vy, bool full_circle) const
{
    // Must outlive the measurement, because measured may point to it instead of to this record.
    D2con_cir_rec placed;
    const D2con_cir_rec* measured = d2con_as_instance_shows(*this, &placed);
    GDGVector p(vx, vy, 0.0);
    // The pick is converted through the world of the circle being measured, which can differ from
    // this record's own.
    if (const world_2d_rec* w = d2con_world_record_of(measured->world))
        w->view_to_intern(&p);
    // The limit to the drawn piece applies only to an arc, and only if the caller has not asked
    // for the full circle.
    return measured->distance_to_point(p, arc && !full_circle);
}

bool D2con_cir_rec::coincides_near(const Zor_value& other, double vx, double vy, double tolerance) const
{
    const world_2d_rec* w = d2con_world_record_of(world);
    constexpr double least = 0.00001;
    // The tolerance comes in view units and is scaled to the world. At or below 0.00001 that floor
    // is used as it stands, without scaling.
    const double tol = tolerance > least ? (w != nullptr ? w->unview_scale(tolerance) : tolerance) : least;
    GDGVector p(vx, vy, 0.0);
    if (w != nullptr)
        w->view_to_intern(&p);
    if (const auto* line = dynamic_cast<const D2con_line_rec*>(&other)) {
        int count = 0;
        std::array<GDGVector, 2> crossings;
        // A line that crosses the arc is not lying along it, so any intersection rules out
        // coincidence.
        if (intersect_line(*line, false, count, crossings) && count > 0)
            return false;
        const double d_pick = distance_to_point(p, true);
        const double d_line = line->distance_to_point(p, true);
        // The foot of the pick on the line shows how far apart the two curves are near the pick,
        // even when the pick itself is off both.
        const GDGVector foot = line->project_point(p, false);
        const double d_foot = distance_to_point(foot, true);
        // With a tol of 0.1, a pick 0.5 from both curves still passes if the foot is 0.05 from the
        // arc. If the foot is the farthest, say 0.12, with the pick 0.05 and 0.08 away, the two
        // pick distances decide, and that passes too.
        if (d_pick > d_foot || d_line > d_foot)
            return d_foot < tol;
        return d_pick < tol && d_line < tol;
    }
    if (const auto* circle = dynamic_cast<const D2con_cir_rec*>(&other))
        return overlaps(*circle, p, tol);
    return false;
}

void D2con_cir_rec::segment_points(GDGVector (&points)[segment_count + 1], bool backwards) const
{
    // Each of the three conditions turns the order round. With none of them set the points run
    // from fraction 0 to 1; one set reverses them, and two cancel out.
    const bool upwards = (is_reversed() == inverted) != backwards;
    // Both ends are included, hence one more point than there are segments.
    for (int i = 0; i <= segment_count; ++i) {
        GDGVector q;
        point_at_fraction(q, static_cast<double>(i) / segment_count);
        points[upwards ? i : segment_count - i] = q;
    }
}

double D2con_cir_rec::start_direction() const
{
    double a = GDGVectorAngleXY(frame[0]) + start_angle;
    // A negative sweep runs backwards from the start, so its far end is the lower angle. With no
    // frame rotation, a start of 30 degrees and a sweep of -90 give -60, returned as 300 degrees
    // in radians.
    if (arc_angle < 0)
        a += arc_angle;
    // One turn at most is taken off or added; exactly 2 pi is left as it is.
    if (a > GDG_2PI)
        a -= GDG_2PI;
    if (a < 0)
        a += GDG_2PI;
    return a;
}

void gdg_arc_box(const GDGArc& arc, GDGVector* low, GDGVector* high)
{
    // The conversion takes a pointer that is not const, and the object may refer to the arc behind
    // it, so the copy has to live until the box has been computed.
    GDGArc copy = arc;
    const GDGObject o = gdg_object_of_arc(&copy);
    // The bounding function is picked from a table by the object's type. Only x and y of the
    // corners are filled in, and their z stays as the caller left it.
    const GDGBox b = GDGObjectBoundingBox[o.type](&o);
    low->x = b.xmin;
    low->y = b.ymin;
    high->x = b.xmax;
    high->y = b.ymax;
}
