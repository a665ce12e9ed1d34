#pragma once

// Inside the popups library: the routines, the handlers of the user
// entries and the table that attaches them.

#include "dbm/dbm_defs.h"

#include <X11/Intrinsic.h>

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

// The handlers (Xt activate callbacks).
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
