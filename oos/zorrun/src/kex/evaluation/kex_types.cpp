#include "kex/kex_types.h"
#include "evaluation/kex_registry.h"

#include <cstring>
#include <memory>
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
// A name no type has (a value whose kind names a type nobody registered)
// is asked as often: its text is kept to tell it again.
std::string last_missing_name;
const char* last_missing = nullptr;
unsigned last_missing_generation = 0;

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
    } else {
        last_missing = type_name;
        last_missing_name = type_name;
        last_missing_generation = kex_registry_generation_value;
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
    if (type_name == last_missing && last_missing_generation == kex_registry_generation_value
        && last_missing_name == type_name)
        return nullptr;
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
                           Kex_shortcut_type_of type_of, const uint64_t* serial)
    : type(owner), shortcut_type(target), nxt(pending_shortcuts), shortcut_finder(finder), shortcut_type_of(type_of),
      told_serial(serial)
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

Kex_table_provider_interface* kex_install_table_provider(Kex_table_provider_interface* provider, const char* owner)
{
    return zor_interface_slot<Kex_table_provider_interface>().install(provider, owner);
}

namespace {
std::unordered_map<std::string, const Kex_arguments_scope*>& arguments_scopes()
{
    static std::unordered_map<std::string, const Kex_arguments_scope*> scopes;
    return scopes;
}
} // namespace

void kex_set_arguments_scope(const char* builtin_name, const Kex_arguments_scope* scope)
{
    if (builtin_name == nullptr)
        return;
    if (scope == nullptr || scope->enter == nullptr || scope->leave == nullptr)
        arguments_scopes().erase(builtin_name);
    else
        arguments_scopes()[builtin_name] = scope;
}

const Kex_arguments_scope* kex_arguments_scope_of(const char* builtin_name)
{
    if (builtin_name == nullptr || arguments_scopes().empty())
        return nullptr;
    auto found = arguments_scopes().find(builtin_name);
    return found != arguments_scopes().end() ? found->second : nullptr;
}

bool kex_provide_tables()
{
    Zor_interface_slot<Kex_table_provider_interface>& slot = zor_interface_slot<Kex_table_provider_interface>();
    if (!slot.installed())
        return false;
    // Taken away first: what the provider runs may look names up itself.
    Kex_table_provider_interface& provider = slot.get();
    slot.install(nullptr, nullptr);
    provider.provide();
    // The methods and attributes of types registered now belong to them
    // for the program already running.
    link_all();
    return true;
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

// The attributes of one element: a program gives an element a few, read
// and set again and again, so they are found by a walk comparing the names
// in line, without hashing the name; past a few an index by name takes
// over. Each value cell stays where it is (its entry is allocated alone)
// until the element's attributes are removed.
struct Dynamic_entry {
    Dynamic_entry(const char* attribute_name, const Kex_symbol_rec& attribute_value, std::uint32_t at)
        : name(attribute_name), value(attribute_value), position(at)
    {
    }
    std::string name;
    Kex_symbol_rec value;
    std::uint32_t position; // in its list's entries
};
struct Attribute_name_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
inline bool same_name(const std::string& kept, const char* name)
{
    const char* a = kept.c_str();
    const char* b = name;
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}
struct Dynamic_list {
    static constexpr std::size_t walked = 8;
    std::vector<std::unique_ptr<Dynamic_entry>> entries;
    std::unordered_map<std::string_view, Dynamic_entry*, Attribute_name_hash, std::equal_to<>> index;

    // `slot` is where the caller found the name last, in this list or
    // another; it is tried first and set to where the name is.
    Dynamic_entry* find(const char* name, std::uint32_t& slot) const
    {
        if (slot < entries.size()) {
            Dynamic_entry* e = entries[slot].get();
            if (same_name(e->name, name))
                return e;
        }
        Dynamic_entry* found = nullptr;
        if (entries.size() > walked) {
            auto it = index.find(std::string_view(name));
            found = it == index.end() ? nullptr : it->second;
        } else {
            for (const auto& e : entries)
                if (same_name(e->name, name)) {
                    found = e.get();
                    break;
                }
        }
        if (found)
            slot = found->position;
        return found;
    }
    Dynamic_entry* add(const char* name, const Kex_symbol_rec& value, std::uint32_t& slot)
    {
        slot = static_cast<std::uint32_t>(entries.size());
        entries.push_back(std::make_unique<Dynamic_entry>(name, value, slot));
        Dynamic_entry* entry = entries.back().get();
        if (entries.size() > walked) {
            if (index.empty())
                for (const auto& e : entries)
                    index.emplace(e->name, e.get());
            else
                index.emplace(entry->name, entry);
        }
        return entry;
    }
};

// Never destroyed: elements may go away during the process's exit.
std::unordered_map<void*, Dynamic_list>& dynamic_attributes()
{
    static auto* table = new std::unordered_map<void*, Dynamic_list>;
    return *table;
}

// A program works on one element's attributes for a while: the element
// met last and its list are tried before the table (a list stays where it
// is while the table grows, until its element's attributes are removed,
// which forgets it here too).
struct Last_element {
    void* element = nullptr;
    Dynamic_list* list = nullptr;
};
Last_element last_element;

inline Dynamic_list* list_of(void* element)
{
    if (last_element.element == element && last_element.list)
        return last_element.list;
    auto& table = dynamic_attributes();
    auto it = table.find(element);
    if (it == table.end())
        return nullptr;
    last_element = Last_element{element, &it->second};
    return &it->second;
}

} // namespace

unsigned kex_dynamic_serial = 1;

Kex_symbol_rec* kex_find_dynamic_attribute(void* element, const char* name, std::uint32_t& slot)
{
    Dynamic_list* list = list_of(element);
    Dynamic_entry* entry = list ? list->find(name, slot) : nullptr;
    return entry ? &entry->value : nullptr;
}

Kex_symbol_rec* kex_find_dynamic_attribute(void* element, const char* name)
{
    std::uint32_t slot = 0;
    return kex_find_dynamic_attribute(element, name, slot);
}

Kex_symbol_rec* kex_set_dynamic_attribute(void* element, const char* name, const Kex_symbol_rec& value,
                                          std::uint32_t& slot)
{
    Dynamic_list* list = list_of(element);
    if (!list) {
        list = &dynamic_attributes()[element];
        last_element = Last_element{element, list};
    }
    if (Dynamic_entry* entry = list->find(name, slot)) {
        entry->value = value;
        return &entry->value;
    }
    return &list->add(name, value, slot)->value;
}

Kex_symbol_rec* kex_set_dynamic_attribute(void* element, const char* name, const Kex_symbol_rec& value)
{
    std::uint32_t slot = 0;
    return kex_set_dynamic_attribute(element, name, value, slot);
}

void kex_remove_dynamic_attributes(void* element)
{
    auto& table = dynamic_attributes();
    auto it = table.find(element);
    if (it == table.end())
        return;
    ++kex_dynamic_serial;
    if (last_element.element == element)
        last_element = Last_element{};
    // Values may hold owned objects whose destruction comes back here.
    Dynamic_list gone = std::move(it->second);
    table.erase(it);
}
