#pragma once

// A point or direction in world coordinates (millimetres). Scripts give it
// as a group of one to three numbers; its record is three 8-byte doubles.

#include "d23bs_values/v_d23bs_value.h"
#include "basic_records/v_pattern.h"

#include "gdglib/gdg_vector.h"

#include <string>

class D23bs_coord_rec : public D23bs_value {
public:
    BASIC_VALUE_CLASS(D23bs_coord_rec);
    D23bs_coord_rec(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    explicit D23bs_coord_rec(const GDGVector& v) : x(v.x), y(v.y), z(v.z) {}
    zor_boolean handle_node_event(zor_node_rec* node, void* data) override;

    GDGVector get_coord() const { return {x, y, z}; }
    void set_coord(const GDGVector& v)
    {
        x = v.x;
        y = v.y;
        z = v.z;
    }
    // x and y as the attribute "norm" shows them: "%-*.*g  %-*.*g", width
    // 12, precision 6.
    std::string norm_text() const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
