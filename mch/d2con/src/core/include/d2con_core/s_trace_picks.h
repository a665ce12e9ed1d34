#pragma once

// The picks of a contour or plane tracing action, in view coordinates of
// the viewport they come from: the start pick of a contour, the end pick
// of an open one and the picks that choose the way at a fork. An accepted
// pick goes onto the undo stack; a refused one is dropped and the tracing
// is rebuilt from the picks that remain.

#include "d2con_core/s_trace_state.h"

#include "gdglib/gdg_vector.h"

class Zor_action;
class Zor_par;

// Which elements can be seen, and the viewport's showing of the state
// after every pick and replay, are the display's
// (d2con_core/s_core_interfaces.h).

// The viewport made to show the action's state now (nothing of it once the
// tracing has ended or its contours are made).
void d2con_tracing_show(Zor_action* action);

// A view point in the internal coordinates of the tracing's world; false,
// and "Fatal Error - you are clicking too fast !!!", while the tracing has
// no world with a value.
bool d2con_tracing_view_to_intern(const MakeContSemanticList& list, const GDGVector& view, GDGVector& intern);

// The three picks; true when the pick completes its parameter. A help pick
// that leads to the next fork is kept but answers false: another direction
// is asked for. A pick that is neither kept nor complete was refused.
bool d2con_tracing_start_pick(Zor_action* action, const GDGVector& view, void* viewport);
bool d2con_tracing_end_pick(Zor_action* action, const GDGVector& view, void* viewport);
bool d2con_tracing_help_pick(Zor_action* action, const GDGVector& view, void* viewport);

// A new parts entry: a contour, and a marker on the undo stack (an entry
// left without picks is taken over).
void d2con_tracing_new_part(Zor_action* action, bool open);
// The open value of the current entry changed: its picks go.
void d2con_tracing_change_form(Zor_action* action, bool open);
// The last pick taken back.
void d2con_tracing_undo(Zor_action* action);
// The tracing rebuilt from its undo stack: the picks are made again in
// their order; a pick whose world has lost its value ends the replay
// with a message. Where the dialog asks the action's input (the display says it
// is ready) the entries are unset and each entry and pick is
// sent to the dialog as the program's own events, which come back through
// the parameters as the user's input does; otherwise (a program driving
// the action itself) the picks are made again at once.
void d2con_tracing_replay(Zor_action* action);

// Picks sent by the last replay that have not come back yet.
int d2con_tracing_replayed_picks_due();
// What a replay still had due is forgotten: the tracing ends or starts anew.
void d2con_tracing_end_replay();
