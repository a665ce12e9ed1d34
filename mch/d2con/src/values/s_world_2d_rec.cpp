/*
 * Holds a 2D coordinate system: an origin, an angle and axis scales, plus a view position and a
 * view scale that map intern points to the view. The setters, and the builders that start from a
 * base world, change the plain fields; update() then renews the products and matrices derived from
 * them. Points pass from one world to another by way of the view. D2con_world_rec wraps this as a
 * value record with file, script and transformation support, and its script attributes are
 * read-only.
 */
#include "d2con_values/s_world_2d_rec.h"

#include "d2con_values/s_class_cast.h"
#include "d2con_values/s_hooks.h"
#include "d2con_values/s_transform_in_place.h"
#include "d2con_values/v_transform_rec.h"
#include "s_record_io.h"

#include "d23bs_values/v_coord_rec.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_application.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_tolerance.h"
#include "kex/kex_symbol.h"
#include "runtime/fau.h"
#include "runtime/mes.h"
#include "runtime/zor_version.h"

#include <cmath>

namespace {
// An absolute limit, used for differences between scales and as the smallest scale a script may
// give.
constexpr double scale_tolerance = 0.00001;
constexpr double half_pi = 1.5707963267948966;
constexpr double three_half_pi = 4.71238898038469;
constexpr double pi = 3.141592653589793;
constexpr double degrees_per_radian = 57.29577951308232;
constexpr double radians_per_degree = 0.017453292519943295;

double normalised_skew(double angle)
{
    // Angles close to 90 or 270 degrees both become exactly half_pi, and those close to 0 exactly
    // 0.0, which the == test in set_skew depends on.
    if (gdg_is_equal_angle(angle, half_pi) || gdg_is_equal_angle(angle, three_half_pi))
        return half_pi;
    if (gdg_is_equal_angle(angle, 0.0))
        return 0.0;
    return angle;
}
}  // namespace

world_2d_rec::world_2d_rec()
{
    set_origin_and_scale(GDGVector(), 1.0);
    ske_position_in_3d = d2con_hook_active_transformation();
}

// Gives an unrotated system with axis scales of 1 whose origin maps to itself in the view. Skew,
// base_world and ske_position_in_3d are left alone.
void world_2d_rec::set_origin_and_scale(const GDGVector& point, double new_scale)
{
    origin = point;
    scale = new_scale;
    view_position = origin;
    rotated = false;
    a = 0.0;
    cos = 1.0;
    sin = 0.0;
    scale_x = scale_y = 1.0;
    update();
}

// Renews the trigonometric values and the scale products but not the matrices, so update() has to
// follow. An angle near 0 clears rotated; any other leaves the flag as it was.
void world_2d_rec::set_angle(double angle)
{
    a = angle;
    if (gdg_is_equal_angle(angle, 0.0)) {
        a = 0.0;
        rotated = false;
        cos = 1.0;
        sin = 0.0;
        scale_x_cos = scale_x;
        scale_y_cos = scale_y;
        scale_x_sin = scale_y_sin = 0.0;
        return;
    }
    cos = std::cos(a);
    sin = std::sin(a);
    scale_x_cos = scale_x * cos;
    scale_y_cos = scale_y * cos;
    scale_x_sin = scale_x * sin;
    scale_y_sin = scale_y * sin;
}

void world_2d_rec::set_skew(double angle1, double angle2)
{
    skew_angle1 = normalised_skew(angle1);
    skew_angle2 = normalised_skew(angle2);
    const auto trig = [this](double angle, double* c, double* s) {
        if (angle == 0.0) {
            *c = 1.0;
            *s = 0.0;
            return;
        }
        *c = std::cos(angle);
        *s = std::sin(angle);
        skewed = true;
    };
    trig(skew_angle1, &skew_cos1, &skew_sin1);
    trig(skew_angle2, &skew_cos2, &skew_sin2);
}

// Has to run after a change to origin, view_position, a, cos, sin or one of the scales. cos and
// sin are used as they stand, not computed from a.
void world_2d_rec::update()
{
    scale_x_cos = scale_x * cos;
    scale_y_cos = scale_y * cos;
    scale_x_sin = scale_x * sin;
    scale_y_sin = scale_y * sin;
    // Moves origin to zero, scales, then moves to view_position. With origin x 10, scale 2 and
    // view_position x 100, x = 12 gives (12 - 10) * 2 + 100 = 104, as intern_to_view_xy does
    // without skew. scale must not be 0, since the inverse is needed too.
    view_matrix = GDGMatrixMultiply(
        GDGMatrixTranslation(view_position),
        GDGMatrixMultiply(GDGMatrixScaling(scale, scale, scale), GDGMatrixTranslation(origin.negated())));
    inverse_view_matrix = GDGMatrixInverse(view_matrix);
    scale_rotation_matrix = GDGMatrixMultiply(GDGMatrixRotationZ(a), GDGMatrixScaling(scale, scale, scale));
    inverse_scale_rotation_matrix = GDGMatrixInverse(scale_rotation_matrix);
}

void world_2d_rec::from_three_points(const world_2d_rec& base, const GDGVector& o, const GDGVector& px,
                                     const GDGVector& py)
{
    *this = base;
    origin = o;
    // Uses base's scale, so o keeps the view point it has in base. base must be another object,
    // because origin is already overwritten here.
    view_position = base.view_position + (o - base.origin) * base.scale;
    rotated = true;
    a = GDGVectorAngleXY(px - o);
    cos = std::cos(a);
    sin = std::sin(a);
    // This is the cross product of px - o and py - o. With o = (0, 0) and px = (1, 0), py = (0, 1)
    // gives 1 and scale_y stays, while py = (0, -1) gives -1 and flips the y axis. Three points in
    // a line give 0 and flip it too.
    if ((o.y - px.y) * py.x + (px.x - o.x) * py.y + (px.y * o.x - px.x * o.y) <= 0.0)
        scale_y = -scale_y;
    update();
}

namespace {
// Takes the scale of the world that base itself rests on, and base's own scale when that world has
// no record.
double base_view_scale(const world_2d_rec& base)
{
    const world_2d_rec* of_base = d2con_world_record_of(base.base_world);
    return of_base != nullptr ? of_base->scale : base.scale;
}
}  // namespace

// dx and dy run along base's axes. Without rotation, with axis scales of 1 and h = 2, dx = 3 moves
// the origin by 3 and the view position by 6.
void world_2d_rec::relative(const world_2d_rec& base, double dx, double dy)
{
    *this = base;
    double ox = 0.0, oy = 0.0;
    base.scale_rotate_vector(dx, dy, &ox, &oy);
    origin.x = base.origin.x + ox;
    origin.y = base.origin.y + oy;
    const double h = base_view_scale(base);
    view_position.x = base.view_position.x + h * ox;
    view_position.y = base.view_position.y + h * oy;
    update();
}

void world_2d_rec::relative_with_view_offset(const world_2d_rec& base, double dx, double dy, double vx, double vy)
{
    *this = base;
    const double h = base_view_scale(base);
    double ox = 0.0, oy = 0.0;
    base.scale_rotate_vector(vx, vy, &ox, &oy);
    view_position.x = base.view_position.x + h * ox;
    view_position.y = base.view_position.y + h * oy;
    // ox and oy are reused, so the view position must be finished before this call overwrites
    // them.
    base.scale_rotate_vector(dx, dy, &ox, &oy);
    origin.x = base.origin.x + ox;
    origin.y = base.origin.y + oy;
    update();
}

void world_2d_rec::at_point_with_scale(const world_2d_rec& base, const GDGVector& q, double s)
{
    *this = base;
    origin = q;
    scale = s;
    // Takes base's scale and not s, so q keeps its view point and s only acts around it. With base
    // at zero and scale 2, q.x = 5 and s = 4 give view x 10, and x = 6 then maps to 14.
    view_position = base.view_position + (q - base.origin) * base.scale;
    update();
}

// Signs are ignored, so a mirrored world with scales 1 and -1 passes. A failure is also reported
// as a warning.
bool world_2d_rec::check_equal_scales() const
{
    if (std::fabs(std::fabs(scale_x) - std::fabs(scale_y)) > scale_tolerance) {
        mes_report_error(dbm_find_application("d2con"), 29, dbm_class_warning,
                         "Not allowed because scalingfactors are different on x- and y-axis");
        return false;
    }
    return true;
}

// Compares angle and scales only, so worlds with different origins can count as equal. Signs
// matter here: axis scales 1 and -1 differ.
bool world_2d_rec::is_different_from(Zor_object* world) const
{
    if (world == base_world)
        return false;
    const world_2d_rec* other = d2con_world_record_of(world);
    if (other == nullptr)
        return true;
    return !gdg_is_equal_angle(a, other->a) || std::fabs(scale_x - other->scale_x) > scale_tolerance ||
           std::fabs(scale_y - other->scale_y) > scale_tolerance || std::fabs(scale - other->scale) > scale_tolerance;
}

void world_2d_rec::find_object(dbm_object_ref_fn function, void* data)
{
    // The member's address is handed over, so function can replace the reference itself.
    if (base_world != nullptr)
        function(&base_world, data);
    if (ske_position_in_3d != nullptr)
        function(&ske_position_in_3d, data);
}

// The field order must match what read_from_file expects for a version above 2. Products and
// matrices are not stored, because reading rebuilds them.
bool world_2d_rec::write_to_file(Zor_fil_model_output_class* output) const
{
    Zor_mif_buffer_class* out = d2con_out(output);
    if (out == nullptr)
        return false;
    bool ok = d2con_put_vector(out, origin) && out->write_short(rotated ? 1 : 0) && out->put_double(a) &&
              out->put_double(scale_x) && out->put_double(scale_y) && d2con_put_vector(out, view_position) &&
              out->put_double(scale) && d2con_put_optional_reference(out, base_world) &&
              out->write_short(skewed ? 1 : 0);
    if (ok && skewed)
        ok = out->put_double(skew_angle1) && out->put_double(skew_angle2);
    return ok && d2con_put_optional_reference(out, ske_position_in_3d);
}

bool world_2d_rec::read_from_file(Zor_mif_buffer_class* in, int version)
{
    // Values gather in a copy, so a failed read leaves the geometry as it was. The two references
    // are read straight into this object's members instead, because a slot may be filled later
    // through its address, when r is gone.
    world_2d_rec r = *this;
    int16_t stored_rotated = 0;
    double angle = 0.0;
    if (!d2con_get_vector(in, &r.origin) || !d2con_get_short(in, &stored_rotated) || !d2con_get_double(in, &angle) ||
        !d2con_get_double(in, &r.scale_x) || !d2con_get_double(in, &r.scale_y) ||
        !d2con_get_vector(in, &r.view_position) || !d2con_get_double(in, &r.scale))
        return false;
    if (stored_rotated != 0 && stored_rotated != 1)
        return false;
    r.set_angle(angle);
    // Set after set_angle, which clears the flag for an angle near 0.
    r.rotated = stored_rotated == 1;
    // Version 0 holds a bare reference, later ones a presence byte first. The skew follows above
    // version 1, the 3D position above version 2.
    if (!(version <= 0 ? d2con_get_plain_reference(in, &base_world) : d2con_get_optional_reference(in, &base_world)))
        return false;
    // Copied into r so that the final assignment does not put the old reference over the one just
    // read.
    r.base_world = base_world;
    if (version > 1) {
        int16_t stored_skewed = 0;
        if (!d2con_get_short(in, &stored_skewed))
            return false;
        // Only the low byte counts: 0x0100 would mean not skewed.
        if ((stored_skewed & 0xff) != 0) {
            double angle1 = 0.0, angle2 = 0.0;
            if (!d2con_get_double(in, &angle1) || !d2con_get_double(in, &angle2))
                return false;
            r.set_skew(angle1, angle2);
        }
    }
    if (version > 2 && !d2con_get_optional_reference(in, &ske_position_in_3d))
        return false;
    r.ske_position_in_3d = ske_position_in_3d;
    r.update();
    *this = r;
    return true;
}

// Undoes rotation and axis scales around the origin, then adds the origin back. z comes from
// origin, not from p.
GDGVector world_2d_rec::relative_point_of(const GDGVector& p) const
{
    double ox = 0.0, oy = 0.0;
    unscale_rotate_vector(p.x - origin.x, p.y - origin.y, &ox, &oy);
    return GDGVector(origin.x + ox, origin.y + oy, origin.z);
}

GDGVector world_2d_rec::relative_vector_of(const GDGVector& v) const
{
    double ox = 0.0, oy = 0.0;
    unscale_rotate_vector(v.x, v.y, &ox, &oy);
    return GDGVector(ox, oy, 0.0);
}

// Written out, x = (dx * cos + dy * sin) / scale_x and y = (dy * cos - dx * sin) / scale_y. At 90
// degrees with scale_x 2 and scale_y 1, (0, 2) gives (1, 0). Neither axis scale may be 0.
void world_2d_rec::unscale_rotate_vector(double dx, double dy, double* x, double* y) const
{
    if (rotated) {
        const double d = scale_x * scale_y;
        *x = (dx * scale_y_cos + dy * scale_y_sin) / d;
        *y = (dy * scale_x_cos - dx * scale_x_sin) / d;
    } else {
        *x = dx / scale_x;
        *y = dy / scale_y;
    }
}

void world_2d_rec::scale_rotate_vector(double dx, double dy, double dz, double* x, double* y, double* z) const
{
    scale_rotate_vector(dx, dy, x, y);
    *z = dz;
}

void world_2d_rec::rotate_vector(double dx, double dy, double* x, double* y) const
{
    if (rotated) {
        *x = dx * cos - dy * sin;
        *y = dx * sin + dy * cos;
    } else {
        *x = dx;
        *y = dy;
    }
}

void world_2d_rec::unrotate_vector(double dx, double dy, double* x, double* y) const
{
    if (rotated) {
        *x = dx * cos + dy * sin;
        *y = dy * cos - dx * sin;
    } else {
        *x = dx;
        *y = dy;
    }
}

void world_2d_rec::intern_to_view_xy(double x, double y, double* vx, double* vy) const
{
    *vx = (x - origin.x) * scale + view_position.x;
    *vy = (y - origin.y) * scale + view_position.y;
    // The skew adds a share of the finished view x to y, so it comes last: with skew_sin1 0.5, (6,
    // 2) becomes (6, 5).
    if (skewed)
        *vy += *vx * skew_sin1;
}

void world_2d_rec::intern_to_view(GDGVector* point) const
{
    // The same fields can serve as input and output because x and y are passed by value.
    intern_to_view_xy(point->x, point->y, &point->x, &point->y);
}

void world_2d_rec::view_to_intern_xy(double vx, double vy, double* x, double* y) const
{
    // The skew is taken out before the scaling, in the reverse order of intern_to_view_xy: (6, 5)
    // goes back to (6, 2).
    if (skewed)
        vy -= vx * skew_sin1;
    *x = (vx - view_position.x) / scale + origin.x;
    *y = (vy - view_position.y) / scale + origin.y;
}

void world_2d_rec::view_to_intern(GDGVector* point) const
{
    view_to_intern_xy(point->x, point->y, &point->x, &point->y);
}

void world_2d_rec::unskew_point(double x, double y, double* rx, double* ry) const
{
    *rx = x;
    *ry = skewed ? y - x * skew_sin1 : y;
}

GDGVector world_2d_rec::transfer_point(Zor_object* world, const GDGVector& point) const
{
    GDGVector p = point;
    intern_to_view(&p);
    // When world has no record, the point stays in view coordinates.
    if (const world_2d_rec* other = d2con_world_record_of(world))
        other->view_to_intern(&p);
    return p;
}

double world_2d_rec::transfer_length(Zor_object* world, double length) const
{
    const world_2d_rec* other = d2con_world_record_of(world);
    // A length of 10 in a world of scale 2 is 5 in one of scale 4; without a record it stays 10.
    return other != nullptr ? length * scale / other->scale : length;
}

world_2d_rec* d2con_world_record_of(Zor_object* world)
{
    // A world's value is nearly always the module's own record: its type is
    // compared before the cast across the record's classes.
    Zor_value* value = d2con_object_value(world, d2con_node_index::world_geo);
    // The null test must stay first, as typeid of a dereferenced null pointer throws. A type that
    // fails the address comparison still gets its chance in the cast below.
    if (value != nullptr && &typeid(*value) == &typeid(D2con_world_rec))
        return static_cast<D2con_world_rec*>(value);
    return d2con_class_cast<D2con_world_rec>(value);
}

bool d2con_world_is_special(const world_2d_rec& world)
{
    const auto* t = d2con_class_cast<D2con_transform_rec>(
        d2con_object_value(world.ske_position_in_3d, d2con_node_index::transformation_val));
    return t != nullptr && t->has_tsf_flag(4);
}

bool d2con_world_placement(const world_2d_rec& world, GDGMatrix* matrix)
{
    // Without a position the hook is not called and matrix keeps its content.
    return world.ske_position_in_3d != nullptr && d2con_hook_transformation_matrix(world.ske_position_in_3d, matrix);
}

// ---- the value record ---------------------------------------------------------------------------

BASIC_DEFINE_POOL(D2con_world_rec, "world_rec")

D2con_world_rec::D2con_world_rec() = default;
D2con_world_rec::~D2con_world_rec() = default;

D2con_world_rec& D2con_world_rec::operator=(const D2con_world_rec&) = default;

BASIC_MEMBER_COPY(D2con_world_rec)

void D2con_world_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    g2d_drawable::find_object(function, data);
    world_2d_rec::find_object(function, data);
}

zor_boolean D2con_world_rec::handle_node_event(zor_node_rec* node, void* data)
{
    // A world carried by a transformation: its origin moved, its axes
    // turned (and reflected by a mirror).
    if (d2con_is_event(node, "apply_tsf"))
        return d2con_apply_tsf_in_place<D2con_world_rec>(data);
    return false;
}

D2CON_NODE_OF(D2con_world_rec, d2con_node_index::world_rec)

D2CON_COMPARISON(D2con_world_rec, origin == o.origin && a == o.a && scale_x == o.scale_x && scale_y == o.scale_y)

zor_boolean D2con_world_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    if (!g2d_drawable::write_to_file(output))
        return false;
    // The short form ends after the g2d_drawable part; on reading, that part reports through full
    // which form it met.
    if (!d2con_write_full_form())
        return true;
    Zor_mif_buffer_class* out = d2con_out(output);
    // out needs no null test before put_char, because world_2d_rec::write_to_file has already
    // failed in that case.
    return g2d_construction::write_to_file(output) && world_2d_rec::write_to_file(output) && out->put_char(0);
}

zor_boolean D2con_world_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    bool full = false;
    if (!g2d_drawable::read_from_file(input, &full))
        return false;
    if (!full)
        return true;
    uint8_t end = 0;
    // The closing byte has to be present, but its value is not checked.
    return g2d_construction::read_from_file(input) && world_2d_rec::read_from_file(d2con_in(input), d2con_record_version(input)) &&
           d2con_get_byte(d2con_in(input), &end);
}

void D2con_world_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    d2con_store_point(cell, origin);
    Kex_symbol_rec number;
    // Scripts see degrees: an angle of half_pi goes out as 90.
    number.set_real(a * degrees_per_radian);
    kex_store_group_symbol(cell, &number);
    number.set_real(scale);
    kex_store_group_symbol(cell, &number);
}

zor_boolean D2con_world_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason)
{
    D2con_group_items items(cell);
    if (!items.is_group)
        return false;
    // The world element is optional.
    Zor_object* first = nullptr;
    // peek leaves the element in place, so one that is not a world is still there to be read as
    // the coordinate.
    if (d2con_read_object(items.peek(), &first) && d2con_is_world_object(first)) {
        world = first;
        items.next();
    }
    GDGVector at;
    if (items.more()) {
        D23bs_coord_rec coord;
        if (!coord.READ_FROM_SYMBOL(items.next(), reason))
            return false;
        at = coord.get_coord();
    }
    double degrees = 0.0, new_scale = 1.0;
    if (items.more() && !d2con_read_real(items.next(), &degrees))
        return false;
    if (items.more() && !d2con_read_real(items.next(), &new_scale))
        return false;
    // The sign is dropped before the check. Scales below 0.00001 and surplus elements are refused.
    new_scale = std::fabs(new_scale);
    if (new_scale < scale_tolerance || items.more())
        return false;
    // The order matters: set_origin_and_scale resets the angle, set_angle may clear rotated, and
    // the matrices are only right after update().
    set_origin_and_scale(at, new_scale);
    set_angle(degrees * radians_per_degree);
    rotated = true;
    update();
    base_world = world;
    return true;
}

void D2con_world_rec::assign_geometry(const D2con_world_rec& source)
{
    // The cast limits the assignment to the world_2d_rec part; copy_world then deals with the
    // world.
    static_cast<world_2d_rec&>(*this) = source;
    copy_world(source);
}

void D2con_world_rec::assign_transformed(const D2con_world_rec& source, const GDGMatrix& m)
{
    assign_geometry(source);
    origin.transform(m);
    view_position.transform(m);
    GDGVector axis, translation;
    double r = 0.0, c = 0.0, s = 0.0, uniform = 1.0;
    bool mirrored = false;
    GDGMatrixDecompose(m, axis, r, c, s, mirrored, translation, uniform);
    if (mirrored) {
        // With axis scales of 1, r = 0 and a = 0, the angle becomes pi: the x axis points to -x,
        // and the negated scale_y keeps the y axis on +y. The sign changes after set_angle, so
        // update() has to renew the products.
        set_angle(pi - r - a);
        scale_y = -scale_y;
    } else if (std::fabs(r) > 0.00001) {
        set_angle(r + a);
    }
    update();
}

D2con_world_rec* D2con_world_rec::intern_to_d3(D2con_world_rec* work) const
{
    // work may be this record itself, which then needs no copy.
    if (work != this)
        work->COPY(this, 0);
    d2con_place_in_3d(*this, work, *this, "D2con_world_rec");
    return work;
}

namespace {
using W = D2con_world_rec;

template <double GDGVector::*axis, bool view>
void get_point_axis(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (W* w = basic_value_of<W>(object))
        kex_return_real(result, (view ? w->view_position : w->origin).*axis);
}

template <double GDGVector::*axis, bool view>
void get_d3_axis(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (W* w = basic_value_of<W>(object)) {
        // The placing works on a local copy, so reading an attribute does not move the world.
        D2con_world_rec work;
        w->intern_to_d3(&work);
        kex_return_real(result, (view ? work.view_position : work.origin).*axis);
    }
}

template <double world_2d_rec::*member>
void get_real(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (W* w = basic_value_of<W>(object))
        kex_return_real(result, w->*member);
}

void get_rotated(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (W* w = basic_value_of<W>(object))
        kex_return_boolean(result, w->rotated);
}

void get_position(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (W* w = basic_value_of<W>(object); w != nullptr && w->ske_position_in_3d != nullptr)
        basic_return_object(result, w->ske_position_in_3d);
}

}  // namespace

// Each attribute pairs a getter with a type check in place of a setter. xp and yp come from
// view_position, and the d3_ names go through intern_to_d3 first.
void D2con_world_rec::register_class()
{
    basic_record_pool<D2con_world_rec>("world_rec");
    basic_register_script_type(
        "D2con_world_rec",
        {{"x", get_point_axis<&GDGVector::x, false>, d2con_check_real},
         {"y", get_point_axis<&GDGVector::y, false>, d2con_check_real},
         {"xp", get_point_axis<&GDGVector::x, true>, d2con_check_real},
         {"yp", get_point_axis<&GDGVector::y, true>, d2con_check_real},
         {"scale", get_real<&world_2d_rec::scale>, d2con_check_real},
         {"rotated", get_rotated, d2con_check_boolean},
         {"a", get_real<&world_2d_rec::a>, d2con_check_real},
         {"cos", get_real<&world_2d_rec::cos>, d2con_check_real},
         {"sin", get_real<&world_2d_rec::sin>, d2con_check_real},
         {"d3_x", get_d3_axis<&GDGVector::x, false>, d2con_check_real},
         {"d3_y", get_d3_axis<&GDGVector::y, false>, d2con_check_real},
         {"d3_z", get_d3_axis<&GDGVector::z, false>, d2con_check_real},
         {"d3_xp", get_d3_axis<&GDGVector::x, true>, d2con_check_real},
         {"d3_yp", get_d3_axis<&GDGVector::y, true>, d2con_check_real},
         {"d3_zp", get_d3_axis<&GDGVector::z, true>, d2con_check_real},
         {"ske_position_in_3d", get_position, d2con_check_object}});
    static const Zor_version stamp("mch/d2con/src/s_world_2d_rec", __DATE__, __TIME__);
}
