#pragma once

// The value record of a line object: a start point and the vector to the
// end point, in the coordinates of its world, with its limitation
// (`constr_type`: 0 endless, 1 the segment, 2 the segment extended at both
// ends by the midline overshoot), its line style and z level.
//
// File form: the drawable part; in the full form the geometry part, the
// line body's version word 0 (only in files of file-I/O version above 1),
// the start point, the vector and `constr_type` (2 bytes). Script form:
// {world, {x1, y1[, z1]}, {x2, y2[, z2]}}; the limitation, the style and
// the z level are not part of it.

#include "d2con_values/s_drawable.h"
#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include "gdglib/gdg_matrix.h"
#include "gdglib/gdg_records.h"

#include <cstdint>

class line_rec : public GDGLine {
public:
    static constexpr int16_t not_limited = 0;
    static constexpr int16_t is_limited = 1;
    static constexpr int16_t is_midline = 2;

    int16_t constr_type = is_limited;
};

class D2con_line_rec : public D2con_value, public g2d_drawable, public g2d_geometry, public line_rec {
public:
    BASIC_VALUE_CLASS(D2con_line_rec);
    void FIND_OBJECT(dbm_object_ref_fn function, void* data) override;
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    void assign_geometry(const D2con_line_rec& source);
    void assign_transformed(const D2con_line_rec& source, const GDGMatrix& m);
    D2con_line_rec* intern_to_d3(D2con_line_rec* work) const;
    // The pick distance of a view point, in the line's world: from the
    // segment, from the endless line (times 1.001, so that a segment near by
    // wins), or from the midline with its overshoot; the full-line switch
    // measures every line as endless. 1e300 for an unknown limitation.
    double distance_to_view_point(double vx, double vy, bool full_line) const;
    // The contact test of the line object: the other line lies on this one
    // near the view point, within the tolerance (view units). Only lines
    // are tested so far; any other record is no contact.
    bool coincides_near(const Zor_value& other, double vx, double vy, double tolerance) const;

    // The ends as the attributes "x1m" ... "y2m" give them: for a midline
    // moved outwards by the overshoot, else the end points.
    GDGVector midline_start(double overshoot) const;
    GDGVector midline_end(double overshoot) const;
    // The name of the limitation ("not_limited", "is_limited",
    // "is_midline"), none for another value.
    static const char* constr_type_name(int16_t type);
};
