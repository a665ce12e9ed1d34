// Registered object types for benchmarks: `compare_point`, a point whose
// real attribute `x` is read and set through the type's accessors, and
// `new_point(x, y)`, a point of its own with real attributes `x`, `y` and a
// text `name` (the registered type of the shared attribute benchmark).
// Linking this file registers them.

#include "kex/kex.h"

#include <cstring>
#include <string>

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

struct Named_point {
    double x = 0, y = 0;
    std::string name;
};
void destroy_named_point(void* element) { delete static_cast<Named_point*>(element); }
Kex_object_type named_point_type("BenchPoint", destroy_named_point);
Named_point* named(Kex_symbol_rec* object) { return static_cast<Named_point*>(kex_get_object(object)); }

void get_px(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) { kex_return_real(result, named(object)->x); }
void get_py(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) { kex_return_real(result, named(object)->y); }
void get_name(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    kex_return_string(result, named(object)->name.c_str());
}
zor_boolean set_px(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return kex_read_real(value, &named(object)->x);
}
zor_boolean set_py(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    return kex_read_real(value, &named(object)->y);
}
zor_boolean set_name(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    const char* text = nullptr;
    if (!kex_read_string(value, &text))
        return false;
    named(object)->name = text;
    return true;
}
Kex_attrib_decl px_decl("x", &named_point_type, get_px, set_px);
Kex_attrib_decl py_decl("y", &named_point_type, get_py, set_py);
Kex_attrib_decl name_decl("name", &named_point_type, get_name, set_name);

// new_point(x, y): reals, or integers taken as reals.
void new_point(Kex_symbol_rec*, Kex_symbol_rec* args, int count, Kex_symbol_rec* result)
{
    auto* p = new Named_point;
    if (count != 2 || !kex_read_real(&args[0], &p->x) || !kex_read_real(&args[1], &p->y)) {
        delete p;
        result->set_invalid();
        return;
    }
    kex_return_object(result, 1, &named_point_type, p);
}
const kex_func_rec point_functions[] = {{"new_point", new_point}, {nullptr, nullptr}};
Kex_function_table point_table("comparison point functions", point_functions);

} // namespace
