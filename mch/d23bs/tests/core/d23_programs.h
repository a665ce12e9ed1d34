#pragma once

// The KEX program that prints a model's default objects, and what it prints
// for a model that holds them.

#include "udef_support.h"

#include <string>

// Prints, for each default object of the model m, its name, type, deletion
// mark and (where the object has a value of its own type) its value.
inline const char* const print_defaults =
    "function show(m)\n"
    "  names = {\"zero_angle\", \"length1_1\", \"length2_1\", \"one_prop\", \"empty_string\", \"zero_coord\", "
    "\"number_1\"}\n"
    "  for n in names do\n"
    "    o = search_obj(n, m)\n"
    "    `[` [n] ` ` [o.actual_type.name] ` ` [o.deleted] `]` nl\n"
    "  end\n"
    "  for n in {\"length1_1\", \"length2_1\", \"number_1\"} do\n"
    "    o = search_obj(n, m)\n"
    "    [n] `=` [o.value] nl\n"
    "  end\n"
    "end\n";

inline const char* const expected_defaults = "[zero_angle angle false]\n"
                                      "[length1_1 length true]\n"
                                      "[length2_1 length true]\n"
                                      "[one_prop prop false]\n"
                                      "[empty_string string false]\n"
                                      "[zero_coord coord false]\n"
                                      "[number_1 number true]\n"
                                      "length1_1=1\n"
                                      "length2_1=1\n"
                                      "number_1=1\n";


// val(o): an object's value, "none" for no object; find(n): the object of
// the model named n, or false.
inline const std::string value_functions = std::string(R"(function val(o)
  if valid(o) then return (o.value) end
  return ("none")
end
)") + udef_kex_find;
