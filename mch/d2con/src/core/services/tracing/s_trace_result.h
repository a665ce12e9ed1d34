#pragma once

// The traced contours of a tracing action made into a contour on
// construction (or, for plane tracing, a plane on construction) in the
// active model: one entry per element, as if each had been picked.

#include "d2con_core/s_trace_records.h"

class Zor_action;
class Zor_object;

// The result of the new, closed action; none when no contour was complete
// or the action could not be made. The contours used become
// actionCompleted.
Zor_object* d2con_tracing_create_contour(MakeContSemanticList& list, Zor_action* tracing);
// The same for a plane; the hatch distance and angle come from the
// tracing action.
Zor_object* d2con_tracing_create_plane(MakeContSemanticList& list, Zor_action* tracing);
