#include "evaluation/kex_attrib_resolve.h"
#include "evaluation/kex_eval.h"
#include "evaluation/kex_registry.h"
#include "evaluation/kex_value_internal.h"

#include <cstdint>
#include <cstring>
#include <new>

// Attribute lookup on objects: the type's shortcuts first (the whole
// lookup again on the object a finder yields), then the first matching
// attribute of the type, then a method of that name as a bound value, then
// the base classes, and last the element's own dynamic attributes. What a
// name means to a type comes from kex_attrib_resolve.h.

namespace {

// The name asked: its text (suffixes handed to getters and setters point into
// it) and its kept copy, the key of the answers.
struct Asked {
    const char* text;
    Kex_attr_name name;
};

// The element of `object` seen as an object of `base` through a base class.
Kex_symbol_rec as_base(const Kex_symbol_rec& object, Kex_base_class* b)
{
    void* element = object.get_object_value();
    Kex_symbol_rec cast;
    cast.set_object(b->base, b->cast ? b->cast(element) : element);
    return cast;
}

// Whether the i-th shortcut, base class (`bit`, 0 past the masks) can lead to
// an answer. A shortcut whose declared type declares nothing of the name
// cannot, and its finder is not asked (a finder that declares its type yields
// objects of that type, as the readers of objects rely on too).
inline bool shortcut_leads(const Kex_resolved& r, std::uint32_t bit, const Kex_shortcut* s, Kex_attr_name name)
{
    if (bit)
        return r.shortcuts & bit;
    return s->shortcut_finder && !(s->shortcut_type && kex_resolve(s->shortcut_type, name).nothing);
}

// For one object: whether the finder of a shortcut that tells its type for
// each object may answer the name.
inline bool finder_may_answer(const Kex_shortcut* s, const Kex_symbol_rec& object, Kex_attr_name name)
{
    if (!s->shortcut_type_of)
        return true;
    Kex_object_type* type = s->shortcut_type_of(const_cast<Kex_symbol_rec*>(&object));
    return type && !kex_resolve(type, name).nothing;
}

inline bool base_leads(const Kex_resolved& r, std::uint32_t bit, const Kex_base_class* b, Kex_attr_name name)
{
    if (bit)
        return r.bases & bit;
    return b->base && !kex_resolve(b->base, name).nothing;
}

// The cell a finder answers in. Most answers are objects the cell does not
// own, which a cell holds without anything to release: the cell is destroyed
// only when it holds something else.
class Found {
public:
    Found() { ::new (static_cast<void*>(storage_)) Kex_symbol_rec; }
    ~Found()
    {
        Kex_symbol_rec& c = cell();
        if (c.type() != symbol_object || (c.flags() & Kex_symbol_rec::flag_owned))
            c.~Kex_symbol_rec();
    }
    Found(const Found&) = delete;
    Found& operator=(const Found&) = delete;
    Kex_symbol_rec& cell() { return *std::launder(reinterpret_cast<Kex_symbol_rec*>(storage_)); }

private:
    alignas(Kex_symbol_rec) unsigned char storage_[sizeof(Kex_symbol_rec)];
};

struct Member {
    Kex_method_decl* method = nullptr;
    Kex_symbol_rec target; // the object the method applies to
};

bool lookup(Kex_object_type* type, const Kex_symbol_rec& object, const Asked& asked, Kex_symbol_rec& out,
            Member* member, int depth);

// After the type's attribute had nothing: the method of the name (as the
// answer gave it before the getter ran), then the base classes.
bool after_attribute(Kex_object_type* type, const Kex_symbol_rec& object, const Asked& asked, Kex_symbol_rec& out,
                     Member* member, int depth, Kex_attr_answer& answer, Kex_method_decl* method)
{
    if (method) {
        if (member) {
            member->method = method;
            member->target = object;
            return true;
        }
        auto* rep = new Kex_symbol_rec::Method_rep;
        rep->object = object;
        rep->method = method;
        out.set_method_rep(rep);
        return true;
    }
    std::uint32_t bit = 1;
    for (Kex_base_class* b = type->base_class; b; b = b->nxt, bit <<= 1)
        if (base_leads(answer.get(), bit, b, asked.name)
            && lookup(b->base, as_base(object, b), asked, out, member, depth + 1))
            return true;
    return false;
}

// The declared answer: through the shortcuts, the type's attribute, its
// method, its base classes. True when one was found.
bool lookup_declared(Kex_object_type* type, const Kex_symbol_rec& object, const Asked& asked, Kex_symbol_rec& out,
                     Member* member, int depth, Kex_attr_answer& answer)
{
    std::uint32_t bit = 1;
    for (Kex_shortcut* s = type->shortcut; s; s = s->nxt, bit <<= 1) {
        if (!shortcut_leads(answer.get(), bit, s, asked.name) || !finder_may_answer(s, object, asked.name))
            continue;
        Found found;
        Kex_symbol_rec& converted = found.cell();
        s->shortcut_finder(const_cast<Kex_symbol_rec*>(&object), &converted);
        if (converted.type() == symbol_object
            && lookup(converted.get_object_type(), converted, asked, out, member, depth + 1))
            return true;
    }
    // Taken by value: a getter may change the registry and so drop the tables.
    const Kex_resolved& resolved = answer.get();
    Kex_attrib_decl* const attr = resolved.attribute;
    const std::size_t suffix = resolved.attribute_suffix;
    Kex_method_decl* const method = resolved.method;
    if (attr && attr->attribreturn) {
        attr->attribreturn(const_cast<Kex_symbol_rec*>(&object), asked.text + suffix, &out);
        if (out.type() != symbol_invalid)
            return true;
    }
    return after_attribute(type, object, asked, out, member, depth, answer, method);
}

// The value of an attribute; with `member`, a method is handed back
// instead of a bound method value. True when something answered.
bool lookup(Kex_object_type* type, const Kex_symbol_rec& object, const Asked& asked, Kex_symbol_rec& out,
            Member* member, int depth)
{
    if (!type || depth > kex_max_lookup_depth)
        return false;
    // A name that no type declares is looked for among the element's own
    // attributes only: nothing declared could answer it.
    if (depth > 0 || kex_declared_anywhere(asked.name)) {
        Kex_attr_answer answer(type, asked.name);
        if (!answer.get().nothing && lookup_declared(type, object, asked, out, member, depth, answer))
            return true;
    }
    if (depth == 0)
        if (void* element = object.get_object_value())
            if (Kex_symbol_rec* dynamic = kex_find_dynamic_attribute(element, asked.text))
                out = *dynamic;
    return out.type() != symbol_invalid;
}

// The value cell a site of the name found last for `element`, while it is
// still there (removing an element's attributes changes the serial; adding
// one moves no cell).
inline Kex_symbol_rec* cell_known_at(const Kex_attr_site& site, const void* element)
{
    if (site.other != element || site.serial != kex_dynamic_serial || !site.decl
        || (site.kind != Kex_site_kind::dynamic && site.kind != Kex_site_kind::dynamic_unless_via))
        return nullptr;
    return static_cast<Kex_symbol_rec*>(const_cast<void*>(site.decl));
}

inline void remember_cell(Kex_attr_site& site, void* element, Kex_symbol_rec* cell)
{
    site.decl = cell;
    site.other = element;
    site.serial = kex_dynamic_serial;
}

// The element's dynamic attribute of the site's name: the one found last at
// the site, or at the other site of the name (`o.a = o.a + 1` reads and
// sets one cell), when it is still there.
Kex_symbol_rec* dynamic_at_site(Kex_attr_site& site, const Kex_attr_site& sibling, void* element, const char* name)
{
    if (Kex_symbol_rec* known = cell_known_at(site, element))
        return known;
    if (!element)
        return nullptr;
    Kex_symbol_rec* found = cell_known_at(sibling, element);
    if (!found)
        found = kex_find_dynamic_attribute(element, name, site.slot);
    if (found)
        remember_cell(site, element, found);
    return found;
}

// Sets the element's dynamic attribute of the site's name, through the
// cell the site or the other site of the name found last when it is still
// that element's.
void set_dynamic_at_site(Kex_attr_site& s, const Kex_attr_site& sibling, void* element, const char* name,
                         const Kex_symbol_rec& value)
{
    Kex_symbol_rec* cell = cell_known_at(s, element);
    if (!cell && (cell = cell_known_at(sibling, element)))
        remember_cell(s, element, cell);
    if (cell) {
        *cell = value;
        return;
    }
    remember_cell(s, element, kex_set_dynamic_attribute(element, name, value, s.slot));
}

void call_setter(Kex_attrib_decl* setter, const Kex_symbol_rec& object, const char* name, std::size_t suffix,
                 Kex_symbol_rec& offered)
{
    kex_call_setter(setter, object, name, suffix, offered);
}

enum class Set_result { not_found, handled, read_only };

Set_result assign(Kex_object_type* type, const Kex_symbol_rec& object, const Asked& asked, Kex_symbol_rec& value,
                  int depth)
{
    if (!type || depth > kex_max_lookup_depth || (depth == 0 && !kex_declared_anywhere(asked.name)))
        return Set_result::not_found;
    Kex_attr_answer answer(type, asked.name);
    if (answer.get().nothing)
        return Set_result::not_found;
    // A read-only attribute reached through a shortcut is as read-only as
    // on the object itself: it must not turn into a dynamic attribute.
    bool read_only = false;
    std::uint32_t bit = 1;
    for (Kex_shortcut* s = type->shortcut; s; s = s->nxt, bit <<= 1) {
        if (!shortcut_leads(answer.get(), bit, s, asked.name) || !finder_may_answer(s, object, asked.name))
            continue;
        Found found;
        Kex_symbol_rec& converted = found.cell();
        s->shortcut_finder(const_cast<Kex_symbol_rec*>(&object), &converted);
        if (converted.type() != symbol_object)
            continue;
        Set_result r = assign(converted.get_object_type(), converted, asked, value, depth + 1);
        if (r == Set_result::handled)
            return r;
        if (r == Set_result::read_only)
            read_only = true;
    }
    const Kex_resolved& resolved = answer.get();
    if (resolved.read_only)
        read_only = true;
    if (Kex_attrib_decl* a = resolved.setter) {
        call_setter(a, object, asked.text, resolved.setter_suffix, value);
        return Set_result::handled;
    }
    bit = 1;
    for (Kex_base_class* b = type->base_class; b; b = b->nxt, bit <<= 1) {
        if (!base_leads(answer.get(), bit, b, asked.name))
            continue;
        Set_result r = assign(b->base, as_base(object, b), asked, value, depth + 1);
        if (r == Set_result::handled)
            return r;
        if (r == Set_result::read_only)
            read_only = true;
    }
    return read_only ? Set_result::read_only : Set_result::not_found;
}

const char* const assignment_error = "left side of assignment is invalid or cannot be modified. ";

// An access site asks with one text for its whole life: its record keeps the
// kept name, so that the text need not be compared on each access.
Kex_attr_name site_name(const char* name, Kex_attr_cache* site)
{
    if (!site || site->name != name)
        return kex_attr_name(name);
    if (site->kept && site->kept_serial == kex_kept_names_serial)
        return static_cast<Kex_attr_name>(site->kept);
    Kex_attr_name kept = kex_attr_name(name);
    site->kept = kept;
    site->kept_serial = kex_kept_names_serial;
    return kept;
}

// Whether one of the type's shortcuts may lead to an answer of the name.
bool any_shortcut_leads(Kex_object_type* type, const Kex_resolved& answer, Kex_attr_name name)
{
    std::uint32_t bit = 1;
    for (Kex_shortcut* s = type->shortcut; s; s = s->nxt, bit <<= 1)
        if (shortcut_leads(answer, bit, s, name))
            return true;
    return false;
}

// The one shortcut of the type that may lead to the name, when it tells
// the type it leads to for each object and nothing else of the type (its
// attribute, setter, method, base classes) answers the name; else none.
const Kex_shortcut* only_shortcut_told_per_object(Kex_object_type* type, const Kex_resolved& answer,
                                                  Kex_attr_name name, bool setting)
{
    if (setting ? (answer.setter || answer.read_only) : (answer.attribute || answer.method))
        return nullptr;
    std::uint32_t bit = 1;
    for (const Kex_base_class* b = type->base_class; b; b = b->nxt, bit <<= 1)
        if (base_leads(answer, bit, b, name))
            return nullptr;
    const Kex_shortcut* found = nullptr;
    bit = 1;
    for (const Kex_shortcut* s = type->shortcut; s; s = s->nxt, bit <<= 1) {
        if (!shortcut_leads(answer, bit, s, name))
            continue;
        if (found || !s->shortcut_type_of)
            return nullptr;
        found = s;
    }
    return found;
}

// For a site of kind dynamic_unless_via: whether the type its shortcut
// tells for this object leaves the name to the element's dynamic attributes.
[[gnu::noinline]] bool told_type_declares_nothing(Kex_attr_site& site, Kex_object_type* told, Kex_attr_cache* cache)
{
    if (!kex_resolve(told, site_name(cache->name, cache)).nothing)
        return false;
    site.via_clear = told;
    return true;
}
// Whether the site, or the other site of the name while it is filled for
// the same registry, last found that for this element and the shortcut's
// told types have not changed since.
[[gnu::always_inline]] inline bool told_clear_known(const Kex_attr_site& site, const Kex_attr_site& sibling,
                                                    const Kex_shortcut* via, const void* element)
{
    if (!via->told_serial)
        return false;
    const uint64_t serial = *via->told_serial;
    if (site.told_element == element && site.told_serial == serial)
        return true;
    return sibling.told_element == element && sibling.told_serial == serial && sibling.via == via
           && sibling.generation == site.generation;
}
// `element`: the object's element, which the caller needs too.
[[gnu::always_inline]] inline bool via_declares_nothing(Kex_attr_site& site, const Kex_attr_site& sibling,
                                                        const Kex_symbol_rec& object, const void* element,
                                                        Kex_attr_cache* cache)
{
    const auto* via = static_cast<const Kex_shortcut*>(site.via);
    if (told_clear_known(site, sibling, via, element))
        return true;
    Kex_object_type* told = via->shortcut_type_of(const_cast<Kex_symbol_rec*>(&object));
    if (told && told != site.via_clear && !told_type_declares_nothing(site, told, cache))
        return false;
    if (via->told_serial) {
        site.told_element = element;
        site.told_serial = *via->told_serial;
    }
    return true;
}

// Fills a site for the type: declared when no shortcut of the type may lead
// elsewhere and the type's own getter (setter) is the first to answer;
// dynamic when no type declares the name.
void fill_site(Kex_attr_site& site, Kex_object_type* type, Kex_attr_name name, bool setting)
{
    site = Kex_attr_site{};
    site.type = type;
    site.generation = kex_registry_generation();
    if (!kex_declared_anywhere(name)) {
        site.kind = Kex_site_kind::dynamic;
        return;
    }
    const Kex_resolved& answer = kex_resolve(type, name);
    if (answer.nothing) {
        // Nothing of the type, its bases or shortcuts answers: only the
        // element's own attributes can.
        site.kind = Kex_site_kind::dynamic;
        return;
    }
    if (any_shortcut_leads(type, answer, name)) {
        if (const Kex_shortcut* via = only_shortcut_told_per_object(type, answer, name, setting)) {
            site.via = via;
            site.kind = Kex_site_kind::dynamic_unless_via;
        }
        return;
    }
    if (setting) {
        if (!answer.setter || !answer.setter->attribset)
            return;
        site.decl = answer.setter;
        site.suffix = static_cast<uint32_t>(answer.setter_suffix);
    } else {
        if (!answer.attribute || !answer.attribute->attribreturn)
            return;
        site.decl = answer.attribute;
        site.suffix = static_cast<uint32_t>(answer.attribute_suffix);
        site.other = answer.method;
    }
    site.kind = Kex_site_kind::declared;
}

// The site's record for the type, filled afresh when it was for another
// type or registry.
[[gnu::always_inline]] inline Kex_attr_site& site_for(Kex_attr_site& site, Kex_object_type* type, Kex_attr_cache* cache, bool setting)
{
    if (site.type != type || site.generation != kex_registry_generation())
        fill_site(site, type, site_name(cache->name, cache), setting);
    return site;
}

// As after any attribute that had nothing: the method, the base classes,
// the element's dynamic attributes.
void after_getter(Kex_object_type* type, const Kex_symbol_rec& object, const char* name, Kex_attr_cache* site,
                  Kex_method_decl* method, Kex_symbol_rec& into)
{
    Kex_symbol_rec result;
    const Asked asked{name, site_name(name, site)};
    Kex_attr_answer answer(type, asked.name);
    if (!after_attribute(type, object, asked, result, nullptr, 0, answer, method))
        if (void* element = object.get_object_value())
            if (Kex_symbol_rec* dynamic = kex_find_dynamic_attribute(element, name))
                result = *dynamic;
    into = std::move(result);
}

// Reads through the site when it knows what the name means to the type;
// false when the general lookup must answer.
[[gnu::always_inline]] inline bool read_at_site(Kex_object_type* type, const Kex_symbol_rec& object, const char* name,
                                               Kex_attr_cache* site, Kex_symbol_rec& into)
{
    Kex_attr_site& s = site_for(site->get, type, site, false);
    void* const element = object.get_object_value();
    if (s.kind == Kex_site_kind::dynamic
        || (s.kind == Kex_site_kind::dynamic_unless_via && via_declares_nothing(s, site->set, object, element, site))) {
        if (Kex_symbol_rec* dynamic = dynamic_at_site(s, site->set, element, name))
            into = *dynamic;
        else
            into.set_invalid();
        return true;
    }
    if (s.kind != Kex_site_kind::declared)
        return false;
    Kex_attr_access access;
    auto* method = static_cast<Kex_method_decl*>(const_cast<void*>(s.other));
    into.set_invalid();
    static_cast<const Kex_attrib_decl*>(s.decl)->attribreturn(const_cast<Kex_symbol_rec*>(&object), name + s.suffix,
                                                              &into);
    if (into.type() != symbol_invalid)
        return true;
    after_getter(type, object, name, site, method, into);
    return true;
}

} // namespace

bool kex_read_dynamic_at_site(const Kex_symbol_rec& object, Kex_attr_cache* site, Kex_symbol_rec& out)
{
    Kex_attr_site& s = site->get;
    void* const element = object.get_object_value();
    if (s.kind == Kex_site_kind::dynamic_unless_via && !via_declares_nothing(s, site->set, object, element, site))
        return false;
    if (Kex_symbol_rec* dynamic = dynamic_at_site(s, site->set, element, site->name))
        out = *dynamic;
    else
        out.set_invalid();
    return true;
}

bool kex_set_dynamic_at_site(const Kex_symbol_rec& object, Kex_attr_cache* site, const Kex_symbol_rec& value)
{
    Kex_attr_site& s = site->set;
    void* const element = object.get_object_value();
    if (s.kind == Kex_site_kind::dynamic_unless_via && !via_declares_nothing(s, site->get, object, element, site))
        return false;
    set_dynamic_at_site(s, site->get, element, site->name, value);
    return true;
}

void kex_report_refused_value(const char* name)
{
    kex_report_runtime_error("invalid value for attribute", name);
}

void kex_attribute_after_getter(const Kex_symbol_rec& object, Kex_attr_cache* site, const void* method,
                                Kex_symbol_rec& out)
{
    after_getter(object.get_object_type(), object, site->name, site,
                 static_cast<Kex_method_decl*>(const_cast<void*>(method)), out);
}

void kex_get_attribute(const Kex_symbol_rec& object0, const char* name, Kex_symbol_rec& out, Kex_attr_cache* site)
{
    const Kex_symbol_rec& object = *object0.deref();
    Kex_object_type* type = object.get_object_type();
    if (type && site && site->name == name && !(kex_current_run && kex_current_run->restricted)) {
        // The commonest access: a site that knows the type. The getter
        // writes straight into `out` unless `out` is the object.
        if (&out != &object && &out != &object0) {
            if (read_at_site(type, object, name, site, out))
                return;
        } else {
            Kex_symbol_rec result;
            if (read_at_site(type, object, name, site, result)) {
                out = std::move(result);
                return;
            }
        }
    }
    Kex_symbol_rec result;
    switch (object.type()) {
    case symbol_object: {
        if (kex_current_run && kex_current_run->restricted)
            break;
        Kex_attr_access access;
        lookup(type, object, Asked{name, site_name(name, site)}, result, nullptr, 0);
        break;
    }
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
    Kex_attr_access access;
    lookup(object.get_object_type(), object, Asked{name, kex_attr_name(name)}, result, &member, 0);
    if (member.method) {
        method = member.method;
        target = member.target;
        return;
    }
    value = std::move(result);
}

void kex_set_attribute(const Kex_symbol_rec& object0, const char* name, Kex_symbol_rec& value, Kex_attr_cache* site)
{
    const Kex_symbol_rec& object = *object0.deref();
    if (object.type() != symbol_object || !object.get_object_value()
        || (kex_current_run && kex_current_run->restricted)) {
        kex_report_runtime_error(assignment_error, name);
        return;
    }
    Kex_attr_access access;
    Kex_object_type* type = object.get_object_type();
    if (site && site->name == name && type) {
        Kex_attr_site& s = site_for(site->set, type, site, true);
        void* const element = object.get_object_value();
        if (s.kind == Kex_site_kind::dynamic
            || (s.kind == Kex_site_kind::dynamic_unless_via
                && via_declares_nothing(s, site->get, object, element, site))) {
            set_dynamic_at_site(s, site->get, element, name, value);
            return;
        }
        if (s.kind == Kex_site_kind::declared) {
            call_setter(static_cast<Kex_attrib_decl*>(const_cast<void*>(s.decl)), object, name, s.suffix, value);
            return;
        }
    }
    Set_result r = assign(type, object, Asked{name, site_name(name, site)}, value, 0);
    if (r == Set_result::handled)
        return;
    if (r == Set_result::read_only) {
        kex_report_runtime_error(assignment_error, name);
        return;
    }
    // No declared attribute of that name: the element gets its own.
    kex_set_dynamic_attribute(object.get_object_value(), name, value);
}
