#pragma once

// What the trims and cuts share: the points an action keeps at the places
// where it cut an element.

#include "d2con_core/o_point.h"
#include "d2con_values/s_drawable.h"

#include "gdglib/gdg_records.h"

// The action's point of that number, keyed by `key` when one is given,
// found again or made, set to p in the world of `placed_in`, with the
// drawable flag 16 (not drawn) set to `hidden`.
Zor_object* d2con_store_cut_point(Zor_action* action, int16_t number, Zor_object* key, const g2d_drawable& placed_in,
                                  const GDGVector& p, bool hidden);

// Before the trim that made `result` is deleted: the element that trim
// replaced is undeleted and drawn again. Nothing for another creator.
void d2con_bring_back_trimmed_element(Zor_object* result);
