/*
 * Declares two object types to the KEX interpreter, one for a vector and one for a box, with
 * attributes that read their coordinates as reals. One shared Types instance holds the
 * declarations and is built on first use, whether by registration or by either of the type
 * getters. Registration then goes on to the curve, circle, area and element shortcuts.
 */
#include "d2con_core/s_script_types.h"

#include "services/shortcuts/s_area_shortcuts.h"
#include "services/shortcuts/s_curve_shortcuts.h"
#include "services/shortcuts/s_element_shortcuts.h"

#include "kex/kex_symbol.h"
#include "kex/kex_types.h"

namespace {

// The interpreter hands the element over as void*, so it must have been allocated with new as a
// GDGVector; the cast back gives delete the right type.
void release_coord(void* element)
{
    delete static_cast<GDGVector*>(element);
}

void release_box(void* element)
{
    delete static_cast<d2con_box_rec*>(element);
}

// The member pointer is a template argument, so each axis gets its own plain function that fits
// the callback signature. A missing vector reads as 0.0.
template <double GDGVector::*Axis>
void coord_axis(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    const auto* v = static_cast<const GDGVector*>(kex_get_object(object));
    kex_return_real(result, v != nullptr ? v->*Axis : 0.0);
}

template <double d2con_box_rec::*Field>
void box_field(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    const auto* box = static_cast<const d2con_box_rec*>(object != nullptr ? object->get_object_value() : nullptr);
    kex_return_real(result, box != nullptr ? box->*Field : 0.0);
}

// Members are initialised in the order of declaration, so each object type stands before the
// attributes that take its address.
struct Types {
    Kex_object_type coord{"coord_type", &release_coord};
    Kex_attrib_decl x{"x", &coord, &coord_axis<&GDGVector::x>};
    Kex_attrib_decl y{"y", &coord, &coord_axis<&GDGVector::y>};
    Kex_attrib_decl z{"z", &coord, &coord_axis<&GDGVector::z>};
    Kex_object_type box{"box_type", &release_box};
    Kex_attrib_decl xmax{"xmax", &box, &box_field<&d2con_box_rec::xmax>};
    Kex_attrib_decl xmin{"xmin", &box, &box_field<&d2con_box_rec::xmin>};
    Kex_attrib_decl ymax{"ymax", &box, &box_field<&d2con_box_rec::ymax>};
    Kex_attrib_decl ymin{"ymin", &box, &box_field<&d2con_box_rec::ymin>};
};

Types& types()
{
    // Declared once and kept: the interpreter's type list refers to them.
    static Types* declared = new Types;
    return *declared;
}

}  // namespace

void d2con_register_script_types()
{
    (void)types();
    d2con_register_curve_shortcuts();
    d2con_register_circle_script();
    d2con_register_area_shortcuts();
    d2con_register_element_shortcuts();
}

Kex_object_type* d2con_coord_type()
{
    return &types().coord;
}

Kex_object_type* d2con_box_type()
{
    return &types().box;
}
