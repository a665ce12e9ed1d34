#pragma once

// The walk of contour tracing without its dialog: from a pick near an
// element, along the candidate elements from node to node in the sense of
// the pick, until it returns to its start node (a closed contour) or stops
// at a fork where more than one way goes on.

#include "d2con_core/s_trace_records.h"

// The lists of a new contour and its reset state.
void d2con_trace_init(MakeContSemantics& s, bool contour_tracing);
// The walk's lists emptied (the found results freed) and the state reset;
// the three lists stay.
void d2con_trace_reset(MakeContSemantics& s);
// The reset, then the three lists go.
void d2con_trace_destroy(MakeContSemantics& s);

// The closed contour starting at the element nearest to the pick, left in
// the sense of the pick. Reached: true, status reachedTarget and the path
// in finalResultList (each result leads onto the next piece's element; the
// last one stands on the start node again), or fullCurveContour for a full
// circle or ellipse that meets nothing. A fork: false, status
// actionInterrupted, the alternatives in smallCircleResultList. A failure:
// false, status returnToStart, errorCode set and its message reported.
bool d2con_trace_closed_contour(MakeContSemantics& s, MakeContObjectList* candidates, const GDGVector& pick,
                                bool overlap_crossing = false);

// At a fork: the way shown nearest to the position is taken and the walk
// goes on. True when the contour is then closed (reachedTarget); false at
// the next fork (actionInterrupted) or when the walk cannot go on
// (returnToStart with its message). Ignored (false, nothing changed) unless
// the walk stands at a fork.
bool d2con_trace_choose(MakeContSemantics& s, MakeContObjectList* candidates, const GDGVector& position,
                        bool overlap_crossing = false);

// Open contours. The start pick: the element nearest to it (it must be
// bounded, else message 58), left towards the pick's side; status
// completedStart, waiting for the end pick. An element that meets nothing
// waits for the end pick to name it again.
bool d2con_trace_open_start(MakeContSemantics& s, MakeContObjectList* candidates, const GDGVector& pick);
// The end pick (converted: the pick had a place in the model): the walk
// from the start element to the element nearest to the end pick, closed at
// that element's end on the side of the pick. True when the contour is
// complete (reachedTarget) or stands at a fork (actionInterrupted); false
// with returnToStart and the message (62 before a start pick, 63 once an
// end element was known, 58, 57, 59, 113) otherwise.
bool d2con_trace_open_end(MakeContSemantics& s, MakeContObjectList* candidates, const GDGVector& pick, bool converted,
                          bool overlap_crossing = false);

// At a fork, the way the position chooses as a preview in highLightList
// (firstHighLitPoint and secondHighLitPoint); true when it changed.
bool d2con_trace_preview(MakeContSemantics& s, const GDGVector& position);

// The message of an error code (none for 0 and unknown codes).
void d2con_trace_report_error(MakeContSemantics& s);
