#pragma once

// The state of a contour or plane tracing action between its parameter
// callbacks: the semantic list with one contour per entry of the action's
// parts, and the undo stack of the accepted picks (a marker per entry, a
// click per pick). Both are kept in the process-wide heap under the
// action. Undo and a failed pick rebuild the whole state from the picks
// that remain.

#include "d2con_core/s_trace_records.h"

#include "dbm/dbm_defs.h"

class Zor_action;
class Zor_basket_rec;
class Zor_object;
class Zor_par;

// A contour or plane tracing action.
bool d2con_tracing_action(const Zor_action* action);
// Lets the models tell the tracing the elements entered into them, so that
// the first tracing of a model needs no walk over its objects (installed
// with the module, before any model is made).
void d2con_tracing_follow_entries();
bool d2con_contour_tracing_action(const Zor_action* action);

// The heap entries of the action (none when it has none).
MakeContSemanticList* d2con_tracing_semantic_list(Zor_action* action);
void d2con_tracing_store_semantic_list(Zor_action* action, MakeContSemanticList* list);
void d2con_tracing_forget_semantic_list(Zor_action* action);
DoubleLinkedList* d2con_tracing_undo_stack(Zor_action* action);
void d2con_tracing_store_undo_stack(Zor_action* action, DoubleLinkedList* stack);
void d2con_tracing_forget_undo_stack(Zor_action* action);

// The parts star and its entries.
Zor_par* d2con_tracing_first_part(Zor_action* action);
Zor_par* d2con_tracing_last_part(Zor_action* action);
// The entry the dialog asks now: the one whose start was told last (the
// last entry when none was, or when the star no longer holds it). After a
// replay the dialog asks the entries from the first again.
void d2con_tracing_set_current_part(Zor_action* action, Zor_par* part);
Zor_par* d2con_tracing_current_part(Zor_action* action);
int32_t d2con_tracing_part_count(Zor_action* action);
// The parameter of that node in a parts entry.
Zor_par* d2con_tracing_part_par(Zor_par* part, const zor_node_rec* node);
// The open value of the last entry is not `not_open` (never for planes).
bool d2con_tracing_part_is_open(Zor_action* action);
// The picks of the last entry unset.
void d2con_tracing_unset_inputs(Zor_action* action);
// Every entry unset with its parameters.
void d2con_tracing_unset_parts(Zor_action* action);
// The undo parameter of the last entry given a neutral pick (window
// position 1, 1 in the tracing's viewport), so that the dialog goes on to
// the start pick.
void d2con_tracing_set_undo_dummy(Zor_action* action);

// The undo stack.
DoubleLinkedList* d2con_tracing_new_undo_stack();
void d2con_tracing_free_undo_stack(DoubleLinkedList* stack);
void d2con_tracing_push_marker(DoubleLinkedList* stack, bool open);
// A click in the internal coordinates of the world, with its viewport.
void d2con_tracing_push_click(DoubleLinkedList* stack, const GDGVector& point, void* viewport, Zor_object* world);
// -1 for a missing or empty stack, else the clicks after the last marker.
int d2con_tracing_trailing_clicks(const DoubleLinkedList* stack);
// Trailing clicks, then trailing markers removed.
void d2con_tracing_drop_open_segment(DoubleLinkedList* stack);
// The last click taken back: with it the markers of entries left without
// clicks; a marker on top goes with the click below it.
void d2con_tracing_undo_last_click(DoubleLinkedList* stack);

// The semantic list (its candidates, contours and element filter).
MakeContSemanticList* d2con_tracing_new_semantic_list(bool contour_tracing);
void d2con_tracing_free_semantic_list(MakeContSemanticList* list);
// A new contour of the list, its settings read from the action.
MakeContSemantics* d2con_tracing_new_contour(MakeContSemanticList* list, Zor_action* action);
// The last contour of the list, none for an empty list.
MakeContSemantics* d2con_tracing_last_contour(MakeContSemanticList* list);
// The list's settings from the action; with_form also whether the
// contour is closed (the open value of the last parts entry).
void d2con_tracing_read_settings(MakeContSemantics& s, Zor_action* action, bool with_form = true);

// A fresh semantic list for the action; the journal is off while it
// traces (it was on: switched on again when the list goes).
void d2con_tracing_restart(Zor_action* action);
// The end of the tracing: the list and the undo stack go, the journal is
// as it was before.
void d2con_tracing_finish(Zor_action* action);

// Whether the element's world places the view as the list's world does.
bool d2con_tracing_same_world(Zor_object* element, const MakeContSemanticList& list);
// Whether the element passes the list's style filter.
bool d2con_tracing_solid_filter(Zor_object* element, const MakeContSemanticList& list);

// The candidate elements (lines, circles and ellipses of the basket, and
// of the baskets of user objects in it) that pass the filters, the world
// test and `shown`, into allElementList. The list's world is that of the
// element nearest to the pick when it has none yet.
using D2con_tracing_shown = bool (*)(Zor_object* element, void* viewport);
void d2con_tracing_collect_elements(MakeContSemanticList& list, Zor_basket_rec* basket, D2con_tracing_shown shown);
// The candidate nearest to the pick (in the world's internal coordinates)
// among the basket's elements that pass the filters and `shown`; none
// without one.
Zor_object* d2con_tracing_start_candidate(MakeContSemanticList& list, Zor_basket_rec* basket, const GDGVector& view,
                                          D2con_tracing_shown shown);

// The first pick of a tracing: the candidate nearest to it becomes the
// start element, its world the list's world, and the elements in that
// world that pass the filters the candidates; in one pass over the basket.
Zor_object* d2con_tracing_gather(MakeContSemanticList& list, Zor_basket_rec* basket, const GDGVector& view,
                                 D2con_tracing_shown shown);

// The world of an element's drawing (none for other objects).
Zor_object* d2con_tracing_element_world(Zor_object* element);
