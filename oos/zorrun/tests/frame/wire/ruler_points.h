#pragma once

// The ruler demo's own application "rul", registered after the basic module
// (whose action groups hold no action without parameters): the object type
// "point" and the action group "points" of the user ruler, whose entries
// are the actions "mark" and "origin" (each without parameters, making a
// point) and the type "point" itself.

struct zor_node_rec;

// Makes and registers the application; the start-up completes it.
void ruler_register_points();
zor_node_rec* ruler_points_group();
