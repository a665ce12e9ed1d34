// The attributes of the script type "D2con_cir_rec" that give coordinates
// ("centre", "pt1" start, "pt2" middle, "pt3" end: also for a full
// circle) and its box ("xmin" ... "ymax" through a box of the arc).

#include "d2con_core/s_script_types.h"

#include "d2con_values/v_circle_rec.h"

#include "basic_records/v_pattern.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"

namespace {

enum class Which { centre, start, middle, end };

template <Which which>
void get_point(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    const D2con_cir_rec* c = basic_value_of<D2con_cir_rec>(object);
    if (c == nullptr)
        return;
    const GDGVector p = which == Which::centre  ? c->center
                        : which == Which::start ? c->start_point()
                        : which == Which::middle ? c->pm()
                                                 : c->end_point();
    kex_return_object(result, 1, d2con_coord_type(), new GDGVector(p));
}

void box_of(Kex_symbol_rec* object, Kex_symbol_rec* out)
{
    const D2con_cir_rec* c = basic_value_of<D2con_cir_rec>(object);
    if (c == nullptr)
        return;
    GDGVector low, high;
    gdg_arc_box(*c, &low, &high);
    // The cell owns the box and the coordinates it is given.
    auto* box = new d2con_box_rec;
    box->xmin = low.x;
    box->ymin = low.y;
    box->xmax = high.x;
    box->ymax = high.y;
    kex_return_object(out, 1, d2con_box_type(), box);
}

}  // namespace

void d2con_register_circle_script()
{
    Kex_object_type* type = Kex_object_type::find("D2con_cir_rec");
    if (type == nullptr)
        return;
    // Declared once and kept: the interpreter's lists refer to them.
    static Kex_attrib_decl* const declared[] = {
        new Kex_attrib_decl("centre", type, &get_point<Which::centre>),
        new Kex_attrib_decl("pt1", type, &get_point<Which::start>),
        new Kex_attrib_decl("pt2", type, &get_point<Which::middle>),
        new Kex_attrib_decl("pt3", type, &get_point<Which::end>),
    };
    static Kex_shortcut* const box = new Kex_shortcut(type, &box_of, d2con_box_type());
    (void)declared;
    (void)box;
}
