#pragma once

// Sorting along lines: the points of dimension chains in the order in
// which they follow one another along the dimension's direction.
//
// Sort holds the in-place sort of an array of fixed-size elements through
// a virtual comparison (a negative answer puts the first element before
// the second). The sort is this module's own quicksort with a pivot copy
// and a final insertion sort (partitions of at most five elements are
// left to the insertion sort), so that elements of equal keys end in the
// order this procedure gives them on every system, whatever the C
// library's qsort does. Each subclass defines one comparison and sorts
// when it is constructed; the object only carries the comparison's
// parameters.
//
// - D2conOnLineFlockSort: elements whose first member is a 2D construction
//   point object (D2con_flock_entry); the key of an element is the
//   distance of its point from the reference point measured along the
//   direction, |(P - reference) . (cos a, sin a)|. Constructing it sorts
//   three times: from the first element's point, then from the last
//   element's, then once more from the new last one's, so that the result
//   runs from one end of the flock to the other.
// - D2conToLineSort: the same comparison, sorted once from a given point.
// - GDGVectorOnLineSort: vectors, the same key.
// - IntSort: 32-bit integers in ascending order (equal values compare 0).

#include "gdglib/gdg_vector.h"

#include <cstddef>
#include <cstdint>

class Zor_object;

// An element of the chain sorts: a point object and what travels with it.
struct D2con_flock_entry {
    Zor_object* point = nullptr;
    Zor_object* partner = nullptr;
};

class Sort {
public:
    virtual ~Sort() = default;
    // The base answers 0: no element goes before another.
    virtual int compare(const void* a, const void* b) const;
    void sort(void* elements, std::size_t count, std::size_t element_size) const;
};

class GDGVectorOnLineSort : public Sort {
public:
    GDGVectorOnLineSort(double angle, const GDGVector& reference, GDGVector* vectors, std::size_t count);
    int compare(const void* a, const void* b) const override;

protected:
    GDGVectorOnLineSort() = default;
    double key(const GDGVector& p) const;
    double angle_ = 0.0;
    GDGVector reference_;
};

class D2conOnLineFlockSort : public GDGVectorOnLineSort {
public:
    D2conOnLineFlockSort(double angle, D2con_flock_entry* elements, std::size_t count);
    int compare(const void* a, const void* b) const override;

protected:
    D2conOnLineFlockSort() = default;
};

class D2conToLineSort : public D2conOnLineFlockSort {
public:
    D2conToLineSort(double angle, const GDGVector& reference, D2con_flock_entry* elements, std::size_t count);
};

class IntSort : public Sort {
public:
    IntSort(int32_t* values, std::size_t count);
    int compare(const void* a, const void* b) const override;
};

// The point of a 2D construction point object; (0, 0, 0) for another object.
GDGVector v2uru_point_of_object(Zor_object* object);
