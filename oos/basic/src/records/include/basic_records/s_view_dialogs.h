#pragma once

// What the open view and visualisation dialogs tell the rest of the
// module: which viewport's view is being edited, how many dialogs of each
// kind are open, and per viewport type how many of them work on it. The
// viewing popups hide their view entries while a dialog works on their
// viewport or its type, and the frame's layer status button is usable only
// while no such dialog is open.

#include "dbm/dbm_defs.h"

// Per viewport type, while a dialog works on it (attached to the type's
// node).
struct Basic_view_dialog_counters {
    int views = 0;        // open view dialogs whose working copy has the type
    int vis_methods = 0;  // open visualisation dialogs of the type
};

// The counters of a type; none while no dialog works on it.
Basic_view_dialog_counters* basic_view_dialog_counters(const zor_node_rec* vptype);
// Changes the type's counts and the process-wide counts by the deltas; the
// counters are attached when they are first needed and freed once both
// counts are back at 0.
void basic_view_dialog_count(const zor_node_rec* vptype, int views, int vis_methods);
int basic_view_dialog_count();
int basic_vis_dialog_count();
// Whether the layer status button may be used: no dialog of either kind.
zor_boolean basic_view_dialogs_idle();

// False while a view dialog edits the view that viewport `number` (0 to 9)
// shows; a number outside counts as closed.
zor_boolean basic_view_dialog_closed(int number);
void basic_set_view_dialog_closed(int number, zor_boolean closed);
