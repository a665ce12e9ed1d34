/*
 * Works out what an attribute or method name means for an object type and keeps the result for
 * later accesses. A name first becomes a kept name with a stable address; that address and the
 * type then key the answer tables, which are filled by walking the type's declarations on a miss.
 * The small arrays in front hold only pointers into the kept names and tables, so whatever drops
 * those must clear the arrays or change the epoch.
 */
#include "evaluation/kex_attrib_resolve.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

Kex_asked_name kex_asked_names[1u << kex_asked_bits];
Kex_recent_answer kex_recent_answers[1u << kex_recent_bits];
// Starts at 1, so a zeroed recent-answer slot never carries the current epoch.
unsigned kex_attr_epoch = 1;
unsigned kex_kept_names_serial = 1;

// With declared "item*" and asked "item12" the prefix is 5 and the result points at "12". An exact
// match returns the terminating zero, an empty suffix, so only null means no match. Text after the
// star is not compared.
const char* kex_attr_match(const char* declared, const char* asked)
{
    const char* star = std::strchr(declared, '*');
    if (!star)
        return std::strcmp(declared, asked) == 0 ? asked + std::strlen(asked) : nullptr;
    std::size_t prefix = static_cast<std::size_t>(star - declared);
    return std::strncmp(declared, asked, prefix) == 0 ? asked + prefix : nullptr;
}

namespace {

// A null type, or one more than kex_max_lookup_depth bases down, counts as declaring nothing; the
// limit also ends the recursion.
bool declares_nothing(Kex_object_type* type, const char* name, int depth)
{
    if (!type || depth > kex_max_lookup_depth)
        return true;
    // What a finder yields is known only when it runs, so one finder rules out "nothing" for
    // whatever name is asked.
    for (Kex_shortcut* s = type->shortcut; s; s = s->nxt)
        if (s->shortcut_finder)
            return false;
    for (Kex_attrib_decl* a = type->attribs; a; a = a->nxt)
        if (kex_attr_match(a->name, name))
            return false;
    for (Kex_method_decl* m = type->methods; m; m = m->nxt)
        if (std::strcmp(m->name, name) == 0)
            return false;
    for (Kex_base_class* b = type->base_class; b; b = b->nxt)
        if (!declares_nothing(b->base, name, depth + 1))
            return false;
    return true;
}

// The type must not be null, since its lists are read directly.
Kex_resolved resolve_now(Kex_object_type* type, const char* name)
{
    Kex_resolved r;
    r.nothing = declares_nothing(type, name, 0);
    std::uint32_t bit = 1;
    // The bit becomes 0 after 32 entries, which ends the loop.
    for (Kex_shortcut* s = type->shortcut; s && bit; s = s->nxt, bit <<= 1)
        if (!s->shortcut_finder || (s->shortcut_type && declares_nothing(s->shortcut_type, name, 0)))
            r.shortcuts &= ~bit;
    bit = 1;
    for (Kex_base_class* b = type->base_class; b && bit; b = b->nxt, bit <<= 1)
        if (declares_nothing(b->base, name, 0))
            r.bases &= ~bit;
    for (Kex_attrib_decl* a = type->attribs; a; a = a->nxt) {
        const char* rest = kex_attr_match(a->name, name);
        if (!rest)
            continue;
        if (!r.attribute) {
            r.attribute = a;
            r.attribute_suffix = static_cast<std::size_t>(rest - name);
        }
        // For "ab", a setterless "a*" followed by "ab" with a setter gives attribute "a*" with
        // suffix 1, read_only true, and setter "ab" with suffix 2. Matches after the first setter
        // are not seen.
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

// Text and kept name must hash alike, so that a lookup by text needs no temporary kept name.
struct Name_hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    std::size_t operator()(const Kex_kept_name& n) const { return (*this)(std::string_view(n.text)); }
};
struct Name_equal {
    using is_transparent = void;
    static std::string_view text(std::string_view s) { return s; }
    static std::string_view text(const Kex_kept_name& n) { return n.text; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const { return text(a) == text(b); }
};
using Name_set = std::unordered_set<Kex_kept_name, Name_hash, Name_equal>;

struct Answers {
    unsigned generation = 0;
    std::unordered_map<Kex_attr_name, Kex_resolved> names;
};

// Never destroyed: accesses may come during the process's exit.
Name_set& kept_names()
{
    static auto* names = new Name_set;
    return *names;
}

std::unordered_map<const Kex_object_type*, Answers>& answer_tables()
{
    static auto* tables = new std::unordered_map<const Kex_object_type*, Answers>;
    return *tables;
}

// A program that makes up very many names (computed attribute names) starts
// afresh; tables of one type asked for very many names do the same.
constexpr std::size_t most_kept_names = 1u << 16;
constexpr std::size_t most_names_of_a_type = 4096;

void forget_names()
{
    // These tables and the asked slots point at kept names, so they are emptied along with them.
    // Recent answers stay in place and are refused by the changed epoch.
    answer_tables().clear();
    for (Kex_asked_name& a : kex_asked_names)
        a = Kex_asked_name{};
    kept_names().clear();
    ++kex_attr_epoch;
    ++kex_kept_names_serial;
}

} // namespace

Kex_attr_name kex_keep_attr_name(const char* asked, Kex_asked_name& slot)
{
    Name_set& names = kept_names();
    auto it = names.find(std::string_view(asked));
    if (it == names.end()) {
        // Only the outermost access holds no kept name yet.
        if (names.size() >= most_kept_names && Kex_attr_access::depth() <= 1)
            forget_names();
        it = names.emplace(asked).first;
    }
    // Filled last, because forget_names resets this slot too. The element's address survives later
    // growth of the set.
    slot = Kex_asked_name{asked, &*it};
    return &*it;
}

const Kex_resolved& kex_resolve_in_tables(Kex_object_type* type, Kex_attr_name name, Kex_recent_answer& r)
{
    Answers& t = answer_tables()[type];
    if (t.generation != kex_registry_generation() || t.names.size() >= most_names_of_a_type) {
        // An empty table has given out no answers, so the epoch can stay.
        if (!t.names.empty())
            ++kex_attr_epoch;
        t.names.clear();
        t.generation = kex_registry_generation();
    }
    auto it = t.names.find(name);
    if (it == t.names.end())
        it = t.names.emplace(name, resolve_now(type, name->text.c_str())).first;
    // Taken after any epoch change above, so the slot is valid at once.
    r = Kex_recent_answer{type, name, t.generation, kex_attr_epoch, &it->second};
    return it->second;
}

bool kex_find_declarations(Kex_attr_name name)
{
    const char* text = name->text.c_str();
    bool declared = false;
    // Bases and shortcuts are not followed; each registered type's own lists are searched until
    // one matches.
    for (Kex_object_type* t = object_type_list; t && !declared; t = t->nxt) {
        for (Kex_attrib_decl* a = t->attribs; a && !declared; a = a->nxt)
            declared = kex_attr_match(a->name, text) != nullptr;
        for (Kex_method_decl* m = t->methods; m && !declared; m = m->nxt)
            declared = std::strcmp(m->name, text) == 0;
    }
    name->declared = declared;
    name->declared_generation = kex_registry_generation();
    return declared;
}
