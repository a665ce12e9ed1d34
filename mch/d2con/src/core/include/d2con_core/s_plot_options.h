#pragma once

// The plot properties in force and what of them the output drivers take
// when the drawing goes to a plot: the PostScript driver gets the page's
// orientation and the DIN A4 scaling, every file driver the logo switch.

class D2con_plot_props_rec;
class grs_rec;
struct zor_node_rec;

// The model's plot properties, else the module's default record.
const D2con_plot_props_rec& d2con_current_plot_props();

// Sets the PostScript driver's portrait and DIN A4 flags from the plot
// properties in force; another driver is left alone.
void d2con_copy_plot_options(grs_rec* driver);

// Hands the plot properties in force to a driver that a 2D viewport plots
// through: "postscript logo" becomes its logo switch (the title block of a
// PostScript page), off unless the properties ask for it.
void d2con_hand_plot_settings(grs_rec* driver);

// The module's part of a plot: for the plot commands' nodes the driver
// (`data`, a grs_rec) gets the plot options. Answers false, so that the
// other modules are offered the plot too.
bool d2con_offer_plot(zor_node_rec* node, void* data);
