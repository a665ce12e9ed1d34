// The external program command: "callp" starts the partner program of
// "ipc.config" ("pat5", "arg5") under the name "mychild" unless it is
// active, and holds an exchange with it; "stopp" sends "ppsi ende" and
// closes it. A missing program (message 3), a start that fails (message
// 96) and a connection that breaks (message 97) fail the command; the
// partner is then closed and the active flag cleared, so that the next
// "callp" starts it again.

#include "d23bs_core/d23bs_classes_actions_externprog.h"
#include "d23bs_core/s_application.h"
#include "d23bs_core/s_ipc_config.h"
#include "d23bs_core/s_partner_exchange.h"
#include "d23bs_core/s_pipe_link.h"
#include "d23bs_schema/d23bs_nodes_enums.h"
#include "d23bs_schema/d23bs_nodes_actions_externprog.h"

#include "runtime/fut.h"
#include "runtime/mes.h"

#include <sys/stat.h>

namespace {

const char* const child_name = "mychild";

void stop_partner()
{
    d23bs_ipc_set_stopped();
    d23bs_pipe_close_child(child_name);
}

}  // namespace

void D23bs_externprog_SIT::EXECUTE(zor_boolean& ok)
{
    zor_node_rec* command = select_enum_par(&n_d23bs_externprog_SIT_command);
    if (!ok)
        return;
    const D23bs_ipc_program& program = d23bs_ipc_settings().partner;
    struct stat status {};
    if (program.path.empty() || fut_stat(program.path.c_str(), &status) != 0) {
        mes_report_error(nullptr, 3, MES_ERROR, "File  %s  cannot be opened for read access", program.path.c_str());
        ok = false;
        return;
    }
    if (command == &n_d23bs_commands_stopp) {
        static const char farewell[] = "ppsi ende";
        d23bs_pipe_send(child_name, farewell, static_cast<int32_t>(sizeof farewell));
        stop_partner();
        return;
    }
    if (command != &n_d23bs_commands_callp) {
        ok = false;
        return;
    }
    if (!d23bs_ipc_running() &&
        d23bs_pipe_start_child(child_name, program.path.c_str(), program.arguments) != d23bs_pipe_ok) {
        mes_report_error(d23bs_application(), 96, MES_WARNING,
                         "Program not started.\nPlease check 'ipc.config'.\nIs image existent and executable?");
        stop_partner();
        ok = false;
        return;
    }
    if (d23bs_partner_exchange(child_name, "ppsi") == 0)
        return;
    stop_partner();
    ok = false;
}
