#pragma once

// A list of points with the curve parameter of each.

#include "gdglib/gdg_array.h"
#include "gdglib/gdg_lists.h"

#include <cstdint>

// Points with the curve parameter of each: the point list, an array of
// owned parameters (one heap double per point, made by append) and the count.
// The destructor empties the point list and deletes every parameter.
struct GDGPointParamList {
    GDGVectorList points;
    GDGArray parameters;
    int32_t count = 0;

    GDGPointParamList() = default;
    GDGPointParamList(const GDGPointParamList&) = delete;
    GDGPointParamList& operator=(const GDGPointParamList&) = delete;
    ~GDGPointParamList();

    void append(const GDGVector& point, double parameter);
    double parameter(int32_t i) const { return *static_cast<const double*>(parameters.get(i)); }
};
