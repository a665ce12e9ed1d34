#pragma once

// The PostScript device: a one-page EPS file of the plot.

const void* postscript_device_setup();
// "psc" (colour output), "psl" (label box) and the background colour index.
void ps_set_configuration(bool colour, bool label, int background);
// The red, green and blue (0 ... 1) of a colour index.
using ps_colour_function = void (*)(int colour, double rgb[3]);
void ps_set_colour_source(ps_colour_function source);
