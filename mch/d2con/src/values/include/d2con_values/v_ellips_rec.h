#pragma once

// The value record of an ellipse or elliptic arc: the elliptic arc of the
// geometry library in the coordinates of its world, with three flags of its
// own: drawn with its axes, an arc rather than a full ellipse, start and end
// point exchanged. Its style and z level come from the geometry part.
//
// File form: the drawable part; in the full form the geometry part, the
// library's elliptic block (version word 0 only in files of file-I/O
// version above 1, centre, the three frame vectors, start and sweep, the
// two radii, the orientation byte) and the three flags as shorts: 139 bytes
// behind the geometry part. Script form: {world, {xc, yc[, zc]}, rotation,
// major radius, minor radius[, start, sweep]}, the angles in degrees.

#include "d2con_values/s_drawable.h"
#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_records.h"

class ellips_rec : public GDGElliptic {
public:
    bool is_reversed() const { return arc_angle < 0; }
    // The start lies at the fraction 0 unless exactly one of reversed and
    // `inverted` holds.
    double start_fraction() const { return is_reversed() == inverted ? 0.0 : 1.0; }
    GDGVector start_point() const { return point_at(start_fraction()); }
    GDGVector end_point() const { return point_at(1.0 - start_fraction()); }
    // The end of the major semi-axis.
    GDGVector axis_point() const { return center + frame[0] * maj_radius; }

    // Sets the full ellipse from the centre, the rotation (radians) and the
    // radii; the library's status (0 set, 2 an axis near zero, 4 a ratio
    // above 1000). On a status other than 0 the record keeps its geometry.
    int16_t set_checked(const GDGVector& c, double rotation, double a, double b);
    // Polar angles of the start point seen from the centre, and the sector
    // from it to that of the end point (the attributes "astart", "sector").
    double start_polar_angle() const;
    double polar_sector() const;

    bool axes = false;
    bool arc = false;
    bool inverted = false;
};

class D2con_ellips_rec : public D2con_value, public g2d_drawable, public g2d_geometry, public ellips_rec {
public:
    BASIC_VALUE_CLASS(D2con_ellips_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // The elliptic arc and the arc flag from the source, with its world and
    // the drawable flag bits 0x80, 0x400 and 0x200; axes, inverted and the
    // style stay.
    void assign_geometry(const D2con_ellips_rec& source);
    void assign_transformed(const D2con_ellips_rec& source, const GDGMatrix& m);
    D2con_ellips_rec* intern_to_d3(D2con_ellips_rec* work) const;
    bool eval() { return eval_z_object(); }
};
