#pragma once

// The display side of the plot properties: their form in a value dialog,
// made for the record's dialog slot once this is installed.
void d2con_plot_props_form_install();
