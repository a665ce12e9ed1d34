#pragma once

// The value record of a spline: a NURBS curve of the geometry library in the
// coordinates of its world, with an integer code (0 to 4) that the record
// only keeps and carries; and the node vector, a list of reals that the
// spline interpolation takes as its parameter.
//
// Spline file form: the drawable part; in the full form the geometry part,
// the library's NURBS block (version word 0 only in files of file-I/O
// version above 1, n, n control points of four reals, m, m knots of a real
// and an integer, degree, both end conditions, the two flag bytes) and the
// code as a short: 28 + 32 n + 12 m bytes behind the geometry part. Script
// form: {world, {n, {x, y, z, w} ...}, {m, {value, multiplicity} ...},
// degree, start condition, end condition, flag, flag, code}.
//
// Node vector file form: the count and the reals; no drawable part. Script
// form: a group of reals.

#include "d2con_values/s_drawable.h"
#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"
#include "gdglib/nurbs/gdg_nurbs.h"

#include <cstdint>
#include <vector>

class spline_rec : public GDGNurbs {};

class D2con_spline_rec : public D2con_value, public g2d_drawable, public g2d_geometry, public spline_rec {
public:
    BASIC_VALUE_CLASS(D2con_spline_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    // The curve and the code from the source, with its world; the style,
    // the flag word and the colour stay.
    void assign_geometry(const D2con_spline_rec& source);
    void assign_transformed(const D2con_spline_rec& source, const GDGMatrix& m);
    // The spline placed in 3D by its world's position into the work record;
    // the spline itself when its world has no position.
    const D2con_spline_rec* intern_to_d3(D2con_spline_rec* work) const;
    // The distance of a point (world coordinates) from the curve, measured
    // on its approximation within 0.1; 1e300 when there is none.
    double distance_to_point(const GDGVector& p) const;
    bool eval() { return eval_z_object(); }
    // Periodic when not both end conditions are set.
    const char* form_name() const { return is_periodic() ? "periodic" : "non_periodic"; }

    int32_t param_code = 0;
};

class D2con_node_vec : public D2con_value {
public:
    BASIC_VALUE_CLASS(D2con_node_vec);

    std::vector<double> values;
};
