#pragma once

// Registry services shared inside the interpreter.

#include "kex/kex_types.h"

#include <cstdint>

// Changes whenever a type, symbol source or function table comes or goes,
// or declarations are linked; caches keyed by it stay valid while it holds.
extern unsigned kex_registry_generation_value;
inline unsigned kex_registry_generation() { return kex_registry_generation_value; }
// Changes whenever a function table comes or goes: the index of the
// built-ins by name is made again then.
extern unsigned kex_function_table_serial;
// Makes sure the interpreter's own tables and types are linked into the
// program (they live in units nothing else refers to).
void kex_link_builtin_units();
// True when `type` is `base` or derives from it through base classes.
zor_boolean kex_type_derives_from(const Kex_object_type* type, const Kex_object_type* base);

// The dynamic attributes that scripts set on elements. The value cell of
// an attribute stays where it is until its element's attributes are
// removed, which changes `kex_dynamic_serial`.
Kex_symbol_rec* kex_find_dynamic_attribute(void* element, const char* name);
// Answers the attribute's value cell.
Kex_symbol_rec* kex_set_dynamic_attribute(void* element, const char* name, const Kex_symbol_rec& value);
// The same with where the name was found last (in any element's list),
// tried first and set to where it is now.
Kex_symbol_rec* kex_find_dynamic_attribute(void* element, const char* name, std::uint32_t& slot);
Kex_symbol_rec* kex_set_dynamic_attribute(void* element, const char* name, const Kex_symbol_rec& value,
                                          std::uint32_t& slot);
extern unsigned kex_dynamic_serial;
