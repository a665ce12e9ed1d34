#pragma once

// How the road's points show in the basic module's 2D viewports: a small
// cross at the point, drawn again in the highlight colour while it is
// highlighted (each highlight said on stdout as "highlight <x> <y>", which
// the tests wait for); a pick takes the points within 4 pixels of the
// press, a rectangle the points inside it.

// Gives the geometry's point type its method in the module's 2D viewports;
// a start-up step after the geometry's registration.
void road_point_marks_register();
