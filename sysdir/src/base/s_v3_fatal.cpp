#include "v3_base/v3_fatal.h"
#include "v3_base/v3_messages.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/mes_print.h"

#include <cstdlib>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_fatal", __DATE__, __TIME__);
} // namespace

bool v3_end_flag = false;
bool v3_converter_graphic_mode = false;

namespace {
bool* caller_end_flag = nullptr;
} // namespace

V3_end_hooks& v3_end_hooks()
{
    static V3_end_hooks hooks;
    return hooks;
}

void v3_set_caller_end_flag(bool* flag) { caller_end_flag = flag; }

void v3_fatal_exit(int status)
{
    if (caller_end_flag)
        *caller_end_flag = true;
    v3_end_flag = true;
    if (status == 1)
        v3_system_error("memory allocation has failed");
    const V3_end_hooks& hooks = v3_end_hooks();
    if (!v3_flags().batch && !v3_converter_graphic_mode && hooks.remove_colour_map)
        hooks.remove_colour_map();
    if (hooks.close_model_files)
        hooks.close_model_files();
    if (!v3_flags().batch && hooks.write_configuration)
        hooks.write_configuration();
    // Inside the converter's graphic mode the converter's process ends here
    // too, with the status that says why: a failure is never reported as 0.
    if (!v3_converter_graphic_mode && hooks.partner_breakout)
        hooks.partner_breakout();
    mes_flush();
    std::exit(status);
}

void v3_interrupt_end()
{
    if (V3_end_hooks& hooks = v3_end_hooks(); hooks.interrupt) {
        hooks.interrupt();
        return;
    }
    v3_fatal_exit(3);
}
