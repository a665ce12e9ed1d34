#pragma once

// What the basic application's interpreter files share.

#include "v3_tables/v3_element.h"

#include "v3_base/v3_kex_cell.h"

namespace v3_basickex {
// The element of an element cell, else null.
inline v3_element* element_of(const v3_kex_symbol* cell)
{
    if (!cell || cell->kind != v3_kex_object || !v3_common_type || cell->object.type != v3_common_type)
        return nullptr;
    return static_cast<v3_element*>(cell->object.data);
}
} // namespace v3_basickex
