/*
 * Links, copies and labels the point entries of a section line; assignment takes over next and
 * prev too, so both entries then name the same neighbours.
 */
#include "v2uru_values/s_symbol_point.h"

symbol_point_entry::symbol_point_entry() = default;

symbol_point_entry::symbol_point_entry(symbol_point_entry* previous) : prev(previous) {}

symbol_point_entry& symbol_point_entry::operator=(const symbol_point_entry& other)
{
    if (this == &other)
        return *this;
    next = other.next;
    prev = other.prev;
    point.COPY(&other.point, 0);
    text = other.text;
    label_offset = other.label_offset;
    text_offset = other.text_offset;
    return *this;
}

void symbol_point_entry::set_text(const char* t)
{
    // Null becomes an empty label.
    text = std::string(t != nullptr ? t : "");
}
