// The event step every dialog level waits through: the current event again
// while it is unconsumed (at most 50 times), else the next event whose
// class the level accepts; function keys on the way, and the redraw of the
// whole dialog on a window command.

#include "v3_start/v3_start.h"

#include "v3_base/v3_dialog.h"
#include "v3_dialog/v3_dialog_keys.h"
#include "v3_xwin/v3_xwin.h"

namespace {

int reuse_count = 0;

// Handled function keys act through the drawing application, which is
// not bound yet: the key is taken and nothing else happens.
bool handle_function_key(V3_current_event& e)
{
    const V3_key_action action = dialog_function_key_action(e.key);
    if (action.kind == V3_key_action::none)
        return false;
    if (action.redraws)
        e.window_class = v3_wc::changed;
    else if (e.window_class != v3_wc::create && e.window_class != v3_wc::edit && e.window_class != v3_wc::del &&
             e.window_class != v3_wc::stop)
        e.consumed = true;
    return true;
}

} // namespace

void dialog_main_loop_step()
{
    std::uint32_t& mask = v3_accepted_classes();
    mask = (mask & ~v3_wc::nothing) | v3_wc::changed;
    V3_current_event& e = v3_current_event();
    if (!e.consumed && reuse_count <= 50) {
        ++reuse_count;
    } else {
        for (bool stop_reading = false; !stop_reading;) {
            reuse_count = 0;
            xwin_wait_event();
            if (e.window_class == v3_wc::changed) {
                e.consumed = false;
                break;
            }
            if (handle_function_key(e)) {
                if (e.window_class == v3_wc::changed) {
                    e.consumed = false;
                    break;
                }
                if (e.consumed)
                    continue;
            }
            if (dialog_key_goes_to_text(e.key))
                e.window_class = v3_wc::text;
            if (e.window_class & mask) {
                e.consumed = false;
                break;
            }
            if (e.window_class == v3_wc::graphic &&
                (e.character == 'a' || e.character == 'u' || e.character == 'c' || e.character == 'C')) {
                e.consumed = false;
                stop_reading = true;
                continue;
            }
            v3_dialog().ring_bell(0);
        }
    }
    if (e.window_class == v3_wc::changed)
        dialog_redraw_all();
}
