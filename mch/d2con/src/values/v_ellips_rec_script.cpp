// The script attributes of the ellipse record: centre, radii and rotation,
// the ends (arcs only for the plain coordinates), the polar angles of the
// ends, the length, the style and 21 points along the curve.

#include "d2con_values/s_geometry_attributes.h"
#include "d2con_values/v_ellips_rec.h"
#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/zor_version.h"

namespace {
using E = D2con_ellips_rec;

// The curve's fixed number of pieces in "segments".
constexpr int segment_count = 20;

enum class Where { centre, start, end, d3_centre, d3_start, d3_end };

GDGVector point_of(const E& e, Where which)
{
    switch (which) {
    case Where::centre:
        return e.center;
    case Where::start:
        return e.start_point();
    case Where::end:
        return e.end_point();
    case Where::d3_centre:
    case Where::d3_start:
    case Where::d3_end: {
        D2con_ellips_rec work;
        const D2con_ellips_rec* placed = e.intern_to_d3(&work);
        return which == Where::d3_centre ? placed->center
                                         : (which == Where::d3_start ? placed->start_point() : placed->end_point());
    }
    }
    return {};
}

// Plain coordinates of the ends are answered for arcs only.
template <Where which, double GDGVector::*axis, bool arc_only>
void get_coordinate(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (E* e = basic_value_of<E>(object); e != nullptr && (!arc_only || e->arc))
        kex_return_real(result, point_of(*e, which).*axis);
}

// "centre", "pt1", "pt3": a coordinate object of the module's script type.
template <Where which>
void get_point_object(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    E* e = basic_value_of<E>(object);
    Kex_object_type* type = Kex_object_type::find("coord_type");
    if (e != nullptr && type != nullptr)
        kex_return_object(result, 1, type, new GDGVector(point_of(*e, which)));
}

template <double GDGElliptic::*member>
void get_real(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (E* e = basic_value_of<E>(object))
        kex_return_real(result, e->*member);
}

void get_angle(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (E* e = basic_value_of<E>(object))
        kex_return_real(result, GDGVectorAngleXY(e->frame[0]));
}

void get_arc(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (E* e = basic_value_of<E>(object))
        kex_return_boolean(result, e->arc ? 1 : 0);
}

void get_astart(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (E* e = basic_value_of<E>(object); e != nullptr && e->arc)
        kex_return_real(result, e->start_polar_angle());
}

void get_sector(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (E* e = basic_value_of<E>(object); e != nullptr && e->arc)
        kex_return_real(result, e->polar_sector());
}

void get_length(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (E* e = basic_value_of<E>(object))
        kex_return_real(result, e->length());
}

template <bool from_end>
void get_segments(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    E* e = basic_value_of<E>(object);
    if (e == nullptr)
        return;
    kex_init_group_return(result);
    const double first = from_end ? 1.0 - e->start_fraction() : e->start_fraction();
    for (int i = 0; i <= segment_count; ++i) {
        const double f = static_cast<double>(i) / segment_count;
        GDGVector p;
        e->point_at_fraction(p, first == 0.0 ? f : 1.0 - f);
        d2con_store_point(result, GDGVector(p.x, p.y, 0.0));
    }
}
}  // namespace

void D2con_ellips_rec::register_class()
{
    basic_record_pool<D2con_ellips_rec>("ellips_rec");
    basic_register_script_type(
        "D2con_ellips_rec",
        {{"world", d2con_get_world<E>, d2con_check_object},
         {"xc", get_coordinate<Where::centre, &GDGVector::x, false>, d2con_check_real},
         {"yc", get_coordinate<Where::centre, &GDGVector::y, false>, d2con_check_real},
         {"centre", get_point_object<Where::centre>, d2con_check_object},
         {"z", d2con_get_z_level<E>, d2con_check_real},
         {"ax1", get_real<&GDGElliptic::maj_radius>, d2con_check_real},
         {"ax2", get_real<&GDGElliptic::min_radius>, d2con_check_real},
         {"angle", get_angle, d2con_check_real},
         {"arc", get_arc, d2con_check_boolean},
         {"x1", get_coordinate<Where::start, &GDGVector::x, true>, d2con_check_real},
         {"y1", get_coordinate<Where::start, &GDGVector::y, true>, d2con_check_real},
         {"pt1", get_point_object<Where::start>, d2con_check_object},
         {"x3", get_coordinate<Where::end, &GDGVector::x, true>, d2con_check_real},
         {"y3", get_coordinate<Where::end, &GDGVector::y, true>, d2con_check_real},
         {"pt3", get_point_object<Where::end>, d2con_check_object},
         {"astart", get_astart, d2con_check_real},
         {"sector", get_sector, d2con_check_real},
         {"length", get_length, d2con_check_real},
         {"style", d2con_get_style_kind<E>, d2con_check_integer},
         {"thickness", d2con_get_thickness<E>, d2con_check_real},
         {"spec", d2con_get_style_spec<E>, d2con_check_group},
         {"segments", get_segments<false>, d2con_check_group},
         {"segments_inverted", get_segments<true>, d2con_check_group},
         {"d3_xc", get_coordinate<Where::d3_centre, &GDGVector::x, false>, d2con_check_real},
         {"d3_yc", get_coordinate<Where::d3_centre, &GDGVector::y, false>, d2con_check_real},
         {"d3_zc", get_coordinate<Where::d3_centre, &GDGVector::z, false>, d2con_check_real},
         {"d3_x1", get_coordinate<Where::d3_start, &GDGVector::x, true>, d2con_check_real},
         {"d3_y1", get_coordinate<Where::d3_start, &GDGVector::y, true>, d2con_check_real},
         {"d3_z1", get_coordinate<Where::d3_start, &GDGVector::z, true>, d2con_check_real},
         {"d3_x3", get_coordinate<Where::d3_end, &GDGVector::x, true>, d2con_check_real},
         {"d3_y3", get_coordinate<Where::d3_end, &GDGVector::y, true>, d2con_check_real},
         {"d3_z3", get_coordinate<Where::d3_end, &GDGVector::z, true>, d2con_check_real}});
    static const Zor_version stamp("mch/d2con/src/v_ellips_rec", __DATE__, __TIME__);
}
