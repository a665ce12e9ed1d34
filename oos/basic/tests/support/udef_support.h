#pragma once

// Support for the tests of user definitions: the process set up as the
// engine sets itself up for a batch run in the case's directory, the basic
// module's file side with the definition records of its core, a model file
// read and written again by the bare reader and writer, and the KEX helper
// functions the cases' programs share.

#include "basic_records/s_file_hooks.h"

#include <cstdint>
#include <string>

// Once a process: the configuration directories "site" and "user" in the
// current directory (the case's), the modules the engine registers
// ("basic", "d23bs", the structure view and "d2con") registered and
// initialised, batch mode, and the model files connected with the object
// system.
void udef_register_batch_modules();

// The module's file side with the definition records of the core, as the
// connecting library installs it in the program.
class Udef_definition_files : public Basic_file_hooks {
public:
    zor_boolean read_definition_record(zor_node_rec* kind, Zor_basket_rec* basket, zor_boolean reload,
                                       void* existing, uint32_t number) override;
    const char* definition_file(zor_node_rec* node) override;
};

// The model file `from` read by the bare reader into a model of its own and
// written to `to` by the bare writer; false when either fails.
bool udef_read_and_write(const std::string& from, const std::string& to);

// sc(v): a new scalar of the value v.
inline const char* const udef_kex_scalar = R"(function sc(v)
  s = new_object(application.o_scalar)
  set_objval(s, "val", v)
  return (s)
end
)";

// find(n): the object of the active model named n, or false.
inline const char* const udef_kex_find = R"(function find(n)
  for o in root.list_all do
    if valid(o.name) then
      if o.name = n then return (o) end
    end
  end
  return (false)
end
)";
