// The plot run of the clip manager (see s_clip_plot.h).

#include "d2con_display/s_clip_plot.h"

#include "d2con_display/s_clip_draw.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_globals.h"

#include "dbm/zor_basket.h"
#include "dialog/dia_state.h"
#include "grs/grs_clip_plot.h"

void d2con_clip_plot_begin()
{
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    m.set_action(dia_get_zor_action());
    m.set_world(d2con_get_first_world());
    m.set_identity_transformation(globals_d2con_get_identity_transformation());
    m.set_z_value(d2con_get_zero_length());
    m.set_basket(dbm_get_active_basket());
    m.set_active();
    m.set_mode(false);
    m.alloc_marker();
    grs_set_clip_callbacks(d2con_clip_plot_line, d2con_clip_plot_arc);
}

void d2con_clip_plot_end()
{
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    m.clear_active();
    m.discard_lists();
    // The window area goes too: the next run makes its own.
    m.clear_lists();
    m.release_marker();
    grs_clip_plotting = 0;
    grs_clip_window = nullptr;
}
