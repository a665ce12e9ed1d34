// The visibility routines of the module's popups: the selection rules of
// "select", the viewing rules of the viewport popups and the generic
// routine of the others (every entry shown).

#include "s_popups.h"

#include "basic_popups/basic_popups.h"

#include "basic_records/s_view_dialogs.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_marker.h"
#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dialog/dia_select.h"
#include "dialog/dia_state.h"
#include "frame/zor_viewport_window.h"
#include "frame/zor_window.h"
#include "frame_menu/dui_menu.h"

#include <initializer_list>
#include <string>

namespace {

// Sets one flag for several entries. Later calls override earlier ones, so the order of the calls
// in a rule matters.
void show(zor_node_rec* menu, std::initializer_list<const char*> entries, zor_boolean on)
{
    for (const char* e : entries)
        basic_popup_show(menu, e, on);
}

// The flags survive from the last time the popup was shown, so the rules start from this known
// state.
void show_all(zor_node_rec* menu)
{
    for (zor_node_rec* e = cdl_get_entries_of_popup_menu(menu); e != nullptr; e = e->right)
        basic_popup_show(menu, e->name, true);
}

// Visits a group's objects until one of the wanted deletion state.
struct Deleted_search {
    bool want_deleted;
    bool found = false;
};

// The traversal hands the search record through as data. The first match settles the answer, so
// the traversal is asked to stop there.
void find_by_deletion(Zor_object* object, void* data)
{
    auto* search = static_cast<Deleted_search*>(data);
    if (object->deleted_on() == search->want_deleted) {
        search->found = true;
        dbm_stop_traverse();
    }
}

bool group_has(Zor_group_rec* group, bool deleted)
{
    Deleted_search search{deleted};
    group->traverse_by_type(nullptr, nullptr, true, false, find_by_deletion, &search);
    // Clears the stop request the visitor may have left, since group_rule can start a second
    // traversal right after this one.
    dbm_cancel_stop_traverse();
    return search.found;
}

// Shows exactly one of the two entries, by the object's state. Without an object both stay as the
// caller set them, which is hidden.
void current_object_rule(zor_node_rec* menu, Zor_object* object)
{
    if (object == nullptr)
        return;
    const bool deleted = object->deleted_on();
    basic_popup_show(menu, "delete", !deleted);
    basic_popup_show(menu, "undo_delete", deleted);
}

// Of three objects, none deleted shows "delete_all" only, one deleted shows both entries, and
// three deleted shows "undelete_all" only. A group without objects ends like the last case; a null
// group leaves both entries as the caller set them.
void group_rule(zor_node_rec* menu, Zor_group_rec* group)
{
    if (group == nullptr)
        return;
    if (!group_has(group, false)) {
        basic_popup_show(menu, "undelete_all", true);
        basic_popup_show(menu, "delete_all", false);
        return;
    }
    const bool some_deleted = group_has(group, true);
    basic_popup_show(menu, "undelete_all", some_deleted);
    basic_popup_show(menu, "delete_all", true);
}

// Follows the object to its creating action and on to that action's node; a missing link anywhere
// means the name is not forced.
bool name_forced_by_action(Zor_object* object)
{
    if (object == nullptr)
        return false;
    Zor_action* action = object->get_is_created_by();
    zor_node_rec* node = action != nullptr ? action->get_node() : nullptr;
    return node != nullptr && dbm_node_has_attribute(node, att_action_force_name_by_action);
}

void viewing_rules(const char* name, bool two_d)
{
    zor_node_rec* menu = basic_popup_node(name);
    show_all(menu);
    basic_viewport_popup_rules(menu, two_d);
}

} // namespace

// Only ever hides entries, so the caller has to show them all first, as viewing_rules does.
void basic_viewport_popup_rules(zor_node_rec* menu, zor_boolean two_d)
{
    // A view dialog that edits this viewport's view, or any dialog on its
    // viewport type, keeps the entries from opening another.
    if (glob_popup_win != nullptr && glob_popup_win->is_a("Zor_viewport_window")) {
        const auto* viewport = static_cast<const Zor_viewport_window*>(glob_popup_win);
        if (!basic_view_dialog_closed(viewport->get_vp_number()))
            show(menu, {"view"}, false);
        // The counters belong to the viewport type, not to this one viewport, so a dialog counted
        // for the type hides both entries here as well.
        if (const Basic_view_dialog_counters* c = basic_view_dialog_counters(viewport->get_vptype_node());
            c != nullptr && (c->views > 0 || c->vis_methods > 0))
            show(menu, {"view", "visualisation"}, false);
    }
    if (glob_layer_status_form_is_shown)
        show(menu, {"view", "visualisation"}, false);
    if (two_d)
        show(menu, {"move", "resize"}, false);
}

void basic_popup_generic(const char* name) { show_all(basic_popup_node(name)); }

// Starts with every entry shown, hides those that need a special mode, then adjusts by select mode
// s and dialog mode m. Later steps override earlier ones on purpose: with s at 3,
// "select_indirect" is first hidden by the s != 0 step and then shown again by the s == 3 step, so
// the steps cannot be reordered freely.
void basic_select_sensitivity()
{
    zor_node_rec* menu = basic_popup_node("select");
    const int s = dia_sel_get_select_mode();
    const int m = dia_get_mode();
    Zor_object* object = dia_sel_get_step_object();
    Zor_group_rec* group = dia_sel_get_current_selection();
    show_all(menu);
    show(menu,
         {"delete_all", "undelete_all", "mv_set_layer", "delete", "undo_delete", "move_to_layer", "select_group_cont",
          "select_sons", "select_ancest"},
         false);
    if (glob_in_set_name || name_forced_by_action(object))
        basic_popup_show(menu, "name", false);
    if (object != nullptr && !dbm_node_has_attribute(object->get_main_type(), att_object_show))
        basic_popup_show(menu, "show_environment", false);
    if ((m == 1 || m == 2) && s == 3)
        show(menu, {"select_group_cont", "select_sons", "select_ancest"}, true);
    if (s == 0 || s == 1 || s == 2)
        basic_popup_show(menu, "accept", false);
    // Mode 4 works on the step object, so this is the only mode that can show "delete",
    // "undo_delete" and "move_to_layer".
    if (s == 4) {
        show(menu, {"select_by_name", "select_by_attribute"}, false);
        current_object_rule(menu, object);
        if (!glob_in_layer)
            basic_popup_show(menu, "move_to_layer", true);
    }
    // Mode 0 keeps both entries, mode 2 loses only "select_indirect", and the other modes lose
    // both at this point.
    if (s != 0) {
        basic_popup_show(menu, "select_indirect", false);
        if (s != 2)
            basic_popup_show(menu, "select_in_user", false);
    }
    if (s != 3)
        show(menu, {"deselect_all", "single_mode"}, false);
    if (s == 3) {
        show(menu, {"select_indirect", "delete_all", "undelete_all"}, true);
        zor_node_rec* action = dia_get_action_node();
        // Comparing with a std::string compares the text, not the pointers. The entry is shown
        // when no action is active and hidden while "layer_move_objects" is.
        basic_popup_show(menu, "mv_set_layer", action == nullptr || dbm_node_name(action) != std::string("layer_move_objects"));
        // Both entries were just shown, so a null group leaves them shown.
        group_rule(menu, group);
    }
    // Mode 4 alone keeps these entries, and there "name" and "show_environment" may already have
    // been hidden above.
    if (s != 4)
        show(menu,
             {"group_mode", "deselect", "next", "previous", "show_allsons", "show_sons", "show_environment",
              "show_ancestors", "name"},
             false);
    // Has to stay last: for modes 6 and 7 it settles entries whatever the steps above did, such as
    // "select_group_cont", hidden at the start and shown again here.
    if (s == 6 || s == 7) {
        basic_popup_show(menu, "name", false);
        show(menu, {"select_by_attribute", "select_by_name"}, true);
        show(menu,
             {"group_mode", "deselect", "next", "previous", "show_allsons", "show_sons", "show_environment",
              "show_ancestors", "accept", "select_sons", "select_ancest"},
             false);
        basic_popup_show(menu, "select_group_cont", true);
        basic_popup_show(menu, "select_by_group", false);
    }
}

// The two popups share their rules; the flag only makes the 2D one hide "move" and "resize" as
// well.
void basic_viewing_2d_sensitivity() { viewing_rules("viewing_2d", true); }
void basic_viewing_3d_sensitivity() { viewing_rules("viewing_3d", false); }
