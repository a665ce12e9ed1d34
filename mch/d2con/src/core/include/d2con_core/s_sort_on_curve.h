#pragma once

// Objects ordered by where they lie along a curve object: points on it, or
// length objects that give their length along it. Objects that cannot be
// measured on the curve are left out.

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <vector>

class Zor_group_rec;

// One object being ordered; its length is -1 until measured or when it is
// not on the curve.
struct d2con_object_on_curve {
    Zor_object* object = nullptr;
    Zor_object* curve = nullptr;
    double length = -1.0;

    bool valid() const { return length >= -0.1; }
};

// 1 when a lies further along than b, -1 when nearer, 0 at the same length.
int d2con_object_on_curve_compare(const d2con_object_on_curve& a, const d2con_object_on_curve& b);

// The first `count` objects in ascending order of their lengths, `count`
// the number of measurable ones, `lengths` their lengths. A null argument
// is refused with a message and changes nothing.
void d2con_sort_objects_on_curve(Zor_object** objects, int32_t* count, Zor_object* curve, std::vector<double>* lengths);

// The group refilled with its measurable objects in ascending order; their
// number. With `merge`, an object less than 0.00001 along from the one
// before it (in sorted order, kept or not) is left out and counted in
// `merged`.
int32_t d2con_sort_objects_on_curve(Zor_group_rec* group, Zor_object* curve, std::vector<double>* lengths);
int32_t d2con_sort_objects_on_curve(Zor_group_rec* group, Zor_object* curve, std::vector<double>* lengths, bool merge,
                                    int32_t* merged = nullptr);
