#pragma once

// What a name means to an object type, kept between accesses.
//
// Every name asked is kept once for the process (`Kex_attr_name`), found by
// the address of the asked text through a small table in front; the text is
// compared there, once an access, since an address may be reused for another
// name. The answers of each type are keyed by the kept name and hold until
// the registry changes; in front of those tables recent answers are found by
// (type, kept name). A kept name also knows whether any registered type
// declares it at all: a name that none declares (an attribute a program
// gives an element at run time) goes straight to the dynamic attributes. Kept names are dropped only between accesses, so a name
// stays valid for the whole access that asked it. Whenever a table drops its
// answers `kex_attr_epoch` changes: a `Kex_attr_answer` (a pointer into a
// table) is valid while both the epoch and the registry generation are as
// when it was taken.

#include "evaluation/kex_registry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct Kex_kept_name {
    explicit Kex_kept_name(std::string_view name) : text(name) {}
    std::string text;
    // Whether an attribute or a method of a registered type matches the
    // name, as of the registry generation `declared_generation` (0: not
    // yet known).
    mutable unsigned declared_generation = 0;
    mutable bool declared = true;
};
using Kex_attr_name = const Kex_kept_name*;

constexpr int kex_max_lookup_depth = 16;

// The first attribute that matches (for reading), the first matching one with
// a setter (for assigning) and whether a matching one without a setter
// exists, and the method of that name. Suffixes are offsets into the name.
struct Kex_resolved {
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
    // shortcut that declares its type, a base class, leads nowhere when that
    // type declares nothing of the name). Lists longer than the masks are
    // judged at each access past their end.
    std::uint32_t shortcuts = ~0u;
    std::uint32_t bases = ~0u;
};

// Names are short: compared in line, without a library call.
inline bool kex_same_text(const char* a, const char* b) noexcept
{
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

// ---- kept names ------------------------------------------------------------

struct Kex_asked_name {
    const char* asked = nullptr;
    Kex_attr_name name = nullptr;
};
constexpr unsigned kex_asked_bits = 8;
extern Kex_asked_name kex_asked_names[1u << kex_asked_bits];

Kex_attr_name kex_keep_attr_name(const char* asked, Kex_asked_name& slot);
// Changes whenever the kept names are dropped.
extern unsigned kex_kept_names_serial;

inline Kex_attr_name kex_attr_name(const char* asked)
{
    const auto slot = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(asked) * 0x9E3779B97F4A7C15ull)
                                               >> (64 - kex_asked_bits));
    Kex_asked_name& a = kex_asked_names[slot];
    if (a.asked == asked && kex_same_text(a.name->text.c_str(), asked))
        return a.name;
    return kex_keep_attr_name(asked, a);
}

// Counts the accesses under way (getters and finders may make accesses of
// their own); kept names are dropped only when none is.
class Kex_attr_access {
public:
    Kex_attr_access() { ++depth_; }
    ~Kex_attr_access() { --depth_; }
    Kex_attr_access(const Kex_attr_access&) = delete;
    Kex_attr_access& operator=(const Kex_attr_access&) = delete;
    static int depth() { return depth_; }

private:
    static inline int depth_ = 0;
};

// True when some registered type declares an attribute or a method that the
// name matches; when none does, no type, shortcut or base class can answer
// it, whatever object a finder would yield.
bool kex_find_declarations(Kex_attr_name name);
inline bool kex_declared_anywhere(Kex_attr_name name)
{
    if (name->declared_generation == kex_registry_generation())
        return name->declared;
    return kex_find_declarations(name);
}

// ---- answers -----------------------------------------------------------------

extern unsigned kex_attr_epoch;

struct Kex_recent_answer {
    const Kex_object_type* type = nullptr;
    Kex_attr_name name = nullptr;
    unsigned generation = 0;
    unsigned epoch = 0;
    const Kex_resolved* answer = nullptr;
};
constexpr unsigned kex_recent_bits = 9;
extern Kex_recent_answer kex_recent_answers[1u << kex_recent_bits];

const Kex_resolved& kex_resolve_in_tables(Kex_object_type* type, Kex_attr_name name, Kex_recent_answer& r);

inline const Kex_resolved& kex_resolve(Kex_object_type* type, Kex_attr_name name)
{
    const std::uint64_t key = (reinterpret_cast<std::uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull
                              ^ reinterpret_cast<std::uintptr_t>(name);
    const auto slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kex_recent_bits));
    Kex_recent_answer& r = kex_recent_answers[slot];
    if (r.type == type && r.name == name && r.generation == kex_registry_generation() && r.epoch == kex_attr_epoch)
        return *r.answer;
    return kex_resolve_in_tables(type, name, r);
}

// The answer for (type, name), looked up again when a call out of the lookup
// (a finder, a getter, a nested lookup) may have dropped or outdated it.
class Kex_attr_answer {
public:
    Kex_attr_answer(Kex_object_type* type, Kex_attr_name name) : type_(type), name_(name) { take(); }
    const Kex_resolved& get()
    {
        if (generation_ != kex_registry_generation() || epoch_ != kex_attr_epoch)
            take();
        return *answer_;
    }

private:
    void take()
    {
        answer_ = &kex_resolve(type_, name_);
        generation_ = kex_registry_generation();
        epoch_ = kex_attr_epoch;
    }
    Kex_object_type* type_;
    Kex_attr_name name_;
    const Kex_resolved* answer_ = nullptr;
    unsigned generation_ = 0;
    unsigned epoch_ = 0;
};

// The suffix of `asked` that a declared name matches, or null. A declared
// name with '*' matches every name that begins with the part before it.
const char* kex_attr_match(const char* declared, const char* asked);
