// The popup of structure windows, "structure_view": which entries it shows
// and what its user entries do. "edit_layer" starts the module's layer
// editing action with the popup's position as its first pick; "move",
// "front", "back", "view" and "visualisation" do what they do in the basic
// module's viewports; "move" and "resize" never show here.

#include "lavis_display/s_popup.h"

#include "lavis_core/s_application.h"
#include "lavis_schema/lavis_nodes_viewports.h"

#include "basic_popups/basic_popups.h"
#include "basic_records/v_node_reference.h"
#include "basic_records/v_selection_rec.h"
#include "basic_schema/basic_nodes_events.h"

#include "dbm/cdl_schema.h"
#include "dbm/zor_node.h"
#include "dbm/zor_value.h"
#include "dialog/dia_state.h"
#include "frame/eve_messages.h"
#include "frame/zor_viewport_window.h"

#include <Xm/Xm.h>

namespace {

// A null event, which the factory may hand back, is dropped here, so callers pass their result on
// without testing it.
void post(Zor_event* event)
{
    if (event != nullptr)
        eve_own_message(event);
}

void edit_layer_activate(Widget, XtPointer client, XtPointer)
{
    // The order of the three posts matters: the cancel goes ahead of the start so that it cannot
    // end the action being started, and the pick comes after the start so that this action takes
    // it.
    post(dbm_new_event(&n_basic_cancel_act_event));
    Zor_event* start = dbm_new_event(&n_basic_temp_act_event);
    // The cast yields null for a missing event as well as for a value of another type; in both
    // cases the node is left unset.
    if (auto* reference = dynamic_cast<Basic_node_reference*>(start != nullptr ? start->get_value() : nullptr))
        reference->node = static_cast<zor_node_rec*>(client);
    post(start);
    // Without a viewport behind the popup the action has still been started, but it gets no first
    // pick.
    if (glob_popup_win == nullptr || !glob_popup_win->is_a("Zor_viewport_window"))
        return;
    Zor_event* select = dbm_new_event(&n_basic_select_event);
    if (auto* selection = dynamic_cast<Basic_selection_rec*>(select != nullptr ? select->get_value() : nullptr)) {
        // Press and release take the same point, which makes the selection a click and not a
        // dragged rectangle.
        for (zor_viewport_coord* at : {&selection->press, &selection->release}) {
            at->x = glob_popup_coord[0];
            at->y = glob_popup_coord[1];
            at->viewport = glob_popup_win;
        }
    }
    post(select);
}

void edit_layer(void* widget)
{
    // The definitions load when the entry is first built without them.
    if (lavis_uda_node == nullptr)
        lavis_load_user_files(true);
    // The node is handed over as client data when the entry is built, and edit_layer_activate gets
    // that value, not a later one of lavis_uda_node.
    XtAddCallback(static_cast<Widget>(widget), XmNactivateCallback, edit_layer_activate, lavis_uda_node);
}

void move(void* widget) { (void)basic_attach_viewport_entry(static_cast<Widget>(widget), "move"); }
void front(void* widget) { (void)basic_attach_viewport_entry(static_cast<Widget>(widget), "front"); }
void back(void* widget) { (void)basic_attach_viewport_entry(static_cast<Widget>(widget), "back"); }
void view(void* widget) { (void)basic_attach_viewport_entry(static_cast<Widget>(widget), "view"); }
void visualisation(void* widget) { (void)basic_attach_viewport_entry(static_cast<Widget>(widget), "visualisation"); }

void sensitivity()
{
    zor_node_rec* menu = &n_lavis_structure_view;
    // Later steps override earlier ones: all entries are switched on, then the viewport rules take
    // some away, and the test for the layer form comes last.
    for (zor_node_rec* e = cdl_get_entries_of_popup_menu(menu); e != nullptr; e = e->right)
        basic_popup_show(menu, e->name, true);
    basic_viewport_popup_rules(menu, true);
    // While a value form for the layer definition is open, a second edit cannot be started from
    // the popup.
    if (lavis_edit_layer_udv_node != nullptr && dia_value_form_open_for(lavis_edit_layer_udv_node))
        basic_popup_show(menu, "edit_layer", false);
}

}  // namespace

void lavis_install_popup()
{
    if (Zor_popup_menu_node_spec* spec = dbm_popup_menu_spec(&n_lavis_structure_view))
        spec->sensitivity_routine = sensitivity;
    const struct {
        zor_node_rec* entry;
        zor_fref_user_callback callback;
    } entries[] = {
        {&n_lavis_structure_view_edit_layer, edit_layer}, {&n_lavis_structure_view_move, move},
        {&n_lavis_structure_view_front, front},           {&n_lavis_structure_view_back, back},
        {&n_lavis_structure_view_view, view},             {&n_lavis_structure_view_visualisation, visualisation},
    };
    // An entry whose node has no spec is skipped, and the others still get their callbacks.
    for (const auto& e : entries)
        if (Zor_popup_element_node_spec* spec = dbm_popup_element_spec(e.entry))
            spec->user_callback = e.callback;
}
