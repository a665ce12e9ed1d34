#include "kex/kex_types.h"
#include "evaluation/kex_registry.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Process-wide lists. Plain pointers, zero before any static constructor
// runs, so registration works in any order of static initialisation.
Kex_object_type* object_type_list = nullptr;
Kex_symbol_source* kex_symbol_source_list = nullptr;
Kex_function_table* kex_function_table_list = nullptr;
unsigned kex_function_table_serial = 0;

// Read in line by every attribute access (kex_registry.h).
unsigned kex_registry_generation_value = 1;

namespace {

Kex_attrib_decl* pending_attribs = nullptr;
Kex_method_decl* pending_methods = nullptr;
Kex_shortcut* pending_shortcuts = nullptr;
Kex_base_class* pending_bases = nullptr;
Kex_interpreter* pending_interpreters = nullptr;

void empty_getter(Kex_symbol_rec*, const char*, Kex_symbol_rec*) {}

template <class T>
std::vector<T*> take_in_construction_order(T*& pending)
{
    std::vector<T*> items;
    for (T* p = pending; p; p = p->nxt)
        items.push_back(p);
    pending = nullptr;
    return {items.rbegin(), items.rend()};
}

} // namespace

// ---- Constructors: link into the lists -------------------------------------

Kex_object_type::Kex_object_type(const char* type_name, Kex_destruct_function destruct_fn,
                                 Kex_printer_function printer_fn)
    : nxt(object_type_list), attribs(nullptr), methods(nullptr), interpret(nullptr), shortcut(nullptr),
      base_class(nullptr), destruct(destruct_fn), name(type_name ? type_name : ""), printer(printer_fn)
{
    object_type_list = this;
    ++kex_registry_generation_value;
}

// Values find their script type by name on every access: the names found
// are kept until the registry changes (a type added or linked). The same
// text is usually asked again at once (the type of one kind of value): its
// address is checked first, then the name itself, before any table.
namespace {

const char* last_asked_type = nullptr;
Kex_object_type* last_found_type = nullptr;
unsigned last_found_generation = 0;

[[gnu::noinline]] Kex_object_type* find_in_table(const char* type_name)
{
    struct Name_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static std::unordered_map<std::string, Kex_object_type*, Name_hash, std::equal_to<>> found;
    static unsigned found_generation = 0;
    if (found_generation != kex_registry_generation_value) {
        found.clear();
        found_generation = kex_registry_generation_value;
    }
    Kex_object_type* type = nullptr;
    if (auto it = found.find(std::string_view(type_name)); it != found.end()) {
        type = it->second;
    } else {
        for (Kex_object_type* t = object_type_list; t && !type; t = t->nxt)
            if (std::strcmp(t->name, type_name) == 0)
                type = t;
        if (type)
            found.emplace(type_name, type);
    }
    if (type) {
        last_asked_type = type_name;
        last_found_type = type;
        last_found_generation = kex_registry_generation_value;
    }
    return type;
}

} // namespace

Kex_object_type* Kex_object_type::find(const char* type_name)
{
    if (!type_name)
        return nullptr;
    if (type_name == last_asked_type && last_found_generation == kex_registry_generation_value) {
        // Type names are short: compared in line, without a library call.
        const char* a = last_found_type->name;
        const char* b = type_name;
        while (*a && *a == *b)
            ++a, ++b;
        if (*a == *b)
            return last_found_type;
    }
    return find_in_table(type_name);
}

Kex_attrib_decl::Kex_attrib_decl(const char* attr_name, Kex_object_type* owner, Kex_attrib_getter getter,
                                 Kex_attrib_setter setter)
    : nxt(pending_attribs), name(attr_name ? attr_name : ""), attribreturn(getter ? getter : empty_getter),
      attribset(setter), type(owner)
{
    pending_attribs = this;
}

Kex_method_decl::Kex_method_decl(const char* method_name, Kex_object_type* owner, int result,
                                 Kex_object_type* result_object, const method_par_info* pars,
                                 Kex_method_function fn)
    : nxt(pending_methods), nxtnam(nullptr), name(method_name ? method_name : ""), method(fn), type(owner),
      result_type(result), result_object_type(result_object), partypes(pars)
{
    pending_methods = this;
}

Kex_shortcut::Kex_shortcut(Kex_object_type* owner, Kex_shortcut_finder finder, Kex_object_type* target,
                           Kex_shortcut_type_of type_of)
    : type(owner), shortcut_type(target), nxt(pending_shortcuts), shortcut_finder(finder), shortcut_type_of(type_of)
{
    pending_shortcuts = this;
}

Kex_base_class::Kex_base_class(Kex_object_type* base_type, Kex_object_type* derived_type, Kex_cast_function cast_fn)
    : nxt(pending_bases), base(base_type), derived(derived_type), derived_name(nullptr), cast(cast_fn)
{
    pending_bases = this;
}

Kex_base_class::Kex_base_class(Kex_object_type* base_type, const char* derived_type_name, Kex_cast_function cast_fn)
    : nxt(pending_bases), base(base_type), derived(nullptr), derived_name(derived_type_name), cast(cast_fn)
{
    pending_bases = this;
}

Kex_symbol_source::Kex_symbol_source(const char* source_name, Kex_symbol_lookup lookup)
    : nxt(kex_symbol_source_list), cache(source_name && source_name[0] == '_'),
      name(source_name ? source_name : ""), globreturn(lookup)
{
    kex_symbol_source_list = this;
    ++kex_registry_generation_value;
}

Kex_symbol_source::~Kex_symbol_source()
{
    for (Kex_symbol_source** p = &kex_symbol_source_list; *p; p = &(*p)->nxt)
        if (*p == this) {
            *p = nxt;
            break;
        }
    ++kex_registry_generation_value;
}

Kex_interpreter::Kex_interpreter(const char* interp_name, Kex_builtin_function fn, Kex_symbol_source* src,
                                 Kex_object_type* owner)
    : nxt(pending_interpreters), name(interp_name ? interp_name : ""), function(fn), source(src), type(owner)
{
    pending_interpreters = this;
}

Kex_function_table::Kex_function_table(const char* table_name, const kex_func_rec* entries)
    : name(table_name ? table_name : ""), table(entries)
{
    // The interpreter's own tables come first, so that they stay the oldest
    // and every other table can override their names.
    kex_link_builtin_units();
    nxt = kex_function_table_list;
    kex_function_table_list = this;
    ++kex_registry_generation_value;
    ++kex_function_table_serial;
}

Kex_function_table::~Kex_function_table()
{
    for (Kex_function_table** p = &kex_function_table_list; *p; p = &(*p)->nxt)
        if (*p == this) {
            *p = nxt;
            break;
        }
    ++kex_registry_generation_value;
    ++kex_function_table_serial;
}

// ---- Linking ------------------------------------------------------------------

void link_all()
{
    kex_link_builtin_units();
    if (!pending_attribs && !pending_methods && !pending_shortcuts && !pending_bases && !pending_interpreters)
        return;
    ++kex_registry_generation_value;

    // Attributes and shortcuts go to the end of their type's list, so each
    // list keeps the order of construction.
    for (Kex_attrib_decl* a : take_in_construction_order(pending_attribs)) {
        a->nxt = nullptr;
        if (!a->type)
            continue;
        Kex_attrib_decl** tail = &a->type->attribs;
        while (*tail)
            tail = &(*tail)->nxt;
        *tail = a;
    }
    for (Kex_shortcut* s : take_in_construction_order(pending_shortcuts)) {
        s->nxt = nullptr;
        if (!s->type)
            continue;
        Kex_shortcut** tail = &s->type->shortcut;
        while (*tail)
            tail = &(*tail)->nxt;
        *tail = s;
    }
    // A method whose name the type has already is an overload of it.
    for (Kex_method_decl* m : take_in_construction_order(pending_methods)) {
        m->nxt = nullptr;
        m->nxtnam = nullptr;
        if (!m->type)
            continue;
        Kex_method_decl** tail = &m->type->methods;
        Kex_method_decl* same = nullptr;
        for (; *tail; tail = &(*tail)->nxt)
            if (!same && std::strcmp((*tail)->name, m->name) == 0)
                same = *tail;
        if (same) {
            while (same->nxtnam)
                same = same->nxtnam;
            same->nxtnam = m;
        } else {
            *tail = m;
        }
    }
    for (Kex_base_class* b : take_in_construction_order(pending_bases)) {
        b->nxt = nullptr;
        if (!b->derived && b->derived_name)
            b->derived = Kex_object_type::find(b->derived_name);
        if (!b->derived || !b->base || b->derived == b->base)
            continue;
        Kex_base_class** tail = &b->derived->base_class;
        while (*tail)
            tail = &(*tail)->nxt;
        *tail = b;
    }
    for (Kex_interpreter* i : take_in_construction_order(pending_interpreters)) {
        i->nxt = nullptr;
        if (!i->type)
            continue;
        Kex_interpreter** tail = &i->type->interpret;
        while (*tail)
            tail = &(*tail)->nxt;
        *tail = i;
    }
}

// ---- Object reading through base classes and shortcuts -----------------------

namespace {

// The element of `cell` seen as an object of `wanted`, through the type
// itself or its base classes; depth guards against declared cycles.
bool as_type(Kex_object_type* have, void* element, const Kex_object_type* wanted, void** out, int depth)
{
    if (!have || depth > 16)
        return false;
    if (have == wanted) {
        *out = element;
        return true;
    }
    for (Kex_base_class* b = have->base_class; b; b = b->nxt) {
        void* cast = b->cast ? b->cast(element) : element;
        if (as_type(b->base, cast, wanted, out, depth + 1))
            return true;
    }
    return false;
}

bool derives(const Kex_object_type* have, const Kex_object_type* wanted, int depth)
{
    if (!have || depth > 16)
        return false;
    if (have == wanted)
        return true;
    for (Kex_base_class* b = have->base_class; b; b = b->nxt)
        if (derives(b->base, wanted, depth + 1))
            return true;
    return false;
}

bool read_object(const Kex_symbol_rec* cell, void** out, const Kex_object_type* wanted, int depth)
{
    if (!cell || depth > 8)
        return false;
    cell = cell->deref();
    if (cell->type() != symbol_object)
        return false;
    void* element = cell->get_object_value();
    Kex_object_type* have = cell->get_object_type();
    void* found = nullptr;
    if (element && as_type(have, element, wanted, &found, 0) && found) {
        *out = found;
        return true;
    }
    for (Kex_shortcut* s = have ? have->shortcut : nullptr; s; s = s->nxt) {
        if (!s->shortcut_finder || (s->shortcut_type && !derives(s->shortcut_type, wanted, 0)))
            continue;
        Kex_symbol_rec converted;
        s->shortcut_finder(const_cast<Kex_symbol_rec*>(cell), &converted);
        if (read_object(&converted, out, wanted, depth + 1))
            return true;
    }
    return false;
}

} // namespace

zor_boolean kex_read_object(const Kex_symbol_rec* cell, void** object, const Kex_object_type* type)
{
    void* found = nullptr;
    if (!object || !type || !read_object(cell, &found, type, 0))
        return false;
    *object = found;
    return true;
}

zor_boolean kex_type_derives_from(const Kex_object_type* type, const Kex_object_type* base)
{
    return derives(type, base, 0);
}

// ---- Dynamic attributes ---------------------------------------------------------

namespace {

// Looked up by the asked text itself, without a string made for each access.
struct Attribute_name_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Attribute_map = std::unordered_map<std::string, Kex_symbol_rec, Attribute_name_hash, std::equal_to<>>;

// Never destroyed: elements may go away during the process's exit.
std::unordered_map<void*, Attribute_map>& dynamic_attributes()
{
    static auto* table = new std::unordered_map<void*, Attribute_map>;
    return *table;
}

// A program reads and writes one dynamic attribute of one element again and
// again: the entry used last is tried before the two tables. An entry keeps
// its place in its map until the element's attributes are removed, which
// forgets it here too.
struct Last_dynamic {
    void* element = nullptr;
    Attribute_map::value_type* entry = nullptr;
};
Last_dynamic last_dynamic;

inline Attribute_map::value_type* last_dynamic_entry(void* element, const char* name)
{
    if (last_dynamic.element != element || !last_dynamic.entry)
        return nullptr;
    const char* a = last_dynamic.entry->first.c_str();
    const char* b = name;
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b ? last_dynamic.entry : nullptr;
}

} // namespace

unsigned kex_dynamic_serial = 1;

Kex_symbol_rec* kex_find_dynamic_attribute(void* element, const char* name)
{
    if (Attribute_map::value_type* entry = last_dynamic_entry(element, name))
        return &entry->second;
    auto& table = dynamic_attributes();
    auto it = table.find(element);
    if (it == table.end())
        return nullptr;
    auto at = it->second.find(std::string_view(name));
    if (at == it->second.end())
        return nullptr;
    last_dynamic = Last_dynamic{element, &*at};
    return &at->second;
}

Kex_symbol_rec* kex_set_dynamic_attribute(void* element, const char* name, const Kex_symbol_rec& value)
{
    if (Attribute_map::value_type* entry = last_dynamic_entry(element, name)) {
        entry->second = value;
        return &entry->second;
    }
    Attribute_map& attributes = dynamic_attributes()[element];
    auto at = attributes.find(std::string_view(name));
    if (at == attributes.end()) {
        last_dynamic = Last_dynamic{element, &*attributes.emplace(name, value).first};
        return &last_dynamic.entry->second;
    }
    last_dynamic = Last_dynamic{element, &*at};
    at->second = value;
    return &at->second;
}

void kex_remove_dynamic_attributes(void* element)
{
    auto& table = dynamic_attributes();
    auto it = table.find(element);
    if (it == table.end())
        return;
    ++kex_dynamic_serial;
    if (last_dynamic.element == element)
        last_dynamic = Last_dynamic{};
    // Values may hold owned objects whose destruction comes back here.
    Attribute_map gone = std::move(it->second);
    table.erase(it);
}
