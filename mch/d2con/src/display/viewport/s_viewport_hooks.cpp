#include "d2con_display/s_viewport_hooks.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_grid.h"
#include "d2con_values/v_vp_options_rec.h"

#include "frame/g_strategy.h"
#include "frame/zor_viewport_window.h"

Zor_viewport_window* d2con_frame_current_viewport()
{
    // The frame's current viewport window, whatever its kind: another kind
    // has no own world of its options, so new elements go into the first
    // world it shows, as in a 2D viewport without its own.
    return glob_last_used_viewport;
}

Zor_object* d2con_options_own_world(Zor_viewport_window* viewport)
{
    D2con_d2_viewport* vp = d2con_as_d2_viewport(viewport);
    const D2con_vp_options_rec* options = vp != nullptr ? d2con_viewport_options(vp) : nullptr;
    return options != nullptr && options->get_own_world() ? options->grid_world : nullptr;
}

bool d2con_object_shown_in_viewport(Zor_object* object, Zor_viewport_window* viewport)
{
    return object != nullptr && viewport != nullptr && gra_is_object_visible_in_viewport(object, viewport);
}

