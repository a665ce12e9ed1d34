#pragma once

// Plain growable lists of reals, integers and vectors.

#include "gdglib/gdg_records.h"
#include "gdglib/gdg_vector.h"

#include <cstdint>

// Value lists. They are plain records owned by the caller: `items` comes from
// the library's allocator, the empty list is {null, 0}, and assigning the
// shared null value is how a list is made empty (after its storage was freed).

struct GDGRealList {
    double* items = nullptr;
    int32_t count = 0;

    void append(double value);
    void resize(int32_t n);
};
// The parameter arrays of the object table are the same record.
using GDGRealArray = GDGRealList;
inline constexpr GDGRealList gdg_null_real_list{};
void gdg_real_list_append(GDGRealList& list, double value);
// Frees the items and leaves the empty list.
void gdg_real_array_clear(GDGRealList& list);

struct GDGVectorList {
    GDGVector* items = nullptr;
    int32_t count = 0;
};
inline constexpr GDGVectorList gdg_null_vector_list{};
void GDGVectorListAppend(GDGVectorList& list, const GDGVector& v);
void GDGVectorListResize(GDGVectorList& list, int32_t n);
void GDGVectorListClear(GDGVectorList& list);

// Lines from a point: each element's start is a touching point and its vector
// runs from there to the given point.
struct GDGLineArray {
    uint32_t count = 0;
    GDGLine* items = nullptr;

    void append(const GDGLine& line);
    void resize(uint32_t n);
    void clear();
    // Appends every element of other, then clears other.
    void append_all(GDGLineArray& other);
};
inline constexpr GDGLineArray gdg_null_line_array{};

struct GDGIntList {
    int32_t* items = nullptr;
    int32_t count = 0;
};
inline constexpr GDGIntList gdg_null_int_list{};
void gdg_int_list_clear(GDGIntList& list);
