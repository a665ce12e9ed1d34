#pragma once

// Curves built from a contour's or a plane's element records, kept with the
// record so that reading its section properties again does not build them
// again from every element's object. The record drops them whenever it is
// written (its parts changed, copied into, read from a file or a script,
// accessed for an update); a copy of a record never shares them.

#include "d2con_values/s_geometry_store.h"

#include "gdglib/gdg_curve.h"
#include "gdglib/gdg_section.h"

#include <cstdint>

#include <vector>

class D2con_curve_cache {
public:
    D2con_curve_cache() = default;
    // A copy starts empty: the curves belong to one record.
    D2con_curve_cache(const D2con_curve_cache&) {}
    D2con_curve_cache& operator=(const D2con_curve_cache& other)
    {
        if (this != &other)
            drop();
        return *this;
    }
    ~D2con_curve_cache() { drop(); }

    bool valid() const { return valid_; }
    const std::vector<GDGCurveArray>& arrays() const { return arrays_; }
    // Takes the arrays over (the vector is left empty) with the store their
    // objects borrow their records from; the cache is valid after it, also
    // for no arrays.
    void keep(std::vector<GDGCurveArray>& arrays, D2con_geometry_store& store);
    void drop();

    // The area and centroid as an area, read from the elements without the
    // curves (or from them), with the count of arrays the curves have.
    bool has_area() const { return has_area_; }
    const GDGRegionAreaCentroid& area() const { return area_; }
    uint32_t area_arrays() const { return area_arrays_; }
    void keep_area(const GDGRegionAreaCentroid& area, uint32_t arrays)
    {
        area_ = area;
        area_arrays_ = arrays;
        has_area_ = true;
    }

private:
    void drop_curves();

    std::vector<GDGCurveArray> arrays_;
    D2con_geometry_store store_;
    bool valid_ = false;
    GDGRegionAreaCentroid area_;
    uint32_t area_arrays_ = 0;
    bool has_area_ = false;
};
