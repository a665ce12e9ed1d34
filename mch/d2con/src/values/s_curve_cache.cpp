#include "d2con_values/s_curve_cache.h"

#include <utility>

void D2con_curve_cache::keep(std::vector<GDGCurveArray>& arrays, D2con_geometry_store& store)
{
    // The area kept before stays: the curves are built from the same record.
    drop_curves();
    arrays_.swap(arrays);
    store_ = std::move(store);
    valid_ = true;
}

void D2con_curve_cache::drop()
{
    drop_curves();
    has_area_ = false;
}

void D2con_curve_cache::drop_curves()
{
    for (GDGCurveArray& a : arrays_)
        GDGCurveArrayDestruct(&a);
    arrays_.clear();
    // After the curves: their objects borrow these records.
    store_.clear();
    valid_ = false;
}
