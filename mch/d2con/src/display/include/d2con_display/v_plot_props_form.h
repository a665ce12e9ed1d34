#pragma once

// The display side of the plot properties: their form in a value dialog
// under the parent, with the button that confirms it (the record's dialog
// slot asks for it through d2con_values/s_hooks.h); none without a parent.
class D2con_plot_props_rec;
void* d2con_plot_props_form(D2con_plot_props_rec* record, void* parent, void* confirm);
