#pragma once

// A line whose construction is cut (the request node "redefine_cutall"
// with a cut_request): mode 1 saves a copy of the value; mode 2 rebuilds
// the line through two points, the first relative to the cut world's
// origin and the second relative to the first, or through the request's
// given points (its reverse flag starts the line at the saved end). New
// points go into the request's collect group, and both points into its
// first group when the line was made; the request's result is the new
// line, or the line itself when none could be made. A duplication places
// the points by plain differences. A line is simple for a duplication
// (query 1 of "multi_duplicate" is answered 1). False for any other
// request.

#include "dbm/dbm_defs.h"

class D2con_line;
class cut_request;

bool d2con_line_cut_event(D2con_line* line, zor_node_rec* node, void* data);

void d2con_line_simple_creact(D2con_line* line, cut_request* request);
