#pragma once

// A contour's elements oriented in the order they were given: each element
// turned so that it starts where the one before ends, chains that close or
// that stop at a gap ended there, and an open chain accepted or refused by
// the user while the open-contour check is set to "close".

#include "d2con_values/s_contour_parts.h"

class D2con_contour_rec;

// Whether the user refuses to make the contour (or the plane) although its
// chain is open at the element is the display side's question
// (d2con_values/s_hooks.h); while no interactive dialog runs nothing is
// asked and open chains are made.

// The successor starts (3) or ends (4) at the point; false when it does not
// touch it or there is none.
bool d2con_connect_next_at(contourelement_rec* element, const GDGVector& p);

// Orients the chain from `first` in its order. Full circles and ellipses are
// chains of their own; a chain that returns to its start (whichever way its
// first element runs) ends there. A gap, and a last element that does not
// return to its chain's start, is asked about (`ask` and the open-contour
// check set to "close"); false when the user refused.
bool d2con_sort_chain_in_order(contourelement_rec* first, bool ask);

// Orders every part from `first`, drops the empty ones and installs the
// chain in the record split at every chain start, with the world of the
// first element, the closed flags and the boxes. A refused open chain
// destroys the parts with message 84; no part with elements left is false
// without a message.
bool d2con_contour_finish(D2con_contour_rec& record, contourpart_rec* first, bool ask);
