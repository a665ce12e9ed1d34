#pragma once

// Circles and ellipses whose construction is cut (the request node
// "redefine_cutall" with a cut_request): mode 1 saves a copy of the value;
// mode 2 rebuilds the object by a simple construction of the saved value
// in the cut world:
// - a full circle: a circle around a centre point relative to the cut
//   world's origin, with a radius length of its own;
// - an arc: a circle through three points, its start relative to the
//   origin, its middle relative to the start and its end relative to the
//   middle (the request's given start and end points are used instead
//   when it has them, and new points go into its collect group);
// - a full ellipse: a centre point, an axis point relative to it and the
//   minor semi-axis as a length;
// - an elliptic arc: centre, axis point, begin and end point.
// The points made for it are auxiliary points, marked deleted. When the new
// construction cannot be made, the object keeps its own and is the
// request's result. Both kinds are simple for a duplication (query 1 of
// "multi_duplicate" is answered 1). False for any other request.

#include "dbm/dbm_defs.h"

class D2con_circle;
class D2con_ellips;
class cut_request;

bool d2con_circle_cut_event(D2con_circle* circle, zor_node_rec* node, void* data);
bool d2con_ellips_cut_event(D2con_ellips* ellips, zor_node_rec* node, void* data);

void d2con_circle_simple_creact(D2con_circle* circle, cut_request* request);
void d2con_arc_simple_creact(D2con_circle* circle, cut_request* request);
void d2con_ellips_simple_creact(D2con_ellips* ellips, cut_request* request);
void d2con_ellipsarc_simple_creact(D2con_ellips* ellips, cut_request* request);
