// The order the interpreter's parts register in: the basic application's
// query types are shortcuts on the interpreter's element type, which its
// view of the model registers, so that comes first.

#include "v3_basickex/v3_kex_register_all.h"

#include "v3_basickex/v3_basic_functions.h"

#include "v3_basic/v3_basic_units.h"

#include "v3_kexlib/v3_kexlib.h"
#include "v3_kexquery/v3_kexquery.h"

#include "v3_base/v3_versions.h"

#include <cstring>
#include <string>

namespace {
const V3_source_version version("s_v3_basickex_register", __DATE__, __TIME__);

// The basic application's start hands its own creation, command and edit
// of layers and groups to the interpreter.
void hand_over_hooks(int application)
{
    const V3_basic_script_hooks& hooks = v3_basic_script_hooks();
    v3_kex_register_special_script_types(application, {hooks.creation, hooks.command, hooks.edit});
}

void run_script(v3_element*, const V3_basic_command_arguments& arguments, uint8_t* status)
{
    constexpr std::size_t file_field = 256;
    const char* name = static_cast<const char*>(arguments.first);
    cmd_run_script(name ? std::string(name, strnlen(name, file_field)) : std::string(), status);
}

} // namespace

void v3_kex_register_all()
{
    static const bool done = [] {
        v3_kexlib_register();
        v3_kexquery_register();
        v3_basic_functions_register();
        v3_basic_set_script_hooks(hand_over_hooks);
        v3_basic_set_command(161, run_script);
        return true;
    }();
    (void)done;
}
