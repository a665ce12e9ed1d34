// The deferred command of the main loop.

#include "v3_dialog/v3_dialog_defer.h"

#include "v3_base/v3_dialog.h"
#include "v3_dialog/v3_dialog_hooks.h"
#include "v3_screen/v3_input.h"

namespace {

struct Deferred {
    v3_element copy;
    bool pending = false;
};

Deferred& deferred()
{
    static Deferred d;
    return d;
}

} // namespace

bool& dialog_loop_running()
{
    static bool running = false;
    return running;
}

void dialog_defer_command(const v3_element& element)
{
    deferred().copy = element;
    deferred().pending = true;
}

bool dialog_command_pending()
{
    return deferred().pending;
}

void dialog_clear_deferred_command()
{
    deferred() = Deferred{};
}

void dialog_run_deferred_command()
{
    Deferred& d = deferred();
    if (!d.pending)
        return;
    v3_reset_pick_state();
    dialog_loop_running() = false;
    uint8_t done = 0;
    v3_element& copy = d.copy;
    if (!dialog_hook_execute(copy.primitive, copy.definition, &copy, &done) || done == 0) {
        v3_dialog().finish_command(nullptr);
        v3_reset_pick_state();
    }
    d.pending = false;
    dialog_loop_running() = true;
}
