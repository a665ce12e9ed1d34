// The 2D viewport popup's routine and the module's rule for its entries.

#include "d2con_display/s_viewing_popup.h"

#include "d2con_core/s_settings.h"
#include "d2con_schema/d2con_nodes_actions_circle.h"
#include "d2con_schema/d2con_nodes_actions_line.h"
#include "d2con_schema/d2con_nodes_actions_point.h"
#include "d2con_schema/d2con_nodes_viewports.h"
#include "d2con_values/v_sketch_props_rec.h"

#include "basic_schema/basic_nodes_viewports.h"
#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dialog/dia_state.h"

namespace {

// The routine that was installed before this module's: the owner's rule.
zor_fref_set_sensitivity owner_rule = nullptr;

void show_entry(zor_node_rec* entry, bool on)
{
    if (Zor_popup_element_node_spec* spec = dbm_popup_element_spec(entry))
        spec->sensitive = on ? 1 : 0;
}

// The popup and every entry in it shown, sub-menus included.
void show_everything(zor_node_rec* menu, int depth)
{
    if (Zor_popup_menu_node_spec* spec = dbm_popup_menu_spec(menu))
        spec->sensitive = 1;
    if (depth > 8)
        return;
    for (zor_node_rec* e = cdl_get_entries_of_popup_menu(menu); e != nullptr; e = e->right) {
        if (dbm_popup_menu_spec(e) != nullptr)
            show_everything(e, depth + 1);
        else
            show_entry(e, true);
    }
}

bool sketching()
{
    const zor_node_rec* action = dia_get_action_node();
    return action != nullptr &&
           (action == &n_d2con_point_sketch || action == &n_d2con_line_sketch || action == &n_d2con_circle_sketch);
}

void viewing_2d_routine()
{
    show_everything(&n_basic_viewing_2d, 0);
    if (owner_rule != nullptr)
        owner_rule();
    d2con_viewing_2d_sensitivity();
}

} // namespace

void d2con_viewing_2d_sensitivity()
{
    const bool s = sketching();
    show_entry(&n_d2con_viewing_2d_keep_action, s);
    show_entry(&n_d2con_viewing_2d_sketch_edit, s);
    // A sketch whose properties keep the action has nothing to reset.
    show_entry(&n_d2con_viewing_2d_sketch_reset, s && d2con_sketch_props().option3 == 0);
    show_entry(&n_d2con_viewing_2d_sketch_props, s);
    show_entry(&n_basic_viewing_2d_visualisation, false);
}

void d2con_install_viewing_2d_popup()
{
    Zor_popup_menu_node_spec* spec = dbm_popup_menu_spec(&n_basic_viewing_2d);
    if (spec == nullptr || spec->sensitivity_routine == viewing_2d_routine)
        return;
    owner_rule = spec->sensitivity_routine;
    spec->sensitivity_routine = viewing_2d_routine;
}
