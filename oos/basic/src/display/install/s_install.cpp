/*
 * Connects the display code to the modules beneath it, which then reach it through the interfaces
 * registered here. One call creates the implementation objects, hands their addresses to the
 * install functions, sets the makers of the 2D and 3D viewport types and puts the drawing strategy
 * in place. Further calls do nothing.
 */
#include "basic_display/basic_display.h"

#include "install/s_dialog_windows.h"
#include "install/s_display_side.h"
#include "install/s_frame_events.h"
#include "install/s_frame_view.h"
#include "install/s_install_rest.h"
#include "install/s_model_windows.h"
#include "install/s_view_ui.h"
#include "install/s_ud_dialog.h"
#include "install/s_ud_frame.h"
#include "install/s_uda_cursor.h"

#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/zor_node.h"
#include "frame/g_strategy.h"

void basic_display_install()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a call made from within the installation returns at once
    // instead of installing twice.
    done = true;
    constexpr const char* owner = "basic display";
    // These objects are static because their addresses are handed out below and must stay valid
    // after this function returns.
    static Basic_display_side display;
    static Basic_frame_view view;
    static Basic_view_positions positions;
    static Basic_frame_events events;
    static Basic_mdi_rebuild rebuild;
    static Basic_image_viewports viewports;
    static Basic_dialog_selection selection;
    static Basic_mode_windows mode_windows;
    static Basic_browse_windows browse_windows;
    static Basic_display_command_ui command_ui;
    static Basic_display_view_windows view_windows;
    static Basic_display_view_ui view_ui;
    static Basic_display_ud_dialog ud_dialog;
    static Basic_display_uda_cursor uda_cursor;
    static Basic_display_ud_frame ud_frame;
    basic_install_display(&display, owner);
    frame_install_view(&view, owner);
    frame_install_view_positions(&positions, owner);
    frame_install_events(&events, owner);
    frame_install_mdi_rebuild(&rebuild, owner);
    bim_install_viewports(&viewports, owner);
    dia_install_select_interface(&selection, owner);
    dia_install_mode_windows(&mode_windows, owner);
    dia_install_browse_windows(&browse_windows, owner);
    basic_install_command_ui(&command_ui, owner);
    basic_install_view_windows(&view_windows, owner);
    basic_install_view_ui(&view_ui, owner);
    basic_install_ud_dialog(&ud_dialog, owner);
    basic_install_uda_cursor(&uda_cursor, owner);
    basic_install_ud_frame(&ud_frame, owner);
    // The maker is stored in the type's own entry, so each viewport type is paired with the
    // function for its kind.
    dbm_viewporttype_spec(&n_basic_x_2d_viewport)->make_inst = basic_make_x_2d_viewport;
    dbm_viewporttype_spec(&n_basic_x_3d_viewport)->make_inst = basic_make_x_3d_viewport;
    basic_install_cursor_controls();
    // Allocated with new, unlike the objects above, and no pointer to it is kept here.
    gra_set_strategy(new x_strat_class);
}
