// The model clip of a 2D viewport (see s_model_clip.h).

#include "d2con_display/s_model_clip.h"

#include "d2con_display/o_d2_viewport.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_clip_records.h"

#include "frame/g_strategy.h"

bool d2con_model_clip_window(D2con_d2_viewport* viewport, Zor_basket_rec* into, Zor_action* action)
{
    if (viewport == nullptr || into == nullptr || globals_d2con_get_clip_manager().is_active())
        return false;
    d2con_clip_model_begin(into, action);
    uint16_t& flags = viewport->output().flags;
    const uint16_t saved = flags;
    flags = static_cast<uint16_t>(flags | d2con_out_all_visible | d2con_out_hiding | d2con_out_descending);
    {
        // Drawn as in a full redraw of the windows.
        const zor_boolean was_redrawing = gra_redraw_in_progress;
        gra_redraw_in_progress = true;
        viewport->draw_contents(0);
        gra_redraw_in_progress = was_redrawing;
    }
    flags = saved;
    d2con_clip_model_end();
    return true;
}
