#pragma once

// A contour or plane whose construction is cut (the request node
// "redefine_cutall" with a cut_request): mode 1 saves a copy of its value;
// mode 2 rebuilds it as a contour (plane) on construction over simple
// constructions of its elements, each made by the element's own answer to
// the cut and joined to the one before it through the points they share.
// When the new construction cannot be made the object keeps its own and
// is the request's result; the elements made for it are then marked
// deleted. False for any other request.

#include "dbm/dbm_defs.h"

class D2con_contour;
class D2con_plane;

bool d2con_contour_cut_event(D2con_contour* contour, zor_node_rec* node, void* data);
bool d2con_plane_cut_event(D2con_plane* plane, zor_node_rec* node, void* data);
