#pragma once

// The PostScript device: a one-page EPS file of the plot.

#include "v3_hatch/g2d_hatch.h"

#include <vector>

const void* postscript_device_setup();
// "psc" (colour output), "psl" (label box) and the background colour index.
void ps_set_configuration(bool colour, bool label, int background);
// The red, green and blue (0 ... 1) of a colour index.
using ps_colour_function = void (*)(int colour, double rgb[3]);
void ps_set_colour_source(ps_colour_function source);

// Fills a plane: contours[0] its outer boundary, the others its holes
// (device units), in one path under the nonzero rule; each hole runs
// against the outer boundary, so that it stays empty whatever the
// direction its elements were given in.
void ps_fill_contour(const std::vector<std::vector<g2d_hatch_element>>& contours);
