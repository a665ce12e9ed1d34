#pragma once

// The value record of a circle or circular arc: the library's arc in the
// coordinates of its world, with three flags of its own (drawn with axes,
// is an arc, runs against the arc's own direction), its line style and z
// level.
//
// File form: the drawable part; in the full form the geometry part, the
// arc's version word 0 (only in files of file-I/O version above 1), centre,
// the three frame vectors, start and arc angle, radius, orientation byte and
// the three flags as shorts (131 bytes from the version word on).
// Script form: {world, {xc, yc[, zc]}, rotation, r[, start, sweep]} in
// degrees; the reader also takes the arc around a centre between two
// points, the circle tangent to a direction through two points and the
// circle through three points (see READ_FROM_SYMBOL).

#include "d2con_values/s_drawable.h"
#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_records.h"

class cir_rec : public GDGArc {
public:
    bool axes = false;
    bool arc = false;
    bool inverted = false;

    bool is_reversed() const { return arc_angle < 0; }
    // The start point is the library's point at 0 when the arc runs
    // clockwise exactly when it is inverted, else the point at 1.
    GDGVector start_point() const { return point_at(is_reversed() == inverted ? 0.0 : 1.0); }
    GDGVector end_point() const { return point_at(is_reversed() == inverted ? 1.0 : 0.0); }
    // The arc flag taken from the geometry.
    void update_arc_flag() { arc = is_arc(); }
};

class D2con_cir_rec : public D2con_value, public g2d_drawable, public g2d_geometry, public cir_rec {
public:
    // Points of the "segments" attributes and of the drawing of an arc.
    static constexpr int segment_count = 20;

    BASIC_VALUE_CLASS(D2con_cir_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    void assign_geometry(const D2con_cir_rec& source);
    void assign_transformed(const D2con_cir_rec& source, const GDGMatrix& m);
    D2con_cir_rec* intern_to_d3(D2con_cir_rec* work) const;
    // The pick distance of a view point in the circle's world, bounded to
    // the arc unless `full_circle` is set.
    double distance_to_view_point(double vx, double vy, bool full_circle) const;
    // The contact test of the sketcher: the other line or circle touches
    // this one near the view point, within the tolerance (view units).
    bool coincides_near(const Zor_value& other, double vx, double vy, double tolerance) const;
    bool eval() { return eval_z_object(); }

    // The 21 points from the start to the end point (`backwards`: from the
    // end to the start point).
    void segment_points(GDGVector (&points)[segment_count + 1], bool backwards) const;
    // The start direction in radians in [0, 2 pi] as the attribute "astart" gives it.
    double start_direction() const;
};

// The box of an arc: (x min, y min) and (x max, y max); the corners' z
// stays as it was.
void gdg_arc_box(const GDGArc& arc, GDGVector* low, GDGVector* high);
