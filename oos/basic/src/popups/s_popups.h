#pragma once

// Inside the popups library: the routines, the handlers of the user
// entries and the table that attaches them.

#include "dbm/dbm_defs.h"

#include <X11/Intrinsic.h>

class Basic_view;
class Basic_view_rec;

void basic_popup_generic(const char* name);
void basic_select_sensitivity();
void basic_viewing_2d_sensitivity();
void basic_viewing_3d_sensitivity();

// The handler of a user entry of a popup and its client data; false when
// the module has none for it.
struct Basic_popup_handler {
    XtCallbackProc handler = nullptr;
    XtPointer data = nullptr;
};
Basic_popup_handler basic_popup_handler_of(const char* popup, const char* entry, zor_node_rec* entry_node);

// What the handlers share (s_popup_common.cpp).
namespace basic_popups {
// Posts an event to the program's own queue (none: nothing).
void post(Zor_event* event);
// An event of the node whose node (object) reference is filled.
void post_node(zor_node_rec& event_node, zor_node_rec* node);
void post_object(zor_node_rec& event_node, Zor_object* object);
void post_help(zor_node_rec* node, zor_node_rec* node2);
// The content of the column cell under the popup's press (and its index);
// false when the popup is not on a column window or the press lies below
// its cells.
bool cell_content(void** content, int* index = nullptr);
bool on_icon_window();
bool on_viewport();
// A locked layer may not change (reported); anything else may.
bool may_change(Zor_object* object);
// The question of a system definition; true on "Continue".
bool confirmed(int number, const char* text);
} // namespace basic_popups

// The handlers (Xt activate callbacks).
// Those that ask first (s_popup_dialogs.cpp).
void basic_popup_name(Widget, XtPointer, XtPointer);
void basic_popup_par_name(Widget, XtPointer, XtPointer);
void basic_popup_edit_icon(Widget, XtPointer, XtPointer);
void basic_popup_edit_objgrp(Widget, XtPointer, XtPointer);
void basic_popup_insert_objgrp(Widget, XtPointer, XtPointer);
void basic_popup_edit_menu(Widget, XtPointer, XtPointer);
void basic_popup_insert_menu(Widget, XtPointer, XtPointer);
void basic_popup_edit_action_group(Widget, XtPointer, XtPointer);
void basic_popup_remove_action_group(Widget, XtPointer, XtPointer);
void basic_viewing_view(Widget, XtPointer, XtPointer);
// The view dialog of a viewport's view confirmed with the record: one of
// the same model replaces the view's record, one of another model is shown
// through a view of that model; the applications hear of the view shown.
void basic_view_dialog_confirmed(Basic_view* view, const Basic_view_rec& chosen);
void basic_viewing_visualisation(Widget, XtPointer, XtPointer);
void basic_popup_delete(Widget, XtPointer, XtPointer);
void basic_popup_undo_delete(Widget, XtPointer, XtPointer);
void basic_popup_sub_objects(Widget, XtPointer, XtPointer);
void basic_popup_top_object(Widget, XtPointer, XtPointer);
void basic_popup_base_object(Widget, XtPointer, XtPointer);
void basic_popup_switch_optional(Widget, XtPointer, XtPointer);
void basic_popup_help_cell(Widget, XtPointer, XtPointer);
void basic_popup_help_action(Widget, XtPointer, XtPointer);
void basic_popup_help_menu(Widget, XtPointer, XtPointer);
void basic_popup_help_objgrp(Widget, XtPointer, XtPointer);
void basic_popup_hide_objgrp(Widget, XtPointer, XtPointer);
void basic_popup_remove_objgrp(Widget, XtPointer, XtPointer);
void basic_popup_hide_menu(Widget, XtPointer, XtPointer);
void basic_popup_remove_menu(Widget, XtPointer, XtPointer);
void basic_popup_layer(Widget, XtPointer, XtPointer);
void basic_popup_tooltip(Widget, XtPointer, XtPointer);
void basic_popup_user_attribs(Widget, XtPointer, XtPointer);
void basic_select_move_to_layer(Widget, XtPointer, XtPointer);
void basic_select_delete(Widget, XtPointer, XtPointer);
void basic_select_undo_delete(Widget, XtPointer, XtPointer);
void basic_select_by_name(Widget, XtPointer, XtPointer);
void basic_select_group_cont(Widget, XtPointer, XtPointer);
void basic_viewing_temp_action(Widget, XtPointer, XtPointer);
void basic_select_mv_set_layer(Widget, XtPointer, XtPointer);
// The entries on user definitions (s_popup_definitions.cpp).
void basic_popup_edit_uda_kex_file(Widget, XtPointer, XtPointer);
void basic_popup_edit_udv_kex_file(Widget, XtPointer, XtPointer);
void basic_browse_par_set_par(Widget, XtPointer, XtPointer);
void basic_browse_par_set_prop(Widget, XtPointer, XtPointer);
void basic_browse_action_set_par(Widget, XtPointer, XtPointer);
void basic_browse_action_set_prop(Widget, XtPointer, XtPointer);
void basic_browse_set_obj_result(Widget, XtPointer, XtPointer);
void basic_browse_action_select(Widget, XtPointer, XtPointer);
void basic_browse_par_select(Widget, XtPointer, XtPointer);
