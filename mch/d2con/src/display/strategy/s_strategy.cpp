#include "d2con_display/s_strategy.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_grid.h"
#include "d2con_display/s_order.h"

#include "d2con_values/v_vp_options_rec.h"

#include "frame/g_strategy.h"
#include "runtime/fut.h"
#include "runtime/mes.h"

void d2con_redraw_strat_class::REDRAW(void**)
{
    message_visualiser saved = nullptr;
    if (!mes_verbose)
        saved = disable_messages();
    D2con_hiddenline_viewports deferred;
    for (Zor_viewport_window* vp : glob_viewport_arr) {
        if (vp == nullptr)
            continue;
        vp->clear();
        D2con_d2_viewport* d2 = d2con_as_d2_viewport(vp);
        const D2con_vp_options_rec* options = d2 != nullptr ? d2con_viewport_options(d2) : nullptr;
        if (options == nullptr || !options->hiddenline) {
            vp->redraw();
            continue;
        }
        if (vp->is_init_graphic_ok() && vp->is_viewable() && deferred.count < 10)
            deferred.windows[deferred.count++] = vp;
    }
    if (deferred.count != 0)
        d2con_redraw_viewports(deferred.windows, 10);
    if (!mes_verbose)
        enable_messages(saved);
}
