// The script form and the attributes of the copy record.

#include "d2con_values/v_copy_rec.h"

#include "d2con_values/s_world_2d_rec.h"
#include "s_record_io.h"

#include "gdglib/gdg_tolerance.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "runtime/zor_version.h"

#include <cmath>

namespace {
constexpr double degrees_per_radian = 57.29577951308232;
constexpr double radians_per_degree = 0.017453292519943295;

// A world object or the null object.
bool read_world(Kex_symbol_rec* cell, Zor_object** world)
{
    Zor_object* object = nullptr;
    if (!d2con_read_object_or_null(cell, &object) || (object != nullptr && !d2con_is_world_object(object)))
        return false;
    *world = object;
    return true;
}

bool is_point_group(Kex_symbol_rec* cell)
{
    GDGVector p;
    return cell != nullptr && d2con_read_point(cell, &p);
}
}  // namespace

void D2con_copy_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    d2con_store_point(cell, p1);
    if (has(translation))
        d2con_store_point(cell, p2);
    kex_store_group_object(cell, &kex_zor_object_type, world2);
    if (has(rotation)) {
        basic_store_real(cell, angle * degrees_per_radian);
        if (has(mirror_l)) {
            d2con_store_point(cell, m1);
            d2con_store_point(cell, m2);
        }
        return;
    }
    if (has(mirror_p)) {
        basic_store_boolean(cell, true);
        basic_store_boolean(cell, true);
    }
    if (has(mirror_l)) {
        const double direction = GDGVectorAngleXY(GDGVector(m2.x - m1.x, m2.y - m1.y, 0.0));
        const bool along_x = std::fabs(direction - d2con_world_angle(world2)) < gdg_angle_tolerance;
        basic_store_boolean(cell, along_x);
        basic_store_boolean(cell, !along_x);
    }
}

zor_boolean D2con_copy_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    if (!items.is_group || !g2d_drawable::read_from_symbol(items))
        return false;
    GDGVector a;
    if (!d2con_read_point(items.next(), &a))
        return false;
    Zor_object* target = nullptr;
    double degrees = 0.0;
    if (is_point_group(items.peek())) {
        GDGVector b;
        if (!d2con_read_point(items.next(), &b) || !read_world(items.next(), &target))
            return false;
        if (!items.more())
            return set_translate(a, b, target);
        bool bx = false, by = false;
        if (d2con_read_boolean(items.peek(), &bx)) {
            items.next();
            if (!d2con_read_boolean(items.next(), &by) || items.more())
                return false;
            set_translate_mirror_axis(a, b, target, bx, by);
            return true;
        }
        if (!d2con_read_real(items.next(), &degrees))
            return false;
        if (!items.more()) {
            set_translate_rotate(a, b, target, degrees * radians_per_degree);
            return true;
        }
        GDGVector l1, l2;
        if (!d2con_read_point(items.next(), &l1) || !d2con_read_point(items.next(), &l2) || items.more())
            return false;
        set_translate_rotate_mirror_line(a, b, target, l1, l2, degrees * radians_per_degree);
        return true;
    }
    if (!read_world(items.next(), &target) || !d2con_read_real(items.next(), &degrees))
        return false;
    if (!items.more()) {
        set_rotate(a, target, degrees * radians_per_degree);
        return true;
    }
    double distance = 0.0;
    if (!d2con_read_real(items.next(), &distance) || items.more())
        return false;
    set_length_angle(a, target, degrees * radians_per_degree, distance);
    return true;
}

namespace {
using C = D2con_copy_rec;

// The record as the attribute sees it: itself, or its 3D copy.
enum class Space { intern, d3 };

template <Space space>
bool view_of(Kex_symbol_rec* object, C* work, const C** seen)
{
    C* c = basic_value_of<C>(object);
    if (c == nullptr)
        return false;
    *seen = space == Space::intern ? c : c->intern_to_d3(work);
    return true;
}

enum class Field { p1, p2, delta, m1, m2 };

// The condition under which an attribute of the field answers.
bool answers(const C& c, Field field)
{
    switch (field) {
    case Field::p1:
    case Field::p2:
    case Field::delta:
        return c.has(copy_rec::translation);
    case Field::m1:
        return c.has(copy_rec::mirror_l) || c.has(copy_rec::mirror_p);
    case Field::m2:
        return c.has(copy_rec::mirror_l);
    }
    return false;
}

GDGVector field_of(const C& c, Field field)
{
    switch (field) {
    case Field::p1:
        return c.p1;
    case Field::p2:
        return c.p2;
    case Field::delta:
        return c.p2 - c.p1;
    case Field::m1:
        return c.m1;
    case Field::m2:
        return c.m2;
    }
    return {};
}

template <Space space, Field field, double GDGVector::*axis>
void get_coordinate(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    C work;
    const C* c = nullptr;
    if (view_of<space>(object, &work, &c) && answers(*c, field))
        kex_return_real(result, field_of(*c, field).*axis);
}

template <uint8_t bit>
void get_flag(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (C* c = basic_value_of<C>(object))
        kex_return_boolean(result, c->has(bit));
}

template <double (*function)(double)>
void get_angle(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (C* c = basic_value_of<C>(object); c != nullptr && c->has(copy_rec::rotation))
        kex_return_real(result, function(c->angle));
}

double same(double a)
{
    return a;
}
double sine(double a)
{
    return std::sin(a);
}
double cosine(double a)
{
    return std::cos(a);
}

void get_r2(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (C* c = basic_value_of<C>(object); c != nullptr && c->world2 != nullptr)
        basic_return_object(result, c->world2);
}

template <int32_t D2con_current_copy::*field>
void current_integer(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    kex_return_integer(result, d2con_current_copy().*field);
}

template <double D2con_current_copy::*field>
void current_real(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    kex_return_real(result, d2con_current_copy().*field);
}

// The number of copies is a real to programs.
void current_max_number(Kex_symbol_rec*, Kex_symbol_rec*, int, Kex_symbol_rec* result)
{
    kex_return_real(result, static_cast<double>(d2con_current_copy().max_number));
}

const kex_func_rec current_copy_functions[] = {
    {"current_copy_number", current_integer<&D2con_current_copy::number>},
    {"current_copy_max_number", current_max_number},
    {"current_copy_length", current_real<&D2con_current_copy::length>},
    {"current_copy_angle_abs", current_real<&D2con_current_copy::angle_abs>},
    {"current_copy_angle_rel", current_real<&D2con_current_copy::angle_rel>},
    {nullptr, nullptr},
};

using X = GDGVector;
constexpr auto I = Space::intern;
constexpr auto D = Space::d3;
}  // namespace

void D2con_copy_rec::register_class()
{
    basic_record_pool<D2con_copy_rec>("copy_rec");
    basic_register_script_type(
        "D2con_copy_rec",
        {{"translation", get_flag<copy_rec::translation>, d2con_check_boolean},
         {"rotation", get_flag<copy_rec::rotation>, d2con_check_boolean},
         {"mirror_l", get_flag<copy_rec::mirror_l>, d2con_check_boolean},
         {"mirror_p", get_flag<copy_rec::mirror_p>, d2con_check_boolean},
         {"x1", get_coordinate<I, Field::p1, &X::x>, d2con_check_real},
         {"y1", get_coordinate<I, Field::p1, &X::y>, d2con_check_real},
         {"x2", get_coordinate<I, Field::p2, &X::x>, d2con_check_real},
         {"y2", get_coordinate<I, Field::p2, &X::y>, d2con_check_real},
         {"delta_x", get_coordinate<I, Field::delta, &X::x>, d2con_check_real},
         {"delta_y", get_coordinate<I, Field::delta, &X::y>, d2con_check_real},
         {"xm1", get_coordinate<I, Field::m1, &X::x>, d2con_check_real},
         {"ym1", get_coordinate<I, Field::m1, &X::y>, d2con_check_real},
         {"xm2", get_coordinate<I, Field::m2, &X::x>, d2con_check_real},
         {"ym2", get_coordinate<I, Field::m2, &X::y>, d2con_check_real},
         {"angle", get_angle<same>, d2con_check_real},
         {"sin", get_angle<sine>, d2con_check_real},
         {"cos", get_angle<cosine>, d2con_check_real},
         {"r1", d2con_get_world<D2con_copy_rec>, d2con_check_object},
         {"r2", get_r2, d2con_check_object},
         {"d3_x1", get_coordinate<D, Field::p1, &X::x>, d2con_check_real},
         {"d3_y1", get_coordinate<D, Field::p1, &X::y>, d2con_check_real},
         {"d3_z1", get_coordinate<D, Field::p1, &X::z>, d2con_check_real},
         {"d3_x2", get_coordinate<D, Field::p2, &X::x>, d2con_check_real},
         {"d3_y2", get_coordinate<D, Field::p2, &X::y>, d2con_check_real},
         {"d3_z2", get_coordinate<D, Field::p2, &X::z>, d2con_check_real},
         {"d3_delta_x", get_coordinate<D, Field::delta, &X::x>, d2con_check_real},
         {"d3_delta_y", get_coordinate<D, Field::delta, &X::y>, d2con_check_real},
         {"d3_delta_z", get_coordinate<D, Field::delta, &X::z>, d2con_check_real},
         {"d3_xm1", get_coordinate<D, Field::m1, &X::x>, d2con_check_real},
         {"d3_ym1", get_coordinate<D, Field::m1, &X::y>, d2con_check_real},
         {"d3_zm1", get_coordinate<D, Field::m1, &X::z>, d2con_check_real},
         {"d3_xm2", get_coordinate<D, Field::m2, &X::x>, d2con_check_real},
         {"d3_ym2", get_coordinate<D, Field::m2, &X::y>, d2con_check_real},
         {"d3_zm2", get_coordinate<D, Field::m2, &X::z>, d2con_check_real}});
    static Kex_function_table functions("d2con_functions", current_copy_functions);
    static const Zor_version stamp("mch/d2con/src/v_copy_rec", __DATE__, __TIME__);
}
