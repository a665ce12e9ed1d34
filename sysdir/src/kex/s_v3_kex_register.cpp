// Registration lists of object types, attributes, shortcuts, interpreters,
// symbol sources and function tables, and the attribute lookup.

#include "s_v3_kex_internal.h"

#include <cstring>

namespace {

// Objects that describe types, attributes, shortcuts, interpreters, symbol sources and function
// tables enter shared linked lists from their own constructors, and the lookups walk those lists.
// Attributes, shortcuts and interpreters first wait in pending lists, because static order across
// units is open and the type they name may not be constructed yet. v3_kex_link_registrations hands
// them to their types and has to run before an attribute search can see them. The lists hold plain
// pointers, so a registered object must outlive its use.
V3_kex_lists& lists()
{
    static V3_kex_lists the_lists;
    return the_lists;
}

} // namespace

V3_kex_lists& v3_kex_lists() { return lists(); }

v3_kex_object_type::v3_kex_object_type(const char* name_, v3_kex_text_function text_) : name(name_), text(text_)
{
    next = lists().types;
    lists().types = this;
}

v3_kex_attribute::v3_kex_attribute(const char* pattern_, v3_kex_object_type* type_, v3_kex_getter getter_)
    : pattern(pattern_), getter(getter_), type(type_)
{
    next = lists().pending_attributes;
    lists().pending_attributes = this;
}

v3_kex_shortcut::v3_kex_shortcut(v3_kex_object_type* type_, v3_kex_conversion conversion_)
    : type(type_), conversion(conversion_)
{
    next = lists().pending_shortcuts;
    lists().pending_shortcuts = this;
}

v3_kex_symbol_source::v3_kex_symbol_source(const char* name_, v3_kex_lookup lookup_)
    : cached(name_ && name_[0] == '_'), name(name_), lookup(lookup_)
{
    next = lists().sources;
    lists().sources = this;
}

v3_kex_interpreter::v3_kex_interpreter(const char* name_, v3_kex_builtin dispatch_, v3_kex_symbol_source* source_,
                                       v3_kex_object_type* type_)
    : name(name_), dispatch(dispatch_), source(source_), type(type_)
{
    next = lists().interpreters;
    lists().interpreters = this;
    pending_next = lists().pending_interpreters;
    lists().pending_interpreters = this;
}

v3_kex_function_table::v3_kex_function_table(const char* name_, const v3_kex_func_rec* table_)
    : name(name_), table(table_)
{
    next = lists().tables;
    lists().tables = this;
}

v3_kex_function_table* v3_kex_function_tables() { return lists().tables; }

// The newest table is searched first and the first match wins, so a later table hides an equal
// name in an older one. A row ends its table only when both name and function are null.
const v3_kex_func_rec* v3_kex_find_function(const char* name)
{
    for (v3_kex_function_table* t = lists().tables; t; t = t->next)
        for (const v3_kex_func_rec* e = t->table; e && (e->name || e->function); ++e)
            if (e->name && std::strcmp(e->name, name) == 0)
                return e;
    return nullptr;
}

void v3_kex_link_registrations()
{
    V3_kex_lists& l = lists();
    // The pending lists are newest first: moving each to the front of its
    // list leaves construction order.
    while (v3_kex_attribute* a = l.pending_attributes) {
        l.pending_attributes = a->next;
        a->next = a->type->attributes;
        a->type->attributes = a;
    }
    while (v3_kex_interpreter* i = l.pending_interpreters) {
        l.pending_interpreters = i->pending_next;
        // An interpreter's own source leaves the general list. Walking the address of each link
        // lets the head be unlinked like the rest; a source that is null or already taken out
        // matches nothing.
        for (v3_kex_symbol_source** s = &l.sources; *s; s = &(*s)->next)
            if (*s == i->source) {
                *s = i->source->next;
                break;
            }
        i->next_of_type = i->type->interpreters;
        i->type->interpreters = i;
    }
    while (v3_kex_shortcut* s = l.pending_shortcuts) {
        l.pending_shortcuts = s->next;
        s->next = s->type->shortcuts;
        s->type->shortcuts = s;
    }
}

namespace {

// Pattern "el_*" with name "el_12" gives the rest "12"; an exact match gives an empty rest. Text
// after the star is ignored, and rest is left alone when the answer is false.
bool pattern_matches(const char* pattern, const char* name, const char** rest)
{
    if (std::strcmp(pattern, name) == 0) {
        *rest = "";
        return true;
    }
    const char* star = std::strchr(pattern, '*');
    if (!star)
        return false;
    const std::size_t n = static_cast<std::size_t>(star - pattern);
    if (std::strncmp(pattern, name, n) != 0)
        return false;
    *rest = name + n;
    return true;
}

} // namespace

// Shortcuts are tried first, so an attribute found through a converted object hides one of the
// same name on the type itself. Among the type's own attributes the first matching pattern ends
// the search, even if its getter leaves the result invalid.
void v3_kex_find_attribute(v3_kex_object_type* type, v3_kex_symbol* object, const char* name, v3_kex_symbol* result)
{
    v3_kex_set_invalid(result);
    if (!type)
        return;
    for (v3_kex_shortcut* s = type->shortcuts; s; s = s->next) {
        v3_kex_symbol converted;
        s->conversion(object, &converted);
        if (converted.kind == v3_kex_object && converted.object.type) {
            v3_kex_find_attribute(const_cast<v3_kex_object_type*>(converted.object.type), &converted, name, result);
            if (result->kind != v3_kex_invalid)
                return;
        }
    }
    for (v3_kex_attribute* a = type->attributes; a; a = a->next) {
        const char* rest = nullptr;
        if (pattern_matches(a->pattern, name, &rest)) {
            a->getter(object, rest, result);
            return;
        }
    }
}

namespace {

void group_attribute(v3_kex_symbol* group, const char* name, v3_kex_symbol* result)
{
    v3_kex_group_link* first = group->group.first;
    if (std::strcmp(name, "first") == 0) {
        if (first)
            *result = *first->element;
        return;
    }
    if (std::strcmp(name, "tail") == 0) {
        // The tail shares the group's links instead of copying them. One element gives an empty
        // tail; an empty group leaves the result invalid.
        if (first) {
            *result = *group;
            result->group.first = first->next;
            if (!first->next)
                result->group.last = nullptr;
        }
        return;
    }
    if (std::strncmp(name, "el_", 3) == 0 && name[3]) {
        long n = 0;
        for (const char* p = name + 3; *p; ++p) {
            // Tested before multiplying: n is at most 100000000 here, so the next value is at most
            // 1000000009 and fits a 32-bit long.
            if (*p < '0' || *p > '9' || n > 100000000)
                return;
            n = n * 10 + (*p - '0');
        }
        // Elements count from 1: el_2 takes n to 1 at the first link and to 0 at the second, which
        // is copied. el_0 and numbers past the end leave the result invalid.
        for (v3_kex_group_link* l = first; l && n > 0; l = l->next)
            if (--n == 0)
                *result = *l->element;
    }
}

} // namespace

void v3_kex_get_attribute(v3_kex_symbol* value, const char* name, v3_kex_symbol* result)
{
    // The result is cleared before value is read, so the two must be different cells.
    v3_kex_set_invalid(result);
    if (value->kind == v3_kex_object)
        v3_kex_find_attribute(const_cast<v3_kex_object_type*>(value->object.type), value, name, result);
    else if (value->kind == v3_kex_group)
        group_attribute(value, name, result);
    else
        v3_kex_runtime_error("cannot take attribute - not an object : ", name);
}
