// A registered object type for benchmarks: `compare_point`, a point whose
// real attribute `x` is read and set through the type's accessors. Linking
// this file registers it.

#include "kex/kex.h"

#include <cstring>

namespace {

struct Point {
    double x = 0;
};
Point point;
Kex_object_type compare_point_type("ComparePoint");

void get_x(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    kex_return_real(result, static_cast<Point*>(kex_get_object(object))->x);
}

zor_boolean set_x(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    double v;
    if (!kex_read_real(value, &v))
        return false;
    static_cast<Point*>(kex_get_object(object))->x = v;
    return true;
}

Kex_attrib_decl x_decl("x", &compare_point_type, get_x, set_x);

void point_source(const char* name, Kex_symbol_rec* result)
{
    if (std::strcmp(name, "compare_point") == 0)
        kex_return_object(result, 0, &compare_point_type, &point);
}
Kex_symbol_source compare_source("comparison points", point_source);

} // namespace
