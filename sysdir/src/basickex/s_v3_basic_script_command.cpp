// The command that runs a program file, never while a model is read or
// converted: opening a model must not run its programs.

#include "v3_basickex/v3_basic_functions.h"

#include "v3_model/v3_scripts.h"

#include "v3_base/v3_names.h"
#include "v3_base/v3_versions.h"

#include "runtime/mes_print.h"

namespace {
const V3_source_version version("s_v3_basic_script_command", __DATE__, __TIME__);
} // namespace

int cmd_run_script(const std::string& name, uint8_t* status)
{
    if (*status == 0)
        return -3;
    if (!v3_scripts_allowed()) {
        mes_printf("no program runs while a model is read: %s\n", name.c_str());
        *status = 0;
        return -3;
    }
    const std::string file = v3_resolve_filename(name);
    const int result = v3_kex_run_file(file.c_str(), 0, nullptr);
    if (result != 0)
        *status = 0;
    return result;
}
