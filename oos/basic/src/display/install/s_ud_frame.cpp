// The frame's side of definition mode: the definition buttons are entries
// of the module's menu program, switched through the frame's statements;
// a master's window is a viewport at fractions of the work area, whose
// picture is kept as the master's preview before it closes.

#include "install/s_ud_frame.h"
#include "install/s_model_windows.h"

#include "basic_display/s_view_links.h"
#include "basic_display/vp_manage.h"
#include "basic_display/x_viewports.h"

#include "basic_core/o_user.h"
#include "basic_core/o_view.h"
#include "basic_image_x/bim_ximage.h"
#include "basic_records/v_node_reference.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/zor_value.h"
#include "dialog/dia_create_menu.h"
#include "dbm/zor_object.h"
#include "frame/vp_positions.h"
#include "frame/win_startup.h"
#include "frame/zor_viewport_window.h"
#include "frame_mdi/zor_mdi_shell_window.h"
#include "frame_menu/dui_menu.h"

namespace {

using Switch = void (*)(zor_boolean);

// By kind (action, object type) and button (init, edit, abort, close).
constexpr Switch switches[2][4] = {
    {dui_set_init_uda_def_button, dui_set_edit_uda_def_button, dui_set_abort_uda_def_button,
     dui_set_close_uda_def_button},
    {dui_set_init_udot_def_button, dui_set_edit_udot_def_button, dui_set_abort_udot_def_button,
     dui_set_close_udot_def_button},
};

// The window when it is still one of the viewports.
Zor_viewport_window* open_viewport(void* window)
{
    for (Zor_viewport_window* viewport : glob_viewport_arr)
        if (viewport != nullptr && viewport == window)
            return viewport;
    return nullptr;
}

} // namespace

void Basic_display_ud_frame::set_button(bool udot, Basic_ud_button button, bool enabled)
{
    switches[udot ? 1 : 0][static_cast<int>(button)](enabled);
}

void* Basic_display_ud_frame::open_master_window(Zor_object* model, double left, double top, double right,
                                                 double bottom)
{
    if (model != nullptr)
        win_need_display();
    if (model == nullptr || glob_win_ww == nullptr)
        return nullptr;
    return basic_open_model_window_at(model, left, top, right - left, bottom - top);
}

void Basic_display_ud_frame::keep_master_preview(Zor_object* model, void* window)
{
    if (Zor_viewport_window* viewport = open_viewport(window); viewport != nullptr && model != nullptr)
        definition_snapshot(static_cast<Basic_user*>(model), viewport);
}

void Basic_display_ud_frame::close_master_window(void* window)
{
    Zor_viewport_window* viewport = open_viewport(window);
    if (viewport == nullptr)
        return;
    auto* view = static_cast<Zor_object*>(viewport->get_corresponding_view());
    delete viewport;
    if (view != nullptr)
        loaded_view_positions().remove_view(view);
}

void Basic_display_ud_frame::post_prop_or_par_event(zor_node_rec* node)
{
    Zor_event* event = dbm_new_event(&n_basic_prop_or_par_event);
    if (auto* reference = dynamic_cast<Basic_node_reference*>(event != nullptr ? event->get_value() : nullptr))
        reference->node = node;
    basic_post_own_event(event);
}

void Basic_display_ud_frame::redraw_model_windows(Zor_object* model)
{
    if (model != nullptr)
        basic_redraw_viewports_of_model(model);
}

void Basic_display_ud_frame::show_action_group_entries(zor_node_rec* marked) { dia_show_group_entries(marked); }

void Basic_display_ud_frame::rebuild_command_columns() { dia_show_command_columns(); }

void Basic_display_ud_frame::apply_vis_specs(zor_node_rec* type)
{
    if (type != nullptr)
        basic_apply_vis_spec_to_type_everywhere(type);
}
