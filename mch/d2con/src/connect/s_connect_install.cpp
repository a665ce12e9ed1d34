#include "d2con_connect/d2con_connect.h"
#include "d2con_display/d2con_display.h"
#include "d2con_dispatch/d2con_dispatch.h"

#include "s_sides.h"

#include "d2con_display/o_d2_viewport.h"
#include "d2con_display/s_show_display.h"
#include "d2con_display/s_show_helpers.h"
#include "d2con_display/s_drawing_side.h"
#include "d2con_display/s_strategy.h"
#include "d2con_display/s_viewport_plot.h"
#include "d2con_display/s_viewing_popup.h"

#include "d2con_core/o_plane.h"
#include "d2con_core/s_app_icon.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_core_interfaces.h"
#include "d2con_schema/d2con_nodes_tree.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_values/s_hooks.h"
#include "d23bs_core/s_plot_support.h"
#include "d23bs_core/s_plot_view.h"

#include "basic_display/x_strat.h"
#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_node.h"
#include "frame/win_startup.h"
#include "frame/zor_color.h"

namespace {

// Every object type of the module that has drawing methods is drawn: the
// strategy draws objects of drawable types only.
void mark_drawable_types()
{
    for (zor_node_rec* t = cdl_get_objects_of_application(&n_d2con); t != nullptr; t = t->right)
        if (cdl_get_vis_methods_of_object(t) != nullptr)
            dbm_node_set_attribute(t, att_object_drawable, true);
}

}  // namespace

void d2con_connect_install()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (std::span<const Zor_interface_declaration> declarations :
         {d2con_values_interfaces(), d2con_core_interfaces(), d2con_display_interfaces(), d2con_dispatch_interfaces()})
        zor_declare_interfaces(declarations);
    static D2con_drawing_side drawing;
    d2con_install_drawing(&drawing, "d2con display");
    // The records' and the core's questions answered from the frame's
    // windows and the dialog (without a window, as in a batch run, the
    // answers stay the same).
    d2con_install_values_side();
    d2con_install_core_side();
    mark_drawable_types();
    // The module's icon becomes the application shell's window manager
    // icon when the main window is made.
    win_set_icon_bitmap(d2con_icon_bits().data(), d2con_icon_width, d2con_icon_height);
    dbm_viewporttype_spec(&n_d2con_d2_viewport)->make_inst = d2con_make_d2_viewport;
    // Objects nearer to each other than this are picked together.
    basic_pick_tolerance = d2con_pick_tolerance;
    d2con_install_strategies();
    // The helper graphics of the parameters being entered.
    d2con_show_install();
    d2con_show_display_install();
    // The plot and view commands draw 2D viewports through their drivers;
    // a plot is clipped at the masks of its annotations and opaque planes.
    d23bs_install_plot_view(&d2con_plot_view(), "d2con display");
    d2con_install_viewing_2d_popup();
    // After the modules below: the dispatchers ask their controls first.
    d2con_dispatch_install();
}
