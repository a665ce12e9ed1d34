#pragma once

// What the basic application's interpreter files share.

#include "v3_tables/v3_element.h"

#include "v3_kex/v3_kex.h"

#include "v3_base/v3_kex_cell.h"
#include "v3_base/v3_startup_flags.h"

#include <cstdio>

// The element functions of the table "glob functions".
extern const v3_kex_func_rec v3_glob_element_functions[];
extern const v3_kex_func_rec v3_glob_dialog_functions[];
// While false no element is drawn ("update_mode").
extern bool v3_update_mode;

namespace v3_basickex {
// The element of an element cell, else null.
inline v3_element* element_of(const v3_kex_symbol* cell)
{
    if (!cell || cell->kind != v3_kex_object || !v3_common_type || cell->object.type != v3_common_type)
        return nullptr;
    return static_cast<v3_element*>(cell->object.data);
}

inline const char* registered_name(const v3_kex_symbol* function)
{
    const auto* entry = function ? static_cast<const v3_kex_func_rec*>(function->object.data) : nullptr;
    return entry && entry->name ? entry->name : "";
}

// The message form: "Function <name> : " and, interactively, a line break
// before the text.
inline void report(const v3_kex_symbol* function, const char* text)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "Function %s : %s%s", registered_name(function),
                  v3_flags().batch ? "" : " \n", text);
    v3_kex_script_error(buffer);
}

// The wrong-arguments form.
inline void wrong_arguments(const v3_kex_symbol* function, const char* description)
{
    char text[200];
    std::snprintf(text, sizeof text, "wrong argument(s): ( %s ) expected.", description);
    report(function, text);
}
} // namespace v3_basickex
