/*
 * Pairs each appended point with a heap-allocated double; the destructor pops and deletes those
 * doubles.
 */
#include "gdglib/gdg_point_param_list.h"

GDGPointParamList::~GDGPointParamList()
{
    GDGVectorListClear(points);
    while (void* p = parameters.pop())
        delete static_cast<double*>(p);
}

void GDGPointParamList::append(const GDGVector& point, double parameter)
{
    GDGVectorListAppend(points, point);
    parameters.append(new double(parameter));
    ++count;
}
