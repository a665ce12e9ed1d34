/*
 * Holds a 2D line as a start point and a direction vector, so the end point is derived and the
 * length is that of the vector. The model file keeps those two vectors and the limit kind, while
 * the script form keeps two points. Pointer tests bring the view position into the line's own
 * coordinates through its world record before measuring. The limit kind decides whether the line
 * is measured as a segment, as endless, or as a midline that sticks out at both ends. Script
 * attributes are computed from the same fields on every request.
 */
#include "d2con_values/v_line_rec.h"

#include "d2con_values/s_geometry_attributes.h"
#include "d2con_values/s_hooks.h"
#include "d2con_values/s_transform_in_place.h"
#include "d2con_values/s_world_2d_rec.h"
#include "s_record_io.h"

#include "d23bs_values/v_d23bs_value.h"
#include "d23bs_values/v_len_rec.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "runtime/fau.h"
#include "runtime/zor_version.h"

#include <cstring>

BASIC_DEFINE_POOL(D2con_line_rec, "line_rec")

D2con_line_rec::D2con_line_rec() = default;
D2con_line_rec::~D2con_line_rec() = default;

D2con_line_rec& D2con_line_rec::operator=(const D2con_line_rec&) = default;

BASIC_MEMBER_COPY(D2con_line_rec)

void D2con_line_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    // Both bases are visited, so that references held by either of them reach the callback.
    g2d_drawable::find_object(function, data);
    g2d_geometry::find_object(function, data);
}

zor_boolean D2con_line_rec::handle_node_event(zor_node_rec* node, void* data)
{
    // The transform event passes on the result of the shared in-place helper. For the rest, "val"
    // is accepted without further work and any other event is answered with false.
    if (d2con_is_event(node, "apply_tsf"))
        return d2con_apply_tsf_in_place<D2con_line_rec>(data);
    return d2con_is_event(node, "val");
}

D2CON_NODE_OF(D2con_line_rec, d2con_node_index::line_rec)

D2CON_COMPARISON(D2con_line_rec, start == o.start && s_vec == o.s_vec)

zor_boolean D2con_line_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    if (!g2d_drawable::write_to_file(output))
        return false;
    // In the short form the record ends after the drawable part. The reader learns this from the
    // full flag and stops at the same place.
    if (!d2con_write_full_form())
        return true;
    Zor_mif_buffer_class* out = d2con_out(output);
    // The zero fills the body version slot, which the reader takes from files with an io version
    // above 1. Order and widths must stay in step with READ_FROM_FILE.
    return g2d_geometry::write_to_file(output) && out->put_int(0) && d2con_put_vector(out, start) &&
           d2con_put_vector(out, s_vec) && out->write_short(constr_type);
}

zor_boolean D2con_line_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    bool full = false;
    if (!g2d_drawable::read_from_file(input, &full))
        return false;
    if (!full)
        return true;
    Zor_mif_buffer_class* in = d2con_in(input);
    int32_t body_version = 0;
    // The body is read into locals and assigned only after the last field has arrived. A body that
    // breaks off leaves start, s_vec and constr_type as they were, though the base parts may have
    // changed by then.
    GDGVector p, v;
    int16_t type = 0;
    // With io version 1 or lower no body version is read, and the start vector follows the
    // geometry part directly. The version value itself is not used afterwards.
    if (!g2d_geometry::read_from_file(input) || (d2con_file_io_version() > 1 && !d2con_get_int(in, &body_version)) ||
        !d2con_get_vector(in, &p) || !d2con_get_vector(in, &v) || !d2con_get_short(in, &type))
        return false;
    start = p;
    s_vec = v;
    constr_type = type;
    return true;
}

void D2con_line_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    // The group gets the end point and not s_vec, and constr_type is not stored in it.
    // READ_FROM_SYMBOL therefore rebuilds the line from two points.
    d2con_store_point(cell, start_point());
    d2con_store_point(cell, end_point());
}

zor_boolean D2con_line_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    if (!items.is_group || !g2d_drawable::read_from_symbol(items))
        return false;
    GDGVector p1, p2;
    // Entries are taken in the order they were stored, and anything left after the second point
    // makes the group invalid. Both points are complete before set_two_points sees them.
    if (!d2con_read_point(items.next(), &p1) || !d2con_read_point(items.next(), &p2) || items.more())
        return false;
    return set_two_points(p1, p2);
}

void D2con_line_rec::assign_geometry(const D2con_line_rec& source)
{
    start = source.start;
    s_vec = source.s_vec;
    g2d_geometry::assign_geometry(source);
    copy_world(source);
    copy_geometry_flags(source);
}

void D2con_line_rec::assign_transformed(const D2con_line_rec& source, const GDGMatrix& m)
{
    // The copy comes first, so the matrix acts on this record's own values and source stays
    // unchanged.
    assign_geometry(source);
    transform(m);
}

D2con_line_rec* D2con_line_rec::intern_to_d3(D2con_line_rec* work) const
{
    // The start is a position and s_vec a direction, so they need different conversions. Sending
    // s_vec through the point conversion would mix the placement of the world into the direction.
    return d2con_intern_to_d3(*this, work, "D2con_line_rec", [this](const world_2d_rec& w, D2con_line_rec& work) {
        work.start = w.relative_point_of(start);
        work.s_vec = w.relative_vector_of(s_vec);
    });
}

double D2con_line_rec::distance_to_view_point(double vx, double vy, bool full_line) const
{
    // The helper may let measured refer to this buffer, so placed has to live until the last
    // distance has been taken.
    D2con_line_rec placed;
    const D2con_line_rec* measured = d2con_as_instance_shows(*this, &placed);
    GDGVector p(vx, vy, 0.0);
    if (const world_2d_rec* w = d2con_world_record_of(world))
        w->view_to_intern(&p);
    // A caller asking for the full line gets the endless measure whatever limit kind is stored.
    const int16_t kind = full_line ? not_limited : constr_type;
    switch (kind) {
    case is_limited:
        return measured->distance_to_point(p, true);
    case not_limited:
        // The small surcharge makes an endless line lose against a limited one at the same
        // distance when the smaller result is preferred. A true distance of 10 is returned as
        // 10.01.
        return measured->distance_to_point(p, false) * 1.001;
    case is_midline: {
        const double l = measured->length();
        // A midline without length has no direction to extend along, and the division below would
        // be by zero. It is measured as a plain segment instead.
        if (l == 0.0)
            return measured->distance_to_point(p, true);
        // e is the overshoot laid along the line. With length 10 and overshoot 2 it is s_vec *
        // 0.2; the measured segment starts 2 earlier, and its vector grows by 2 * e to length 14,
        // which leaves 2 beyond the end as well.
        const GDGVector e = measured->s_vec * (d2con_hook_midline_overshoot() / l);
        GDGLine extended;
        extended.start = measured->start - e;
        extended.s_vec = measured->s_vec + e * 2.0;
        return extended.distance_to_point(p, true);
    }
    // constr_type comes from the file without a range check, so other values can occur. The huge
    // distance keeps such a line from being the nearest one.
    default:
        return 1e300;
    }
}

bool D2con_line_rec::coincides_near(const Zor_value& other, double vx, double vy, double tolerance) const
{
    const auto* line = dynamic_cast<const D2con_line_rec*>(&other);
    if (line == nullptr)
        return false;
    const world_2d_rec* w = d2con_world_record_of(world);
    constexpr double least = 0.00001;
    // The tolerance arrives in view units and is converted through the world if there is one. The
    // lower bound is tested before that conversion: a tolerance of 0 gives 0.00001 directly,
    // without scaling.
    const double tol = tolerance > least ? (w != nullptr ? w->unview_scale(tolerance) : tolerance) : least;
    GDGVector p(vx, vy, 0.0);
    if (w != nullptr)
        w->view_to_intern(&p);
    return overlaps(*line, p, tol);
}

GDGVector D2con_line_rec::midline_start(double overshoot) const
{
    // The overshoot applies to midlines with a length; every other line returns its stored start.
    // For a midline from (0,0) to (10,0) and an overshoot of 2 the result is (-2,0).
    const double l = length();
    if (constr_type != is_midline || l == 0.0)
        return start;
    return start - s_vec * (overshoot / l);
}

GDGVector D2con_line_rec::midline_end(double overshoot) const
{
    // Mirror of midline_start: the same example line ends at (12,0) here.
    const double l = length();
    if (constr_type != is_midline || l == 0.0)
        return end_point();
    return end_point() + s_vec * (overshoot / l);
}

const char* D2con_line_rec::constr_type_name(int16_t type)
{
    switch (type) {
    case not_limited:
        return "not_limited";
    case is_limited:
        return "is_limited";
    case is_midline:
        return "is_midline";
    // An unknown kind has no name. get_constr_type then leaves its result unset instead of
    // returning an invented text.
    default:
        return nullptr;
    }
}

namespace {
using L = D2con_line_rec;

// Which point of the line an attribute names.
enum class End { start, end, start_m, end_m, d3_start, d3_end };

GDGVector point_of(const L& l, End which)
{
    switch (which) {
    case End::start:
        return l.start_point();
    case End::end:
        return l.end_point();
    case End::start_m:
        return l.midline_start(d2con_hook_midline_overshoot());
    case End::end_m:
        return l.midline_end(d2con_hook_midline_overshoot());
    case End::d3_start:
    case End::d3_end: {
        // The d3 points are taken from a converted temporary, so asking for an attribute never
        // alters the line itself.
        D2con_line_rec work;
        l.intern_to_d3(&work);
        return which == End::d3_start ? work.start_point() : work.end_point();
    }
    }
    return {};
}

// One instance serves one attribute: which picks the point and axis picks the member read from it.
// If the object holds no line, the result is left untouched.
template <End which, double GDGVector::*axis>
void get_coordinate(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (L* l = basic_value_of<L>(object))
        kex_return_real(result, point_of(*l, which).*axis);
}

// The coefficients of a x + b y + c = 0 divided by the length.
enum class Coefficient { a, b, c };

template <Coefficient which>
void get_coefficient(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    L* l = basic_value_of<L>(object);
    if (l == nullptr)
        return;
    const double n = l->length();
    // A line without length has no normal, so none of the three coefficients gets a value.
    if (n == 0.0)
        return;
    double v = 0.0;
    switch (which) {
    case Coefficient::a:
        v = -l->s_vec.y / n;
        break;
    case Coefficient::b:
        v = l->s_vec.x / n;
        break;
    // c is chosen so that the start point satisfies the equation. For start (0,2) and s_vec (4,0)
    // the length is 4, a is 0, b is 1 and c is (0*0 - 2*4)/4 = -2, which is the line y = 2.
    case Coefficient::c:
        v = (l->start.x * l->s_vec.y - l->start.y * l->s_vec.x) / n;
        break;
    }
    kex_return_real(result, v);
}

void get_constr_type(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (L* l = basic_value_of<L>(object))
        if (const char* name = D2con_line_rec::constr_type_name(l->constr_type))
            kex_return_static_string(result, name);
}

void get_length(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (L* l = basic_value_of<L>(object))
        kex_return_real(result, l->length());
}

void get_angle(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (L* l = basic_value_of<L>(object))
        kex_return_real(result, GDGVectorAngleXY(l->s_vec));
}

}  // namespace

void D2con_line_rec::register_class()
{
    basic_record_pool<D2con_line_rec>("line_rec");
    // Each row joins an attribute name, its getter and the check for the result type. A new getter
    // has to return the kind of value that its check names.
    basic_register_script_type(
        "D2con_line_rec",
        {{"world", d2con_get_world<D2con_line_rec>, d2con_check_object},
         {"x1", get_coordinate<End::start, &GDGVector::x>, d2con_check_real},
         {"y1", get_coordinate<End::start, &GDGVector::y>, d2con_check_real},
         {"x2", get_coordinate<End::end, &GDGVector::x>, d2con_check_real},
         {"y2", get_coordinate<End::end, &GDGVector::y>, d2con_check_real},
         {"x1m", get_coordinate<End::start_m, &GDGVector::x>, d2con_check_real},
         {"y1m", get_coordinate<End::start_m, &GDGVector::y>, d2con_check_real},
         {"x2m", get_coordinate<End::end_m, &GDGVector::x>, d2con_check_real},
         {"y2m", get_coordinate<End::end_m, &GDGVector::y>, d2con_check_real},
         {"z", d2con_get_z_level<L>, d2con_check_real},
         {"ax", get_coefficient<Coefficient::a>, d2con_check_real},
         {"by", get_coefficient<Coefficient::b>, d2con_check_real},
         {"ct", get_coefficient<Coefficient::c>, d2con_check_real},
         {"constr_type", get_constr_type, d2con_check_string},
         {"length", get_length, d2con_check_real},
         {"angle", get_angle, d2con_check_real},
         {"style", d2con_get_style_kind<L>, d2con_check_integer},
         {"thickness", d2con_get_thickness<L>, d2con_check_real},
         {"spec", d2con_get_style_spec<L>, d2con_check_group},
         {"d3_x1", get_coordinate<End::d3_start, &GDGVector::x>, d2con_check_real},
         {"d3_y1", get_coordinate<End::d3_start, &GDGVector::y>, d2con_check_real},
         {"d3_z1", get_coordinate<End::d3_start, &GDGVector::z>, d2con_check_real},
         {"d3_x2", get_coordinate<End::d3_end, &GDGVector::x>, d2con_check_real},
         {"d3_y2", get_coordinate<End::d3_end, &GDGVector::y>, d2con_check_real},
         {"d3_z2", get_coordinate<End::d3_end, &GDGVector::z>, d2con_check_real}});
    static const Zor_version stamp("mch/d2con/src/v_line_rec", __DATE__, __TIME__);
}
