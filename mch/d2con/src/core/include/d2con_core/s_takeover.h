#pragma once

// What a copy or mirror image takes from its source besides the geometry.

#include "dbm/dbm_defs.h"

// The take-over decision once the user gave the source of a copy or mirror
// image: the style and the axes switches are on for a first execution of
// a result not just read from a file, each exactly when the result's own
// property was left out; both off otherwise. They keep their values until
// the next decision.
void d2con_decide_prop_takeover(Zor_action* action, zor_node_rec* spec, zor_node_rec* axes);
bool d2con_take_spec();
bool d2con_take_axes();
// The source's style and axes (the nodes of the source's own properties)
// given to the result as the switches say; a node left null is skipped.
void d2con_take_over_props(Zor_action* action, Zor_object* source, zor_node_rec* source_spec,
                           zor_node_rec* source_axes, zor_node_rec* spec, zor_node_rec* axes);

// The same for a copy or mirror image of an ellipse, with the ellipses'
// own pair of switches; the source's style and axes go to the result.
void d2con_decide_ellips_prop_takeover(Zor_action* action);
bool d2con_take_ellips_spec();
bool d2con_take_ellips_axes();
void d2con_take_over_ellips_props(Zor_action* action, Zor_object* source);
