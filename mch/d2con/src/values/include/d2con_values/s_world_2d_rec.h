#pragma once

// A 2D coordinate system of the construction module and its value record.
//
// world_2d_rec holds the definition (origin, rotation, axis scales, view
// scale and view position, axis skew, the base world and the placement in
// 3D) and the values derived from it: the cosine and sine, the four scaled
// products and four matrices. Invariant: every operation that changes the
// origin, the view position, the scale, the angle or the axis scales ends
// with update(), so that the derived values always match the definition;
// set_angle alone leaves the matrices to the next update().
//
// "Intern" coordinates are the world's own, "view" coordinates those of the
// view that shows it, window coordinates those of the viewport window.
//
// File form (world_rec version 3): origin, rotated (short), angle, the axis
// scales, the view position, the scale, the base world (presence byte and
// reference), skewed (short) with its two angles, the 3D placement
// (presence byte and reference).

#include "d2con_values/s_drawable.h"
#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include "d2con_values/s_hooks.h"
#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"
#include "runtime/fau.h"

#include <string>

class Zor_fil_model_output_class;
class Zor_mif_buffer_class;
class Zor_viewport_window;

class world_2d_rec {
public:
    world_2d_rec();

    void set_origin_and_scale(const GDGVector& point, double new_scale);
    void set_angle(double angle);
    void set_skew(double angle1, double angle2);
    void update();

    void from_three_points(const world_2d_rec& base, const GDGVector& o, const GDGVector& px, const GDGVector& py);
    void relative(const world_2d_rec& base, double dx, double dy);
    void relative_with_view_offset(const world_2d_rec& base, double dx, double dy, double vx, double vy);
    void at_point_with_scale(const world_2d_rec& base, const GDGVector& q, double s);

    // False, and message 29 as a warning, when the axis scales differ.
    bool check_equal_scales() const;
    bool is_different_from(Zor_object* world) const;
    void find_object(dbm_object_ref_fn function, void* data);
    bool write_to_file(Zor_fil_model_output_class* output) const;
    // The body of that stored version; false (the record as it was) on a
    // short or damaged body.
    bool read_from_file(Zor_mif_buffer_class* in, int version);
    void assign(const world_2d_rec& other) { *this = other; }

    // ---- conversions -----------------------------------------------------------------------------
    // Inline: the relative placements turn an offset in every execution.
    void scale_rotate_vector(double dx, double dy, double* x, double* y) const
    {
        if (rotated) {
            *x = dx * scale_x_cos - dy * scale_y_sin;
            *y = dx * scale_x_sin + dy * scale_y_cos;
        } else {
            *x = dx * scale_x;
            *y = dy * scale_y;
        }
    }
    void unscale_rotate_vector(double dx, double dy, double* x, double* y) const;
    // A point of a world whose points are relative to its origin, in the
    // world's own axes: the origin plus the unscaled, unrotated offset (z the
    // origin's); a vector unscaled and unrotated, z 0.
    GDGVector relative_point_of(const GDGVector& p) const;
    GDGVector relative_vector_of(const GDGVector& v) const;
    void scale_rotate_vector(double dx, double dy, double dz, double* x, double* y, double* z) const;
    void rotate_vector(double dx, double dy, double* x, double* y) const;
    void unrotate_vector(double dx, double dy, double* x, double* y) const;
    void intern_to_view_xy(double x, double y, double* vx, double* vy) const;
    void intern_to_view(GDGVector* point) const;
    void view_to_intern_xy(double vx, double vy, double* x, double* y) const;
    void view_to_intern(GDGVector* point) const;
    void unskew_point(double x, double y, double* rx, double* ry) const;
    GDGVector transfer_point(Zor_object* world, const GDGVector& point) const;
    double transfer_length(Zor_object* world, double length) const;
    double scale_x_length(double a) const { return a * scale_x; }
    // Internal lengths along the world's axes as the world's own lengths.
    double unscale_x(double a) const { return a / scale_x; }
    double unscale_y(double a) const { return a / scale_y; }
    double unview_scale(double a) const { return a / scale; }

    GDGVector origin;
    bool rotated = false;
    double a = 0.0;
    double cos = 1.0;
    double sin = 0.0;
    double scale_x = 1.0;
    double scale_y = 1.0;
    double scale_x_cos = 1.0;
    double scale_y_cos = 1.0;
    double scale_x_sin = 0.0;
    double scale_y_sin = 0.0;
    GDGVector view_position;
    double scale = 1.0;
    GDGMatrix scale_rotation_matrix;
    GDGMatrix inverse_scale_rotation_matrix;
    GDGMatrix view_matrix;
    GDGMatrix inverse_view_matrix;
    Zor_object* base_world = nullptr;
    Zor_object* ske_position_in_3d = nullptr;
    bool skewed = false;
    double skew_angle1 = 0.0;
    double skew_angle2 = 0.0;
    double skew_cos1 = 1.0;
    double skew_sin1 = 0.0;
    double skew_cos2 = 1.0;
    double skew_sin2 = 0.0;
};

// The world record of a world object, or none.
world_2d_rec* d2con_world_record_of(Zor_object* world);
// The world's transformation marks its points as relative to its origin.
bool d2con_world_is_special(const world_2d_rec& world);
// The matrix that places the world in 3D; false when it has no placement
// with a value.
bool d2con_world_placement(const world_2d_rec& world, GDGMatrix* matrix);

// The record as a graphical instance being drawn shows it: a transformed
// copy in `placed` while an instance transformation is on, else the record.
template <class T>
const T* d2con_as_instance_shows(const T& self, T* placed)
{
    GDGMatrix m;
    if (!d2con_hook_graphinst_matrix(&m))
        return &self;
    placed->assign_transformed(self, m);
    return placed;
}

// The last step of a record's intern_to_d3: the work record transformed by
// the placement of the record's world in 3D. Converting a record into
// itself is the severe error "<class>::intern_to_d3 : (this == memory) not
// allowed!!"; the conversion goes on.
template <class T>
void d2con_place_in_3d(const T& self, T* work, const world_2d_rec& world, const char* class_name)
{
    GDGMatrix m;
    if (!d2con_world_placement(world, &m))
        return;
    if (work == &self)
        fau_severe_error((std::string(class_name) + "::intern_to_d3 : (this == memory) not allowed!!").c_str());
    T source;
    source = *work;
    work->assign_transformed(source, m);
}

// A record's intern_to_d3: the work record copies the record; in a world
// whose points are relative to its origin it takes the geometry and
// `unplace` moves it (unplace(world, work)); then the placement in 3D.
template <class T, class Unplace>
T* d2con_intern_to_d3(const T& self, T* work, const char* class_name, Unplace unplace)
{
    if (work != &self)
        work->COPY(&self, 0);
    const world_2d_rec* w = d2con_world_record_of(self.world);
    if (w == nullptr)
        return work;
    if (d2con_world_is_special(*w)) {
        work->assign_geometry(self);
        unplace(*w, *work);
    }
    d2con_place_in_3d(self, work, *w, class_name);
    return work;
}

class D2con_world_rec : public D2con_value, public g2d_drawable, public g2d_construction, public world_2d_rec {
public:
    BASIC_VALUE_CLASS(D2con_world_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    void assign_geometry(const D2con_world_rec& source);
    void assign_transformed(const D2con_world_rec& source, const GDGMatrix& m);
    D2con_world_rec* intern_to_d3(D2con_world_rec* work) const;
};
