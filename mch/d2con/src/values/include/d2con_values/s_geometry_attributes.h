#pragma once

// The script attributes that every record with a geometry part (style and z
// level) gives: "z" (the length of the z object), "style", "thickness" and
// "spec" (the style's own script value).

#include "d2con_values/s_drawable.h"

#include "basic_records/v_pattern.h"
#include "d23bs_values/v_d23bs_value.h"
#include "d23bs_values/v_len_rec.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"

// The z level's length; none without a z object.
bool d2con_z_length(const g2d_geometry& geometry, double* value);

template <class R>
void d2con_get_z_level(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    double z = 0.0;
    if (R* r = basic_value_of<R>(object); r != nullptr && d2con_z_length(*r, &z))
        kex_return_real(result, z);
}

template <class R>
void d2con_get_style_kind(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (R* r = basic_value_of<R>(object))
        kex_return_integer(result, r->style.get_style_kind());
}

template <class R>
void d2con_get_thickness(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (R* r = basic_value_of<R>(object))
        kex_return_real(result, r->style.get_thickness());
}

template <class R>
void d2con_get_style_spec(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (R* r = basic_value_of<R>(object))
        r->style.WRITE_TO_SYMBOL(result, &dbm_no_reason);
}
