#pragma once

// What a left click on a browser cell does: the column's send routine turns
// the decoded cell into an event of the basic module and posts it (through
// the installed browser interface, Frame_browser_interface). A cell that
// decodes to nothing posts nothing.

#include "frame/zor_column_window.h"

void dui_send_prop_or_par_event(Zor_column_window* window, int pos);
// After a click on the closing marker of a repetition: the step to the next
// element (or the end of the repetition) instead of the parameter event.
void dui_send_prop_or_par_event_star_next(Zor_column_window* window, int pos);
void dui_send_prop_or_par_event_star_ok(Zor_column_window* window, int pos);
void dui_send_enum_event(Zor_column_window* window, int pos);
void dui_send_act_rec_event(Zor_column_window* window, int pos);
void dui_send_recurs_act_event(Zor_column_window* window, int pos);
void dui_send_act_or_obj_event(Zor_column_window* window, int pos);
void dui_send_action_event(Zor_column_window* window, int pos);
void dui_send_actgr_event(Zor_column_window* window, int pos);
// The repetition tools, told apart by their node's number.
void dui_send_star_event(Zor_column_window* window, int pos);
// Choosing objects for deletion: the column's event node (set by the input
// handler from the modifiers) says whether the click replaces, toggles or
// extends the choice.
void dui_send_add_or_remove_object_event(Zor_column_window* window, int pos);

// Some node of the reference list refers to the anchor.
zor_boolean is_static_anchor_node_in_list(const zor_node_rec* list, const zor_node_rec* anchor);
// Walking the list, the anchor is met before the stop node.
zor_boolean is_stop_node_beyond_anchor_node(const zor_node_rec* list, const zor_node_rec* stop,
                                            const zor_node_rec* anchor);
