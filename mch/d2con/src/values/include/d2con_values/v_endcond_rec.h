#pragma once

// The value record of an end-condition object: the condition a spline
// construction applies at one end of its curve. Kinds: 0 none, 1 (old
// files only), 2 an explicit tangent, 3 linear, 4 Bessel, 5 quadratic,
// 6 natural, 7 two point lists, 8 an integer list with a real list, 9 two
// vectors and a number.
//
// File form (version 2): the kind, the tangent, the point count and the
// pairs of points (a, b) interleaved, the value count and the pairs
// (integer, real), the two vectors and the number. Versions 0 and 1 hold
// the kind, and then the tangent. Script form: the plain kind, or for the
// kinds with data a group: [2, tangent], [7, count, {points a}, {points b}],
// [8, count, {integers}, {reals}], [9, {vector1, vector2, number}].

#include "d2con_values/v_d2con_value.h"
#include "basic_records/v_pattern.h"

#include "gdglib/gdg_vector.h"

#include <cstdint>
#include <vector>

class D2con_endcond_rec : public D2con_value {
public:
    static constexpr int32_t endcond_none = 0;
    static constexpr int32_t endcond_explicit = 2;
    static constexpr int32_t endcond_linear = 3;
    static constexpr int32_t endcond_bessel = 4;
    static constexpr int32_t endcond_quadratic = 5;
    static constexpr int32_t endcond_natural = 6;
    static constexpr int32_t endcond_points = 7;
    static constexpr int32_t endcond_values = 8;
    static constexpr int32_t endcond_vectors = 9;

    BASIC_VALUE_CLASS(D2con_endcond_rec);

    // Every member back to its default.
    void reset();
    int32_t point_count() const { return static_cast<int32_t>(points_a.size()); }
    int32_t value_count() const { return static_cast<int32_t>(int_values.size()); }

    int32_t endcond_type = endcond_none;
    GDGVector tangent;
    std::vector<GDGVector> points_a;
    std::vector<GDGVector> points_b; // as long as points_a
    std::vector<int32_t> int_values;
    std::vector<double> real_values; // as long as int_values
    GDGVector vector1{0.0, 0.0, 1.0};
    GDGVector vector2;
    double real_value = 0.0;
};

// A kind from 0 to 9 unchanged; any other gives 0, and with `report` the
// line that says so is printed.
int32_t endcond_check_and_correct_enu(int32_t value, bool report);
