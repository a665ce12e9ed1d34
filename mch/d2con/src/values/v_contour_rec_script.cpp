// The script side of the contour record: its own type with the parts and
// elements, and the types of one part ("cont_part_type") and one element
// ("cont_elem_type").

#include "d2con_values/s_geometry_attributes.h"
#include "d2con_values/v_contour_rec.h"

#include "s_record_io.h"

#include "dbm/zor_application.h"
#include "kex/kex_error.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/zor_version.h"

namespace {
using C = D2con_contour_rec;

void release_part_value(void* element) { contourpart_rec::release(static_cast<contourpart_rec*>(element)); }

Kex_object_type& part_type()
{
    static Kex_object_type* type = new Kex_object_type("cont_part_type", release_part_value);
    return *type;
}

Kex_object_type& element_type()
{
    static Kex_object_type* type = new Kex_object_type("cont_elem_type");
    return *type;
}

template <class T>
T* element_of(Kex_symbol_rec* cell, Kex_object_type& type)
{
    Kex_symbol_rec* c = cell != nullptr ? cell->deref() : nullptr;
    if (c == nullptr || c->get_object_type() != &type)
        return nullptr;
    return static_cast<T*>(kex_get_object(c));
}

void store_elements(Kex_symbol_rec* group, const contourpart_rec& part)
{
    for (contourelement_rec* e = part.first_element; e != nullptr; e = e->nxt)
        kex_store_group_object(group, &element_type(), e);
}

// ---- the record -------------------------------------------------------------------------------

void get_parts(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    C* c = basic_value_of<C>(object);
    if (c == nullptr)
        return;
    kex_init_group_return(result);
    for (contourpart_rec* p = c->first_part; p != nullptr; p = p->nxt)
        kex_store_group_object(result, &part_type(), p);
}

void get_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    C* c = basic_value_of<C>(object);
    if (c == nullptr)
        return;
    kex_init_group_return(result);
    for (const contourpart_rec* p = c->first_part; p != nullptr; p = p->nxt)
        store_elements(result, *p);
}

void get_parts_sorted(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    C* c = basic_value_of<C>(object);
    if (c == nullptr)
        return;
    kex_init_group_return(result);
    for (contourpart_rec* p : d2con_sorted_parts(*c))
        kex_store_group_object(result, 1, &part_type(), p);
}

void get_selfintersect(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (C* c = basic_value_of<C>(object))
        kex_return_boolean(result, c->is_selfintersecting());
}

// ---- one part ----------------------------------------------------------------------------------

void get_part_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* p = element_of<contourpart_rec>(object, part_type())) {
        kex_init_group_return(result);
        store_elements(result, *p);
    }
}

void get_part_selfintersect(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* p = element_of<contourpart_rec>(object, part_type()))
        kex_return_boolean(result, p->is_selfintersecting());
}

void get_part_closed(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* p = element_of<contourpart_rec>(object, part_type()))
        kex_return_boolean(result, p->is_closed != 0);
}

// ---- one element -------------------------------------------------------------------------------

void get_etype(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    auto* e = element_of<contourelement_rec>(object, element_type());
    if (e == nullptr)
        return;
    int32_t code = 0;
    switch (d2con_contour_element_kind(e->el)) {
    case contour_element_kind::line:
        code = 1;
        break;
    case contour_element_kind::circle:
        code = 2;
        break;
    case contour_element_kind::ellips:
        code = 3;
        break;
    default:
        break;
    }
    kex_return_integer(result, code);
}

void get_ref1(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* e = element_of<contourelement_rec>(object, element_type()))
        basic_return_object(result, e->original);
}

void get_ref2(Kex_symbol_rec*, const char*, Kex_symbol_rec*)
{
    kex_runtime_error(dbm_find_application("d2con"), 2, 1, "Attribute 'ref2' of cont_elem not yet implemented");
}

void get_order(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (auto* e = element_of<contourelement_rec>(object, element_type()))
        kex_return_boolean(result, e->is_forward());
}

void declare(Kex_object_type& type, std::initializer_list<Basic_property> properties)
{
    for (const Basic_property& p : properties)
        new Kex_attrib_decl(p.name, &type, p.get, p.set);
}
}  // namespace

Kex_object_type* d2con_cont_part_type() { return &part_type(); }
Kex_object_type* d2con_cont_elem_type() { return &element_type(); }

void D2con_contour_rec::register_class()
{
    basic_record_pool<D2con_contour_rec>("contour_rec");
    basic_register_script_type("D2con_contour_rec", {{"world", d2con_get_world<C>, d2con_check_object},
                                                     {"z", d2con_get_z_level<C>, d2con_check_real},
                                                     {"selfintersect", get_selfintersect, d2con_check_boolean},
                                                     {"parts", get_parts, d2con_check_group},
                                                     {"parts_sorted", get_parts_sorted, d2con_check_group},
                                                     {"list", get_list, d2con_check_group}});
    declare(part_type(), {{"list", get_part_list, d2con_check_group}, {"closed", get_part_closed, d2con_check_boolean},
                          {"selfintersect", get_part_selfintersect, d2con_check_boolean}});
    declare(element_type(), {{"etype", get_etype, d2con_check_integer},
                             {"ref1", get_ref1, d2con_check_object},
                             {"ref2", get_ref2, nullptr},
                             {"order", get_order, d2con_check_boolean}});
    static const Zor_version stamp("mch/d2con/src/v_contour_rec", __DATE__, __TIME__);
}
