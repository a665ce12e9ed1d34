// Binds the ruler icons to the basic module's icon and event nodes and
// fills the second ruler with the actions of the active user ruler.
#include "frame_main/dui_ruler_data.h"

#include "frame_main/dui_layout.h"

#include "frame/bro_columns.h"
#include "frame/bro_popups.h"
#include "frame/zor_column_window.h"
#include "frame/zor_icon_window.h"
#include "frame/zor_shell_window.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_node.h"
#include "dialog/dia_create_hooks.h"
#include "dialog/dia_state.h"
#include "runtime/hashtable.h"

#include <cstring>

// Connects the ruler icons to what they show and to the event they send when activated. The first
// ruler is bound once: the names in the binding order are looked up in the icon table, and the
// index found there also selects the window in dui_ruler_icons, so both arrays must keep the same
// order. The second ruler can be refilled at any time from the action group held in this pointer,
// which must be set before dui_set_user_ruler_icon_data is called; while it is null, that call
// changes nothing.
zor_node_rec* stat_last_active_user_ruler = nullptr;

// One group shared by all grouped icons, created on the first call and kept until the program
// ends, so the address handed to the icons stays valid.
hashtable_rec& dui_radio_buttons()
{
    static hashtable_rec group;
    return group;
}

namespace {

int table_index_of_icon_node(const char* icon_node)
{
    for (int i = 0; i < dui_ruler_icon_count; ++i)
        if (std::strcmp(dui_ruler_icon_defs[i].icon_node, icon_node) == 0)
            return i;
    return -1;
}

void bind_table_entry(int i)
{
    const Dui_ruler_icon_def& d = dui_ruler_icon_defs[i];
    dui_set_ruler_icon_data_intern(dui_ruler_icons[i], bro_marker_node(d.icon_node), dia_event_node(d.event_node),
                                   d.grouped);
}

} // namespace

void dui_set_ruler_icon_data_intern(Zor_icon_window* icon, zor_node_rec* icon_node, zor_node_rec* event_node,
                                    zor_boolean grouped)
{
    if (icon == nullptr)
        return;
    // An icon node the module lacks leaves the icon showing the name its
    // table gives, as the browser does with missing markers.
    int applic = 0, bitmap = 0;
    const char* name = nullptr;
    if (icon_node != nullptr) {
        applic = icon_node->applic_index;
        bitmap = icon_node->bitmap_index;
        name = icon_node->name;
    } else {
        for (int i = 0; i < dui_ruler_icon_count; ++i)
            if (dui_ruler_icons[i] == icon)
                name = dui_ruler_icon_defs[i].icon_node;
    }
    // The callback dui_send_void_event gets its event from the icon's own event node, which is why
    // one function can serve every icon bound here.
    icon->set_contents(applic, bitmap, name, event_node, dui_send_void_event, nullptr, nullptr, false);
    dia_add_input_mask(event_node);
    if (grouped)
        icon->set_icon_group(&dui_radio_buttons());
}

// Runs once, and icons that are still null are skipped without a later retry, so the icon windows
// must exist before the first call.
void dui_set_icon_data()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (int k = 0; k < dui_ruler_binding_count; ++k) {
        const int i = table_index_of_icon_node(dui_ruler_binding_order[k]);
        if (i >= 0 && i != dui_stop_icon_index)
            bind_table_entry(i);
    }
    dui_set_stop_icon_data();
}

// Has its own guard, so the stop icon can be bound ahead of the others; the call at the end of
// dui_set_icon_data then does nothing.
void dui_set_stop_icon_data()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const Dui_ruler_icon_def& d = dui_ruler_icon_defs[dui_stop_icon_index];
    dui_set_ruler_icon_data_intern(dui_ruler_icons[dui_stop_icon_index], bro_marker_node(d.icon_node),
                                   dia_event_node(d.event_node), false);
}

void dui_set_user_ruler_icon_data()
{
    zor_node_rec* group = stat_last_active_user_ruler;
    if (group == nullptr || glob_win_m3 == nullptr || glob_win_m3c == nullptr)
        return;
    // Must come before cdl_get_ref_actions_of_actiongroup below, which reads the group's actions
    // for the cells.
    dbm_get_or_load_ref_actions_of_actiongroup(group);
    // The cells are laid out only in a managed area.
    const bool was_managed = glob_win_m3->is_managed();
    if (!was_managed)
        glob_win_m3->manage(true);
    glob_win_m3c->clear();
    glob_win_m3c->set_contents(cdl_get_ref_actions_of_actiongroup(group), dui_lin_down_node_expl_col_meth.draw_funct,
                               dui_lin_down_node_expl_col_meth.high_funct,
                               dui_lin_down_node_expl_col_meth.decode_funct, dia_event_node("act_or_obj_event"),
                               dui_send_pseudo_temp_act_event, nullptr, dui_create_cre_act_or_obj_popup, nullptr);
    // Puts back the state found on entry, so filling a hidden second ruler does not leave it
    // showing.
    if (!was_managed)
        glob_win_m3->manage(false);
}

// Activation callback of the second ruler's cells: the position is turned into the action stored
// there, and a position without an object posts nothing.
void dui_send_pseudo_temp_act_event(Zor_column_window* column, int position)
{
    if (column == nullptr)
        return;
    zor_column_type type = zor_column_type_invalid;
    if (void* action = column->get_cell_object(position, &type))
        dia_post_node_event("pseudo_temp_act_event", action);
}
