#pragma once

// Script attributes that every curve record with a geometry part answers
// alike: its z level and its style, and the polar angle of a vector.

#include "d2con_values/s_drawable.h"

#include "d23bs_values/v_d23bs_value.h"
#include "d23bs_values/v_len_rec.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"

// "z": the length value of the z object; nothing without one.
template <class T>
void d2con_get_z_level(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    T* r = basic_value_of<T>(object);
    if (r == nullptr || r->z_object == nullptr)
        return;
    zor_node_rec* length_val = d23bs_node_of_index(12);
    if (auto* len = length_val != nullptr ? dynamic_cast<D23bs_len_rec*>(r->z_object->GET_OBJVAL(length_val)) : nullptr)
        kex_return_real(result, len->value);
}

// "style", "thickness", "spec" of the style record.
template <class T>
void d2con_get_style_kind(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (T* r = basic_value_of<T>(object))
        kex_return_integer(result, r->style.get_style_kind());
}

template <class T>
void d2con_get_thickness(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (T* r = basic_value_of<T>(object))
        kex_return_real(result, r->style.get_thickness());
}

template <class T>
void d2con_get_style_spec(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (T* r = basic_value_of<T>(object))
        r->style.WRITE_TO_SYMBOL(result, &dbm_no_reason);
}
