// The source stamps of the module's commands, by the files the commands of
// each result type belong to.

#include "v2uru_core/a_command_frame.h"
#include "v2uru_core/s_bom.h"

#include "runtime/zor_version.h"

void v2uru_register_commands()
{
    // Made on the first call, kept for the run as the list wants.
    static const Zor_version stamps[] = {
        {"mch/v2uru/src/a_angle", __DATE__, __TIME__},    {"mch/v2uru/src/a_graphinst", __DATE__, __TIME__},
        {"mch/v2uru/src/a_group", __DATE__, __TIME__},    {"mch/v2uru/src/a_length", __DATE__, __TIME__},
        {"mch/v2uru/src/a_measure", __DATE__, __TIME__},  {"mch/v2uru/src/a_posball", __DATE__, __TIME__},
        {"mch/v2uru/src/a_posmeas", __DATE__, __TIME__},  {"mch/v2uru/src/a_posttext", __DATE__, __TIME__},
        {"mch/v2uru/src/a_rawval", __DATE__, __TIME__},   {"mch/v2uru/src/a_string", __DATE__, __TIME__},
        {"mch/v2uru/src/a_symbol", __DATE__, __TIME__},   {"mch/v2uru/src/a_text", __DATE__, __TIME__},
        {"mch/v2uru/src/a_void", __DATE__, __TIME__},     {"mch/v2uru/src/a_weldfork", __DATE__, __TIME__},
    };
    (void)stamps;
    // The parts list's journal function, which a replay needs from its
    // first statement on.
    v2uru_register_bom_journal();
}
