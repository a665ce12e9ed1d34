#pragma once

// The value record of a point object: one point in the coordinates of its
// world, with the world, colour and flags of its drawable part.
//
// File form: the drawable part (nine bytes in the short form), the
// construction part's version word and the three coordinates, which are
// written in the short form too. Script form: {world, {x, y[, z]}}.

#include "d2con_values/s_drawable.h"
#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_vector.h"

class point_rec {
public:
    GDGVector get_point() const { return {x, y, z}; }
    void set_point(const GDGVector& p)
    {
        x = p.x;
        y = p.y;
        z = p.z;
    }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

class D2con_point_rec : public D2con_value, public g2d_drawable, public g2d_construction, public point_rec {
public:
    BASIC_VALUE_CLASS(D2con_point_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    void assign_geometry(const D2con_point_rec& source);
    void assign_transformed(const D2con_point_rec& source, const GDGMatrix& m);
    D2con_point_rec* intern_to_d3(D2con_point_rec* work) const;
};
