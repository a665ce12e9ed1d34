#include "d2con_values/s_curve_cache.h"

void D2con_curve_cache::keep(std::vector<GDGCurveArray>& arrays)
{
    drop();
    arrays_.swap(arrays);
    valid_ = true;
}

void D2con_curve_cache::drop()
{
    for (GDGCurveArray& a : arrays_)
        GDGCurveArrayDestruct(&a);
    arrays_.clear();
    valid_ = false;
}
