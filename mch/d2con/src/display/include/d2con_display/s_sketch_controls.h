#pragma once

// The clicks of the sketch actions (point, line and circle sketches): the
// position parameters' draft routines turn a click in a 2D viewport into
// the construction that the one- or two-position rules choose.

#include "dbm/dbm_defs.h"
#include "frame/win_events.h"
#include "d2con_display/s_sketch_icons.h"

#include <X11/Xlib.h>

struct zor_viewport_coord;
struct ske_key_state;
struct zor_node_list_rec;
class Zor_viewport_window;
class Zor_window;

#include <vector>

// The position parameters of the sketch actions, whose draft routine is
// ske_sketch_position_draft (the module's dispatcher calls it).
const std::vector<zor_node_rec*>& ske_sketch_position_nodes();

// The click of a sketch position (the draft routine of `pos`, `pos1` and
// `pos2`): ok when a construction was made or a first position caught.
void ske_sketch_position_draft(Zor_par* par, Zor_action* action, zor_viewport_coord* first,
                               zor_viewport_coord* second, zor_node_list_rec** draft_nodes, zor_boolean* ok);

// The cursor routine of the sketch positions: on entering a 2D viewport
// it hands the frame the motion routine that queries the model at the
// pointer, acquires what comes near and draws the feedback.
void ske_sketch_position_cursor(Zor_par* par, zor_boolean is_par, Zor_action* action, Zor_object* object,
                                Zor_window* window, GC gc, zor_fref_cursor_routine* move,
                                zor_fref_cursor_routine* drag, void** move_data, void** drag_data,
                                zor_boolean start, const Dbm_reason* reason);

// What the last click of the sketch action made (none before, or when it
// failed), and the end of the action's sketch state.
Zor_object* ske_sketch_last_result(Zor_action* sketch_action);
void ske_sketch_end(Zor_action* sketch_action);
bool ske_sketch_running(Zor_action* sketch_action);
// A viewport closes: a sketch running in it takes its temporary result off
// and forgets the viewport (until the pointer enters a viewport again).
void ske_sketch_viewport_closing(Zor_viewport_window* viewport);

// The requests of the 2D viewport popup's sketch entries (the events
// `ske_keep_action`, `ske_edit_action`, `ske_reset`), which the dialog
// hands over through ske_sketch_take_event. Keep holds what is in range
// at the current position; edit, at a point sketch's position or a line
// or circle sketch's second, clicks where the pointer is and opens the
// construction made there at the parameter the pointer set; reset forgets
// what was kept and acquired and takes a sketch at its second position
// back to its first, without what the first made. False for any other
// event or an action not sketching.
bool ske_sketch_request(Zor_action* sketch_action, const zor_node_rec* event_node);
bool ske_sketch_edit_requested(Zor_action* sketch_action);
// The dialog's taker of events no waiting dialog admits: the requests
// above for the current action when it sketches; a reset at the second
// position leaves the choice of the first position for the dialog.
zor_boolean ske_sketch_take_event(Zor_action* current_action, const Zor_event* event);
bool ske_sketch_kept(Zor_action* sketch_action);
// The key state of the sketch's current position (none before the sketch
// has one): whether the popup holds it, and where.
const ske_key_state* ske_sketch_key_state(Zor_action* sketch_action);
// The icons the sketch's last motion put at the cursor: the construction
// a click would make, and at a kept second position whose point follows
// the pointer, that point's construction one icon width to the right.
std::vector<ske_icon_request> ske_sketch_cursor_icon_requests(Zor_action* sketch_action);

// The sketch actions' slots: the start forgets any state under the action,
// EXECUTE hands the result over to the construction the clicks made (ok
// false without one), POST_ACTION ends the sketch (done, Escape or STOP).
void ske_sketch_pre_action(Zor_action* sketch_action);
void ske_sketch_execute(Zor_action* sketch_action, zor_boolean& ok);
void ske_sketch_post_action(Zor_action* sketch_action);
// Installs the three as the actions' slots (the engine does at start-up).
void ske_sketch_install_slots();
