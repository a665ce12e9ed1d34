// The curve behind an element of a contour or plane for KEX programs: an
// attribute the element type does not declare is looked up on the line,
// circle or ellipse value of the element's object, oriented in the
// contour's direction; "segmenten" gives that curve's "segments" group.

#include "services/shortcuts/s_element_shortcuts.h"

#include "d2con_values/s_contour_parts.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"

#include "basic_records/v_pattern.h"
#include "gdglib/gdg_object.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"

#include <cstring>

namespace {

contourelement_rec* element_of(Kex_symbol_rec* cell)
{
    Kex_symbol_rec* c = cell != nullptr ? cell->deref() : nullptr;
    if (c == nullptr || c->get_object_type() != d2con_cont_elem_type())
        return nullptr;
    return static_cast<contourelement_rec*>(kex_get_object(c));
}

void delete_value(void* element) { delete static_cast<Zor_value*>(element); }

// A reversed copy of the record: a line set from its end point to its
// start point, an arc reversed by the library with its inverted flag
// toggled.
Zor_value* reversed_copy(Zor_value* value)
{
    if (auto* l = dynamic_cast<D2con_line_rec*>(value)) {
        auto* copy = new D2con_line_rec;
        *copy = *l;
        copy->set_two_points(l->end_point(), l->start);
        return copy;
    }
    if (auto* c = dynamic_cast<D2con_cir_rec*>(value)) {
        auto* copy = new D2con_cir_rec;
        *copy = *c;
        gdg_object_of_arc(copy).reverse();
        copy->inverted = !copy->inverted;
        return copy;
    }
    if (auto* e = dynamic_cast<D2con_ellips_rec*>(value)) {
        auto* copy = new D2con_ellips_rec;
        *copy = *e;
        gdg_object_of_elliptic(copy).reverse();
        copy->inverted = !copy->inverted;
        return copy;
    }
    return nullptr;
}

// The element's oriented curve as a value cell of its record's script
// type; false (the cell left alone) for another kind or no curve.
bool oriented_curve(Kex_symbol_rec* object, contour_element_kind kind, Kex_symbol_rec* out)
{
    const contourelement_rec* e = element_of(object);
    if (e == nullptr || d2con_contour_element_kind(e->el) != kind)
        return false;
    Zor_value* value = d2con_contour_element_value(e->el);
    if (value == nullptr)
        return false;
    const bool reversed =
        e->sorted == contourelement_rec::first_reverse || e->sorted == contourelement_rec::further_reverse;
    if (!reversed) {
        basic_return_value(out, value);
        return true;
    }
    Zor_value* copy = reversed_copy(value);
    if (copy == nullptr)
        return false;
    basic_return_value(out, copy);
    // The script value owns the reversed copy and frees it with its last cell.
    Kex_symbol_rec* cell = out->deref();
    if (Kex_object_type* type = cell->get_object_type()) {
        if (type->destruct == nullptr)
            type->destruct = delete_value;
        kex_return_object(out, 1, type, copy);
    }
    return true;
}

template <contour_element_kind Kind>
void curve_of(Kex_symbol_rec* object, Kex_symbol_rec* out)
{
    oriented_curve(object, Kind, out);
}

Kex_attrib_getter getter_of(Kex_object_type* type, const char* name)
{
    for (Kex_attrib_decl* a = type != nullptr ? type->attribs : nullptr; a != nullptr; a = a->nxt)
        if (a->name != nullptr && std::strcmp(a->name, name) == 0)
            return a->attribreturn;
    return nullptr;
}

void get_segmenten(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    for (contour_element_kind kind : {contour_element_kind::circle, contour_element_kind::ellips}) {
        Kex_symbol_rec curve;
        if (!oriented_curve(object, kind, &curve))
            continue;
        if (Kex_attrib_getter get = getter_of(curve.get_object_type(), "segments"))
            get(&curve, "segments", result);
        return;
    }
}

}  // namespace

void d2con_register_element_shortcuts()
{
    static const bool declared = [] {
        Kex_object_type* element = d2con_cont_elem_type();
        // Declared once and kept: the interpreter's lists refer to them.
        // The shortcuts are tried in this order.
        new Kex_attrib_decl("segmenten", element, &get_segmenten);
        new Kex_shortcut(element, &curve_of<contour_element_kind::line>, Kex_object_type::find("D2con_line_rec"));
        new Kex_shortcut(element, &curve_of<contour_element_kind::circle>, Kex_object_type::find("D2con_cir_rec"));
        new Kex_shortcut(element, &curve_of<contour_element_kind::ellips>, Kex_object_type::find("D2con_ellips_rec"));
        return true;
    }();
    (void)declared;
}
