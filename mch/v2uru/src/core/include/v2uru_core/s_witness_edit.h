#pragma once

// Clipping and bending a dimension's witness lines. nr is 1 or 2 (which
// witness line). A straight witness line takes at most three gaps; a bent
// one (four points) takes none, and one with gaps cannot be bent. For the
// angle kinds lengths run from the vertex p3, for the others from the
// witness line's first point. Both answer false after their message and
// leave the record as it was.

#include "v2uru_values/s_measure_data.h"

// A gap from len1, len2 long.
bool v2uru_clip_witness_line(measure_rec& m, int nr, double len1, double len2);
// The first bend point len1 along the witness line, the crank at `angle`
// (radians, relative to the line) len2 long; len1 = len2 = 0 on a distance
// dimension turns the witness line to the absolute `angle`.
bool v2uru_bend_witness_line(measure_rec& m, int nr, double len1, double angle, double len2);
