// The script type "D2con_cir_rec": its read-only attributes.

#include "d2con_values/s_geometry_attributes.h"
#include "d2con_values/v_circle_rec.h"
#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cmath>

namespace {
using C = D2con_cir_rec;

// Which point of the circle an attribute names.
enum class Which { centre, start, middle, end };

GDGVector point_of(const cir_rec& c, Which which)
{
    switch (which) {
    case Which::centre: return c.center;
    case Which::start: return c.start_point();
    case Which::middle: return c.pm();
    case Which::end: return c.end_point();
    }
    return {};
}

// The centre is always given, the points on the arc only for an arc.
template <Which which, bool d3, double GDGVector::*axis>
void get_coordinate(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    C* c = basic_value_of<C>(object);
    if (c == nullptr || (which != Which::centre && !c->arc))
        return;
    if (!d3) {
        kex_return_real(result, point_of(*c, which).*axis);
        return;
    }
    D2con_cir_rec work;
    c->intern_to_d3(&work);
    kex_return_real(result, point_of(work, which).*axis);
}

template <bool cir_rec::*flag>
void get_flag(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (C* c = basic_value_of<C>(object))
        kex_return_boolean(result, c->*flag);
}

enum class Measure { radius, astart, sector, length };

template <Measure which>
void get_measure(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    C* c = basic_value_of<C>(object);
    if (c == nullptr)
        return;
    switch (which) {
    case Measure::radius: kex_return_real(result, c->radius); break;
    case Measure::length: kex_return_real(result, c->length()); break;
    case Measure::astart:
        if (c->arc)
            kex_return_real(result, c->start_direction());
        break;
    case Measure::sector:
        if (c->arc)
            kex_return_real(result, std::fabs(c->arc_angle));
        break;
    }
}

template <bool backwards>
void get_segments(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    C* c = basic_value_of<C>(object);
    if (c == nullptr)
        return;
    GDGVector points[C::segment_count + 1];
    c->segment_points(points, backwards);
    kex_init_group_return(result);
    for (const GDGVector& p : points)
        d2con_store_point(result, GDGVector(p.x, p.y, 0.0));
}
}  // namespace

void D2con_cir_rec::register_class()
{
    basic_record_pool<D2con_cir_rec>("cir_rec");
    using W = Which;
    using G = GDGVector;
    basic_register_script_type(
        "D2con_cir_rec",
        {{"world", d2con_get_world<C>, d2con_check_object},
         {"xc", get_coordinate<W::centre, false, &G::x>, d2con_check_real},
         {"yc", get_coordinate<W::centre, false, &G::y>, d2con_check_real},
         {"z", d2con_get_z_level<C>, d2con_check_real},
         {"r", get_measure<Measure::radius>, d2con_check_real},
         {"axes", get_flag<&cir_rec::axes>, d2con_check_boolean},
         {"arc", get_flag<&cir_rec::arc>, d2con_check_boolean},
         {"x1", get_coordinate<W::start, false, &G::x>, d2con_check_real},
         {"y1", get_coordinate<W::start, false, &G::y>, d2con_check_real},
         {"x2", get_coordinate<W::middle, false, &G::x>, d2con_check_real},
         {"y2", get_coordinate<W::middle, false, &G::y>, d2con_check_real},
         {"x3", get_coordinate<W::end, false, &G::x>, d2con_check_real},
         {"y3", get_coordinate<W::end, false, &G::y>, d2con_check_real},
         {"astart", get_measure<Measure::astart>, d2con_check_real},
         {"sector", get_measure<Measure::sector>, d2con_check_real},
         {"length", get_measure<Measure::length>, d2con_check_real},
         {"style", d2con_get_style_kind<C>, d2con_check_integer},
         {"thickness", d2con_get_thickness<C>, d2con_check_real},
         {"spec", d2con_get_style_spec<C>, d2con_check_group},
         {"segments", get_segments<false>, d2con_check_group},
         {"segments_inverted", get_segments<true>, d2con_check_group},
         {"d3_xc", get_coordinate<W::centre, true, &G::x>, d2con_check_real},
         {"d3_yc", get_coordinate<W::centre, true, &G::y>, d2con_check_real},
         {"d3_zc", get_coordinate<W::centre, true, &G::z>, d2con_check_real},
         {"d3_x1", get_coordinate<W::start, true, &G::x>, d2con_check_real},
         {"d3_y1", get_coordinate<W::start, true, &G::y>, d2con_check_real},
         {"d3_z1", get_coordinate<W::start, true, &G::z>, d2con_check_real},
         {"d3_x2", get_coordinate<W::middle, true, &G::x>, d2con_check_real},
         {"d3_y2", get_coordinate<W::middle, true, &G::y>, d2con_check_real},
         {"d3_z2", get_coordinate<W::middle, true, &G::z>, d2con_check_real},
         {"d3_x3", get_coordinate<W::end, true, &G::x>, d2con_check_real},
         {"d3_y3", get_coordinate<W::end, true, &G::y>, d2con_check_real},
         {"d3_z3", get_coordinate<W::end, true, &G::z>, d2con_check_real}});
    static const Zor_version stamp("mch/d2con/src/v_circle_rec", __DATE__, __TIME__);
}
