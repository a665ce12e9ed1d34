#include "evaluation/kex_eval.h"
#include "evaluation/kex_registry.h"
#include "evaluation/kex_value_internal.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

// Attribute lookup on objects: the type's shortcuts first (the whole
// lookup again on the object a finder yields), then the first matching
// attribute of the type, then a method of that name as a bound value, then
// the base classes, and last the element's own dynamic attributes.

namespace {

constexpr int max_lookup_depth = 16;

// The suffix of `asked` that a declared name matches, or null. A declared
// name with '*' matches every name that begins with the part before it.
const char* match(const char* declared, const char* asked)
{
    const char* star = std::strchr(declared, '*');
    if (!star)
        return std::strcmp(declared, asked) == 0 ? asked + std::strlen(asked) : nullptr;
    std::size_t prefix = static_cast<std::size_t>(star - declared);
    return std::strncmp(declared, asked, prefix) == 0 ? asked + prefix : nullptr;
}

// What a name means to a type: the first attribute that matches it (for
// reading), the first matching one with a setter (for assigning) and
// whether a matching one without a setter exists, and the method of that
// name. Suffixes are kept as offsets into the name.
struct Resolved {
    Kex_attrib_decl* attribute = nullptr;
    std::size_t attribute_suffix = 0;
    Kex_attrib_decl* setter = nullptr;
    std::size_t setter_suffix = 0;
    bool read_only = false;
    Kex_method_decl* method = nullptr;
    // Neither the type nor its bases declare the name, and none of them has
    // a shortcut: a lookup or an assignment there finds nothing and does
    // nothing, so it need not be made.
    bool nothing = false;
    // Bit i: the type's i-th shortcut, base class, may lead to an answer (a
    // shortcut that declares its type, a base class, leads nowhere when
    // that type declares nothing of the name). Lists longer than the masks
    // are judged at each access past their end.
    std::uint32_t shortcuts = ~0u;
    std::uint32_t bases = ~0u;
};

bool declares_nothing(Kex_object_type* type, const char* name, int depth)
{
    if (!type || depth > max_lookup_depth)
        return true;
    for (Kex_shortcut* s = type->shortcut; s; s = s->nxt)
        if (s->shortcut_finder)
            return false;
    for (Kex_attrib_decl* a = type->attribs; a; a = a->nxt)
        if (match(a->name, name))
            return false;
    for (Kex_method_decl* m = type->methods; m; m = m->nxt)
        if (std::strcmp(m->name, name) == 0)
            return false;
    for (Kex_base_class* b = type->base_class; b; b = b->nxt)
        if (!declares_nothing(b->base, name, depth + 1))
            return false;
    return true;
}

Resolved resolve_now(Kex_object_type* type, const char* name)
{
    Resolved r;
    r.nothing = declares_nothing(type, name, 0);
    std::uint32_t bit = 1;
    for (Kex_shortcut* s = type->shortcut; s && bit; s = s->nxt, bit <<= 1)
        if (!s->shortcut_finder || (s->shortcut_type && declares_nothing(s->shortcut_type, name, 0)))
            r.shortcuts &= ~bit;
    bit = 1;
    for (Kex_base_class* b = type->base_class; b && bit; b = b->nxt, bit <<= 1)
        if (declares_nothing(b->base, name, 0))
            r.bases &= ~bit;
    for (Kex_attrib_decl* a = type->attribs; a; a = a->nxt) {
        const char* rest = match(a->name, name);
        if (!rest)
            continue;
        if (!r.attribute) {
            r.attribute = a;
            r.attribute_suffix = static_cast<std::size_t>(rest - name);
        }
        if (!a->attribset) {
            r.read_only = true;
            continue;
        }
        r.setter = a;
        r.setter_suffix = static_cast<std::size_t>(rest - name);
        break;
    }
    for (Kex_method_decl* m = type->methods; m; m = m->nxt)
        if (std::strcmp(m->name, name) == 0) {
            r.method = m;
            break;
        }
    return r;
}

// Names are short: compared in line, without a library call.
inline bool same_text(const char* a, const char* b) noexcept
{
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

// Every access by name would scan the type's declarations with string
// compares; the answers are kept per type and name until the registry
// changes. A type asked for very many names starts its table afresh.
// In front of the tables recent answers are found by the address of the
// asked text (a program asks with the same texts again and again); the
// text is compared too, since an address may be reused for another name.
struct Name_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Name_table = std::unordered_map<std::string, Resolved, Name_hash, std::equal_to<>>;

struct Recent {
    const Kex_object_type* type = nullptr;
    const char* asked = nullptr;
    unsigned generation = 0;
    unsigned epoch = 0;
    const Name_table::value_type* entry = nullptr;
};

// One access through shortcuts and base classes asks several types for the
// same name: the table is large and the slot well mixed, so that the pairs
// of a loop rarely push each other out.
constexpr unsigned recent_bits = 9;
Recent recent[1u << recent_bits];
unsigned epoch = 1; // changes whenever a table drops its answers

// The tables' way, kept out of line so that a recent answer costs little.
[[gnu::noinline]] const Resolved& resolve_in_tables(Kex_object_type* type, const char* name, Recent& r)
{
    struct Names {
        unsigned generation = 0;
        Name_table names;
    };
    static std::unordered_map<const Kex_object_type*, Names> types;
    constexpr std::size_t most_names = 4096;
    Names& t = types[type];
    if (t.generation != kex_registry_generation() || t.names.size() >= most_names) {
        if (!t.names.empty())
            ++epoch;
        t.names.clear();
        t.generation = kex_registry_generation();
    }
    auto it = t.names.find(std::string_view(name));
    if (it == t.names.end())
        it = t.names.emplace(name, resolve_now(type, name)).first;
    r = Recent{type, name, t.generation, epoch, &*it};
    return it->second;
}

inline const Resolved& resolve(Kex_object_type* type, const char* name)
{
    const std::uint64_t key = (reinterpret_cast<std::uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull
                              ^ reinterpret_cast<std::uintptr_t>(name);
    const auto slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - recent_bits));
    Recent& r = recent[slot];
    if (r.type == type && r.asked == name && r.generation == kex_registry_generation() && r.epoch == epoch &&
        same_text(r.entry->first.c_str(), name))
        return r.entry->second;
    return resolve_in_tables(type, name, r);
}

// The element of `object` seen as an object of `base` through a base class.
Kex_symbol_rec as_base(const Kex_symbol_rec& object, Kex_base_class* b)
{
    void* element = object.get_object_value();
    Kex_symbol_rec cast;
    cast.set_object(b->base, b->cast ? b->cast(element) : element);
    return cast;
}

// A shortcut whose declared type declares nothing of the name cannot lead to
// an answer, and its finder is not asked (a finder that declares its type
// yields objects of that type, as the readers of objects rely on too).
inline bool leads_nowhere(const Kex_shortcut* s, const char* name)
{
    return !s->shortcut_finder || (s->shortcut_type && resolve(s->shortcut_type, name).nothing);
}

inline bool base_knows_nothing(const Kex_base_class* b, const char* name)
{
    return !b->base || resolve(b->base, name).nothing;
}

// The masks of `resolved` answer while the registry is as when they were
// made (a finder or a getter may change it) and the list is not longer.
inline bool skip_shortcut(const Resolved& resolved, unsigned generation, std::uint32_t bit, const Kex_shortcut* s,
                          const char* name)
{
    if (bit && generation == kex_registry_generation())
        return !(resolved.shortcuts & bit);
    return leads_nowhere(s, name);
}

inline bool skip_base(const Resolved& resolved, unsigned generation, std::uint32_t bit, const Kex_base_class* b,
                      const char* name)
{
    if (bit && generation == kex_registry_generation())
        return !(resolved.bases & bit);
    return base_knows_nothing(b, name);
}

struct Member {
    Kex_method_decl* method = nullptr;
    Kex_symbol_rec target; // the object the method applies to
};

bool lookup(Kex_object_type* type, const Kex_symbol_rec& object, const char* name, Kex_symbol_rec& out,
            Member* member, int depth);

// The declared answer: through the shortcuts, the type's attribute, its
// method, its base classes. True when one was found.
bool lookup_declared(Kex_object_type* type, const Kex_symbol_rec& object, const char* name, Kex_symbol_rec& out,
                     Member* member, int depth, Resolved resolved)
{
    const unsigned generation = kex_registry_generation();
    std::uint32_t bit = 1;
    for (Kex_shortcut* s = type->shortcut; s; s = s->nxt, bit <<= 1) {
        if (skip_shortcut(resolved, generation, bit, s, name))
            continue;
        Kex_symbol_rec converted;
        s->shortcut_finder(const_cast<Kex_symbol_rec*>(&object), &converted);
        if (converted.type() == symbol_object && lookup(converted.get_object_type(), converted, name, out, member,
                                                        depth + 1))
            return true;
    }
    // A finder may have changed the registry; what is kept is taken by
    // value, since a getter may change it too and so drop the tables.
    if (generation != kex_registry_generation())
        resolved = resolve(type, name);
    if (Kex_attrib_decl* attr = resolved.attribute; attr && attr->attribreturn) {
        attr->attribreturn(const_cast<Kex_symbol_rec*>(&object), name + resolved.attribute_suffix, &out);
        if (out.type() != symbol_invalid)
            return true;
    }
    if (Kex_method_decl* m = resolved.method) {
        if (member) {
            member->method = m;
            member->target = object;
            return true;
        }
        auto* rep = new Kex_symbol_rec::Method_rep;
        rep->object = object;
        rep->method = m;
        out.set_method_rep(rep);
        return true;
    }
    bit = 1;
    for (Kex_base_class* b = type->base_class; b; b = b->nxt, bit <<= 1)
        if (!skip_base(resolved, generation, bit, b, name)
            && lookup(b->base, as_base(object, b), name, out, member, depth + 1))
            return true;
    return false;
}

// The value of an attribute; with `member`, a method is handed back
// instead of a bound method value. True when something answered.
bool lookup(Kex_object_type* type, const Kex_symbol_rec& object, const char* name, Kex_symbol_rec& out,
            Member* member, int depth)
{
    if (!type || depth > max_lookup_depth)
        return false;
    const Resolved& resolved = resolve(type, name);
    if (!resolved.nothing && lookup_declared(type, object, name, out, member, depth, resolved))
        return true;
    if (depth == 0 && object.get_object_value())
        if (Kex_symbol_rec* dynamic = kex_find_dynamic_attribute(object.get_object_value(), name))
            out = *dynamic;
    return out.type() != symbol_invalid;
}

enum class Set_result { not_found, handled, read_only };

Set_result assign(Kex_object_type* type, const Kex_symbol_rec& object, const char* name, const Kex_symbol_rec& value,
                  int depth)
{
    if (!type || depth > max_lookup_depth)
        return Set_result::not_found;
    Resolved resolved = resolve(type, name);
    if (resolved.nothing)
        return Set_result::not_found;
    const unsigned generation = kex_registry_generation();
    // A read-only attribute reached through a shortcut is as read-only as
    // on the object itself: it must not turn into a dynamic attribute.
    bool read_only = false;
    std::uint32_t bit = 1;
    for (Kex_shortcut* s = type->shortcut; s; s = s->nxt, bit <<= 1) {
        if (skip_shortcut(resolved, generation, bit, s, name))
            continue;
        Kex_symbol_rec converted;
        s->shortcut_finder(const_cast<Kex_symbol_rec*>(&object), &converted);
        if (converted.type() != symbol_object)
            continue;
        Set_result r = assign(converted.get_object_type(), converted, name, value, depth + 1);
        if (r == Set_result::handled)
            return r;
        if (r == Set_result::read_only)
            read_only = true;
    }
    if (generation != kex_registry_generation())
        resolved = resolve(type, name);
    if (resolved.read_only)
        read_only = true;
    if (Kex_attrib_decl* a = resolved.setter) {
        const char* suffix = name + resolved.setter_suffix;
        Kex_symbol_rec offered(value);
        bool pending_before = kex_current_run && kex_current_run->unwind_pending;
        int status_before = kex_current_run ? kex_current_run->status : 0;
        if (!a->attribset(const_cast<Kex_symbol_rec*>(&object), suffix, &offered)) {
            // A setter that refused without saying why.
            bool reported = kex_current_run
                            && (kex_current_run->unwind_pending != pending_before
                                || kex_current_run->status != status_before);
            if (!reported)
                kex_report_runtime_error("invalid value for attribute", name);
        }
        return Set_result::handled;
    }
    bit = 1;
    for (Kex_base_class* b = type->base_class; b; b = b->nxt, bit <<= 1) {
        if (skip_base(resolved, generation, bit, b, name))
            continue;
        Set_result r = assign(b->base, as_base(object, b), name, value, depth + 1);
        if (r == Set_result::handled)
            return r;
        if (r == Set_result::read_only)
            read_only = true;
    }
    return read_only ? Set_result::read_only : Set_result::not_found;
}

const char* const assignment_error = "left side of assignment is invalid or cannot be modified. ";

} // namespace

// The table of recent answers serves every access site alike, so the site's
// own record is not consulted.
void kex_get_attribute(const Kex_symbol_rec& object0, const char* name, Kex_symbol_rec& out, Kex_attr_cache*)
{
    Kex_symbol_rec result;
    const Kex_symbol_rec& object = *object0.deref();
    switch (object.type()) {
    case symbol_object:
        if (kex_current_run && kex_current_run->restricted)
            break;
        lookup(object.get_object_type(), object, name, result, nullptr, 0);
        break;
    case symbol_group: {
        auto* rep = object.group_rep();
        if (std::strcmp(name, "first") == 0) {
            if (rep->size() > 0)
                result = rep->at(0);
        } else if (std::strcmp(name, "tail") == 0) {
            if (rep->size() > 0) {
                Kex_symbol_rec tail(object);
                tail.writable_group()->erase_front(1);
                result = std::move(tail);
            }
        } else if (std::strncmp(name, "el_", 3) == 0 && name[3]) {
            long n = 0;
            const char* p = name + 3;
            for (; *p >= '0' && *p <= '9' && n < 100000000; ++p)
                n = n * 10 + (*p - '0');
            if (!*p && n >= 1 && static_cast<std::size_t>(n) <= rep->size())
                result = rep->at(static_cast<std::size_t>(n - 1));
        }
        break;
    }
    default:
        kex_report_runtime_error("cannot take attribute - not an object : ", name);
        break;
    }
    out = std::move(result);
}

void kex_find_member(const Kex_symbol_rec& object0, const char* name, Kex_method_decl*& method,
                     Kex_symbol_rec& target, Kex_symbol_rec& value)
{
    method = nullptr;
    value.set_invalid();
    const Kex_symbol_rec& object = *object0.deref();
    if (object.type() != symbol_object) {
        kex_get_attribute(object, name, value);
        return;
    }
    Member member;
    Kex_symbol_rec result;
    lookup(object.get_object_type(), object, name, result, &member, 0);
    if (member.method) {
        method = member.method;
        target = member.target;
        return;
    }
    value = std::move(result);
}

void kex_set_attribute(const Kex_symbol_rec& object0, const char* name, const Kex_symbol_rec& value)
{
    const Kex_symbol_rec& object = *object0.deref();
    if (object.type() != symbol_object || !object.get_object_value()
        || (kex_current_run && kex_current_run->restricted)) {
        kex_report_runtime_error(assignment_error, name);
        return;
    }
    Set_result r = assign(object.get_object_type(), object, name, value, 0);
    if (r == Set_result::handled)
        return;
    if (r == Set_result::read_only) {
        kex_report_runtime_error(assignment_error, name);
        return;
    }
    // No declared attribute of that name: the element gets its own.
    kex_set_dynamic_attribute(object.get_object_value(), name, value);
}
