#include "d2con_display/d2con_display.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_show_display.h"
#include "d2con_display/s_show_helpers.h"
#include "d2con_display/s_bitmap_side.h"
#include "d2con_display/s_clip_plot.h"
#include "d2con_display/s_drawing_side.h"
#include "d2con_display/s_graphinst_picks.h"
#include "d2con_display/s_strategy.h"
#include "d2con_display/s_viewport_hooks.h"
#include "d2con_display/s_viewport_plot.h"
#include "d2con_display/s_viewing_popup.h"
#include "d2con_display/v_plot_props_form.h"

#include "d2con_core/o_plane.h"
#include "d2con_core/s_pick_position.h"
#include "d2con_core/s_transform_selection.h"
#include "d2con_schema/d2con_nodes.h"
#include "d2con_values/s_bitmap_functions.h"
#include "d2con_values/s_contour_order.h"
#include "d2con_core/s_application.h"
#include "d23bs_core/s_plot_support.h"
#include "d23bs_core/s_plot_view.h"

#include "basic_display/x_strat.h"
#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "dialog/dia_registries.h"
#include "dialog/dia_support.h"
#include "frame/g_strategy.h"
#include "frame/zor_color.h"
#include "runtime/fut.h"

namespace {

// Every object type of the module that has drawing methods is drawn: the
// strategy draws objects of drawable types only.
void mark_drawable_types()
{
    for (zor_node_rec* t = cdl_get_objects_of_application(&n_d2con); t != nullptr; t = t->right)
        if (cdl_get_vis_methods_of_object(t) != nullptr)
            dbm_node_set_attribute(t, att_object_drawable, true);
}

// A refused entry of a transformed selection is flashed while its message
// is up.
void flash_highlight(Zor_object* object)
{
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    gra_highlight_object(object, &reason);
}

void flash_draw(Zor_object* object)
{
    void* reason = const_cast<Dbm_reason*>(&dbm_no_reason);
    gra_draw_object(object, &reason);
}

// The question about an open contour or plane boundary: the element at
// the gap and the one after it are shown highlighted (and not hidden) while
// it is up. Anything but [Yes] refuses. Nothing is asked in batch runs.
bool ask_create_open(contourelement_rec* element, bool is_contour)
{
    if (fut_batch)
        return false;
    Zor_object* shown[2] = {element->original, element->nxt != nullptr ? element->nxt->original : nullptr};
    bool was_deleted[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        if (shown[i] == nullptr)
            continue;
        was_deleted[i] = shown[i]->deleted_on();
        if (was_deleted[i])
            shown[i]->set_undeleted();
        flash_highlight(shown[i]);
    }
    const int pressed =
        is_contour ? dia_popup_choice_message(d2con_application(), 1, 4,
                                              "Contour is open. Create contour ? [Yes] [No]", nullptr, 0)
                   : dia_popup_choice_message(d2con_application(), 2, 4,
                                              "Plane boundary is open. Create plane ? [Yes] [No]", nullptr, 0);
    for (int i = 0; i < 2; ++i) {
        if (shown[i] == nullptr)
            continue;
        if (was_deleted[i])
            shown[i]->set_deleted();
        flash_draw(shown[i]);
    }
    return pressed != 1;
}

}  // namespace

void d2con_display_install()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    zor_declare_interfaces(d2con_core_interfaces());
    static D2con_drawing_side drawing;
    d2con_install_drawing(&drawing, "d2con display");
    // bitmap_pick reads window positions of 2D viewports.
    d2con_set_bitmap_window_to_intern(d2con_bitmap_window_to_world);
    d2con_set_hiding_background_color([] { return Zor_color(col_hiding_background).get_rgb(); });
    mark_drawable_types();
    // The records' viewport questions answered from the frame's windows
    // (without a window, as in a batch run, the answers stay the same).
    d2con_install_viewport_hooks();
    d2con_set_selection_flash(flash_highlight, flash_draw);
    dbm_viewporttype_spec(&n_d2con_d2_viewport)->make_inst = d2con_make_d2_viewport;
    // Objects nearer to each other than this are picked together.
    basic_pick_tolerance = 0.00001;
    d2con_install_strategies();
    // The selectors choose a solution by where the user picked the inputs.
    d2con_set_pick_search([](Zor_par* par, zor_pick_coord* coord) { return dia_search_par_pick_pos(par, coord) != 0; });
    d2con_set_ask_create_open(ask_create_open);
    // A plot is clipped at the masks of its annotations and opaque planes.
    d23bs_set_plot_hooks(d2con_clip_plot_begin, d2con_clip_plot_end);
    d2con_install_graphinst_feedback();
    // The helper graphics of the parameters being entered.
    d2con_show_install();
    d2con_show_display_install();
    // The plot and view commands draw 2D viewports through their drivers.
    d23bs_set_plot_view(d2con_plot_view());
    d2con_plot_props_form_install();
    d2con_install_viewing_2d_popup();
}
