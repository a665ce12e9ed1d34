/*
 * Makes script cells from plain C++ values and turns cells back into text, so that a test can pass
 * arguments to script code and compare results as strings. The makers return cells by value and
 * nest through rec_group, and rec_text follows the same nesting by calling itself for each group
 * item.
 */
#pragma once

// Script values of the tests, built cell by cell.

#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"

#include <initializer_list>

class Zor_object;

inline Kex_symbol_rec rec_real(double v)
{
    Kex_symbol_rec c;
    c.set_real(v);
    return c;
}
inline Kex_symbol_rec rec_integer(int32_t v)
{
    Kex_symbol_rec c;
    c.set_integer(v);
    return c;
}
inline Kex_symbol_rec rec_boolean(bool v)
{
    Kex_symbol_rec c;
    c.set_boolean(v);
    return c;
}
inline Kex_symbol_rec rec_string(const char* text)
{
    Kex_symbol_rec c;
    c.set_string(text);
    return c;
}
inline Kex_symbol_rec rec_object(Zor_object* object)
{
    Kex_symbol_rec c;
    kex_return_object(&c, &kex_zor_object_type, object);
    return c;
}
inline Kex_symbol_rec rec_group(std::initializer_list<Kex_symbol_rec> items)
{
    Kex_symbol_rec g;
    kex_init_group_return(&g);
    for (const Kex_symbol_rec& item : items)
        kex_store_group_symbol(&g, &item);
    return g;
}

#include <cstdio>
#include <string>

// The cell as text: groups in braces, reals with %g, objects as "object"
// or "null", strings in quotes; "-" for an empty cell.
inline std::string rec_text(const Kex_symbol_rec* cell)
{
    // A null pointer gives the same "-" as a cell type not handled below, so the text does not
    // tell them apart.
    if (cell == nullptr)
        return "-";
    cell = cell->deref();
    char text[64];
    switch (cell->type()) {
    case symbol_real:
        // %g keeps six significant digits: 1234567.0 becomes 1.23457e+06, and reals that differ
        // only beyond that compare equal as text.
        std::snprintf(text, sizeof text, "%g", cell->get_real_value());
        return text;
    case symbol_integer:
        return std::to_string(cell->get_integer_value());
    case symbol_boolean:
        return cell->get_boolean_value() ? "true" : "false";
    case symbol_string:
        return std::string("\"") + cell->get_string_value() + "\"";
    case symbol_object:
        return cell->get_object_value() != nullptr ? "object" : "null";
    case symbol_group: {
        std::string list = "{";
        element_pointer at = nullptr;
        // The brace alone has size 1, so the first item gets no comma: 1 and 2.5 give "{1", then
        // "{1, 2.5", then "{1, 2.5}".
        for (kex_group_get_first(cell, &at); at != nullptr; kex_group_next(&at))
            list += (list.size() > 1 ? ", " : "") + rec_text(at);
        return list + "}";
    }
    default:
        return "-";
    }
}
